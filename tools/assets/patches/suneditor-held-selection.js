// Pasting many blocks inserts them one at a time, and after each the caret
// goes behind the new block: the engine lays out the whole editing area for
// every such selection, so a paste took time in the square of its blocks
// (seconds for a thousand paragraphs). While insertHTML inserts, the library
// reads and sets a selection of its own that holds the range it set, exactly
// as the page's selection would, and the page's selection takes that range
// once at the end. The library sees the same ranges and builds the same
// markup; the caret lands where it did.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // From now until _releaseSelection, getSelection answers a stand-in. Until
  // the library changes it, the stand-in answers what the page's selection
  // answers; then it holds the one range the library added.
  _holdSelection() {
    const real = this.getSelection();
    const held = {
      changed: false,
      range: null,
      get rangeCount() { return this.changed ? (this.range ? 1 : 0) : real.rangeCount; },
      get isCollapsed() { return this.changed ? !this.range || this.range.collapsed : real.isCollapsed; },
      get anchorNode() { return this.changed ? this.range && this.range.startContainer : real.anchorNode; },
      get anchorOffset() { return this.changed ? (this.range ? this.range.startOffset : 0) : real.anchorOffset; },
      get focusNode() { return this.changed ? this.range && this.range.endContainer : real.focusNode; },
      get focusOffset() { return this.changed ? (this.range ? this.range.endOffset : 0) : real.focusOffset; },
      get extentNode() { return this.focusNode; },
      getRangeAt(index) {
        if (!this.changed) return real.getRangeAt(index);
        if (!this.range || index !== 0) throw new DOMException('No range at ' + index, 'IndexSizeError');
        return this.range;
      },
      removeAllRanges() { this.changed = true; this.range = null; },
      addRange(range) {
        if (!this.changed) {
          this.changed = true;
          this.range = real.rangeCount > 0 ? real.getRangeAt(0) : null;
        }
        if (!this.range && range.startContainer.getRootNode() === this._document) this.range = range;
      },
      _document: real.anchorNode ? real.anchorNode.ownerDocument : document,
    };
    this._heldSelection = held;
  },
  // The page's selection takes the range the stand-in holds.
  _releaseSelection() {
    const held = this._heldSelection;
    this._heldSelection = null;
    if (!held || !held.changed) return;
    const real = this.getSelection();
    real.removeAllRanges();
    if (held.range) real.addRange(held.range);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'Pasting many blocks laid out the whole editing area once for every block.',
  substitutions: [
    {
      why: 'The blocks are inserted with the selection held.',
      find: 'let l,s,a,c,u;for(;l=t[0];)c&&3===c.nodeType&&s&&1===s.nodeType&&r.isBreak(l)'
        + '?(c=l,r.removeItem(l)):(a=d.insertNode(l,s,!1),s=a.container||a,u||(u=a),c=l);',
      replace: 'let l,s,a,c,u;d._holdSelection();try{for(;l=t[0];)c&&3===c.nodeType&&s&&1===s.nodeType'
        + '&&r.isBreak(l)?(c=l,r.removeItem(l)):(a=d.insertNode(l,s,!1),s=a.container||a,u||(u=a),c=l)}'
        + 'finally{d._releaseSelection()}',
    },
    {
      why: 'The library reads the held selection while it is held, and the methods that hold it.',
      find: 'getSelection:function(){return this._shadowRoot',
      replace: `${METHODS}getSelection:function(){if(this._heldSelection)return this._heldSelection;`
        + 'return this._shadowRoot',
    },
  ],
};
