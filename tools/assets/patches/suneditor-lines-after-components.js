// Typing after a table or a rule that ends the page went to the top of the
// page. The caret stood between the editing area's blocks, or inside the
// rule: a click below a final table leaves it before the table (the
// browser's choice), inserted markup that ends with a table or a rule left
// it inside that element, and pressing Down from the last cell puts it after
// the table. The browser then typed into no line at all, and the library,
// wrapping that text into a line, lost the text node and with it the caret,
// which it put back at the start of the page's first line. A picture
// inserted with the dialog left the caret before it until the picture had
// loaded (one that does not load, never), so typing, or Enter, went in
// before the picture. A rule pasted into a list item, which stays in the
// item's line, left the caret inside the rule, where typing went before it.
// A click below a page's own figure of a picture, one with no caption,
// left the caret in the figure, which the library wrapped in a paragraph,
// and typing went before the picture.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object and `l` its
// options.
const ADDED_METHODS = {
  // The run of text and inline elements around node, when it stands loose
  // between the editing area's blocks, goes into a line of its own in its
  // place; the caret stays where it was. False when node is no such thing.
  _lineForLooseText(node, tag, range) {
    const loose = (n) => n && (n.nodeType === 3 || (n.nodeType === 1 && !r.isFormatElement(n)
      && !r.isRangeFormatElement(n) && !r.isComponent(n) && !r.isBreak(n) && !r.isMedia(n)));
    if (!loose(node) || !r.isWysiwygDiv(node.parentNode)) return false;
    const sc = range.startContainer, so = range.startOffset;
    const ec = range.endContainer, eo = range.endOffset;
    let first = node;
    while (loose(first.previousSibling)) first = first.previousSibling;
    let last = node;
    while (loose(last.nextSibling)) last = last.nextSibling;
    const line = r.createElement(tag);
    node.parentNode.insertBefore(line, first);
    for (let next = first, stop = last.nextSibling; next && next !== stop;) {
      const moving = next;
      next = next.nextSibling;
      line.appendChild(moving);
    }
    this.setRange(sc, so, ec, eo);
    return true;
  },

  // The caret at the start of the line after a component of the editing
  // area, made when none follows it.
  _caretAfterComponent(component) {
    let line = component.nextElementSibling;
    if (!r.isFormatElement(line)) line = this.appendFormatTag(component, l.defaultTag);
    const edge = r.getEdgeChildNodes(line, null).sc || line;
    this.setRange(edge, 0, edge, 0);
  },

  // The caret right after a component that stands inside a line (a rule
  // pasted into a list item): in the text that follows it there, else
  // beside it in the line.
  _caretAfterInLine(component) {
    const next = component.nextSibling;
    if (next && next.nodeType === 3) {
      this.setRange(next, 0, next, 0);
      return;
    }
    const line = component.parentNode;
    const at = Array.prototype.indexOf.call(line.childNodes, component) + 1;
    this.setRange(line, at, line, at);
  },

  // Whether a component stands among lines, where a line can follow it.
  _amongLines(component) {
    return r.isWysiwygDiv(component.parentNode) || r.isRangeFormatElement(component.parentNode);
  },

  // A click below the last block, when that block is a component, puts the
  // caret after it, where typing then starts a line. Below a page's own
  // figure with no caption, which the engine would type into, the line is
  // made at once.
  _caretBelowLastComponent(event) {
    const area = this.context.element.wysiwyg;
    const last = area.lastElementChild;
    if (event.target !== area || !last || event.clientY <= last.getBoundingClientRect().bottom) return;
    if (last.nodeName === 'FIGURE' && !/\S/.test(last.textContent)) {
      this._caretAfterComponent(last);
      return;
    }
    if (!r.isComponent(last)) return;
    const range = this._wd.createRange();
    range.setStart(area, area.childNodes.length);
    range.collapse(true);
    const selection = this.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    this._rangeInfo(range, selection);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'what is typed after a table, a rule or a picture that ends the page goes into a new line after it',
  substitutions: [
    {
      why: 'loose text is wrapped into a line without losing the caret; the browser\'s format '
        + 'command replaced the text node, and the library then put the caret at the start of '
        + 'the first line',
      find: 'if(this.execCommand("formatBlock",!1,e||l.defaultTag),o=r.getEdgeChildNodes(n,n),',
      replace: 'if(this._lineForLooseText(n,e||l.defaultTag,t))return;'
        + 'if(this.execCommand("formatBlock",!1,e||l.defaultTag),o=r.getEdgeChildNodes(n,n),',
    },
    {
      why: 'the methods above, on the core object',
      find: '_setDefaultFormat:function(e){if(this._fileManager',
      replace: `${METHODS}_setDefaultFormat:function(e){if(this._fileManager`,
    },
    {
      why: 'inserted markup that ends with a table or a rule leaves the caret in the line after '
        + 'it, or after it in the line it went into, not inside the element',
      find: 'i?d.setRange(u.container||u,u.startOffset||0,s,h):d.setRange(s,h,s,h)}catch(t){',
      replace: 'i?d.setRange(u.container||u,u.startOffset||0,s,h)'
        + ':r.isComponent(s)?d._amongLines(s)?d._caretAfterComponent(s):d._caretAfterInLine(s)'
        + ':d.setRange(s,h,s,h)}catch(t){',
    },
    {
      why: 'a component inserted without being selected, as the picture dialog inserts, leaves the '
        + 'caret in the line after it',
      find: 'if(!i){this.setRange(e,0,e,0);const t=this.getFileComponent(e);',
      replace: 'i&&this._amongLines(e)&&this._caretAfterComponent(e);'
        + 'if(!i){this.setRange(e,0,e,0);const t=this.getFileComponent(e);',
    },
    {
      why: 'a click below a final table or rule puts the caret after it, not before it',
      find: 'a.setTimeout(d._editorRange.bind(d)),d._editorRange();const o=d.getSelectionNode()',
      replace: 'd._caretBelowLastComponent(t),a.setTimeout(d._editorRange.bind(d)),d._editorRange();'
        + 'const o=d.getSelectionNode()',
    },
  ],
};
