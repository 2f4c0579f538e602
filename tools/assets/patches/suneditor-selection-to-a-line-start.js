// A selection that ended at the very start of a line was cut back to the
// line it started in: Ctrl+Shift+End from the top of a long page selected
// only the first line, and Shift+Down from a definition's term stopped at
// the term. The library reads a range that ends at a line's start as one
// made by a triple click (which selects a line and the start of the next)
// and, on every click and key release, set the page's selection to end at
// the end of the start's own text, however many lines lay between; the
// next Shift+Down then began from there again. The range the library acts
// on ends where the text before that line ends, and the page's selection
// stays as the person made it.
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
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a selection that ends at the start of a line keeps every line it spans, and the page\'s '
    + 'selection stays as made',
  substitutions: [
    {
      why: 'the range read from the page ends before the line, without moving the selection',
      find: 'r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=this.setRange(t.startContainer,'
        + 't.startOffset,t.startContainer,t.startContainer.length))',
      replace: 'r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=t.collapsed?this.setRange('
        + 't.startContainer,t.startOffset,t.startContainer,t.startContainer.length)'
        + ':this._endBeforeLine(t))',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
