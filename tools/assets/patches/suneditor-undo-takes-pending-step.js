// Ctrl+Z pressed soon after typing did nothing, or went back past the text
// just typed, which Redo then never gave back. The history takes a step for
// typing only after a pause (its delay), and Undo and Redo moved between
// the steps taken so far: the change still waiting for its step was left
// out, and once its time came it was taken on top of the page Undo had put
// back.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Undo and Redo first take the step of a change that waits for a pause in typing',
  substitutions: [
    {
      why: 'the waiting step is taken at once, then Undo goes back from it and Redo finds nothing after it',
      find: 'undo:function(){c>0&&(c--,u())},redo:function(){d.length-1>c&&(c++,u())}',
      replace: 'undo:function(){r&&(n.clearTimeout(r),r=null,h()),c>0&&(c--,u())},'
        + 'redo:function(){r&&(n.clearTimeout(r),r=null,h()),d.length-1>c&&(c++,u())}',
    },
  ],
};
