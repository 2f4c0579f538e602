// Old pages write lists as dir and menu, which a browser shows as it shows
// ul. The library knew only ul and ol as lists: it took the items out of
// them one by one, and they stood alone, without their list's indent and
// markers.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the items of dir and menu lists stay in their list',
  substitutions: [
    {
      why: 'dir and menu are lists',
      find: String.raw`isList:function(e){return e&&/^(OL|UL)$/i.test(`,
      replace: String.raw`isList:function(e){return e&&/^(OL|UL|DIR|MENU)$/i.test(`,
    },
    {
      why: 'and hold their items as ul and ol do',
      find: String.raw`isRangeFormatElement:function(e){return e&&1===e.nodeType&&(/^(BLOCKQUOTE|OL|UL|FIGCAPTION|`,
      replace: String.raw`isRangeFormatElement:function(e){return e&&1===e.nodeType&&(/^(BLOCKQUOTE|OL|UL|DIR|MENU|FIGCAPTION|`,
    },
  ],
};
