// The picture dialog put "/" before every address typed without a scheme,
// so "tomato.png" became "/tomato.png", an address from the root of the
// disk, and the picture beside the saved page did not show. The link dialog
// keeps such an address as typed (suneditor-written-addresses.js); so do
// the media dialogs. Each dialog works out the address it will write in its
// own "_onLinkPreview", with the same rule: one substitution per dialog.
'use strict';

// The rule as the library wrote it in each dialog, where "/" goes before an
// address without "://", and the same rule keeping the address as typed.
const ROOTED = '-1===i.indexOf("://")?"/"+i:i:""}';
const AS_TYPED = 'i:""}';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'an address typed into a media dialog is written as typed',
  substitutions: [
    {
      why: 'the picture dialog',
      find: `${ROOTED},fileTags:["img"]`,
      replace: `${AS_TYPED},fileTags:["img"]`,
    },
  ],
};
