// Leaving the source view puts its text into the editing area as new blocks
// and focuses the area, which places the caret in it before the engine has
// styled the new blocks. With a caret in the page, the engine styles a large
// area of new blocks (each laid out only when it shows) in time that grows
// with the square of their number: minutes for a page of a few megabytes.
// The blocks are styled first, with no selection in the page, which takes
// time in proportion to the page; focusing then places the caret as before.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `e` is the library's context.
const ADDED_METHODS = {
  // Brings the style of the editing area up to date while no selection lies
  // in it. A selection in the area stays: focusing keeps it.
  _styleAreaBeforeFocus() {
    const area = e.element.wysiwyg;
    const selection = this._ww.getSelection();
    if (selection.rangeCount > 0 && area.contains(selection.anchorNode)) return;
    selection.removeAllRanges();
    this._ww.getComputedStyle(area.lastElementChild || area).getPropertyValue('color');
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'Leaving the source view on a large page waited minutes for the engine to style the new '
    + 'blocks with the caret already among them.',
  substitutions: [
    {
      why: 'The area is styled before it is focused.',
      find: 'u._hideToolbar())),this.nativeFocus(),r.removeClass(this._styleCommandMap.codeView,"active")',
      replace: 'u._hideToolbar())),this._styleAreaBeforeFocus(),this.nativeFocus(),'
        + 'r.removeClass(this._styleCommandMap.codeView,"active")',
    },
    {
      why: 'The method that does it.',
      find: 'toggleCodeView:function(){const t=this._variable.isCodeView;',
      replace: `${METHODS}toggleCodeView:function(){const t=this._variable.isCodeView;`,
    },
  ],
};
