// _consistencyCheckOfHTML (run on every page opened, pasted or put back from
// the source view) searched the ancestors of every element for one it must
// not touch. The answer for an element is its parent's unless the element
// itself decides it, so each element's answer is kept for its children:
// the same answers, found once per element instead of once per ancestor.
// It also gathered the elements to mend with getListChildNodes, which calls
// its test on every node, text among them, reached through each parent's
// list of children; the test answers false for all but elements and changes
// nothing, so visiting the elements alone, in the same order, finds the same
// list in a tenth of the time.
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

  // getListChildNodes(root, test) for a test that answers false for every
  // node but an element and changes nothing.
  _elementsWhere(root, test) {
    const found = [];
    if (!root) return found;
    (function visit(parent) {
      for (let node = parent.firstElementChild; node; node = node.nextElementSibling) {
        if (test(node)) found.push(node);
        visit(node);
      }
    }(root));
    return found;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: '_consistencyCheckOfHTML walked up to the top from every element of the page it checked, '
    + 'and called its test on every node to find elements.',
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
    {
      why: 'The elements to mend are found among the elements alone.',
      find: 'r=this.getListChildNodes(e,function(r){if(1!==r.nodeType)return!1;',
      replace: 'r=this._elementsWhere(e,function(r){if(1!==r.nodeType)return!1;',
    },
  ],
};
