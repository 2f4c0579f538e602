// A caret that stood between lines made the library change the page.
// Focusing the editor with the caret before a list or a division at the
// top of the page (where leaving the source view puts it), or before a
// picture that stands outside any line (as on opened pages; the window
// focuses the editor on each return to its tab), added an empty paragraph
// there. The library takes such a caret for one where no line is, and
// makes one. Between lines the caret goes to the start of the line after
// it, where the engine shows it, or else to the end of the line before: of
// its text outside components in it, also where the lines stand in a
// table's cell (a definition list pasted there put the caret at its last
// line's start). The same method puts a caret the engine leaves between
// the lines of a list, a quotation or a division into a line as the
// library reads the selection (suneditor-divisions-hold-lines.js), before
// a key or a click acts on it: a key released there no longer wraps what
// they hold into one new line.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Puts a caret that stands among the lines of holder into the line after
  // it, else the one before; false when it stands elsewhere or has no line
  // beside it.
  _caretIntoNearestLine(holder, range) {
    if (!range.collapsed || range.startContainer !== holder) return false;
    const isLine = (node) => (r.isFormatElement(node) || r.isRangeFormatElement(node)) && !r.isComponent(node);
    const before = holder.childNodes[range.startOffset - 1];
    const after = holder.childNodes[range.startOffset];
    const line = isLine(after) ? after : isLine(before) ? before : null;
    if (!line) return false;
    const atEnd = line !== after;
    const walker = this._wd.createTreeWalker(line, NodeFilter.SHOW_TEXT);
    let text = null;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      // A table the lines stand in is no component of theirs to pass over.
      const component = r.getParentElement(node, r.isComponent);
      if (component && line.contains(component)) continue;
      text = node;
      if (!atEnd) break;
    }
    if (text) this.setRange(text, atEnd ? text.length : 0, text, atEnd ? text.length : 0);
    else this.setRange(line, 0, line, 0);
    return true;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a caret between the lines of a list or quotation goes into a line; the lines stay as they are',
  substitutions: [
    {
      // Focusing changes no page: before a list or division the caret goes
      // into the nearest line; beside pieces standing outside any line (a
      // picture first on an opened page) it stays where it is. Only an empty
      // editing area gets its line.
      why: 'focusing makes no paragraph where the page has content',
      find: 'const n=t.commonAncestorContainer.children[t.startOffset];if(!r.isFormatElement(n)&&!r.isComponent(n)){',
      replace: 'const n=t.commonAncestorContainer.children[t.startOffset];if(this._caretIntoNearestLine('
        + 'e.element.wysiwyg,t))return;if(!e.element.wysiwyg.firstChild&&!r.isFormatElement(n)&&!r.isComponent(n)){',
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
