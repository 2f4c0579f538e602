// convertHTMLForCodeView (the source view's text, getContents and so every
// save and every snapshot of the history) read each element's opening tag out
// of its outerHTML, and asked for that outerHTML once more only to learn
// whether the node is an element; each asking writes out the element's whole
// content first, so each block's content was written out twice for every
// element around it. The opening tag is read from a shallow copy of the
// element, which carries the same name and attributes and so writes the same
// opening tag; the pattern that reads it is made once for each tag name, not
// once for each element; and whether the node is an element is read from its
// type: a node with children that is neither text nor a comment has an
// outerHTML, never empty, exactly when it is an element.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'convertHTMLForCodeView wrote out the whole content of every element to read its opening tag '
    + 'and to learn that it is an element.',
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
    {
      why: 'Whether it is an element from its type.',
      find: '0!==p.childNodes.length?p.outerHTML?(b=',
      replace: '0!==p.childNodes.length?1===p.nodeType?(b=',
    },
  ],
};
