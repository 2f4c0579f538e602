// The history takes a step for typing only after a pause (its delay), and
// judged the pause by its own timer, started when it handled a key. On a
// large page the engine takes longer over each key than a person takes
// between them: keys wait in line, the words before and after a pause are
// handled one right after the other, no pause is seen, and one step held
// both. Undo and Redo moved between the steps taken so far: Ctrl+Z soon
// after typing did nothing, or went back past the text just typed, which
// Redo then never gave back. The pause is now read from the keys' own
// times, which the engine stamps as they are pressed, and Undo and Redo
// take the waiting step first.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the step of typing that waits for a pause is taken at the person\'s pause, however long '
    + 'the page takes over the keys, and before Undo and Redo',
  substitutions: [
    {
      why: 'the history keeps when the last key was pressed, and can take its waiting step at once',
      find: 'let s=e.context.element,o=e.context.tool.undo,a=e.context.tool.redo,r=null,c=0,d=[];'
        + 'function u(){',
      replace: 'let s=e.context.element,o=e.context.tool.undo,a=e.context.tool.redo,r=null,c=0,d=[],'
        + 'keyPressedAt=-1/0;function takeWaitingStep(){r&&(n.clearTimeout(r),r=null,h())}'
        + 'function u(){',
    },
    {
      why: 'the waiting step is taken at once, then Undo goes back from it and Redo finds nothing after it',
      find: 'undo:function(){c>0&&(c--,u())},redo:function(){d.length-1>c&&(c++,u())}',
      replace: 'undo:function(){takeWaitingStep(),c>0&&(c--,u())},'
        + 'redo:function(){takeWaitingStep(),d.length-1>c&&(c++,u())}',
    },
    {
      why: 'a key pressed a pause after the last key ends the waiting step before it changes anything',
      find: 'getCurrentIndex:function(){return c},',
      replace: 'getCurrentIndex:function(){return c},'
        + '_keyPressed:function(at){at-keyPressedAt>=l&&takeWaitingStep(),keyPressedAt=at},',
    },
    {
      why: 'the editing area tells the history of every key pressed, before the key acts',
      find: 'onKeyDown_wysiwyg:function(t){',
      replace: 'onKeyDown_wysiwyg:function(t){d.history._keyPressed(t.timeStamp);',
    },
  ],
};
