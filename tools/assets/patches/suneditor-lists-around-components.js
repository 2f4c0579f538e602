// Select all, then a list, made each table, rule and picture on the page an
// item of the list as well, with an empty line beside it that no one typed
// (the library gives a component in a list item a line of its own to hold
// the caret). A list over lines leaves the blocks between them where they
// stand; a picture or table selected alone still becomes an item.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a list made of lines leaves the tables, rules and pictures among them where they stand',
  substitutions: [
    {
      why: 'components leave the selection when it holds lines as well',
      find: 's.sortByDepth(l,!0);let o=l[0],a=l[l.length-1]',
      replace: 's.sortByDepth(l,!0);l.some(function(e){return!s.isComponent(e)})'
        + '&&(l=l.filter(function(e){return!s.isComponent(e)}));let o=l[0],a=l[l.length-1]',
    },
  ],
};
