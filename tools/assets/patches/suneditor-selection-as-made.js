// Shift and Up or Down, Shift and Home, and every selection that ended at
// the start of a line lost its end and its direction: each time the library
// took in the selection (after a key, an input, a click) it cut one that
// ended at a line's start back to the end of the text node it started in,
// made it run forwards, and the next Shift and caret key extended it from
// its other end. The cut is meant for a triple click, which selects a line
// up to the start of the next; only a click does it now.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the selection a person makes with keys stays as made; only a triple click is cut to its line',
  substitutions: [
    {
      why: 'the library is told whether a line was clicked',
      find: '_editorRange:function(){const e=this.getSelection();',
      replace: '_editorRange:function(lineClicked){const e=this.getSelection();',
    },
    {
      why: 'the selection is cut back to its first line only when asked for',
      find: 'r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=this.setRange(',
      replace: 'lineClicked&&r.isFormatElement(t.endContainer)&&0===t.endOffset&&(t=this.setRange(',
    },
    {
      why: 'a click asks for it on its third press',
      find: 'a.setTimeout(d._editorRange.bind(d)),d._editorRange();',
      replace: 'a.setTimeout(d._editorRange.bind(d,t.detail>2)),d._editorRange(t.detail>2);',
    },
  ],
};
