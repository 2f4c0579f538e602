// A selection across lines is deleted by the engine (typed over, cut,
// Backspace or Delete), and the engine keeps the look the rest of the last
// line had by writing it into the page: a heading's size and weight as a
// span's style on the text it moves into the first line (twice the size when
// both are headings, as the size is relative), and the look of the
// selection's start, such as the editing area's text colour where a named
// anchor shows as a link, as a font element around what is typed, with an
// empty style left on the anchor. None of that is the page's: the merged
// line keeps only the styles and font elements its two lines had.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Before the engine edits a selection: the declarations of style, the
  // font elements and the colours of the lines at its ends.
  _noteMergedLines() {
    const selection = this.getSelection();
    this._mergedLook = null;
    if (!selection.rangeCount || selection.isCollapsed) return;
    const range = selection.getRangeAt(0);
    const look = { styles: new Set(), fonts: new Set(), colours: new Set() };
    const lines = [r.getFormatElement(range.startContainer, null), r.getFormatElement(range.endContainer, null)];
    for (const line of lines) {
      if (!line) continue;
      for (const element of [line].concat(Array.from(line.querySelectorAll('[style],font')))) {
        for (let i = 0; i < element.style.length; i++) {
          look.styles.add(element.style[i] + ':' + element.style.getPropertyValue(element.style[i]));
        }
        if (element.nodeName === 'FONT') look.fonts.add(this._fontLook(element));
        if (element.style.color || (element.nodeName === 'FONT' && element.hasAttribute('color'))) {
          look.colours.add(getComputedStyle(element).color);
        }
      }
    }
    this._mergedLook = look;
  },

  // The colour the engine writes on a font element, "#rrggbb", as the
  // engine computes colours.
  _fontColour(font) {
    const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(font.getAttribute('color') || '');
    return hex ? 'rgb(' + hex.slice(1).map((part) => parseInt(part, 16)).join(', ') + ')' : null;
  },

  // A font element's attributes but its style, which goes by declaration.
  _fontLook(font) {
    return Array.from(font.attributes).filter((a) => a.name !== 'style').map((a) => a.name + '=' + a.value).sort()
      .join(' ');
  },

  // After it: the line at the caret keeps only those, a span or font
  // element that was the engine's alone gives way to its content (but for
  // a font of one of those colours: what is typed over a coloured word
  // keeps its colour), and an element the engine split to style its parts
  // is whole again.
  _unstyleMergedLine() {
    const look = this._mergedLook;
    this._mergedLook = null;
    const selection = this.getSelection();
    if (!look || !selection.rangeCount) return;
    const line = r.getFormatElement(selection.focusNode, null);
    if (!line) return;
    const ends = [[selection.anchorNode, selection.anchorOffset], [selection.focusNode, selection.focusOffset]];
    let changed = false;
    // Moves the children of element to the end of into, where the caret
    // follows them, and removes it.
    const empty = (element, into, at) => {
      for (const end of ends) {
        if (end[0] === element) end.splice(0, 2, into, at + end[1]);
      }
      while (element.firstChild) into.insertBefore(element.firstChild, into === element.parentNode ? element : null);
      element.remove();
    };
    const unstyled = new Set();
    for (const element of [line].concat(Array.from(line.querySelectorAll('[style],font')))) {
      if (element.hasAttribute('style')) {
        for (let i = element.style.length - 1; i >= 0; i--) {
          const name = element.style[i];
          if (!look.styles.has(name + ':' + element.style.getPropertyValue(name))) element.style.removeProperty(name);
        }
        if (!element.style.length) {
          element.removeAttribute('style');
          unstyled.add(element);
        }
      }
      if (element !== line && ((element.nodeName === 'FONT' && !look.fonts.has(this._fontLook(element))
          && !(element.attributes.length === 1 && look.colours.has(this._fontColour(element))))
          || (element.nodeName === 'SPAN' && unstyled.has(element) && !element.attributes.length))) {
        unstyled.delete(element);
        const parent = element.parentNode;
        empty(element, parent, Array.prototype.indexOf.call(parent.childNodes, element));
        changed = true;
      }
    }
    // The engine split an element in two to style each part: the parts,
    // alike again, are one.
    for (const element of unstyled) {
      const before = element.previousSibling;
      changed = true;
      if (!unstyled.has(before) || !before.cloneNode(false).isEqualNode(element.cloneNode(false))) continue;
      empty(element, before, before.childNodes.length);
      unstyled.delete(element);
    }
    if (changed) selection.setBaseAndExtent(ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a selection deleted across lines leaves no style or font element of the engine\'s in the line they make',
  substitutions: [
    {
      why: 'the editing area notes the look of the lines at the ends of a selection the engine edits, and '
        + 'tidies the line they make before the library reads the page',
      find: 't.addEventListener(r.isIE?"textinput":"input",u.onInput_wysiwyg,!1),',
      replace: 't.addEventListener("beforeinput",u.onLinesMerging_wysiwyg,!1),'
        + 't.addEventListener("input",u.onLinesMerged_wysiwyg,!1),'
        + 't.addEventListener(r.isIE?"textinput":"input",u.onInput_wysiwyg,!1),',
    },
    {
      why: 'and of a selection about to be cut, which the cut deletes with a command that fires no beforeinput',
      find: 't.addEventListener("cut",u.onCut_wysiwyg,!1),',
      replace: 't.addEventListener("cut",u.onLinesMerging_wysiwyg,!1),t.addEventListener("cut",u.onCut_wysiwyg,!1),',
    },
    {
      why: 'the handlers',
      find: 'onInput_wysiwyg:function(e){',
      replace: 'onLinesMerging_wysiwyg:function(){d._noteMergedLines()},'
        + 'onLinesMerged_wysiwyg:function(){d._unstyleMergedLine()},onInput_wysiwyg:function(e){',
    },
    {
      why: 'the methods above, on the core object',
      find: '_editorRange:function(',
      replace: `${METHODS}_editorRange:function(`,
    },
  ],
};
