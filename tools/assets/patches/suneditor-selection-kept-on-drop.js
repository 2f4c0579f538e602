// A drop took the editing area's selection out before it put the dropped
// markup in, as it must when the selection itself is being moved; but it did
// so for a drop from another program too, which lost whatever the person had
// selected. The selection goes only when the drag began in the editing area.
// The two listeners stay on the editing area: the editor is never destroyed,
// and setOptions puts the same listeners back as it takes them off.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a drop from elsewhere keeps the text selected in the editor',
  substitutions: [
    {
      why: 'the editing area notes a drag that begins in it until it ends',
      find: 't.addEventListener("drop",u.onDrop_wysiwyg,!1),',
      replace: 't.addEventListener("drop",u.onDrop_wysiwyg,!1),t.addEventListener("dragstart",u.onDragStart_wysiwyg,!1),'
        + 't.addEventListener("dragend",u.onDragEnd_wysiwyg,!1),',
    },
    {
      why: 'the handlers',
      find: 'onDrop_wysiwyg:function(e){',
      replace: 'onDragStart_wysiwyg:function(){d._draggedHere=!0},onDragEnd_wysiwyg:function(){d._draggedHere=!1},'
        + 'onDrop_wysiwyg:function(e){',
    },
    {
      why: 'a drop moves the selection only when it is what was dragged',
      find: 'd._pasteWhole((()=>(d.removeNode(),',
      replace: 'd._pasteWhole((()=>(d._draggedHere&&d.removeNode(),',
    },
  ],
};
