// Shift and a click extends the selection to where the click lands, but the
// engine takes one on a link for a plain click, as though to open the link
// in a new window, and put the caret there. A link in the editing area opens
// nothing: Shift and a click on its text extends the selection as on any
// other text.
(function () {
  'use strict';

  const AREA = 'sun-editor-editable';

  document.addEventListener('mousedown', function (event) {
    if (!event.shiftKey || event.button !== 0 || !(event.target instanceof Element)) return;
    const area = event.target.closest('.' + AREA);
    if (!area || !event.target.closest('a[href]')) return;
    const selection = getSelection();
    if (!selection.rangeCount || !area.contains(selection.anchorNode)) return;
    const point = document.caretRangeFromPoint(event.clientX, event.clientY);
    if (!point || !area.contains(point.startContainer)) return;
    event.preventDefault();
    selection.extend(point.startContainer, point.startOffset);
  }, true);
})();
