// Markup inserted or pasted as several pieces went in each after the one
// before, but the library judged where a piece goes by the caret as the last
// piece had left it: a code block that followed another was taken for text
// inside the first, lost its line breaks to spaces and came out a paragraph.
// And a piece of text joined the text after the caret to itself, so the
// next piece went in after all of that text: "<b>a</b> b <i>c</i>" pasted
// into "x|y" gave "x<b>a</b> by<i>c</i>". And a block pasted into a list
// item's text got the caret placeholders the library puts beside an inline
// piece at a line's edge: each showed as an empty line, and the pieces
// after the block went in after the rest of the item's text, or into its
// nested list after the last item.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'each piece of inserted or pasted markup goes where it belongs, whole',
  substitutions: [
    {
      why: 'a piece placed after another is inside a code block only if that other piece is',
      find: 'const s=r.getFreeFormatElement(this.getSelectionNode(),null),o=!s&&',
      replace: 'const s=r.getFreeFormatElement(n?n.parentNode:this.getSelectionNode(),null),o=!s&&',
    },
    {
      why: 'inserted text joins the text before it, never the text after it',
      find: ',n&&n.length>0&&(t.textContent+=l,r.removeItem(n));const s={container:t,startOffset:i.length,'
        + 'endOffset:t.textContent.length-l.length}',
      replace: ';const s={container:t,startOffset:i.length,endOffset:t.textContent.length}',
    },
    {
      why: 'only an inline piece gets caret placeholders beside it in its line, never a block',
      find: 'if(!r.isBreak(t)&&r.isFormatElement(m)&&!r.isRangeFormatElement(m)){let n=null;',
      replace: 'if(!r.isBreak(t)&&!r._breaksParagraph(t)&&r.isFormatElement(m)&&!r.isRangeFormatElement(m)){let n=null;',
    },
  ],
};
