// Backspace or Delete on a selection that ran from the text before a table
// into its last cell (or from its first cell into what follows) removed the
// whole table, the text after the selection in that cell too, and with it
// whatever else stood in the same block as the table: selected from the top
// of a page into a table in a division, the rest of the page went. The
// engine deletes a selection across tables by itself and keeps what the
// selection leaves of a cell; only a table the selection holds whole has to
// go with it.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The tables at either end of the range that it holds whole: no text of
  // theirs stands before its start or after its end.
  _tablesHeldWhole(range) {
    const tables = [range.startContainer, range.endContainer]
      .map((node) => r.getParentElement(node, 'TABLE'))
      .filter((table, i, all) => table && all.indexOf(table) === i);
    return tables.filter((table) => {
      const before = table.ownerDocument.createRange();
      before.selectNodeContents(table);
      const after = before.cloneRange();
      if (table.contains(range.startContainer)) before.setEnd(range.startContainer, range.startOffset);
      else before.collapse(true);
      if (table.contains(range.endContainer)) after.setStart(range.endContainer, range.endOffset);
      else after.collapse(false);
      return before.toString().trim() === '' && after.toString().trim() === '';
    });
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a selection deleted across a table takes the table only when it holds it whole, and nothing '
    + 'beside it; the engine deletes the rest and keeps what is left of a cell',
  substitutions: [
    {
      why: 'the tables held whole go, each by itself; the engine deletes the rest of the selection',
      find: 'if((s&&!i.previousElementSibling&&!i.parentElement.previousElementSibling||o&&!l.nextElementSibling'
        + '&&!l.parentElement.nextElementSibling)&&i!==l)if(s){if(o)return r.removeItem(r.getParentElement(i,'
        + '(function(e){return a===e.parentNode}))),d.nativeFocus(),!0;r.removeItem(r.getParentElement(i,'
        + '(function(e){return a===e.parentNode})))}else r.removeItem(r.getParentElement(l,(function(e){return '
        + 'a===e.parentNode})));',
      replace: '(s||o)&&i!==l&&d._tablesHeldWhole(e).forEach((e)=>r.removeItem(e));',
    },
    {
      why: 'the method above, on the core object',
      find: '_editorRange:function(',
      replace: `${METHODS}_editorRange:function(`,
    },
  ],
};
