// After a table's row or column command, keys and Ctrl+Z did nothing until
// the person clicked into the page again. The buttons of the small bars the
// library shows beside a table, a link or a picture took the focus when
// pressed, so the keys went to the button; and a command that removed the
// row or column holding the caret left it outside every cell.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Pressing a button of the bar leaves the focus where it was.
  _keepFocusOnPress(bar) {
    const kept = this._barsKeepingFocus || (this._barsKeepingFocus = new WeakSet());
    if (kept.has(bar)) return;
    kept.add(bar);
    bar.addEventListener('mousedown', (event) => event.preventDefault());
  },

  // Where the caret stands in its table: the table, the row and the cell.
  _tableCaret(context) {
    const cell = context._tdElement;
    return {
      table: context._element, row: cell ? cell.parentNode.rowIndex : 0, cell: cell ? cell.cellIndex : 0,
    };
  },

  // After a table command the caret stays in its cell; when the command
  // removed that cell, it goes to the start of the cell that took its place,
  // or of the last one before.
  _caretAfterTableCommand(at) {
    const area = this.context.element.wysiwyg;
    const selection = this.getSelection();
    const caret = selection.rangeCount ? selection.getRangeAt(0).startContainer : null;
    if (caret && area.contains(caret) && r.getParentElement(caret, r.isCell)) return;
    const table = at.table;
    if (!table || !area.contains(table) || table.rows.length === 0) return;
    const row = table.rows[Math.min(at.row, table.rows.length - 1)];
    const cell = row.cells[Math.min(at.cell, row.cells.length - 1)];
    if (!cell) return;
    const edge = r.getEdgeChildNodes(cell, null).sc || cell;
    this.setRange(edge, 0, edge, 0);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'after a command from the bar beside a table, a link or a picture, the keys go on to the '
    + 'page, with the caret in a cell after a row or column command',
  substitutions: [
    {
      why: 'a bar shown keeps the focus in the editing area when its buttons are pressed',
      find: 'e.style&&(e.style.display="block",this._shadowRoot&&',
      replace: 'e.style&&(e.style.display="block",this._keepFocusOnPress(e),this._shadowRoot&&',
    },
    {
      why: 'where the caret stood before the table command',
      find: 'if(!n)return;e.preventDefault();const o=this.context.table;switch(n){case"insert":',
      replace: 'if(!n)return;e.preventDefault();const o=this.context.table,caretAt=this._tableCaret(o);'
        + 'switch(n){case"insert":',
    },
    {
      why: 'the caret in a cell after it',
      find: 'return 0===e.childNodes.length}),null),this.focus()}this.history.push(!1)}',
      replace: 'return 0===e.childNodes.length}),null),this.focus()}'
        + 'this._caretAfterTableCommand(caretAt),this.history.push(!1)}',
    },
    {
      why: 'the methods above, on the core object',
      find: 'controllersOn:function(){',
      replace: `${METHODS}controllersOn:function(){`,
    },
  ],
};
