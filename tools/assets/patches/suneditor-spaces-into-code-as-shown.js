// Formats, Code showed white space that the lines it took in had not shown:
// a space at the end of a line (a list item's text before a rule pasted into
// it), at its start, beside a line break, or a run of spaces, which a line
// shows as one. The library copies a line's markup into the code block,
// where every space shows. The copy now holds the spaces as the line showed
// them. A code block taken in whose text ends in a line feed, or a line
// that ends in a line break inside its bold or italics, which show no line
// of their own, got a line break after them too: an empty line showed.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // The markup of line with its white space as the line shows it: runs of
  // it one space, none at the line's ends or beside its line breaks.
  _lineAsShown(line) {
    const copy = line.cloneNode(true);
    const walker = this._wd.createTreeWalker(copy, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    const shows = /^(IMG|SVG|VIDEO|AUDIO|IFRAME|CANVAS|OBJECT|EMBED|INPUT|BUTTON|SELECT|TEXTAREA|MATH)$/i;
    let run = [];
    const endRun = () => {
      for (let k = run.length - 1; k >= 0; k--) {
        const data = run[k].data.replace(/[ \t\n\r\f]$/, '');
        run[k].data = data;
        if (data) break;
      }
      run = [];
    };
    let spaceBefore = true;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === 1) {
        if (node.nodeName === 'BR') {
          endRun();
          spaceBefore = true;
        } else if (shows.test(node.nodeName)) {
          // A picture or the like shows as a letter does.
          run = [];
          spaceBefore = false;
        }
        continue;
      }
      let data = node.data.replace(/[ \t\n\r\f]+/g, ' ');
      if (spaceBefore) data = data.replace(/^ /, '');
      if (data) spaceBefore = data.endsWith(' ');
      node.data = data;
      run.push(node);
    }
    endRun();
    return copy.innerHTML;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Code shows the white space of the lines it takes in as they showed it',
  substitutions: [
    {
      why: 'a line\'s markup goes into the code block with its white space as shown',
      find: 's=d?"":r.isFreeFormatElement(i)?i.innerHTML:i.innerHTML.replace(/(?!>)\\s+(?=<)|\\n/g," ")',
      replace: 's=d?"":r.isFreeFormatElement(i)?i.innerHTML:this._lineAsShown(i)',
    },
    {
      why: 'a line that ends in a line break (within its inline elements too), or a code block\'s text '
        + 'that ends in a line feed, takes the next line after it, with no line break that would show an '
        + 'empty line between',
      find: 'n.innerHTML=(h||!s||!c||/<br>$/i.test(s)?s:s+"<BR>")+c,d||r.copyLine(n,i)',
      replace: String.raw`n.innerHTML=(h||!s||!c||/<br>(<\/[^>]+>)*$/i.test(s)`
        + String.raw`||r.isFreeFormatElement(i)&&/\n$/.test(i.textContent)?s:s+"<BR>")+c,d||r.copyLine(n,i)`,
    },
    {
      why: 'the method above, on the core object',
      find: 'removeRange:function(){this._variable._range=null,',
      replace: `${METHODS}removeRange:function(){this._variable._range=null,`,
    },
  ],
};
