// Select all, then a list, tore tables apart and a paragraph format made a
// paragraph of a division that held a definition list: the commands act on
// the selected lines, and the library took for lines the divisions and
// table cells that hold lines of their own (documentation pages wrap their
// content in divisions; each cell's text is a line in the cell). A cell made
// a list item left its row holding lists instead of cells; a division made a
// paragraph held blocks no paragraph can hold, which the page read again
// differently.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Whether the element is a division or a table cell that holds blocks:
  // a container of lines, not a line.
  holdsBlocks(element) {
    return !!element && element.nodeType === 1 && /^(DIV|TD|TH)$/i.test(element.nodeName)
      && Array.prototype.some.call(element.children, (child) => /^(P|DIV|H[1-6]|PRE|UL|OL|DL|DIR|MENU|TABLE|BLOCKQUOTE|FIGURE|HR|SECTION|ARTICLE|ASIDE|HEADER|FOOTER|NAV|MAIN|ADDRESS|DETAILS|FIELDSET|FORM|CENTER)$/i.test(child.nodeName));
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the selected lines the commands act on are lines, never the divisions and cells that hold them',
  substitutions: [
    {
      why: 'the method above, on the utility object',
      find: 'copyFormatAttributes:function(e,t){',
      replace: `${METHODS}copyFormatAttributes:function(e,t){`,
    },
    {
      why: 'a container of lines is not one of the selected lines, nor the line the selection stands in',
      find: 'o=r.getListChildren(s,(function(e){return t?t(e):r.isFormatElement(e)}));if(r.isWysiwygDiv(s)'
        + '||r.isRangeFormatElement(s)||o.unshift(r.getFormatElement(s,null))',
      replace: 'o=r.getListChildren(s,(function(e){return(t?t(e):r.isFormatElement(e))&&!r.holdsBlocks(e)}));'
        + 'if(r.isWysiwygDiv(s)||r.isRangeFormatElement(s)||r.holdsBlocks(r.getFormatElement(s,null))'
        + '||o.unshift(r.getFormatElement(s,null))',
    },
  ],
};
