// The tidying that opening and every save run over the whole content visited
// more than the few nodes it changes. The white-space step looked up, for
// every piece of text, whether an ancestor keeps white space (reading an
// attribute of each element and climbing its ancestors) before it knew that
// the text had any white space it could change; most text has none. The
// empty-block step asked each element of the content whether it has
// children; the engine's own "empty" test finds the few that may have none,
// in the same order, and the library's test then runs on those alone.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'tidying the content for a save visited every element and text of the page.',
  substitutions: [
    {
      why: 'Whether white space is kept is asked only of text that has white space to change.',
      find: `for (const text of texts) {
      if (preserved(text.parentElement)) continue;
      const parent = text.parentNode;
      if (blank.test(text.data) && (unshown.test(parent.nodeName)`,
      replace: `for (const text of texts) {
      const isBlank = blank.test(text.data);
      if (!isBlank && !/[\\n\\r]/.test(text.data)) continue;
      if (preserved(text.parentElement)) continue;
      const parent = text.parentNode;
      if (isBlank && (unshown.test(parent.nodeName)`,
    },
    {
      why: 'Only elements that the engine finds empty can be empty blocks.',
      find: `for (const element of root.querySelectorAll('*')) {
      if (element.childNodes.length === 0 && !r._keptEmpty(element)`,
      replace: `for (const element of root.querySelectorAll(':empty')) {
      if (element.childNodes.length === 0 && !r._keptEmpty(element)`,
    },
  ],
};
