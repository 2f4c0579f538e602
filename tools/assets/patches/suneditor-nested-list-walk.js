// Select all, then Quote, hung the page when a list held an item whose last
// child is a paragraph under an item with a next item (as documentation
// pages nest lists): to leave out the lines of a nested list that goes
// along whole, the quotation command walks down the last items of nested
// lists, and at an item that ends in anything but a list it looked at the
// same item again, for ever.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the walk down nested lists stops at an item that ends in anything but a list',
  substitutions: [
    {
      why: 'the walk goes on only while the item ends in a list',
      find: 'for(;e=l.lastElementChild;)if(r.isList(e)){if(!(t.indexOf(e.lastElementChild)>-1))continue e;'
        + 'l=e.lastElementChild}',
      replace: 'for(;(e=l.lastElementChild)&&r.isList(e);){if(!(t.indexOf(e.lastElementChild)>-1))continue e;'
        + 'l=e.lastElementChild}',
    },
  ],
};
