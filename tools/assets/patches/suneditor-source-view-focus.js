// Keys typed right after the source-view button was pressed were lost. The
// library gave the focus to its text area, which the code editor hides and
// types in no more, so the focus fell to the page's body.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the source view takes the focus when it opens',
  substitutions: [
    {
      why: 'the code editor gets the focus where there is one',
      find: 'this._variable._range=null,e.element.code.focus(),',
      replace: 'this._variable._range=null,'
        + 'l.codeMirrorEditor?l.codeMirrorEditor.focus():e.element.code.focus(),',
    },
  ],
};
