// A page whose first text stands in a link showed the link's bar as soon as
// it was opened, over the lines below the link, and a click on those lines
// removed the link. The toolbar and the bars are set after the caret (each
// new step of the history sets them too); with no caret in the page (a
// page just opened), the library took the start of the page for one, and
// the link there for the link at the caret.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the toolbar and the bars beside links and pictures follow a caret that stands in the page, never '
    + 'one the library takes for it',
  substitutions: [
    {
      why: 'the toolbar is set after the caret only while the page\'s selection stands in the editing area',
      find: '_applyTagEffects:function(){let t=d.getSelectionNode();',
      replace: '_applyTagEffects:function(){if(!e.element.wysiwyg.contains(d.getSelection().focusNode))return;'
        + 'let t=d.getSelectionNode();',
    },
  ],
};
