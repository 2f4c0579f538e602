// Commands and keys acted on a caret the person had already moved away
// from. The library keeps its own copy of the selection, taken only when its
// own click and key-release handlers run, and getRange handed that copy out
// whenever it was as collapsed as the page's selection. Between a move and
// the handler that copies it (Ctrl+End and Enter before End is let go, a
// focus change, a script from the window) the copy was stale: Enter, a list
// or a focus call then worked at the old place, sending the caret to the
// top or replacing a block's text. The copy now follows the page's selection
// whenever that selection is in the editing area; elsewhere (a dialog, the
// toolbar) the copy stands as before.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Whether range spans what the selection does, in either direction; a
  // selection without a range takes nothing from the copy.
  _rangeIsSelection(range, selection) {
    if (selection.rangeCount === 0) return true;
    const at = (node, offset, otherNode, otherOffset) => node === otherNode && offset === otherOffset;
    const { anchorNode, anchorOffset, focusNode, focusOffset } = selection;
    const { startContainer, startOffset, endContainer, endOffset } = range;
    return (at(anchorNode, anchorOffset, startContainer, startOffset)
        && at(focusNode, focusOffset, endContainer, endOffset))
      || (at(focusNode, focusOffset, startContainer, startOffset)
        && at(anchorNode, anchorOffset, endContainer, endOffset));
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the library acts where the caret is: its copy of the selection follows the page\'s '
    + 'selection in the editing area',
  substitutions: [
    {
      why: 'getRange hands out the copy only while it spans what the page\'s selection does, or '
        + 'while that selection is outside the editing area; otherwise it takes the selection '
        + 'afresh, as the library does after a click or a key',
      find: 'getRange:function(){const t=this._variable._range||this._createDefaultRange(),'
        + 'n=this.getSelection();if(t.collapsed===n.isCollapsed||!e.element.wysiwyg.contains('
        + 'n.focusNode))return t;if(n.rangeCount>0)return this._variable._range=n.getRangeAt(0),'
        + 'this._variable._range;',
      replace: 'getRange:function(){const t=this._variable._range||this._createDefaultRange(),'
        + 'n=this.getSelection();if(!e.element.wysiwyg.contains(n.focusNode)'
        + '||this._rangeIsSelection(t,n))return t;if(n.rangeCount>0)return this._editorRange(),'
        + 'this._variable._range;',
    },
    {
      why: 'the node the selection stands in is read from a copy brought up to date first',
      find: 'getSelectionNode:function(){if(e.element.wysiwyg.contains(this._variable._selectionNode)'
        + '||this._editorRange(),',
      replace: `${METHODS}getSelectionNode:function(){if(this._variable._range&&this.getRange(),`
        + 'e.element.wysiwyg.contains(this._variable._selectionNode)||this._editorRange(),',
    },
  ],
};
