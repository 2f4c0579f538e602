// Whether an empty block is kept depends on what stands beside it past
// white space and other empty blocks; each of a run of empty blocks walked
// the whole run, so that a page with many of them side by side (a page
// nested deeper than the parser nests, whose deepest elements stand side
// by side) took time in the square of the run. The walks of one pass over
// an unchanged tree now share their answers: an empty block walked past
// answers as the block the walk started from.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'a page with many empty blocks side by side took time in the square of their number to open.',
  substitutions: [
    {
      why: 'The answers are kept for the blocks walked past, when the caller keeps them.',
      find: `_keptEmpty(element) {`,
      replace: `_keptEmpty(element, beside) {`,
    },
    {
      why: 'A walk that reaches a block with a kept answer takes it; its blocks keep its answer.',
      find: `    const inlineBeside = (step) => {
      for (let node = element[step]; node; node = node[step]) {
        if (node.nodeType === 3 && /[^ \\t\\n\\r\\f]/.test(node.data)) return true;
        if (node.nodeType === 1 && !(this._breaksParagraph(node) && node.childNodes.length === 0)) {
          return !this._breaksParagraph(node);
        }
      }
      return false;
    };`,
      replace: `    // Where a walk stops: shown text, or an element that is no empty block.
    const stops = (node) => (node.nodeType === 3 && /[^ \\t\\n\\r\\f]/.test(node.data))
      || (node.nodeType === 1 && !(this._breaksParagraph(node) && node.childNodes.length === 0));
    const answerOf = (step) => {
      for (let node = element[step]; node; node = node[step]) {
        if (stops(node)) return node.nodeType === 3 || !this._breaksParagraph(node);
        const known = beside && beside.get(step).get(node);
        if (known !== undefined) return known;
      }
      return false;
    };
    const inlineBeside = (step) => {
      const answer = answerOf(step);
      if (!beside) return answer;
      const kept = beside.get(step);
      for (let node = element; node && !kept.has(node); node = node[step]) {
        if (node !== element && stops(node)) break;
        kept.set(node, answer);
      }
      return answer;
    };`,
    },
    {
      why: 'The consistency check finds its elements on a tree it does not change meanwhile.',
      find: 'notChecking=new Map(),',
      replace: 'notChecking=new Map(),beside=new Map([["previousSibling",new Map()],["nextSibling",new Map()]]),',
    },
    {
      why: 'Its test keeps the answers.',
      find: '&&0===r.childNodes.length&&!this._keptEmpty(r)&&c)',
      replace: '&&0===r.childNodes.length&&!this._keptEmpty(r,beside)&&c)',
    },
    {
      why: 'So does the search for empty blocks before a save.',
      find: `_dropEmptyBlocks(root) {
    const empty = [];`,
      replace: `_dropEmptyBlocks(root) {
    const empty = [];
    const beside = new Map([['previousSibling', new Map()], ['nextSibling', new Map()]]);`,
    },
    {
      why: 'Its test keeps them.',
      find: `if (element.childNodes.length === 0 && !r._keptEmpty(element)`,
      replace: `if (element.childNodes.length === 0 && !r._keptEmpty(element, beside)`,
    },
  ],
};
