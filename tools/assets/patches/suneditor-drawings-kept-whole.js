// The library's check of pasted and dropped markup moves a block or picture
// that stands inside another element up beside that element. Inside a
// drawing or formula that took it out of the foreign object (or the
// formula's text) that holds HTML there and put it into the drawing itself,
// where no HTML element can stand: the foreign object, left without text,
// was dropped with the pictures still in it, and the markup written out
// read back as another tree. The block ended the drawing there, so the drawing's title after it
// became the page's, whose text runs to the first "</title>", even one in an
// attribute value, and the rest of that value was read as elements
// (pictures named after the document's members among them). What stands in
// a drawing or formula stays where it stands.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'pasted drawings keep their foreign objects, and their text and values stay text',
  substitutions: [
    {
      why: 'an element inside a drawing or formula is never moved out of its place',
      find: 'i&&(this.isFormatElement(r)||this.isComponent(r))&&!this.isRangeFormatElement(r.parentNode)'
        + '&&!this.getParentElement(r,this.isComponent))}',
      replace: 'i&&(this.isFormatElement(r)||this.isComponent(r))&&!this.isRangeFormatElement(r.parentNode)'
        + '&&!this.getParentElement(r,this.isComponent))&&!r.parentNode.closest("svg,math")}',
    },
  ],
};
