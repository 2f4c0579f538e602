// The editing area's style sheet gave a page's own pictures, frames, videos
// and sound the size and place of the editor's picture frames (their own
// width and height, as attributes, lost to its "auto"), and numbered nested
// lists a., b. and I., II. where the saved page numbers them 1., 2. (and
// overrode a list's own type). The editor shows what the page will show: the
// frame rules stay with the editor's frames, and lists keep the engine's own
// numbering.
'use strict';

module.exports = {
  file: 'suneditor/src/assets/css/suneditor-contents.css',
  kind: 'behaviour',
  why: 'pictures and lists in the editing area look as they will in the saved page',
  substitutions: [
    {
      why: 'the sizes of pictures, frames and videos apply to the editor\'s frames alone',
      find: '.sun-editor-editable img, .sun-editor-editable iframe, .sun-editor-editable video, '
        + '.sun-editor-editable audio {\n    display: block;',
      replace: '.sun-editor-editable .se-component img, .sun-editor-editable .se-component iframe, '
        + '.sun-editor-editable .se-component video, .sun-editor-editable .se-component audio {\n'
        + '    display: block;',
    },
    {
      why: 'a page\'s own ones measure their size without their border, as the engine does, '
        + 'where the editing area measures everything with it',
      find: '/** image, video .. */\n',
      replace: '/** a page\'s own media */\n'
        + '.sun-editor-editable :is(img, iframe, video, audio):not(.se-component *) {\n'
        + '    box-sizing: content-box;\n}\n/** image, video .. */\n',
    },
    {
      why: 'the size of a sound player likewise',
      find: '.sun-editor-editable audio {\n    width: 300px;',
      replace: '.sun-editor-editable .se-component audio {\n    width: 300px;',
    },
    {
      why: 'a numbered list is numbered as its own type says, else with numbers',
      find: '    display: block;\n    list-style-type: decimal;\n',
      replace: '    display: block;\n',
    },
    {
      why: 'a bulleted list likewise',
      find: '    display: block;\n    list-style-type: disc;\n',
      replace: '    display: block;\n',
    },
    {
      why: 'nested lists are marked as the engine marks them in the saved page',
      find: '.sun-editor-editable ol ol, .sun-editor-editable ul ol {\n    list-style-type: lower-alpha;\n}\n'
        + '.sun-editor-editable ol ol ol, .sun-editor-editable ul ol ol, .sun-editor-editable ul ul ol {\n'
        + '    list-style-type: upper-roman;\n}\n'
        + '.sun-editor-editable ul ul, .sun-editor-editable ol ul {\n    list-style-type: circle;\n}\n'
        + '.sun-editor-editable ul ul ul, .sun-editor-editable ol ul ul, .sun-editor-editable ol ol ul {\n'
        + '    list-style-type: square;\n}\n',
      replace: '',
    },
  ],
};
