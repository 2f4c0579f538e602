// The toolbar icon table of the rich page editor: the markup of the page
// editor's own default icons, by name, in the order of the icon numbers the
// host uses. Each double quote becomes a backslash and an apostrophe, so a
// markup text can stand between apostrophes in a page script as it is.
'use strict';

const vm = require('vm');

const ICON_NAMES = [
  'more_text', 'more_paragraph', 'more_plus', 'more_horizontal', 'more_vertical',
  'redo', 'undo', 'bold', 'italic', 'underline',
  'strike', 'subscript', 'superscript', 'erase', 'indent',
  'outdent', 'expansion', 'reduction', 'code_view', 'preview',
  'print', 'template', 'line_height', 'paragraph_style', 'text_style',
  'save', 'blockquote', 'arrow_down', 'align_justify', 'align_left',
  'align_right', 'align_center', 'font_color', 'highlight_color', 'list_bullets',
  'list_number', 'horizontal_rule', 'show_blocks', 'cancel', 'image',
  'video', 'link', 'math', 'unlink', 'table',
  'table_header', 'merge_cell', 'split_cell', 'caption', 'edit',
  'delete', 'modify', 'revert', 'auto_size', 'insert_row_below',
  'insert_row_above', 'insert_column_left', 'insert_column_right', 'delete_row', 'delete_column',
  'fixed_column_width', 'rotate_left', 'rotate_right', 'mirror_horizontal', 'mirror_vertical',
  'checked', 'line_break', 'audio', 'image_gallery', 'bookmark',
  'download', 'attachment', 'map', 'magic_stick', 'empty_file',
];

// The icon module is an ES module holding one object literal of strings; it
// is evaluated in an empty context, so it can reach nothing of ours.
function loadIcons(ctx) {
  const rel = 'suneditor/src/assets/defaultIcons.js';
  const source = ctx.readModule(rel);
  const body = source.replace(/^\s*export\s+default\s+/m, 'this.icons = ');
  if (body === source) throw new Error(`${rel}: no default export`);
  const sandbox = {};
  vm.runInNewContext(body, sandbox, { filename: rel, timeout: 5000 });
  if (!sandbox.icons || typeof sandbox.icons !== 'object') throw new Error(`${rel}: no icon object`);
  return sandbox.icons;
}

function escapeMarkup(name, svg) {
  if (typeof svg !== 'string' || !svg.startsWith('<svg')) {
    throw new Error(`icon ${name}: no svg markup`);
  }
  if (/[\\'\r\n]/.test(svg) || /[^\x20-\x7e]/.test(svg)) {
    throw new Error(`icon ${name}: markup holds a character the table cannot carry`);
  }
  return svg.replace(/"/g, "\\'");
}

module.exports = function editorIcons(ctx) {
  const icons = loadIcons(ctx);
  if (new Set(ICON_NAMES).size !== 75) throw new Error('icon names: 75 distinct names expected');
  const table = {};
  for (const name of ICON_NAMES) {
    if (!Object.prototype.hasOwnProperty.call(icons, name)) throw new Error(`icon ${name}: missing`);
    table[name] = escapeMarkup(name, icons[name]);
  }
  ctx.write('editor/toolbar-icons.json', JSON.stringify({ svg: table }));
};
