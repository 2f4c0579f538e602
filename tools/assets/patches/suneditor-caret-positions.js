// The library put the caret where no caret can stand, and the next key then
// went to the top of the page. setRange read an element's offset as a count
// of characters: on a line it took the child at that offset and put the
// caret inside it, inside a line break when that child was one, and at the
// start of the line when the offset was its end. Enter in a code block
// asked for the place after a line break as an offset inside it, and
// putting the caret back on a line that ends in line breaks (the end of a
// final code block) landed inside one or at the line's start. The engine
// keeps such a selection but types nowhere near it.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Where a caret asked for at offset in node can stand: text keeps its
  // offset up to its length; an element's offset counts its children; on a
  // line the caret goes into the child at that offset, as the library
  // always did, unless that child takes no caret, and the line's end is
  // before its closing line break; an element that takes no caret (a line
  // break, a picture) has it just before itself.
  _caretPlace(node, offset) {
    if (node.nodeType !== 1) return { node, offset: Math.min(offset, node.textContent.length) };
    const holdsNone = (n) => n && n.nodeType === 1
      && /^(?:AREA|BASE|BR|COL|EMBED|HR|IMG|INPUT|LINK|META|PARAM|SOURCE|TRACK|WBR)$/.test(n.nodeName);
    const parent = node.parentNode;
    if (holdsNone(node) && parent) {
      return { node: parent, offset: Array.prototype.indexOf.call(parent.childNodes, node) };
    }
    const children = node.childNodes;
    const at = Math.min(offset, children.length);
    if (!r.isFormatElement(node)) return { node, offset: at };
    if (children[at]) {
      return holdsNone(children[at]) ? { node, offset: at } : { node: children[at], offset: 0 };
    }
    return { node, offset: at > 0 && r.isBreak(children[at - 1]) ? at - 1 : at };
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the caret the library sets stands where the engine can type: never inside a line break, '
    + 'and at the end of a line when asked for its end',
  substitutions: [
    {
      why: 'setRange places both ends of the range where a caret can stand',
      find: 'setRange:function(e,t,n,i){if(!e||!n)return;t>e.textContent.length&&(t=e.textContent.length),'
        + 'i>n.textContent.length&&(i=n.textContent.length),r.isFormatElement(e)&&(e=e.childNodes[t]||e,t=0),'
        + 'r.isFormatElement(n)&&(n=n.childNodes[i]||n,i=t>1?t:0);',
      replace: 'setRange:function(e,t,n,i){if(!e||!n)return;'
        + '({node:e,offset:t}=this._caretPlace(e,t)),({node:n,offset:i}=this._caretPlace(n,i));',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
