// The engine writes copied markup with the computed styles of where it was
// copied from (font, size, colour, the editing area's white background,
// "display: inline !important" and more), so that its own paste can take
// out again whatever the place it is pasted into already gives. The library
// cancels the engine's paste and inserts the markup itself, without that
// step: words copied and pasted inside the editor looked the same there but
// carried the editor's look into the saved page, which they then ignored
// the page's style sheet for. A pasted or dropped element now keeps only
// the declarations of its style that change how it shows where it landed;
// a span left with nothing to say goes, its content stays, and so does the
// caret after it.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object.
const ADDED_METHODS = {
  // Inserts pasted or dropped markup; before the history takes its step,
  // insertHTML takes out of the styles of its elements what the place they
  // landed in gives them anyway (a step taken before that left the change
  // to a step of its own, which Undo then went back to first).
  _insertPasted(html) {
    this._styledPieces = [];
    try {
      this.functions.insertHTML(html, true, false);
    } finally {
      this._styledPieces = null;
    }
  },

  // The pieces the markup being inserted was read into; while a paste
  // inserts, those with a style and theirs are noted.
  _readPieces(pieces) {
    const styled = this._styledPieces;
    if (!styled) return;
    for (const piece of pieces) {
      if (piece.nodeType !== 1) continue;
      if (piece.hasAttribute('style')) styled.push(piece);
      for (const element of piece.querySelectorAll('[style]')) styled.push(element);
    }
  },

  // Each element's declarations whose property shows the same without them,
  // parents before their children, whose look the children inherit. A
  // background is redundant where it is the one that shows through anyway.
  _dropRedundantStyles(elements) {
    const view = this._w;
    for (const element of elements) {
      if (!element.isConnected || !element.style || !element.style.length) continue;
      const names = Array.from(element.style);
      const computed = view.getComputedStyle(element);
      const shown = names.map((name) => computed.getPropertyValue(name));
      const text = element.getAttribute('style');
      element.removeAttribute('style');
      const plain = names.map((name) => computed.getPropertyValue(name));
      const backdrop = this._backdropOf(element.parentElement);
      element.setAttribute('style', text);
      const redundant = names.filter((name, i) => shown[i] === plain[i]
        || (name === 'background-color' && shown[i] === backdrop));
      if (!redundant.length) continue;
      for (const name of redundant) element.style.removeProperty(name);
      if (element.style.length) continue;
      element.removeAttribute('style');
      if (element.localName === 'span' && !element.attributes.length) this._unwrapKeepingCaret(element);
    }
  },

  // Puts the element's children in its place. The caret the paste left
  // after them, on the element itself, stays after them: the engine would
  // move it to where the element began.
  _unwrapKeepingCaret(element) {
    const selection = this.getSelection();
    const range = selection.rangeCount ? selection.getRangeAt(0) : null;
    const ends = range ? [range.startContainer, range.startOffset, range.endContainer, range.endOffset] : [];
    const parent = element.parentNode;
    const at = Array.prototype.indexOf.call(parent.childNodes, element);
    element.replaceWith(...element.childNodes);
    if (ends[0] !== element && ends[2] !== element) return;
    for (const i of [0, 2]) {
      if (ends[i] === element) {
        ends[i] = parent;
        ends[i + 1] += at;
      }
    }
    this.setRange(ends[0], ends[1], ends[2], ends[3]);
  },

  // The background that shows behind the element: its own or its nearest
  // ancestor's that is not transparent.
  _backdropOf(element) {
    for (let at = element; at; at = at.parentElement) {
      const color = this._w.getComputedStyle(at).backgroundColor;
      if (color !== 'rgba(0, 0, 0, 0)' && color !== 'transparent') return color;
    }
    return 'rgb(255, 255, 255)';
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'pasted and dropped markup keeps the styles a person gave it, not those the engine copied along, '
    + 'and the caret stays after it',
  substitutions: [
    {
      why: 'the methods',
      find: 'convertContentsForEditor:function(e){',
      replace: `${METHODS}convertContentsForEditor:function(e){`,
    },
    {
      why: 'a paste or drop takes out what is redundant once it is in',
      find: '(h.insertHTML(i,!0,!1),!1)',
      replace: '(d._insertPasted(i),!1)',
    },
    {
      why: 'the styles are tidied as part of the paste, before its history step',
      find: 'd.effectNode=null,d.focus(),d.history.push(!1)},setContents:function(e){',
      replace: 'd.effectNode=null,d.focus(),d._styledPieces&&d._dropRedundantStyles(d._styledPieces),'
        + 'd.history.push(!1)},setContents:function(e){',
    },
    {
      why: 'the elements with a style are noted as the markup is read',
      find: 'const t=o.createRange().createContextualFragment(e).childNodes;',
      replace: 'const t=o.createRange().createContextualFragment(e).childNodes;d._readPieces(t);',
    },
  ],
};
