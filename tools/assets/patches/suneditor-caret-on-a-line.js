// Enter at the start of a code block, or text inserted at the start of a
// line, could wipe the line's text. A click at a line's left edge puts the
// engine's caret on the line itself, before its first child, not in its
// text. Inserting there, the library took that child for the placeholder of
// an empty line: when it was the line's last child it removed it, text and
// all, and otherwise it inserted after it. And Enter in a code block took a
// caret on the block itself for one beside the block's line breaks.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // A caret the engine set on a line just before a text of the line goes
  // into that text, where the engine types anyway; the range then set, or
  // null when the caret stands elsewhere.
  _caretIntoText(range) {
    if (!range.collapsed || !r.isFormatElement(range.startContainer)) return null;
    const text = range.startContainer.childNodes[range.startOffset];
    return text && text.nodeType === 3 ? this.setRange(text, 0, text, 0) : null;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a caret on a line itself keeps the line\'s text: it is taken into the text, and what is '
    + 'inserted before a child of a line goes before it',
  substitutions: [
    {
      why: 'the library takes the page\'s caret into the text it stands before',
      find: 'this._rangeInfo(t,e)},_rangeInfo:',
      replace: `this._caretIntoText(t)||this._rangeInfo(t,e)},${METHODS}_rangeInfo:`,
    },
    {
      why: 'insertNode treats the child at the caret as the placeholder of an empty line only when '
        + 'it is one, a line break or zero-width spaces; before any other child it inserts there',
      find: 'i?i.nextSibling?n=r.isBreak(i)&&!r.isBreak(t)?i:i.nextSibling:(m.removeChild(i),n=null):n=null}',
      replace: 'i?r.isBreak(i)||3===i.nodeType&&r.onlyZeroWidthSpace(i)?i.nextSibling?'
        + 'n=r.isBreak(i)&&!r.isBreak(t)?i:i.nextSibling:(m.removeChild(i),n=null):n=i:n=null}',
    },
  ],
};
