// Leaving a code block with Enter, Enter put what was typed next at the
// start of the line after the block, when one followed; and a block whose
// text ends with a line feed, as the code blocks of opened pages mostly
// do, could not be left at all. The library adds the line after the block
// as it adds a line inside one: the caret being in the block, it added a
// bare line break between the blocks, which later became a line of its
// own with the caret beyond it. And it takes the last line for empty only
// when it holds nothing, where the block's closing line feed is not shown.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Whether node is the text that ends a code block with line feeds alone,
  // which show no line of their own.
  _closingLineFeeds(node, block) {
    return node.nodeType === 3 && node === block.lastChild && /^[\n\u200B]+$/.test(node.data);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Enter on the empty last line of a code block adds a line of the page after the block',
  substitutions: [
    {
      why: 'whether the new line goes into a code block depends on where it goes, not on where '
        + 'the caret is, when it goes after the block itself',
      find: 'if(r.isFreeFormatElement(n||e.parentNode))i=r.createElement("BR");',
      replace: 'if(r.isFreeFormatElement(r.isFreeFormatElement(e)?e.parentNode:n||e.parentNode))'
        + 'i=r.createElement("BR");',
    },
    {
      why: 'the last line is empty before the block\'s closing line feeds too',
      find: '||!e&&r.onlyZeroWidthSpace(c.textContent)&&r.isBreak(s)&&',
      replace: '||!e&&(r.onlyZeroWidthSpace(c.textContent)||d._closingLineFeeds(c,S))&&r.isBreak(s)&&',
    },
    {
      why: 'the method above, on the core object',
      find: 'appendFormatTag:function(e,t){',
      replace: `${METHODS}appendFormatTag:function(e,t){`,
    },
  ],
};
