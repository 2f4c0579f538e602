// The link dialog left the link's text selected once it was submitted, so
// the next key typed replaced the text of the link just made.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The caret right after the link, in the text that follows it; a text
  // of one zero-width space is made when none follows (the library takes
  // such spaces out as soon as something is typed there).
  _caretAfterLink(anchor) {
    let after = anchor.nextSibling;
    if (!after || after.nodeType !== 3) {
      after = anchor.parentNode.insertBefore(r.createTextNode(r.zeroWidthSpace), after);
    }
    const offset = after.data.charAt(0) === r.zeroWidthSpace ? 1 : 0;
    this.setRange(after, offset, after, offset);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'after the link dialog, the caret stands after the link instead of selecting its text',
  substitutions: [
    {
      why: 'an edited link',
      find: 'if(this.context.dialog.updateModal){const e=this.context.link._linkAnchor.childNodes[0];'
        + 'this.setRange(e,0,e,e.textContent.length)}',
      replace: 'if(this.context.dialog.updateModal)this._caretAfterLink(this.context.link._linkAnchor);',
    },
    {
      why: 'a new link',
      find: 'this.setRange(e.childNodes[0],0,e.childNodes[0],e.textContent.length)}}finally{'
        + 'this.plugins.dialog.close.call(this)',
      replace: 'this._caretAfterLink(e)}}finally{this.plugins.dialog.close.call(this)',
    },
    {
      why: 'the method above, on the core object',
      find: '_resetRangeToTextNode:function(){',
      replace: `${METHODS}_resetRangeToTextNode:function(){`,
    },
  ],
};
