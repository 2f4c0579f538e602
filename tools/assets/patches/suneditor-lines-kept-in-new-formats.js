// A line that changed its kind (Paragraph, a heading or Code from the
// formats, a list, or an item taken out of its list) lost what named it and
// the line breaks of code. The new element took only the old one's style and
// class: its id went, and the table of contents that pointed at a heading
// pointed nowhere; so did its language, direction, title and data. A code
// block that became a paragraph, a heading or a list item kept its line
// feeds as text, which other elements show as spaces, so its lines ran
// together; and Code over a selection that held a code block made its line
// feeds spaces, for the same end. A code block made of lines takes their
// attributes too (lines made one give it the id of one of them).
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
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a line that changes its kind keeps its id and other attributes, and a code block\'s line feeds '
    + 'become line breaks in any other kind of line',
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
      why: 'a list item takes the line it is made of',
      find: 't=s.createElement("LI"),s.copyFormatAttributes(t,n),s.isComponent(n)){',
      replace: 't=s.createElement("LI"),s.isComponent(n)){s.copyFormatAttributes(t,n);',
    },
    {
      why: 'once the line\'s content is in it',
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
