// A line that changed its kind (Paragraph, a heading or Code from the
// formats, a list, or an item taken out of its list) lost what named it and
// the line breaks of code. The new element took only the old one's style and
// class: its id went, and the table of contents that pointed at a heading
// pointed nowhere; so did its language, direction, title and data. A code
// block that became a paragraph, a heading or a list item kept its line
// feeds as text, which other elements show as spaces, so its lines ran
// together; and Code over a selection that held a code block made its line
// feeds spaces, for the same end. With the line feeds made line breaks, the
// caret the library set again by its old place went to the code's first line.
// A code block made of lines takes their attributes too (lines made one give
// it the id of one of them).
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Takes a line's attributes and, for a code block becoming another kind
  // of line, its line feeds as line breaks into the element that replaces it.
  copyLine(line, source) {
    this.copyFormatAttributes(line, source);
    for (const attribute of Array.from(source.attributes)) {
      if (attribute.name !== 'class' && attribute.name !== 'style' && !line.hasAttribute(attribute.name)) {
        line.setAttribute(attribute.name, attribute.value);
      }
    }
    if (!this.isFreeFormatElement(source) || this.isFreeFormatElement(line)) return;
    const walker = line.ownerDocument.createTreeWalker(line, 4);
    const texts = [];
    while (walker.nextNode()) texts.push(walker.currentNode);
    for (let text of texts) {
      for (let at = text.data.indexOf('\n'); at >= 0; at = text.data.indexOf('\n')) {
        text = text.splitText(at);
        text.data = text.data.slice(1);
        text.parentNode.insertBefore(line.ownerDocument.createElement('BR'), text);
      }
    }
  },
};
// Methods added to the library's core object.
const CORE_METHODS = {
  // A point in a line as it stood before its line feeds became line breaks
  // (copyLine): an offset past the end of its text stands in the text after
  // the break that replaced the line feed.
  _pointPastBreaks(node, offset) {
    while (node && node.nodeType === 3 && offset > node.data.length && node.nextSibling
        && node.nextSibling.nodeName === 'BR' && node.nextSibling.nextSibling
        && node.nextSibling.nextSibling.nodeType === 3) {
      offset -= node.data.length + 1;
      node = node.nextSibling.nextSibling;
    }
    return [node, offset];
  },
  _setRangePastBreaks(startNode, startOffset, endNode, endOffset) {
    const start = this._pointPastBreaks(startNode, startOffset);
    const end = this._pointPastBreaks(endNode, endOffset);
    this.setRange(start[0], start[1], end[0], end[1]);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');
const CORE = Object.values(CORE_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a line that changes its kind keeps its id and other attributes, and a code block\'s line feeds '
    + 'become line breaks in any other kind of line, with the caret on the line it stood on',
  substitutions: [
    {
      why: 'the method above, on the utility object',
      find: 'copyFormatAttributes:function(e,t){',
      replace: `${METHODS}copyFormatAttributes:function(e,t){`,
    },
    {
      why: 'a format from the formats list takes the line it replaces',
      find: 'r.copyFormatAttributes(t,e),t.innerHTML=e.innerHTML,e.parentNode.replaceChild(t,e)',
      replace: 't.innerHTML=e.innerHTML,r.copyLine(t,e),e.parentNode.replaceChild(t,e)',
    },
    {
      why: 'the selection set again once a code block became another kind of line stays on the line it '
        + 'stood on, past the line breaks that replaced its line feeds',
      find: 'this.setRange(r.getNodeFromPath(u,c),o,r.getNodeFromPath(h,d),a)}this.history.push(!1)}this.submenuOff()',
      replace: 'this._setRangePastBreaks(r.getNodeFromPath(u,c),o,r.getNodeFromPath(h,d),a)}this.history.push(!1)}'
        + 'this.submenuOff()',
    },
    {
      why: 'the methods that do so, on the core object',
      find: 'applyRangeFormatElement:function(e){',
      replace: `${CORE}applyRangeFormatElement:function(e){`,
    },
    {
      why: 'Code keeps the line feeds of a line that is code already',
      find: 's=d?"":i.innerHTML.replace(/(?!>)\\s+(?=<)|\\n/g," ")',
      replace: 's=d?"":r.isFreeFormatElement(i)?i.innerHTML:i.innerHTML.replace(/(?!>)\\s+(?=<)|\\n/g," ")',
    },
    {
      why: 'a code block takes the lines it is made of',
      find: 'c=n.innerHTML,n.innerHTML=(h||!s||!c||/<br>$/i.test(s)?s:s+"<BR>")+c,0===u){',
      replace: 'c=n.innerHTML,n.innerHTML=(h||!s||!c||/<br>$/i.test(s)?s:s+"<BR>")+c,d||r.copyLine(n,i),0===u){',
    },
    {
      why: 'a list item takes the line it is made of, once the line\'s content is in it',
      find: '{const e=n.childNodes;for(;e[0];)t.appendChild(e[0])}',
      replace: '{const e=n.childNodes;for(;e[0];)t.appendChild(e[0]);s.copyLine(t,n)}',
    },
    {
      why: 'a line taken out of a list takes the item it was',
      find: 'for(;o[0]&&(!r.isList(o[0])||n);)s.appendChild(o[0]);r.copyFormatAttributes(s,t),v=!0',
      replace: 'for(;o[0]&&(!r.isList(o[0])||n);)s.appendChild(o[0]);r.copyLine(s,t),v=!0',
    },
  ],
};
