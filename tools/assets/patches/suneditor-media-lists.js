// The history's check of pictures, videos and sounds finds them through the
// engine's list of the editing area's elements by name, which the engine
// keeps between calls until elements come or go, instead of a selector query
// that walks the whole page on every snapshot. The elements found, and their
// order, are the same.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'Every history snapshot searched the whole editing area once for each kind of media, '
    + 'however little had changed.',
  substitutions: [
    {
      why: 'The elements of each name, less those marked as embedded, in document order.',
      find: 's=s.concat([].slice.call(this.context.element.wysiwyg.querySelectorAll('
        + 't[e]+\':not([data-se-embed="true"])\')))',
      replace: 's=s.concat([].filter.call(this.context.element.wysiwyg.getElementsByTagName(t[e]),'
        + 'function(e){return"true"!==e.getAttribute("data-se-embed")}))',
    },
  ],
};
