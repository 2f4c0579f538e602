// The picture, video and sound dialogs read the address typed into them
// with the same expression, each dialog a copy of it: an address without
// "://" got a "/" before it, so "snd.wav" or "clips/movie.webm" became an
// address from the root of the site or disk, and the saved page pointed
// away from the file beside it. The link dialog keeps what was typed
// (suneditor-written-addresses.js); so do these three, through the one
// reading below.
'use strict';

// How each dialog's reading of its address field ends: as published, "/"
// before an address without a scheme; then what follows it in that dialog.
const FROM_THE_ROOT = '-1===i.indexOf("://")?"/"+i:i:""';
const AS_TYPED = 'i:""';
const DIALOGS = [
  { name: 'picture', after: '},fileTags:["img"]' },
  { name: 'video', after: '},_setTagAttrs:function(e){e.setAttribute("controls",!0);const t=this.options.videoTagAttrs' },
  { name: 'sound', after: '},fileTags:["audio"]' },
];

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the media dialogs keep a relative address as it was typed',
  substitutions: DIALOGS.map(({ name, after }) => ({
    why: `the ${name} dialog keeps the address typed into it`,
    find: FROM_THE_ROOT + after,
    replace: AS_TYPED + after,
  })),
};
