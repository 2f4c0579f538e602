// convertHTMLForCodeView (the source view's text, getContents and so every
// save) read each element's opening tag out of its outerHTML, which writes
// out the element's whole content first: each block's content was written
// out once for every element around it. The opening tag is read from a
// shallow copy of the element, which carries the same name and attributes
// and so writes the same opening tag; and the pattern that reads it is made
// once for each tag name, not once for each element.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'convertHTMLForCodeView wrote out the whole content of every element to read its opening tag.',
  substitutions: [
    {
      why: 'A pattern made once is kept for the next element that asks for the same one; a pattern '
        + 'without the global flag keeps no state between matches.',
      find: 'n.push(e)};const i=a.RegExp,l=new i("^(BLOCKQUOTE',
      replace: 'n.push(e)};const made=this._tagPatterns||(this._tagPatterns=new Map()),'
        + 'i=function(e,t){const k=t+"/"+e;let x=made.get(k);return x||made.set(k,x=new a.RegExp(e,t)),x},'
        + 'l=new i("^(BLOCKQUOTE',
    },
    {
      why: 'The opening tag from a shallow copy.',
      find: 'p.outerHTML.match(i("<"+b+"',
      replace: 'p.cloneNode(!1).outerHTML.match(i("<"+b+"',
    },
  ],
};
