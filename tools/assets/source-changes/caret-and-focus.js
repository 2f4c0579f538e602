// Where the library puts the caret and the selection, and which element has
// the keys.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the caret and the selection stay where the person left them',
  changes: [
    {
      name: 'selection-across-moved-lines',
      why: 'the commands over lines set the caret at the start of a new code block, selected the '
        + 'lines quoted whole or put the caret at their end, and put it at the start of a quotation '
        + 'taken off: the selection is marked in markup copied from the lines (_markSelection, '
        + '_selectionFromMarks), or held where the lines are moved (_selectionEnds, '
        + '_selectionSetAgain), and set again where it stood',
      file: 'lib/core.js',
      object: 'core',
      merge: 'selection-across-moved-lines.js',
      adds: ['_markSelection', '_selectionFromMarks', '_selectionEnds', '_selectionSetAgain'],
    },
  ],
};
