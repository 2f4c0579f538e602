// A caret asked for at the end of a line went to its start: setRange took
// the line's child at the offset, and where there was none (the offset of
// the line's end) it put the caret at offset 0 of the line. A paste at the
// end of a line then put what followed before the line's words. Past the
// last child the caret now stays where it was asked for. And setRange held
// an offset in an element to the length of its text, where it counts the
// element's children: after a line holding only a picture, pasted or not,
// the end of the line became its start, and what was typed next went before
// the picture. An offset that names a place among the children now stays.
// The library's move of the selection into text nodes, which commands make
// first, also took a caret after a picture at a line's end for one at the
// picture's start: Code there put the caret before the picture.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a caret asked for at the end of a line stands at its end, not its start',
  substitutions: [
    {
      why: 'setRange leaves an offset in an element that names a place among its children',
      find: 't>e.textContent.length&&(t=e.textContent.length),i>n.textContent.length&&(i=n.textContent.length),',
      replace: 't>Math.max(e.textContent.length,e.childNodes.length)&&(t=e.textContent.length),'
        + 'i>Math.max(n.textContent.length,n.childNodes.length)&&(i=n.textContent.length),',
    },
    {
      why: 'a selection whose ends stand in text, or after a picture or another empty element at a '
        + 'line\'s end, where no text is to be found, stays as it is',
      find: '_resetRangeToTextNode:function(){const t=this.getRange();if(this._selectionVoid(t))return!1;',
      replace: '_resetRangeToTextNode:function(){const t=this.getRange();if(this._selectionVoid(t))return!1;'
        + 'const afterObject=(c,o)=>r.isFormatElement(c)&&o>0&&o===c.childNodes.length'
        + '&&1===c.lastChild.nodeType&&!c.lastChild.firstChild&&!r.isBreak(c.lastChild);'
        + 'if((afterObject(t.startContainer,t.startOffset)||afterObject(t.endContainer,t.endOffset))'
        + '&&(3===t.startContainer.nodeType||afterObject(t.startContainer,t.startOffset))'
        + '&&(3===t.endContainer.nodeType||afterObject(t.endContainer,t.endOffset)))return!0;',
    },
    {
      why: 'setRange moves into a line\'s child only where the offset names one',
      find: 'r.isFormatElement(e)&&(e=e.childNodes[t]||e,t=0),r.isFormatElement(n)&&(n=n.childNodes[i]||n,i=t>1?t:0);',
      replace: 'r.isFormatElement(e)&&e.childNodes[t]&&(e=e.childNodes[t],t=0),'
        + 'r.isFormatElement(n)&&n.childNodes[i]&&(n=n.childNodes[i],i=t>1?t:0);',
    },
  ],
};
