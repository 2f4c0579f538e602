// The page template of every web-view control: our skeleton with jQuery
// inline, so a page needs nothing from outside its own file. The control
// writes the page's script policy, with the hashes of its inline scripts,
// into the policy mark.
'use strict';

function once(text, mark, file) {
  const count = text.split(mark).length - 1;
  if (count !== 1) throw new Error(`${file}: ${mark} stands ${count} times`);
}

module.exports = function webhost(ctx) {
  const skeleton = ctx.readSource('webhost/page.template.html');
  const jquery = ctx.inlineScript(ctx.readModule('jquery/dist/jquery.min.js'));
  // A function replacement keeps "$" sequences of the library as they are.
  const page = skeleton.replace('%JQUERY%', () => jquery);
  for (const mark of ['#POLICY#', '#HEAD#', '#CONTENT#']) once(page, mark, 'webhost/page.html');
  ctx.write('webhost/page.html', page);
};
