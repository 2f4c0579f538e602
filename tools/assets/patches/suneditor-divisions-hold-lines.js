// Pasting blocks into a page whose content sits in divisions scattered
// them. The library knows two kinds of block: lines (paragraphs, headings,
// divisions) and the ranges that hold lines (quotations, lists, table
// cells). A division that holds paragraphs was a line to it, so a pasted
// block split every division up to the editing area and went in there,
// outside all of them, and the next pieces went after whatever division
// they landed beside. An element that holds blocks (a division, a section,
// a page's own element) is a range that holds lines, as a table cell is;
// one that holds text alone stays a line. A caret the engine leaves on such
// a division, before its first line (a click at the left edge of a page's
// first line there), is read in that line: the library took it for a caret
// on the division, and a paste there replaced the line. Backspace at the
// start of a range's first line takes the range off, as it takes off a
// quotation; a division is no range a command made, and it stays.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object, where `this` is that object.
const UTIL_METHODS = {
  // Whether element holds blocks, as a division wrapping a page's sections
  // does; the editor's own frames, lists and tables are judged by their names.
  _holdsLines(element) {
    if (!element || element.nodeType !== 1 || /^(LI|PRE|TABLE|THEAD|TBODY|TFOOT|TR|OL|UL|DIR|MENU)$/.test(element.nodeName)
      || this.isWysiwygDiv(element) || this.isComponent(element)
      // A drawing's foreign object is kept whole (suneditor-drawings-kept-whole.js).
      || element.closest('svg')) return false;
    for (let child = element.firstElementChild; child; child = child.nextElementSibling) {
      if (this._breaksParagraph(child) || this.isComponent(child)) return true;
    }
    return false;
  },
  // Whether element is a range of lines only because it holds them: not
  // one the library names so (a quotation, a cell, a list's parts).
  _rangeForItsLinesAlone(element) {
    return this._holdsLines(element) && !/^(BLOCKQUOTE|FIGCAPTION|TH|TD|DETAILS)$/i.test(element.nodeName)
      && !this.hasClass(element, '(\\s|^)__se__format__range_.+(\\s|$)');
  },
};
/* eslint-enable no-undef */

const UTIL = Object.values(UTIL_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'blocks pasted or inserted into a division go into it, where the caret is, and Backspace at '
    + 'its start leaves it be',
  substitutions: [
    {
      why: 'an element that holds blocks is a range of lines',
      find: String.raw`__se__format__range_.+(\\s|$)"))}`,
      replace: String.raw`__se__format__range_.+(\\s|$)")||this._holdsLines(e))}`,
    },
    {
      why: 'a block inserted into such an element is one of its lines, not text of a line: it '
        + 'gets no caret placeholders around it and the next piece goes after it',
      find: 'if(!r.isBreak(t)&&r.isFormatElement(m)){let n=null;',
      replace: 'if(!r.isBreak(t)&&r.isFormatElement(m)&&!r.isRangeFormatElement(m)){let n=null;',
    },
    {
      why: 'a caret the engine leaves on such an element, before its first line, is read in that '
        + 'line, as a caret between the lines of a list is (suneditor-caret-between-lines.js)',
      find: 'let t=null;t=e.rangeCount>0?e.getRangeAt(0):this._createDefaultRange(),',
      replace: 'let t=null;t=e.rangeCount>0?e.getRangeAt(0):this._createDefaultRange(),'
        + 'r.isRangeFormatElement(t.startContainer)&&this._caretIntoNearestLine(t.startContainer,t)'
        + '&&(t=e.getRangeAt(0)),',
    },
    {
      why: 'Backspace at the start of a division\'s first line leaves the division be',
      find: 'if(e&&_.parentNode){t.preventDefault(),d.detachRangeFormatElement(',
      replace: 'if(e&&_.parentNode&&!r._rangeForItsLinesAlone(_)){t.preventDefault(),d.detachRangeFormatElement(',
    },
    {
      why: 'the methods above, on the utility object',
      find: '_consistencyCheckOfHTML:function(e,t,n,i){',
      replace: `${UTIL}_consistencyCheckOfHTML:function(e,t,n,i){`,
    },
  ],
};
