// Turning the source view on and off, with no edit in it, changed the page
// and marked it unsaved: leaving the view always read its text back into
// the editing area, and the text the view shows is laid out for reading
// (a nested list on a line of its own, indented), so the page came back
// with a space before each nested list. The editing area now reads the
// text only when it differs from the text it last showed or read.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the source view changes the page only when its text was edited',
  substitutions: [
    {
      why: 'the view remembers the text it shows',
      find: 'this._setCodeView(n)},toggleFullScreen:',
      replace: 'this._setCodeView(n),this._codeViewRead=this._getCodeView()},toggleFullScreen:',
    },
    {
      why: 'the editing area takes the text only when it is not the one the area already stands for',
      find: '_setCodeDataToEditor:function(){const t=this._getCodeView();',
      replace: '_setCodeDataToEditor:function(){const t=this._getCodeView();if(t===this._codeViewRead)return;',
    },
    {
      why: 'and once it has taken the text, the area stands for it',
      find: 'this._notePageSpaces(e.element.wysiwyg)},_setEditorDataToCodeView:',
      replace: 'this._notePageSpaces(e.element.wysiwyg),this._codeViewRead=t},_setEditorDataToCodeView:',
    },
  ],
};
