// An empty text element with a style attribute was taken for a leftover of
// the editor's own font and colour commands and removed. A page draws with
// such elements too: a colour swatch as an inline block of a size, a bar as
// a block of a height with a background, a rule as a border. What the
// editor's commands leave behind only styles text (its font, colour,
// highlight, decoration, spacing), which shows nothing on an empty element;
// an element whose style does more stays.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object.
const UTIL_METHODS = {
  // Whether the style attribute of element styles nothing but its text.
  _stylesTextAlone(element) {
    const style = element.style;
    for (let i = 0; i < style.length; i += 1) {
      if (!/^(color|opacity|line-height|letter-spacing|word-spacing|background(-[a-z-]+)?|font(-[a-z-]+)?|text-(decoration|shadow|transform|emphasis|underline)(-[a-z-]+)?|-webkit-text-[a-z-]+)$/.test(style[i])) {
        return false;
      }
    }
    return true;
  },
};
/* eslint-enable no-undef */

const UTIL = Object.values(UTIL_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'an empty text element that draws by its style stays',
  substitutions: [
    {
      why: 'the methods on the utility object',
      find: '_keptEmpty(element) {',
      replace: `${UTIL}_keptEmpty(element) {`,
    },
    {
      why: 'a style counts as the editor\'s own only when it styles text alone',
      find: '|| (attribute.name === \'style\' && this.isTextStyleElement(element))',
      replace: '|| (attribute.name === \'style\' && this.isTextStyleElement(element) && this._stylesTextAlone(element))',
    },
  ],
};
