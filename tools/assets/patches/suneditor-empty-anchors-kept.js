// Select all, then Bold or a font, removed the empty named anchors at the
// start and end of lines (<a name="x1"></a>): on a real page 7 of 8 went,
// and its table of contents then led nowhere. A text style rebuilds the
// first and last lines it touches from their text, so an element without
// text, or one the selection starts in, does not come along. While a text
// style is applied, each empty element a reader would miss (the same that
// opening a page keeps: an anchor, an element with an id, a title or a
// class of the page's) gives way to a stand-in that the library keeps
// where it stands, and comes back in its place before the step is recorded.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object and `e` its
// context.
const ADDED_METHODS = {
  // Replaces the empty elements a reader would miss in the selected lines
  // by stand-ins: the first and last are rebuilt from their text, the
  // others from their elements that hold some. A selection that starts or
  // ends in one moves into the text beside it. A caret (which rebuilds no
  // line) needs none.
  _standInsForEmpty() {
    const range = this.getRange();
    const standIns = [];
    if (range.collapsed) return standIns;
    const empty = (element) => !element.firstElementChild && r.onlyZeroWidthSpace(element.textContent)
      && r._keptEmpty(element);
    const lines = this.getSelectedElements(null);
    for (const line of lines) {
      if (!line) continue;
      for (const element of line.querySelectorAll('*')) {
        if (!element.isConnected || !empty(element)) continue;
        const standIn = this._wd.createElement('WBR');
        standIn.setAttribute('data-se-stand-in', String(standIns.length));
        element.replaceWith(standIn);
        standIns.push(element);
      }
    }
    if (standIns.length === 0) return standIns;
    // A boundary left on a stand-in's place goes to the text next to it.
    const text = (node, forward) => {
      const line = r.getFormatElement(node, null) || node;
      const walker = this._wd.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      walker.currentNode = node;
      return forward ? walker.nextNode() : walker.previousNode();
    };
    const at = (container, offset) => (container.nodeType === 1 ? container.childNodes[offset] : null);
    let { startContainer: sc, startOffset: so, endContainer: ec, endOffset: eo } = range;
    const startStandIn = at(sc, so);
    if (startStandIn && startStandIn.hasAttribute && startStandIn.hasAttribute('data-se-stand-in')) {
      const next = text(startStandIn, true);
      if (next) { sc = next; so = 0; }
    }
    const endStandIn = at(ec, eo - 1);
    if (endStandIn && endStandIn.hasAttribute && endStandIn.hasAttribute('data-se-stand-in')) {
      const previous = text(endStandIn, false);
      if (previous) { ec = previous; eo = previous.length; }
    }
    this.setRange(sc, so, ec, eo);
    return standIns;
  },

  // Puts the elements back in place of their stand-ins, which the library
  // may have copied.
  _putBackEmpty() {
    const elements = this._standIns || [];
    this._standIns = null;
    if (elements.length === 0) return;
    for (const standIn of e.element.wysiwyg.querySelectorAll('wbr[data-se-stand-in]')) {
      const element = elements[standIn.getAttribute('data-se-stand-in')];
      if (element && !element.isConnected) standIn.replaceWith(element);
      else standIn.remove();
    }
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'empty anchors and other empty elements of the page stay through text styles',
  substitutions: [
    {
      why: 'a text style is applied with stand-ins for the empty elements, which come back however '
        + 'it ends',
      find: 'nodeChange:function(e,t,n,i){',
      replace: `${METHODS}nodeChange:function(e,t,n,i){this._standIns=this._standInsForEmpty();`
        + 'try{return this._nodeChangeWithStandIns(e,t,n,i)}finally{this._putBackEmpty()}},'
        + '_nodeChangeWithStandIns:function(e,t,n,i){',
    },
    {
      why: 'the library\'s removal of elements without text passes by the stand-ins',
      find: 'function i(l){if(n._notTextNode(l)||l===t||n.isNonEditable(l))return 0;',
      replace: 'function i(l){if(n._notTextNode(l)||l===t||n.isNonEditable(l)||1===l.nodeType'
        + '&&(l.hasAttribute("data-se-stand-in")||l.querySelector("[data-se-stand-in]")))return 0;',
    },
    {
      why: 'and before the step is recorded',
      find: 'this.controllersOff(),this.setRange(f.container,f.offset,_.container,_.offset),this.history.push(!1)},'
        + '_setCommonListStyle',
      replace: 'this.controllersOff(),this._putBackEmpty(),this.setRange(f.container,f.offset,_.container,_.offset),'
        + 'this.history.push(!1)},_setCommonListStyle',
    },
  ],
};
