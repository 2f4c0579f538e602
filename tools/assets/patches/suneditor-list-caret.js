// A list made on an empty line sent the caret to the top of the page, and
// so did ending a list on an empty item. The list command read the caret
// (on the empty line itself) before finding the selected lines, which moves
// it into a placeholder text inside the line; the line's content then went
// into the new list item, the emptied line was removed, and the caret was
// put back on that removed line. Ending the list, the line made of the item
// had its content, placeholder and line break, replaced by a new
// placeholder, and the caret was put back into the one replaced. The next
// key went to the first line of the page.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the caret kept by the list command stays on the line it stood in, whether the line goes '
    + 'into a list or out of one',
  substitutions: [
    {
      why: 'the caret as finding the selected lines left it, not as it stood before',
      find: ':a.parentNode.nextElementSibling;const d={sc:i.startContainer,',
      replace: ':a.parentNode.nextElementSibling;i=this.getRange();const d={sc:i.startContainer,',
    },
    {
      why: 'a line taken out of a range (a list, a quotation) that holds a line break keeps its '
        + 'content; only one with nothing in it gets a placeholder',
      find: 'function y(t,n,i,l){if(r.onlyZeroWidthSpace(n)&&(n.innerHTML=r.zeroWidthSpace),',
      replace: 'function y(t,n,i,l){if(r.onlyZeroWidthSpace(n)&&!(1===n.nodeType&&n.querySelector("br"))'
        + '&&(n.innerHTML=r.zeroWidthSpace),',
    },
  ],
};
