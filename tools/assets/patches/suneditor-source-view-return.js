// Leaving the source view puts its text into the editing area as new blocks
// and focuses the area before the engine has styled them. With a selection
// in the page (the caret the area had, now at its start, or one outside it),
// the engine styles a large area of new blocks (each laid out only when it
// shows) in time that grows with the square of their number: minutes for a
// page of a few megabytes. The blocks are styled first, with no selection in
// the page, which takes time in proportion to the page; then the selection
// is put back as it was and focusing goes on as before.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `e` is the library's context.
const ADDED_METHODS = {
  // Brings the style of the editing area up to date with no selection in
  // the page, then puts the selection back as it was.
  _styleAreaBeforeFocus() {
    const area = e.element.wysiwyg;
    const selection = this._ww.getSelection();
    const kept = selection.rangeCount > 0
      ? [selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset] : null;
    selection.removeAllRanges();
    this._ww.getComputedStyle(area.lastElementChild || area).getPropertyValue('color');
    if (kept && kept[0].isConnected && kept[2].isConnected) selection.setBaseAndExtent(...kept);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'Leaving the source view on a large page waited minutes for the engine to style the new '
    + 'blocks with a selection in the page.',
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
