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
  // An element to read markup into, outside the page. There markup reads
  // as the page reads it, but for noscript, which a document without
  // scripting reads as markup, and for a page in quirks mode: those
  // stay in the page.
  _readingRoot(markup) {
    const live = r.createElement('DIV');
    if (live.ownerDocument.compatMode !== 'CSS1Compat' || /<noscript/i.test(markup)) return live;
    if (!this._readingDocument) {
      this._readingDocument = live.ownerDocument.implementation.createHTMLDocument('');
    }
    return this._readingDocument.createElement('DIV');
  },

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
  why: 'reading a page into the editor, and the history\'s text after an insertion, changed the '
    + 'live page\'s document thousands of times, each change paying for what the page tracks.',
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
      why: 'The methods that read there.',
      find: '_keptContents:function(t){const k=this._contentsKept;',
      replace: `${METHODS}_keptContents:function(t){const k=this._contentsKept;`,
    },
  ],
};
