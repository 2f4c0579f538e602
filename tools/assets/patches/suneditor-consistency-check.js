// _consistencyCheckOfHTML (run on every page opened, pasted or put back from
// the source view) searched the ancestors of every element for one it must
// not touch. The answer for an element is its parent's unless the element
// itself decides it, so each element's answer is kept for its children:
// the same answers, found once per element instead of once per ancestor.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's utility object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // Whether getParentElement(element, isNotCheckingNode) finds an element,
  // with the answers for elements met before kept in known.
  _inNotCheckingNode(element, known) {
    const path = [];
    let found = false;
    for (let node = element; node; node = node.parentNode) {
      if (known.has(node)) {
        found = known.get(node);
        break;
      }
      path.push(node);
      if (this.isNotCheckingNode(node)) {
        found = true;
        break;
      }
      if (this.isWysiwygDiv(node)) break;
    }
    for (const node of path) known.set(node, found);
    return found;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: '_consistencyCheckOfHTML walked up to the top from every element of the page it checked.',
  substitutions: [
    {
      why: 'The answers of one check, kept for its elements.',
      find: '_consistencyCheckOfHTML:function(e,t,n,i){const l=[],s=[],o=[],a=[],',
      replace: `${METHODS}_consistencyCheckOfHTML:function(e,t,n,i){const l=[],s=[],o=[],a=[],`
        + 'notChecking=new Map(),',
    },
    {
      why: 'Each element asks through them.',
      find: 'const c=!this.getParentElement(r,this.isNotCheckingNode);',
      replace: 'const c=!this._inNotCheckingNode(r,notChecking);',
    },
  ],
};
