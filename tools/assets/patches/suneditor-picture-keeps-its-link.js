// A page's own picture inside a link, confirmed in the picture dialog, is
// framed anew from a copy of the picture alone. The link stayed with the old
// picture, which the library then removes, so the page lost the link. A
// link the new frame does not hold goes into it around the picture.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a page\'s own linked picture keeps its link when its dialog is confirmed',
  substitutions: [
    {
      why: 'the link the picture had wraps the picture in its new frame',
      find: ':i._linkElement.setAttribute("data-image-link","image");else if(null!==i._linkElement)',
      replace: ':o.contains(i._linkElement)?i._linkElement.setAttribute("data-image-link","image")'
        + ':(i._linkElement=i._linkElement.cloneNode(!1),'
        + 'o.insertBefore(this.plugins.image.onRender_link.call(this,s,i._linkElement),i._caption));'
        + 'else if(null!==i._linkElement)',
    },
  ],
};
