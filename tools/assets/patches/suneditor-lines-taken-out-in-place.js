// Lines taken out of the middle of a list or a quotation went after the
// lines that followed them: Enter on an empty item between two others
// made the new line after the list's last item, and Quotation of an item
// quoted it after the rest of its list. The library splits the list in
// two, the lines before and the lines after, and answers where the lines
// it took out go; it answered the place after the second half. They go
// between the halves, where they stood.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'lines taken out of the middle of a list or a quotation stay where they stood, before the lines '
    + 'after them',
  substitutions: [
    {
      why: 'the place answered for the lines taken out is before the lines that stood after them',
      find: 'w=e.nextSibling!==p?e.nextSibling:p?p.nextSibling:null,',
      replace: 'w=e.nextSibling,',
    },
  ],
};
