// Tab in a table's last cell went back to the start of the first cell. In
// other editors it adds a row and goes on into its first cell, so that a
// table is filled in with Tab alone; so it does here. And Tab in a cell that
// holds a table of its own went into that table's first cell, before the
// caret, as if its cells were the outer table's: it goes to the next cell
// of the table the caret's cell is in.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Adds an empty row after the last row of table, as wide as the table,
  // and puts the caret into its first cell.
  _newLastRow(table) {
    const rows = table.rows;
    const last = rows[rows.length - 1];
    let columns = 0;
    for (const cell of rows[0].cells) columns += cell.colSpan;
    const row = this._wd.createElement('TR');
    row.innerHTML = '<td><div><br></div></td>'.repeat(Math.max(columns, 1));
    last.parentNode.insertBefore(row, last.nextSibling);
    const line = row.firstElementChild.firstElementChild;
    this.setRange(line, 0, line, 0);
    this.history.push(false);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Tab in a table\'s last cell adds a row, and Tab goes through the cells of the caret\'s own table',
  substitutions: [
    {
      why: 'Tab goes through the cells of the caret\'s own table, not those of a table nested in one',
      find: 'const t=r.getParentElement(e,"table"),n=r.getListChildren(t,r.isCell);',
      replace: 'const t=r.getParentElement(e,"table"),n=r.getListChildren(t,(e)=>r.isCell(e)&&r.getParentElement(e,"table")===t);',
    },
    {
      why: 'past the last cell, Tab makes a new row instead of going back to the first cell',
      find: 'l!==n.length||i||(l=0),-1===l&&i&&(l=n.length-1);let s=n[l];',
      replace: 'if(l===n.length&&!i){d._newLastRow(t);break}-1===l&&i&&(l=n.length-1);let s=n[l];',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
