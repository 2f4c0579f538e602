// White space beside a block shows nothing, and reading a page takes it out;
// beside an element that begins or ends with a block (a link around a block,
// written on a line of its own) it shows nothing either, but stayed. Between
// two such links at the top of the body the library put it into a paragraph
// of its own, which saving wrote as an empty paragraph and the next opening
// took out: the first save was not what opening it gave again. White space
// now goes wherever the block edge it stands at is inside the element beside
// it.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'white space beside an element that begins or ends with a block goes, as beside a block',
  substitutions: [
    {
      why: 'an element beside the text is at a block edge when it is a block, or its first or '
        + 'last child past white space is at one',
      find: `const edge = (sibling, parent) => (sibling
      ? sibling.nodeType === 1 && block.test(sibling.nodeName) : block.test(parent.nodeName));`,
      replace: `const blockEdge = (element, last) => {
      for (let node = element; node && node.nodeType === 1;) {
        if (block.test(node.nodeName)) return true;
        let child = last ? node.lastChild : node.firstChild;
        while (child && child.nodeType === 3 && blank.test(child.data)) {
          child = last ? child.previousSibling : child.nextSibling;
        }
        node = child;
      }
      return false;
    };
    const edge = (sibling, parent, last) => (sibling
      ? blockEdge(sibling, last) : block.test(parent.nodeName));`,
    },
    {
      why: 'the text faces the end of the element before it and the start of the one after',
      find: '|| edge(text.previousSibling, parent) || edge(text.nextSibling, parent))) {',
      replace: '|| edge(text.previousSibling, parent, true) || edge(text.nextSibling, parent, false))) {',
    },
  ],
};
