// A click in text that stands in no line of its own (a picture's caption,
// a quotation holding bare text) makes that text a line. The library did
// so by copying the markup into a new line, and put the caret at the end
// of the line's first piece of text, wherever the person had clicked: the
// next key typed went there. The text's own nodes now move into the line,
// so the caret the click placed stays where it is.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // Makes the content of the range element one line of the tag, keeping
  // its nodes and the selection in them.
  _contentsIntoLine(rangeElement, tag, range) {
    const ends = [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
    const line = r.createElement(tag);
    while (rangeElement.firstChild) line.appendChild(rangeElement.firstChild);
    rangeElement.appendChild(line);
    if (!line.firstChild) {
      const space = line.appendChild(r.createTextNode(r.zeroWidthSpace));
      this.setRange(space, 1, space, 1);
      return;
    }
    // A caret on the element itself stands between the same children in the line.
    if (ends[0] === rangeElement) ends[0] = line;
    if (ends[2] === rangeElement) ends[2] = line;
    this.setRange(ends[0], ends[1], ends[2], ends[3]);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'text made a line by a click keeps its nodes, and the caret stays where the click put it',
  substitutions: [
    {
      why: 'the content moves into the new line instead of being copied, and the selection stays',
      find: 'if(s)return c=r.createElement(e||l.defaultTag),c.innerHTML=s.innerHTML,0===c.childNodes.length&&'
        + '(c.innerHTML=r.zeroWidthSpace),s.innerHTML=c.outerHTML,c=s.firstChild,o=r.getEdgeChildNodes(c,null).sc,'
        + 'o||(o=r.createTextNode(r.zeroWidthSpace),c.insertBefore(o,c.firstChild)),a=o.textContent.length,'
        + 'void this.setRange(o,a,o,a);',
      replace: 'if(s)return void this._contentsIntoLine(s,e||l.defaultTag,t);',
    },
    {
      why: 'the method that does so',
      find: 'applyRangeFormatElement:function(e){',
      replace: `${METHODS}applyRangeFormatElement:function(e){`,
    },
  ],
};
