// Tab did nothing where a paste had left the caret: at the end of a styled
// run of text, after its last child, rather than in its text. The
// library's move of the selection into text nodes, which commands make
// first, looked for the text after such a point and, at the end of a line,
// found none and stopped with an error. A point at the end of an element
// within a line now stands at the end of the element's last text.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a caret after the last child of an element in a line stands at the end of its text for commands',
  substitutions: [
    {
      why: 'the selection\'s ends past an inline element\'s children go to the end of its last text',
      find: 'let n,i,s,o=t.startContainer,a=t.startOffset,c=t.endContainer,d=t.endOffset;',
      replace: 'let n,i,s,o=t.startContainer,a=t.startOffset,c=t.endContainer,d=t.endOffset;'
        + 'const textEnd=(e,f)=>{if(1!==e.nodeType||r.isFormatElement(e)||r.isRangeFormatElement(e)'
        + '||r.isWysiwygDiv(e)||f<e.childNodes.length||!e.lastChild)return[e,f];'
        + 'let g=e.lastChild;for(;g&&1===g.nodeType;)g=g.lastChild;'
        + 'return g&&3===g.nodeType?[g,g.length]:[e,f]};[o,a]=textEnd(o,a),[c,d]=textEnd(c,d);',
    },
  ],
};
