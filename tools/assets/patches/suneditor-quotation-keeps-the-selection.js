// A quotation made of the lines at the caret moved the caret to the end of
// the last line, one made of several lines selected them whole, and one
// taken off put the caret at the start of its first line: the next key
// typed went elsewhere than where the person left the caret, or replaced
// every line. The lines are moved, not copied, so the caret's
// nodes stay in the page and the selection is set again as it stood.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The ends of the selection, to be set again once lines have moved.
  _selectionEnds() {
    const range = this.getRange();
    return [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
  },
  // Sets the selection held again; false when its nodes left the page.
  _selectionSetAgain(held) {
    const area = this.context.element.wysiwyg;
    if (!area.contains(held[0]) || !area.contains(held[2])) return false;
    this.setRange(held[0], held[1], held[2], held[3]);
    return true;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a quotation made or taken off at the caret or the selection leaves the caret or the '
    + 'selection where it stood',
  substitutions: [
    {
      why: 'the selection is held once the library has settled which lines it takes',
      find: 'applyRangeFormatElement:function(e){this.getRange_addLine(this.getRange(),null);'
        + 'const t=this.getSelectedElementsAndComponents(!1);if(!t||0===t.length)return;',
      replace: `${METHODS}applyRangeFormatElement:function(e){this.getRange_addLine(this.getRange(),null);`
        + 'const t=this.getSelectedElementsAndComponents(!1);if(!t||0===t.length)return;'
        + 'const selectionEnds=this._selectionEnds();',
    },
    {
      why: 'and set again where the lines now stand',
      find: 'const u=r.getEdgeChildNodes(e.firstElementChild,e.lastElementChild);t.length>1?',
      replace: 'const u=r.getEdgeChildNodes(e.firstElementChild,e.lastElementChild);'
        + 'this._selectionSetAgain(selectionEnds)||(t.length>1?',
    },
    {
      why: 'the library\'s own placing stays for a selection whose nodes went',
      find: ':this.setRange(u.ec,u.ec.textContent.length,u.ec,u.ec.textContent.length),this.history.push(!1)},',
      replace: ':this.setRange(u.ec,u.ec.textContent.length,u.ec,u.ec.textContent.length)),this.history.push(!1)},',
    },
    {
      why: 'a quotation taken off holds the selection too',
      find: 'detachRangeFormatElement:function(e,t,n,i,s){const o=this.getRange(),a=o.startOffset,c=o.endOffset;',
      replace: 'detachRangeFormatElement:function(e,t,n,i,s){const o=this.getRange(),a=o.startOffset,c=o.endOffset,'
        + 'selectionEnds=this._selectionEnds();',
    },
    {
      why: 'and sets it again where its lines now stand, when it takes off the whole quotation',
      find: '!i&&x&&(t?this.setRange(x.sc,a,x.ec,c):this.setRange(x.sc,0,x.sc,0)),this.history.push(!1)}',
      replace: '!i&&x&&(t?this.setRange(x.sc,a,x.ec,c):this._selectionSetAgain(selectionEnds)||'
        + 'this.setRange(x.sc,0,x.sc,0)),this.history.push(!1)}',
    },
  ],
};
