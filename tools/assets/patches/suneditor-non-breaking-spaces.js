// A table cell that holds only non-breaking spaces (a spacer column written
// <td>&nbsp;</td>) was emptied when the library gave it its line: its test
// for an empty cell trimmed the text, and trimming takes non-breaking spaces
// too, which markup writes precisely so that they stay. The column then
// narrowed, and the empty line's height came from a line break instead. Only
// the white space of markup, which a browser collapses, now counts as empty.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a cell of non-breaking spaces keeps them',
  substitutions: [
    {
      why: 'reading: a cell is given an empty line only when it holds no more than markup\'s '
        + 'white space',
      find: 't.innerHTML=0===e.textContent.trim().length&&0===e.children.length?"<br>":e.innerHTML',
      replace: 't.innerHTML=/^[ \\t\\n\\r\\f]*$/.test(e.textContent)&&0===e.children.length?"<br>":e.innerHTML',
    },
    {
      why: 'saving, as reading does',
      find: 'if (cell.textContent.trim().length === 0 && cell.children.length === 0) {',
      replace: 'if (/^[ \\t\\n\\r\\f]*$/.test(cell.textContent) && cell.children.length === 0) {',
    },
  ],
};
