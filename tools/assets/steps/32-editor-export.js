// The style sheet that a page exported from the rich page editor carries:
// the library's contents style sheet as it ships, not the variant the
// editor page itself uses.
'use strict';

module.exports = function editorExport(ctx) {
  const sheet = ctx.readModule('suneditor/src/assets/css/suneditor-contents.css');
  if (!sheet.startsWith('/* All classes used must begin with "__se__". */')) {
    throw new Error('export style sheet: the contents style sheet has an unexpected beginning');
  }
  ctx.write('editor/export-contents.css', ctx.inlineStyle(sheet));
};
