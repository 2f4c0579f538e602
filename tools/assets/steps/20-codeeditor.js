// The code editor page's library block: jQuery followed by the code-editor
// library's minified no-conflict build (core, extensions, modes, themes,
// keyboard handlers, worker scripts), our mode aliases and our mends of its
// search, one inline script.
'use strict';

const ACE = 'ace-builds/src-min-noconflict';

module.exports = function codeeditor(ctx) {
  const files = ['jquery/dist/jquery.min.js', `${ACE}/ace.js`];
  const group = (prefix) =>
    ctx.moduleFiles(ACE, (n) => n.startsWith(prefix) && n.endsWith('.js')).map((n) => `${ACE}/${n}`);
  files.push(...group('ext-'), ...group('mode-'), ...group('theme-'), ...group('keybinding-'),
    ...group('worker-'));
  for (const needed of [`${ACE}/ext-language_tools.js`, `${ACE}/ext-searchbox.js`,
    `${ACE}/mode-css.js`, `${ACE}/theme-kuroir.js`]) {
    if (!files.includes(needed)) throw new Error(`${needed} is missing`);
  }
  // Each file closed with a statement separator, so none runs into the next.
  const parts = files.map((f) => `${ctx.inlineScript(ctx.readModule(f), { comments: true })};\n`);
  for (const own of ['codeeditor/mode-aliases.js', 'codeeditor/search-mends.js']) {
    parts.push(`${ctx.inlineScript(ctx.readSource(own), { comments: true })};\n`);
  }
  ctx.write('codeeditor/libraries.js', parts.join(''));
};
