// Select all, then Bold, left the last line as it was when it began with a
// picture, a form control or another element that is not a text style. The
// library rebuilds the last line from its end, and puts a new, empty
// wrapper before each such element it passes; it then took the line for
// one with no text to style, because the wrapper made last was empty, and
// left the line unchanged.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a text style reaches the last line also when that line begins with a picture or control',
  substitutions: [
    {
      why: 'the line counts as without text only when none of its wrappers holds any',
      find: 'if(!o&&0===t.textContent.length)return r.removeEmptyNode(p,null),{ancestor:null,container:null,offset:0};',
      replace: 'if(!o&&g.every((e=>0===e.textContent.length)))return r.removeEmptyNode(p,null),'
        + '{ancestor:null,container:null,offset:0};',
    },
  ],
};
