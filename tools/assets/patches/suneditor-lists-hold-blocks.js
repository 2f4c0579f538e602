// A list holds items; a block written straight into it (a paragraph between
// the items of a numbered list, a note, a table) shows there as a block of
// its own, without a number, and the items around it keep theirs. The
// library's check of read markup made every element standing in a list an
// item: the paragraph got a number, and every later item the next one. A
// block now stays where it stands; inline markup still becomes an item.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a paragraph or other block standing in a list stays one, and the items keep their numbers',
  substitutions: [
    {
      why: 'only what a paragraph could hold is made an item of its own',
      find: 'if(this.isList(r.parentNode)&&!this.isList(r)&&!this.isListCell(r))return o.push(r),!1;',
      replace: 'if(this.isList(r.parentNode)&&!this.isList(r)&&!this.isListCell(r)&&!this._breaksParagraph(r))return o.push(r),!1;',
    },
  ],
};
