// Blocks pasted at the end of a line left an empty paragraph after them.
// To put blocks inside a line the library splits the line at the caret;
// at the line's end the second half holds nothing but a placeholder, and
// it stayed between the pasted blocks and the next line. That half goes
// once the blocks are in, unless the last of them is a table, a rule or a
// picture, after which it is the line the caret goes to.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The second half of the line the last insertion split, when it holds
  // nothing a reader sees and the insertion did not end with a component.
  // In a list item the split stays inside the item: its second half is the
  // item's text after the blocks, a text or an inline element.
  _dropEmptySplitRest(last) {
    const rest = this._splitRest;
    this._splitRest = null;
    if (!rest || !rest.parentNode || r.isComponent(last)) return;
    if (rest.nodeType === 1 ? !r.isEmptyLine(rest) : !r.onlyZeroWidthSpace(rest)) return;
    if (rest.nodeType === 1) for (const element of rest.querySelectorAll('*')) if (r._keptEmpty(element)) return;
    r.removeItem(rest);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'blocks pasted at the end of a line leave no empty line after them',
  substitutions: [
    {
      why: 'insertNode keeps the second half of the line it splits',
      find: '(n=r.splitElement(e.container,e.offset,t?r.getElementDepth(t)+1:0))&&(n=n.previousSibling)',
      replace: '(n=this._splitRest=r.splitElement(e.container,e.offset,t?r.getElementDepth(t)+1:0))'
        + '&&(n=n.previousSibling)',
    },
    {
      why: 'insertHTML forgets a line split before it',
      find: 'd._readPieces(t);',
      replace: 'd._readPieces(t);d._splitRest=null;',
    },
    {
      why: 'and drops the one it split once every piece is in, when it is empty',
      find: ';3===c.nodeType&&1===s.nodeType&&(s=c);const h=',
      replace: ';d._dropEmptySplitRest(s),3===c.nodeType&&1===s.nodeType&&(s=c);const h=',
    },
    {
      why: 'the method above, on the core object',
      find: '_setIntoFreeFormat:function(e){',
      replace: `${METHODS}_setIntoFreeFormat:function(e){`,
    },
  ],
};
