// Leaving the source view enabled the toolbar first and then read the text
// into the editing area; when reading it threw, the editor stayed in the
// source view with the toolbar of the editing area, and every later press
// of the button threw the same way without a word. The text is now read
// first: when that fails, the source view stays as it was, with its text,
// and its notice says why.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `e` is the library's context and `r` its
// utility object.
const ADDED_METHODS = {
  // Puts the source view's text into the editing area, as leaving the view
  // does; false, with a notice, when it cannot.
  _codeViewTaken() {
    if (r.isNonEditable(e.element.wysiwygFrame)) return true;
    try {
      this._setCodeDataToEditor();
      return true;
    } catch (error) {
      this.notice.open.call(this, 'The source view stays open: its text could not be read into '
        + `the editor (${error && error.message ? error.message : error}).`);
      return false;
    }
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a source view whose text could not be read into the editor could no longer be left, '
    + 'and nobody said why',
  substitutions: [
    {
      why: 'the text is read before anything of the view changes, and a failure leaves it as it was',
      find: 'toggleCodeView:function(){const t=this._variable.isCodeView;this.controllersOff(),'
        + 'r.setDisabledButtons(!t,this.codeViewDisabledButtons),'
        + 't?(r.isNonEditable(e.element.wysiwygFrame)||this._setCodeDataToEditor(),',
      replace: `${METHODS}toggleCodeView:function(){const t=this._variable.isCodeView;`
        + 'if(t&&!this._codeViewTaken())return;this.controllersOff(),'
        + 'r.setDisabledButtons(!t,this.codeViewDisabledButtons),t?(',
    },
  ],
};
