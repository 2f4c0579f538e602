// The history hands out its list of steps (history.stack), which the page
// editor's CanUndo and CanRedo read. A change after an Undo dropped the
// steps Redo could have given back by making a shorter copy of the list:
// the list handed out kept them, and CanRedo answered yes with nothing to
// redo.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the list of history steps handed out stays the one the history keeps',
  substitutions: [
    {
      why: 'the steps past the present one are cut from the list itself',
      find: 'd.length>c&&(d=d.slice(0,c),a&&a.setAttribute("disabled",!0))',
      replace: 'd.length>c&&(d.splice(c),a&&a.setAttribute("disabled",!0))',
    },
  ],
};
