// The code editor page's library block: jQuery followed by the code-editor
// library's minified no-conflict build (core, extensions, modes, themes,
// keyboard handlers, worker scripts) and our mode aliases, one inline script.
'use strict';

const ACE = 'ace-builds/src-min-noconflict';

// Source maps are not shipped. Inside an inline script neither a script end
// nor a comment opener may reach the HTML parser; both only occur inside
// string literals of the library, where the escaped forms mean the same.
function inlineScript(text) {
  return text
    .replace(/\n?\/\/# sourceMappingURL=\S+\s*$/, '')
    .replace(/<\/script/gi, '<\\/script')
    .replace(/<!--/g, '<\\!--');
}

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
  const parts = files.map((f) => `${inlineScript(ctx.readModule(f))};\n`);
  parts.push(`${inlineScript(ctx.readSource('codeeditor/mode-aliases.js'))};\n`);
  ctx.write('codeeditor/libraries.js', parts.join(''));
};
