// Enter in the picture dialog could close it and insert nothing, and keys
// typed into its fields could vanish. The library reads the page's
// selection as its caret after a click in the editing area, a moment later;
// when the picture button was pressed in that moment, the selection it read
// stood in the dialog's address field. It took that for the editor's caret:
// it moved the selection onto the dialog's box around the field (which kept
// the focus but took no more text), or kept it as the place to insert, and
// the picture went into the dialog instead of the page. A selection outside
// the editing area is not the editor's caret: the one the library had
// stays, as it does for the toolbar.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the library takes the page\'s selection for its caret only inside the editing area',
  substitutions: [
    {
      why: 'a selection elsewhere leaves the caret the library had',
      find: '_editorRange:function(){const e=this.getSelection();if(!e)return null;',
      replace: '_editorRange:function(){const e=this.getSelection();if(!e)return null;'
        + 'if(e.rangeCount>0&&!this.context.element.wysiwyg.contains(e.getRangeAt(0).commonAncestorContainer))'
        + 'return null;',
    },
  ],
};
