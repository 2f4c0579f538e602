// Select all over nested lists, then Paragraph or Code, left an empty list
// in the page and lost the nested items' empty anchors. An item taken out of
// its list became a line of its text, but the item stayed in its list
// holding its nested list; that list's items were then taken out of the
// emptied item, which stayed behind as an empty line in a list of its own,
// and the clean-up of that list took the anchors with it. What the item
// holds after its text (its nested lists, and anything after them, which the
// editor's own check puts in lines) now comes out with it, right after its
// line, so each nested item is taken out where it stands.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'an item taken out of its list brings its nested lists out after its line, so no empty list or line '
    + 'stays and their items keep their anchors',
  // In detachRangeFormatElement as minified: y puts the new line in, d[c] is
  // the item, e its list and u the list's parent; v says the item's text was
  // moved into the new line, b that a nested list was taken apart first and
  // the walk starts again.
  substitutions: [
    {
      why: 'what the item holds after its text follows its line (an item that went back for its list to be '
        + 'taken apart first keeps it)',
      find: 's=y(u,s,e,d[c])',
      replace: '(s=y(u,s,e,d[c]),v&&!b&&function(){for(const o=d[c].childNodes;o[0];)u.insertBefore(o[0],e)}())',
    },
  ],
};
