// The onChange hook is handed the contents the history has just taken
// instead of a second getContents of the same editing area, which costs as
// much again on every change of a large page. The hook receives the same
// text as before.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'Every change reported through the history computed getContents twice: once for the '
    + 'history stack and once more for the onChange hook.',
  substitutions: [
    {
      why: 'The history hands its new entry\'s contents to the change handler.',
      find: 'e._setCharCount(),t()}return{stack',
      replace: 'e._setCharCount(),t(n)}return{stack',
    },
    {
      why: 'The change handler passes them on when it gets them. Only the toolbar\'s state is '
        + 'touched in between, except that with the focus in an editing area without any '
        + 'element, placing the caret adds a paragraph: then the contents are taken afresh. '
        + 'Undo and redo hand over nothing and are taken afresh as before.',
      find: '_onChange_historyStack:function(){this.hasFocus&&u._applyTagEffects(),',
      replace: '_onChange_historyStack:function(n){const taken=void 0!==n'
        + '&&!!e.element.wysiwyg.firstElementChild;this.hasFocus&&u._applyTagEffects(),',
    },
    {
      why: 'The hook itself.',
      find: 'h.onChange&&h.onChange(this.getContents(!0),this)',
      replace: 'h.onChange&&h.onChange(taken?n:this.getContents(!0),this)',
    },
  ],
};
