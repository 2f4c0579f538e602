// The zero-width spaces the library puts where the caret stands, told apart
// from those the page holds itself.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the zero-width spaces a page holds are its own, kept when the library takes out the ones it put '
    + 'where the caret stands',
  changes: [
    {
      name: 'appended-spaces-kept',
      why: 'appendContents: the zero-width spaces of markup appended are the page\'s own',
      file: 'lib/core.js',
      find: `                temp.innerHTML = convertValue;
`,
      replace: `                temp.innerHTML = convertValue;
                core._notePageSpaces(temp);
`,
    },
  ],
};
