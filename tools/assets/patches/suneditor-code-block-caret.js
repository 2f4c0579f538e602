// Formats, Code put the caret at the start of the new code block ("abc"
// with the caret at its end, then "X", gave "Xabc"), and a selection over
// several lines became a caret there too. The lines go into the block as
// markup copied from them, and the library then set the caret at the
// block's start, the only place it still knew. Marks that travel with that
// markup keep the caret, or the selection, where it stood in the text.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object and `e` its
// context.
const ADDED_METHODS = {
  // Marks the ends of the selection with comments, which copied markup keeps.
  _markSelection() {
    const range = this.getRange();
    const mark = (container, offset, name) => {
      const at = this._wd.createRange();
      at.setStart(container, offset);
      at.insertNode(this._wd.createComment(name));
    };
    mark(range.endContainer, range.endOffset, 'se-selection-end');
    mark(range.startContainer, range.startOffset, 'se-selection-start');
  },

  // Selects between the marks and takes them out; false when they are gone.
  _selectionFromMarks() {
    const walker = this._wd.createTreeWalker(e.element.wysiwyg, NodeFilter.SHOW_COMMENT);
    const marks = {};
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const name = /^se-selection-(start|end)$/.exec(node.data);
      if (name) marks[name[1]] = node;
    }
    // Each mark stands for the end of the text before it, else the start of
    // the text after it, else its place among its siblings.
    const points = [marks.start, marks.end].map((mark) => {
      if (!mark) return null;
      const before = mark.previousSibling, after = mark.nextSibling, parent = mark.parentNode;
      const point = before && before.nodeType === 3 ? { node: before, offset: before.length }
        : after && after.nodeType === 3 ? { node: after, offset: 0 }
          : { node: parent, offset: Array.prototype.indexOf.call(parent.childNodes, mark) };
      mark.remove();
      return point;
    });
    if (!points[0] || !points[1]) return false;
    this.setRange(points[0].node, points[0].offset, points[1].node, points[1].offset);
    return true;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Formats, Code keeps the caret and the selection where they stood in the text',
  substitutions: [
    {
      why: 'the ends of the selection are marked before the lines are copied into the block',
      find: 'const p=this.getSelectedElementsAndComponents(!1);if("free"===n){',
      replace: 'const p=this.getSelectedElementsAndComponents(!1);if("free"===n){this._markSelection();',
    },
    {
      why: 'and the selection is set between the marks once the block stands',
      find: 'this.setRange(i,0,i,0)}else{',
      replace: 'this._selectionFromMarks()||this.setRange(i,0,i,0)}else{',
    },
    {
      why: 'the methods above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
