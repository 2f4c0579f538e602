// The library turned every line break of pasted or dropped markup into a
// <br>, as if the markup were text: a break inside a drawing ended the
// drawing (the parser closes it at a <br>), one inside a text field put
// "<br>" into its text, and a paragraph that another program wrapped over
// two lines was broken in two. A line break in markup is white space, or a
// line of preformatted text, as the parser reads it; only a clipboard whose
// markup is its plain text has lines that need breaks.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'line breaks in pasted and dropped markup are read as markup, not as text',
  substitutions: [
    {
      why: 'markup keeps its line breaks for the parser',
      find: 'i=(n===i?n:i).replace(/\\n/g,"<br>")',
      replace: 'i=n===i?n.replace(/\\n/g,"<br>"):i',
    },
  ],
};
