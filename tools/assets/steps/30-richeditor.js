// The rich page editor's page: the WYSIWYG library with its style sheets and
// language packs, the source view's library, and the icon font with its
// fonts embedded, each written as one file that the editor's page loads.
'use strict';

const EDITOR_LIBRARY = 'suneditor/dist/suneditor.min.js';

// Where the page editor library comes from, by PAGELOOM_EDITOR_LIBRARY:
// unset ("source"), built from the library's source with our changes there
// (library-source.js); "source-unchanged", built from the source without
// them; "published", the package's minified file as it is. The last two are
// for comparing (see compare-libraries.js). Each answers the copies the step
// writes: what the program loads, the reference with the changes of
// behaviour alone, and the library without changes.
const LIBRARIES = {
  source: (ctx) => ({
    program: ctx.readLibrarySource('all'),
    behaviour: ctx.readLibrarySource('behaviour'),
    published: ctx.readLibrarySource('published'),
  }),
  'source-unchanged': (ctx) => {
    const published = ctx.readLibrarySource('published');
    return { program: published, behaviour: published, published };
  },
  published: (ctx) => {
    const published = ctx.readOriginalModule(EDITOR_LIBRARY);
    return { program: published, behaviour: published, published };
  },
};

function editorLibrary(ctx) {
  const name = process.env.PAGELOOM_EDITOR_LIBRARY || 'source';
  if (!LIBRARIES[name]) {
    throw new Error(`PAGELOOM_EDITOR_LIBRARY: "${name}" is none of ${Object.keys(LIBRARIES).join(', ')}`);
  }
  return LIBRARIES[name](ctx);
}

// The packs in the order the page carries them.
const LANGUAGES = ['da', 'de', 'en', 'es', 'fr', 'he', 'it', 'ja', 'ko', 'lv', 'nl', 'pl',
  'pt_br', 'ro', 'ckb', 'ru', 'se', 'ua', 'zh_cn'];

// The editing area's base rule; the library's own rule is replaced by it.
const BASE_RULE = [
  'font-family: Helvetica;', 'font-size: 16px;', 'color: #333;', 'background-color: #fff;',
  'line-height: 1.5;', 'word-break: normal;', 'word-wrap: break-word;', 'padding: 16px;',
  'margin: 0;',
];

function mustReplace(text, pattern, replacement, what) {
  if (!pattern.test(text)) throw new Error(`${what}: the expected text is missing`);
  return text.replace(pattern, replacement);
}

function rule(selector, declarations, indent) {
  return `${selector} {\n${declarations.map((d) => `${indent}${d}`).join('\n')}\n}`;
}

function contentsSheet(library) {
  return mustReplace(library, /^\.sun-editor-editable \{[^}]*\}/m,
    rule('.sun-editor-editable', BASE_RULE, '    '), 'contents style sheet base rule');
}

// The contents rules for the copy that the inline export styles: the same
// rules under another class, without borders on tables and without what only
// editing needs (selection outlines, component outlines, show-blocks mode and
// the library's sample styles).
function inlineSheet(contents) {
  let text = contents;
  const start = text.indexOf('.sun-editor-editable {');
  if (start < 0) throw new Error('inline style sheet: no base rule');
  text = text.slice(start);
  const showBlocks = text.indexOf('/** --- show blocks mode */');
  if (showBlocks < 0) throw new Error('inline style sheet: no show-blocks rules');
  text = text.slice(0, showBlocks).replace(/\s+$/, '\n');
  text = mustReplace(text,
    /\/\*\* table - select class \*\/\n[^{]*\{[^}]*\}\n/, '', 'selected cell rule');
  text = mustReplace(text,
    /\.sun-editor-editable\[contenteditable=true\] \.se-component \{[^}]*\}\n/, '',
    'component outline rule');
  text = text.replace(/sun-editor-editable/g, 'sun-editor-inline');
  text = mustReplace(text, /^(\.sun-editor-inline \{[^}]*?)font-family: Helvetica;/m,
    '$1font-family: Helvetica Neue;', 'inline font family');
  text = mustReplace(text, /^(\.sun-editor-inline \{[^}]*?)font-size: 16px;/m,
    '$1font-size: 13px;', 'inline font size');
  const borders = [
    [/(\.sun-editor-inline table \{[^}]*?)border: 1px solid rgb\(204, 204, 204\);/,
      '$1border: 0px solid rgb(204, 204, 204);'],
    [/(\.sun-editor-inline table tr \{[^}]*?)border: 1px solid #efefef;/,
      '$1border: 0px solid #efefef;'],
    [/(\.sun-editor-inline table th, \.sun-editor-inline table td \{[^}]*?)border: 1px solid #e1e1e1;/,
      '$1border: 0px solid #e1e1e1;'],
  ];
  for (const [pattern, replacement] of borders) {
    if (!pattern.test(text)) throw new Error('inline style sheet: a table border rule is missing');
    text = text.replace(pattern, replacement);
  }
  return text;
}

// The icon font's style sheet with every font face reduced to its WOFF2 file,
// embedded as base64, so the page loads nothing from outside.
function iconFontSheet(ctx) {
  const base = '@fortawesome/fontawesome-free';
  const css = ctx.readModule(`${base}/css/all.css`);
  let faces = 0;
  const result = css.replace(/@font-face\s*\{[^}]*\}/g, (face) => {
    const woff2 = /url\("\.\.\/webfonts\/([^"]+\.woff2)"\)/.exec(face);
    if (!woff2) throw new Error('icon font: a font face has no WOFF2 file');
    const data = ctx.readModuleBytes(`${base}/webfonts/${woff2[1]}`).toString('base64');
    faces += 1;
    const head = face.slice(0, face.indexOf('src:'));
    return `${head}src: url(data:font/woff2;base64,${data}) format("woff2"); }`;
  });
  if (faces !== 3) throw new Error(`icon font: ${faces} font faces instead of 3`);
  return result;
}

function languagePacks(ctx) {
  return LANGUAGES.map((key) => ctx.inlineScript(ctx.readModule(`suneditor/src/lang/${key}.js`)))
    .join('\n');
}

module.exports = function richeditor(ctx) {
  const library = ctx.readModule('suneditor/src/assets/css/suneditor-contents.css');
  const contents = contentsSheet(library);
  ctx.write('editor/suneditor.css', ctx.inlineStyle(ctx.readModule('suneditor/src/assets/css/suneditor.css')));
  ctx.write('editor/suneditor-contents.css', ctx.inlineStyle(contents));
  ctx.write('editor/inline-content.css', ctx.inlineStyle(inlineSheet(contents)));
  ctx.write('editor/codemirror.css', ctx.inlineStyle([
    ctx.readModule('codemirror/lib/codemirror.css'),
    ctx.readModule('codemirror/theme/lesser-dark.css'),
  ].join('\n')));
  ctx.write('editor/fontawesome.css', ctx.inlineStyle(iconFontSheet(ctx)));
  ctx.write('editor/codemirror.js', [
    'codemirror/lib/codemirror.js',
    'codemirror/mode/htmlmixed/htmlmixed.js',
    'codemirror/mode/xml/xml.js',
    'codemirror/mode/css/css.js',
  ].map((file) => ctx.inlineScript(ctx.readModule(file))).join('\n'));
  const editor = editorLibrary(ctx);
  ctx.write('editor/suneditor.js', ctx.inlineScript(editor.program));
  // References that only the tests and benchmarks load: the library with the
  // patches that mend its faults alone, which the speed patches must not
  // change, and the library as published, to show what the patches save.
  ctx.write('bench/suneditor-behaviour.js', ctx.inlineScript(editor.behaviour));
  ctx.write('bench/suneditor.js', ctx.inlineScript(editor.published));
  ctx.write('editor/suneditor-lang.js', languagePacks(ctx));
};
