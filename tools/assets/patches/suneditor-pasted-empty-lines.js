// Empty lines among pasted lines went: a paste inserts its lines one after
// the other, each after the one before, and the library, inserting a line
// at a caret on an empty line, removes that line as the placeholder the new
// one takes the place of. After an empty line pasted, the caret stood in
// it, in the last of the lines of a division pasted, or before a table
// pasted after it, so the next line pasted removed it. A cut of lines with
// an empty one between them pasted them back without it. A line inserted
// after a given node, as each pasted after the first is, removes no line;
// an empty line at the caret itself still goes.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'empty lines pasted among others stay',
  substitutions: [
    {
      why: 'insertNode notes the node it was asked to insert after',
      find: 'insertNode:function(t,n,i){if(this.isReadOnly',
      replace: 'insertNode:function(t,n,i){const $a=n;if(this.isReadOnly',
    },
    {
      why: 'and removes an empty line at the caret only when it was asked to insert at the caret',
      find: 'const e=r.getFormatElement(c,null);e&&1===e.nodeType&&r.isEmptyLine(e)&&r.removeItem(e)',
      replace: 'const e=r.getFormatElement(c,null);e&&1===e.nodeType&&!$a&&r.isEmptyLine(e)&&r.removeItem(e)',
    },
  ],
};
