// A triple click selects a line and the start of the next. The library cut
// such a selection back to the end of the text node it started in, so a
// line with bold text or a link in it was selected only up to there; and
// while the cut left the page's selection as the engine made it, what was
// typed then took the next line into the clicked one. The selection now
// ends where the text of the clicked line ends, in the range the library
// acts on and on the page. (Selections made with keys are not cut at all:
// see suneditor-selection-as-made.js.)
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object and `e` its
// context.
const ADDED_METHODS = {
  // A copy of range that ends at the end of what stands before the line it
  // ends at the start of; range itself when nothing in its span does.
  _endBeforeLine(range) {
    const area = e.element.wysiwyg;
    let node = range.endContainer;
    while (node !== area && !node.previousSibling) node = node.parentNode;
    if (node === area) return range;
    node = node.previousSibling;
    while (node.lastChild) node = node.lastChild;
    const narrowed = range.cloneRange();
    if (node.nodeType === 3) narrowed.setEnd(node, node.length);
    else narrowed.setEndAfter(node);
    return narrowed.collapsed && !range.collapsed ? range : narrowed;
  },
  // The narrowed range, set as the page's selection too.
  _selectBeforeLine(range, selection) {
    const narrowed = this._endBeforeLine(range);
    if (narrowed !== range) {
      selection.removeAllRanges();
      selection.addRange(narrowed);
    }
    return narrowed;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a triple click selects the whole of its line, however many pieces of text make it up, '
    + 'and no more',
  substitutions: [
    {
      why: 'the range read from the page, and the page\'s selection, end before the next line',
      find: 'r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=this.setRange(t.startContainer,'
        + 't.startOffset,t.startContainer,t.startContainer.length))',
      replace: 'r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=t.collapsed?this.setRange('
        + 't.startContainer,t.startOffset,t.startContainer,t.startContainer.length)'
        + ':this._selectBeforeLine(t,e))',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
