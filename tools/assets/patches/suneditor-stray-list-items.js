// The library's check of read markup takes a list item out of an element
// that is no list. For one that stands in a list item (itself, or inside
// one) it walks the item's children by a counter that never ends the loop:
// the loop tests the number of misplaced elements instead of the counter.
// An item with children stopped the check with an error at the first of
// them; an empty one, as in "<div><li></li></div>", was put back in its
// place again and again, for ever, and the editor hung. The loop now ends
// with the children.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'an empty list item inside an element that is no list hung the editor',
  substitutions: [
    {
      why: 'the walk over the children of a misplaced element ends with them',
      find: 'if(this.getParentElement(e,this.isListCell)){const n=e.childNodes;'
        + 'for(let l=n.length-1;i>=0;l--)t.insertBefore(e,n[l]);c.push(e)}',
      replace: 'if(this.getParentElement(e,this.isListCell)){const n=e.childNodes;'
        + 'for(let l=n.length-1;l>=0;l--)t.insertBefore(e,n[l]);c.push(e)}',
    },
  ],
};
