// With the caret on a line itself, before one of its elements that holds no
// text of the line (a picture at the line's start, a text field, a list of
// choices), the library took that element for the place to insert into and
// counted the caret's offset among its children: text or markup inserted or
// pasted there went inside the picture, where nothing shows and the saved
// page loses it, or into the field's own text. The element's line is the
// place; what is inserted goes before the element.
// Lines pasted there ran into more of the same: the deletion that starts an
// insertion left the caret in the picture, where the library cannot split
// the line, and the picture was removed as the emptied place of the caret.
// The line is now split in text before the element, as the library splits
// it before a line break.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object.
const UTIL_METHODS = {
  // Whether node is an element of a line that holds none of the line's
  // text: no caret goes into it, only before or after it.
  _holdsNoLineText(node) {
    return !!node && node.nodeType === 1 && !this.isBreak(node) && this.isFormatElement(node.parentNode)
      && (!node.firstChild || /^(TEXTAREA|SELECT)$/.test(node.nodeName));
  },
};
/* eslint-enable no-undef */

const UTIL = Object.values(UTIL_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'what is inserted at a caret before an element of a line goes into the line, before that element',
  substitutions: [
    {
      why: 'the methods on the utility object',
      find: '_keptEmpty(element) {',
      replace: `${UTIL}_keptEmpty(element) {`,
    },
    {
      why: 'a collapsed caret on a line inserts into the line, before the child at its offset',
      find: 'if(n)m=n.parentNode,n=n.nextSibling,f=!0;else if(m=g,3===g.nodeType&&(m=g.parentNode),a.collapsed)',
      replace: 'if(n)m=n.parentNode,n=n.nextSibling,f=!0;else if(m=g,(3===g.nodeType||h&&a.collapsed&&!r.isBreak(g))'
        + '&&(m=g.parentNode),a.collapsed)',
    },
    {
      why: 'lines inserted before such an element split its line there',
      find: 'if(!n&&(o||r.isComponent(t)||r.isMedia(t))){const e=this.removeNode();'
        + 'if(3===e.container.nodeType||r.isBreak(e.container)){',
      replace: 'if(!n&&(o||r.isComponent(t)||r.isMedia(t))){const e=this.removeNode();'
        + 'r._holdsNoLineText(e.container)&&0===e.offset'
        + '&&(e.container=e.container.parentNode.insertBefore(r.createTextNode(r.zeroWidthSpace),e.container));'
        + 'if(3===e.container.nodeType||r.isBreak(e.container)){',
    },
  ],
};
