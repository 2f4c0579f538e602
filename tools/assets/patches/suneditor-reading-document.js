// Every page read into the editor (opened, pasted, put back from the source
// view) is read by the library into a fragment of the live page, which its
// consistency check then reshapes, one change at a time; the history's text
// of changed blocks is read back the same way. Each change to the page's
// document asks each range made on that page since the engine last
// collected them (an insertion of many blocks leaves thousands), and the
// engine does more for a live page besides; a document of its own does
// neither. Both are read there, where that gives the same tree.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The document to read markup into: one of the editor's own, where markup
  // reads as the page reads it, but for noscript, which a document without
  // scripting reads as markup, and for a page in quirks mode; those are
  // read in the page.
  _readingDocument(markup) {
    if (!this._readingDocuments) {
      const page = r.createElement('DIV').ownerDocument;
      const own = page.compatMode === 'CSS1Compat'
        ? page.implementation.createHTMLDocument('') : page;
      this._readingDocuments = { page, own };
    }
    const { page, own } = this._readingDocuments;
    return /<noscript/i.test(markup) ? page : own;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'reading a page into the editor, and the history\'s text after an insertion, changed the '
    + 'live page\'s document thousands of times, each change paying for what the page tracks.',
  substitutions: [
    {
      why: 'Pasted, dropped and inserted markup is read outside the page.',
      find: 'const i=o.createRange().createContextualFragment(e);try{r._consistencyCheckOfHTML(i,',
      replace: 'const i=this._readingDocument(e).createRange().createContextualFragment(e);'
        + 'try{r._consistencyCheckOfHTML(i,',
    },
    {
      why: 'Contents set or taken back from the source view are read outside the page.',
      find: 'const t=o.createRange().createContextualFragment(e);try{r._consistencyCheckOfHTML(t,',
      replace: 'const t=this._readingDocument(e).createRange().createContextualFragment(e);'
        + 'try{r._consistencyCheckOfHTML(t,',
    },
    {
      why: 'The method that finds the document to read in.',
      find: '_keptContents:function(t){const k=this._contentsKept;',
      replace: `${METHODS}_keptContents:function(t){const k=this._contentsKept;`,
    },
  ],
};
