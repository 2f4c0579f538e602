// Pasted plain text lost its tabs and runs of spaces: the library wrote the
// text into the page as it came, and a page shows every run of white space
// as one space, so columns and indents collapsed, in the editor and in the
// saved page alike. Text whose spacing a page would collapse now goes in
// with the white space kept as written.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The markup of pasted plain text: its characters, its line ends as line
  // breaks, and its tabs and runs of spaces shown as written.
  _plainTextMarkup(text) {
    const markup = r._HTMLConvertor(text).replace(/\n/g, '<br>');
    if (!/\t| {2}|^ | $/m.test(text) || r.getFreeFormatElement(this.getSelectionNode(), null)) return markup;
    return '<span style="white-space: pre-wrap;">' + markup + '</span>';
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'pasted plain text keeps its tabs and runs of spaces, shown and saved',
  substitutions: [
    {
      why: 'plain text is written with its white space kept',
      find: '!i?i=r._HTMLConvertor(n).replace(/\\n/g,"<br>"):',
      replace: '!i?i=d._plainTextMarkup(n):',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
