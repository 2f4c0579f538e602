// A page opened while the caret stood in a table of the page before still
// showed that table's bars, over the new page's lines, until a click or a
// key somewhere closed them. Contents set whole close the bars: the
// elements they stood beside are gone.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'contents set whole close the bars beside the elements of the contents before',
  substitutions: [
    {
      why: 'setContents closes the bars before it replaces the contents',
      find: 'setContents:function(t){this.removeRange();',
      replace: 'setContents:function(t){this.controllersOff(),this.removeRange();',
    },
  ],
};
