// Lines pasted into a code block each end in a line break there; one that
// already ended in one (an empty line, a line whose text ends in a break, a
// code block's text ending in a new line, the last line of a quotation or
// another block that holds lines) got a second, so an empty line showed in
// the code block that the pasted lines never had. A line ends in one break.
// The caret was left in the last break, where the engine has no place for
// it: what was typed next went before that break, or into the pasted text,
// in a code block or in any other line (pasted "three<br>" at "one |two",
// the next key typed went into "one"). It goes after the break, where the
// line's own text goes on. A line that held a block after its text (a list
// item's nested list or paragraph) ran on into the block's first line in a
// code block, where both had shown as lines of their own: the block now
// starts a line.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object, where `r` is the library's
// utility object.
const ADDED_METHODS = {
  // Whether what node shows ends in a line break, in a code block.
  _endsInABreak(node) {
    while (node && node.nodeType === 1 && !r.isBreak(node) && node.lastChild) node = node.lastChild;
    return !!node && (r.isBreak(node) || (node.nodeType === 3 && /\n$/.test(node.textContent)));
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'lines pasted into a code block show as they showed, with no empty line added after them, '
    + 'and the caret goes after pasted lines, there and in any line',
  substitutions: [
    {
      why: 'a block after a line\'s text starts a line of its own',
      find: '_setIntoFreeFormat:function(e){const t=e.parentNode;let n,i;for(;r.isFormatElement(e)||r.isRangeFormatElement(e);)'
        + '{for(n=e.childNodes,i=null;n[0];)if(i=n[0],r.isFormatElement(i)||r.isRangeFormatElement(i))'
        + '{if(this._setIntoFreeFormat(i),!e.parentNode)break;n=e.childNodes}else t.insertBefore(i,e);',
      replace: '_setIntoFreeFormat:function(e){const t=e.parentNode;let n,i,m;for(;r.isFormatElement(e)||r.isRangeFormatElement(e);)'
        + '{for(n=e.childNodes,i=null,m=null;n[0];)if(i=n[0],r.isFormatElement(i)||r.isRangeFormatElement(i))'
        + '{if(m&&!this._endsInABreak(m)&&t.insertBefore(r.createElement("BR"),e),m=null,'
        + 'this._setIntoFreeFormat(i),!e.parentNode)break;n=e.childNodes}else t.insertBefore(i,e),m=i;',
    },
    {
      why: 'a line whose content already ends in a break gets no second one',
      find: '0===e.childNodes.length&&r.removeItem(e),e=r.createElement("BR"),t.insertBefore(e,i.nextSibling)}return e}',
      replace: '0===e.childNodes.length&&r.removeItem(e),this._endsInABreak(i)?e=i:(e=r.createElement("BR"),'
        + 't.insertBefore(e,i.nextSibling))}return e}',
    },
    {
      why: 'the caret goes after the last break pasted',
      find: ':d._caretAfterInLine(s):d.setRange(s,h,s,h)}catch(t){',
      replace: ':d._caretAfterInLine(s):r.isBreak(s)'
        + '?d.setRange(s.parentNode,r.getPositionIndex(s)+1,s.parentNode,r.getPositionIndex(s)+1)'
        + ':d.setRange(s,h,s,h)}catch(t){',
    },
    {
      why: 'the method above, on the core object',
      find: '_setIntoFreeFormat:function(e){',
      replace: `${METHODS}_setIntoFreeFormat:function(e){`,
    },
  ],
};
