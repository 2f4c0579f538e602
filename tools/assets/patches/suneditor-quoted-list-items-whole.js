// Quotation of lines in a list whose item holds a paragraph (or another
// block) took that paragraph out of its item into the quotation: its
// nested list joined the next item's list a level up, and where lines
// stood before the list an empty item stayed behind. The library quotes
// list items whole, with their nested lists; a block in an item is a line
// of that item, so where the selection reaches past the item, the item is
// quoted. A selection within one item is quoted inside it, as before.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object, where `r` is the library's
// utility object.
const ADDED_METHODS = {
  // The selected lines, each block in a list item that the selection
  // reaches past given as its item, once.
  _quotedItemsOfLines(lines) {
    const quoted = [];
    for (const line of lines) {
      let item = line;
      while (r.isListCell(item.parentNode) && lines.some((other) => !item.parentNode.contains(other))) {
        item = item.parentNode;
      }
      if (quoted.indexOf(item) < 0) quoted.push(item);
    }
    return quoted;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a list item that holds a paragraph is quoted whole, with its nested lists, where the selection '
    + 'reaches past it',
  substitutions: [
    {
      why: 'the lines quoted run by run are the items of blocks in list items',
      find: 'const runs = this._runsOfLines(lines, rangeElement);',
      replace: 'const runs = this._runsOfLines(this._quotedItemsOfLines(lines), rangeElement);',
    },
    {
      why: 'the method above, on the core object',
      find: 'applyRangeFormatElement(rangeElement) {',
      replace: `${METHODS}applyRangeFormatElement(rangeElement) {`,
    },
  ],
};
