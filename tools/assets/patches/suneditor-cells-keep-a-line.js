// A selection that runs across table cells is deleted by the engine (typed
// over, cut, Backspace or Delete), and the engine leaves each cell it empties
// with no line at all, where the library's cells always hold one. The saved
// copy gives such a cell its line, as opening does, so Undo then Redo showed
// an empty line in every such cell that the page had not shown. Right after
// the engine's edit, before the history takes the page, each cell it left
// bare in the tables at the selection's ends gets its line.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Before the engine edits a selection: the tables that hold its ends,
  // nested ones with those around them.
  _noteEditedTables() {
    const selection = this.getSelection();
    this._editedTables = [];
    if (!selection.rangeCount || selection.isCollapsed) return;
    const range = selection.getRangeAt(0);
    for (const end of [range.startContainer, range.endContainer]) {
      for (let table = r.getParentElement(end, 'TABLE'); table; table = r.getParentElement(table.parentNode, 'TABLE')) {
        if (this._editedTables.indexOf(table) < 0) this._editedTables.push(table);
      }
    }
  },

  // After it: each cell of those tables with no line gets one, as saving
  // gives it, and a caret that stood in the cell stands in its line.
  _lineEditedCells() {
    const tables = (this._editedTables || []).filter((table) => table.isConnected);
    this._editedTables = [];
    if (!tables.length) return;
    const selection = this.getSelection();
    const ends = selection.rangeCount
      ? [[selection.anchorNode, selection.anchorOffset], [selection.focusNode, selection.focusOffset]] : [];
    let lined = false;
    for (const table of tables) {
      for (const cell of table.querySelectorAll('td,th')) {
        const first = cell.firstElementChild;
        if (r.isFormatElement(first) || r.isRangeFormatElement(first) || r.isComponent(first)) continue;
        const line = r.createElement('DIV');
        const bare = cell.textContent.trim().length === 0 && cell.children.length === 0;
        for (const end of ends) {
          if (bare && cell.contains(end[0])) end.splice(0, 2, line, 0);
          else if (end[0] === cell) end[0] = line;
        }
        if (bare) {
          cell.textContent = '';
          line.appendChild(r.createElement('BR'));
        } else {
          while (cell.firstChild) line.appendChild(cell.firstChild);
        }
        cell.appendChild(line);
        lined = true;
      }
    }
    if (lined && ends.length) {
      const offset = (end) => Math.min(end[1], end[0].nodeType === 3 ? end[0].length : end[0].childNodes.length);
      selection.setBaseAndExtent(ends[0][0], offset(ends[0]), ends[1][0], offset(ends[1]));
    }
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'cells that the engine empties when it deletes a selection keep a line, as the saved page gives them',
  substitutions: [
    {
      why: 'the editing area notes the tables at the ends of a selection the engine is about to edit',
      find: 't.addEventListener(r.isIE?"textinput":"input",u.onInput_wysiwyg,!1),',
      replace: 't.addEventListener("beforeinput",u.onBeforeInput_wysiwyg,!1),'
        + 't.addEventListener(r.isIE?"textinput":"input",u.onInput_wysiwyg,!1),',
    },
    {
      why: 'and of a selection about to be cut, which the cut deletes with a command that fires no beforeinput',
      find: 't.addEventListener("cut",u.onCut_wysiwyg,!1),',
      replace: 't.addEventListener("cut",u.onBeforeInput_wysiwyg,!1),t.addEventListener("cut",u.onCut_wysiwyg,!1),',
    },
    {
      why: 'the cells left bare get their lines before anything else reads the page',
      find: 'onInput_wysiwyg:function(e){',
      replace: 'onBeforeInput_wysiwyg:function(){d._noteEditedTables()},onInput_wysiwyg:function(e){d._lineEditedCells();',
    },
    {
      why: 'the methods above, on the core object',
      find: '_editorRange:function(',
      replace: `${METHODS}_editorRange:function(`,
    },
  ],
};
