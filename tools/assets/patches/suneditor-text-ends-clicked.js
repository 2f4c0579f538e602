// A click right of the end of a list item's text, where the item goes on
// with a nested list below that text, put the caret at the start of the
// text: the engine reads a point beside a screen line of text that a block
// follows in the same element as the start of that text. The caret goes to
// the end of the screen line the click stood beside, as it does where no
// block follows: the end of the text on its last line.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // A click right of a screen line of a run of text (and inline elements)
  // that a block follows in its line puts the caret at that screen line's
  // end, the run's end on its last, where the engine put it at the run's
  // start.
  _caretAtClickedTextEnd(event) {
    const range = this.getRange();
    if (!range.collapsed || range.startOffset !== 0 || range.startContainer.nodeType !== 3) return;
    const line = r.getFormatElement(range.startContainer, null);
    if (!line || !line.contains(range.startContainer)) return;
    const block = (node) => node.nodeType === 1 && (r.isFormatElement(node) || r.isRangeFormatElement(node)
      || r.isComponent(node) || this._w.getComputedStyle(node).display !== 'inline');
    let first = range.startContainer;
    while (first.parentNode !== line) first = first.parentNode;
    if (block(first)) return;
    let last = first;
    while (last.nextSibling && !block(last.nextSibling)) last = last.nextSibling;
    if (!last.nextSibling) return;
    while (first.previousSibling && !block(first.previousSibling)) first = first.previousSibling;
    const run = this._wd.createRange();
    run.setStartBefore(first);
    run.setEndAfter(last);
    const rects = Array.from(run.getClientRects());
    const onLine = rects.filter((rect) => event.clientY >= rect.top && event.clientY <= rect.bottom);
    if (!onLine.length) return;
    const right = Math.max(...onLine.map((rect) => rect.right));
    if (event.clientX < right) return;
    const end = rects[rects.length - 1];
    if (event.clientY < end.top || event.clientY > end.bottom) {
      // An earlier screen line of a text that wraps: the caret goes to its
      // end, where the engine reads a point just inside its right edge.
      const inside = this._wd.caretRangeFromPoint(right - 1, event.clientY);
      if (inside && line.contains(inside.startContainer)) {
        this.setRange(inside.startContainer, inside.startOffset, inside.startContainer, inside.startOffset);
      }
      return;
    }
    let text = last;
    while (text.nodeType === 1 && text.lastChild) text = text.lastChild;
    if (text.nodeType !== 3 || text === range.startContainer && text.textContent.length === 0) return;
    this.setRange(text, text.textContent.length, text, text.textContent.length);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a click right of the end of a list item\'s text that a nested list follows puts the caret at '
    + 'that end',
  substitutions: [
    {
      why: 'the click handler sets the caret at the end of the text clicked beside',
      find: 'd._caretBelowLastComponent(t),',
      replace: 'd._caretBelowLastComponent(t),d._caretAtClickedTextEnd(t),',
    },
    {
      why: 'the method above, on the core object',
      find: '_resetRangeToTextNode:function(){',
      replace: `${METHODS}_resetRangeToTextNode:function(){`,
    },
  ],
};
