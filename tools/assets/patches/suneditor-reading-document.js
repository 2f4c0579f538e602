// Every page read into the editor (opened, pasted, put back from the source
// view) is read by the library into a fragment of the live page, which its
// consistency check then reshapes, one change at a time. Each change to the
// page's document asks each range made on that page since the engine last
// collected them, and the engine does more for a live page besides; a
// document of its own does neither. The fragment is read there, as the
// history's text is, where that gives the same tree.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object.
const ADDED_METHODS = {
  // Markup read as the library reads it, into a fragment outside the page.
  _readingFragment(markup) {
    return this._readingRoot(markup).ownerDocument.createRange().createContextualFragment(markup);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'reading a page into the editor changed the live page\'s document thousands of times, '
    + 'each change paying for what the page tracks.',
  substitutions: [
    {
      why: 'Pasted, dropped and inserted markup is read outside the page.',
      find: 'const i=o.createRange().createContextualFragment(e);try{r._consistencyCheckOfHTML(i,',
      replace: 'const i=this._readingFragment(e);try{r._consistencyCheckOfHTML(i,',
    },
    {
      why: 'Contents set or taken back from the source view are read outside the page.',
      find: 'const t=o.createRange().createContextualFragment(e);try{r._consistencyCheckOfHTML(t,',
      replace: 'const t=this._readingFragment(e);try{r._consistencyCheckOfHTML(t,',
    },
    {
      why: 'The method that reads there.',
      find: '_keptContents:function(t){const k=this._contentsKept;',
      replace: `${METHODS}_keptContents:function(t){const k=this._contentsKept;`,
    },
  ],
};
