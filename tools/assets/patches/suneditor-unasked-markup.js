// The editor's dialogs and text styles carried markup nobody asked for into
// the saved page: every link an "alt" attribute (which links do not have)
// holding its text, every picture without an alignment a figure with
// "margin: 0px", which only restates the editing area's own rule for
// figures, and Bold over lines already bold an empty style attribute on
// their own bold elements. The link dialog leaves links without it; a
// picture without an alignment has no margin of its own; a style with no
// properties adds none. (Saving leaves out the empty styles the library
// leaves on its frames: suneditor-media-as-written.js.)
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'links and pictures made with the dialogs, and text styles, carry only what the person set',
  substitutions: [
    {
      why: 'a link gets its address and text, no "alt"',
      find: 'e.href=t,e.setAttribute("alt",n),',
      replace: 'e.href=t,',
    },
    {
      why: 'a picture without an alignment gets no margin of its own',
      find: 'const l=this.context.image;e||(e=l._align),t||(t=l._element),n||(n=l._cover),i||(i=l._container),'
        + 'n.style.margin=e&&"none"!==e?"auto":"0",',
      replace: 'const l=this.context.image;e||(e=l._align),t||(t=l._element),n||(n=l._cover),i||(i=l._container),'
        + 'n.style.margin=e&&"none"!==e?"auto":"",',
    },
    {
      why: 'a line within a selection whose text already has the style\'s element keeps it as it was',
      find: 'c.style.cssText+=s,r.addClass(c,a)}',
      replace: 's&&(c.style.cssText+=s),r.addClass(c,a)}',
    },
  ],
};
