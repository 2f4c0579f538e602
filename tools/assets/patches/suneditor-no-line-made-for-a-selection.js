// A command over a selection that holds no line of its own, as Ctrl+A
// selects a page that is one captioned figure, found the selection void,
// like a caret on a picture: the library made an empty line at the page's
// start and applied the command to that line, so Code put an empty code
// block before the figure. A line is made only for a caret; a command over
// such a selection leaves the page as it is.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a command over a selection with no line makes no empty line for itself',
  substitutions: [
    {
      why: 'only a caret that stands in no line gets a new line',
      find: 'getRange_addLine:function(t,n){if(this._selectionVoid(t)){',
      replace: 'getRange_addLine:function(t,n){if(this._selectionVoid(t)&&t.collapsed){',
    },
  ],
};
