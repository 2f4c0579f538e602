// A quotation of lines that stand in several divisions (select all on a
// page whose content sits in divisions, as documentation pages do) took
// every line out of its division into one quotation where the last line
// stood, and the divisions left empty went with their ids; lines with a
// block between them that is no line (a definition list) came together
// past it, so the page read in another order. The library's own way of
// quoting is kept, but for each run of neighbouring lines in the same
// division or cell, which becomes a quotation where it stands, as lines
// become lists (suneditor-lists-keep-order.js).
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object, where `r` is the library's
// utility object.
const ADDED_METHODS = {
  // The runs of lines to quote one by one: a run ends where the next line
  // stands in another element that holds lines (the area, a cell, a
  // division), or where a block that is no line stands between the two.
  // Lists and quotations that hold lines stay in the run of their lines, as
  // the library moves or merges them.
  _runsOfLines(lines, rangeElement) {
    const holder = (line) => {
      let element = line.parentNode;
      while (element && !r.isWysiwygDiv(element) && !r.isCell(element)
        && (element.nodeName === rangeElement.nodeName || r.isList(element) || r.isListCell(element)
          || !r._holdsLines(element))) element = element.parentNode;
      return element;
    };
    const runs = [];
    let run = null;
    let lastHolder = null;
    let lastBlock = null;
    for (const line of lines) {
      const lineHolder = holder(line);
      let block = line;
      while (lineHolder && block.parentNode !== lineHolder) block = block.parentNode;
      if (!run || lineHolder !== lastHolder || (block !== lastBlock && lastBlock.nextElementSibling !== block)) {
        run = [];
        runs.push(run);
      }
      run.push(line);
      lastHolder = lineHolder;
      lastBlock = block;
    }
    return runs;
  },
  // Quotes each run where it stands, then sets the selection as the library
  // sets it for one quotation, or holds it where it stood
  // (suneditor-quotation-keeps-the-selection.js), as one step of history.
  applyRangeFormatElement(rangeElement) {
    this.getRange_addLine(this.getRange(), null);
    const lines = this.getSelectedElementsAndComponents(false);
    if (!lines || lines.length === 0) return;
    const selectionEnds = this._selectionEnds();
    const runs = this._runsOfLines(lines, rangeElement);
    const edges = runs.map((run, index) => this._rangeFormatOfLines(index ? rangeElement.cloneNode(false) : rangeElement, run));
    const first = edges[0];
    const last = edges[edges.length - 1];
    if (!this._selectionSetAgain(selectionEnds)) {
      if (runs.reduce((count, run) => count + run.length, 0) > 1) {
        this.setRange(first.sc, 0, last.ec, last.ec.textContent.length);
      } else {
        this.setRange(last.ec, last.ec.textContent.length, last.ec, last.ec.textContent.length);
      }
    }
    this.history.push(false);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'lines in several divisions, or with a block between them that is no line, become '
    + 'quotations of their own, each where its lines stood',
  substitutions: [
    {
      why: 'the selected lines are quoted run by run, by the library\'s own quoting of lines',
      find: 'applyRangeFormatElement:function(e){this.getRange_addLine(this.getRange(),null);'
        + 'const t=this.getSelectedElementsAndComponents(!1);if(!t||0===t.length)return;'
        + 'const selectionEnds=this._selectionEnds();e:for(',
      replace: `${METHODS}_rangeFormatOfLines:function(e,t){e:for(`,
    },
    {
      why: 'which quotes one run and answers its first and last text, where the selection goes',
      find: 'const u=r.getEdgeChildNodes(e.firstElementChild,e.lastElementChild);'
        + 'this._selectionSetAgain(selectionEnds)||(t.length>1?this.setRange(u.sc,0,u.ec,u.ec.textContent.length)'
        + ':this.setRange(u.ec,u.ec.textContent.length,u.ec,u.ec.textContent.length)),this.history.push(!1)},',
      replace: 'return r.getEdgeChildNodes(e.firstElementChild,e.lastElementChild)},',
    },
  ],
};
