// Where the selection stands in the text of the page editor's editing area,
// counted in text units (UTF-16) from its start: what the selection reports
// and reads give. The text lengths of the area's top-level nodes are summed
// once and kept while those nodes stay as they were, so a point costs the
// text of its own block, not that of the page before it.
(function () {
  'use strict';

  // The area whose counts are kept; its first top-level nodes, each with its
  // place among them; and the text before each (before[i] precedes nodes[i],
  // the last entry follows the last node counted).
  let area = null;
  const nodes = [];
  const places = new Map();
  const before = [0];

  function textLength(node) {
    if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) return node.length;
    return node.nodeType === Node.ELEMENT_NODE ? node.textContent.length : 0;
  }

  // Keeps the counts of the first `count` nodes only.
  function keep(count) {
    for (let i = count; i < nodes.length; i++) places.delete(nodes[i]);
    if (count < nodes.length) {
      nodes.length = count;
      before.length = count + 1;
    }
  }

  // The area's top-level node that holds node, or null.
  function topLevel(node) {
    while (node && node.parentNode !== area) node = node.parentNode;
    return node;
  }

  // Each change is met in the order it happened, so the nodes counted are
  // always the area's first ones as they stand: a change after a counted
  // node keeps the counts up to it, a change inside one drops them from it.
  // A node that has left the area since its change was counted by the
  // change that took it out.
  function note(records) {
    for (const record of records) {
      if (record.target === area) {
        if (!record.previousSibling) {
          keep(0);
        } else if (places.has(record.previousSibling)) {
          keep(places.get(record.previousSibling) + 1);
        }
      } else {
        const top = topLevel(record.target);
        if (top && places.has(top)) keep(places.get(top));
      }
    }
  }
  const observer = new MutationObserver(note);

  function watch(editable) {
    observer.disconnect();
    keep(0);
    area = editable;
    observer.observe(area, { childList: true, characterData: true, subtree: true });
  }

  // Counts the nodes after the last one counted up to top (exclusive), or
  // to the area's end when top is null; false when top did not come.
  function countUpTo(top) {
    let node = nodes.length ? nodes[nodes.length - 1].nextSibling : area.firstChild;
    for (; node && node !== top; node = node.nextSibling) {
      places.set(node, nodes.length);
      nodes.push(node);
      before.push(before[before.length - 1] + textLength(node));
    }
    return node === top;
  }

  // The text before the area's top-level node top, or before the area's end
  // when top is null.
  function textBefore(top) {
    if (places.has(top)) return before[places.get(top)];
    if (!countUpTo(top)) {
      // The counts went astray: count afresh.
      keep(0);
      countUpTo(top);
    }
    return before[before.length - 1];
  }

  // The offset of the point (node, offset): the text before it when it lies
  // in an editing area, else the offset as it is. Throws for no node or an
  // offset beyond the node.
  function textOffset(node, offset) {
    const editable = (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement)
      .closest('.sun-editor-editable');
    if (!editable) return offset;
    if (editable !== area) watch(editable);
    // Changes of this moment that the observer has not handed over yet.
    note(observer.takeRecords());
    if (node === area) {
      if (offset > area.childNodes.length) throw new RangeError('offset beyond the editing area');
      return textBefore(area.childNodes[offset] || null);
    }
    const top = topLevel(node);
    const inside = document.createRange();
    inside.setStart(top, 0);
    inside.setEnd(node, offset);
    return textBefore(top) + inside.toString().length;
  }

  function offsetOrNothing(node, offset) {
    try {
      return textOffset(node, offset);
    } catch (e) {
      return undefined;
    }
  }

  // The selection's start and length (negative when it was made backwards);
  // where the page has no point, start is undefined and length NaN.
  window.selectionOffsets = function () {
    const selection = window.getSelection();
    const start = offsetOrNothing(selection.anchorNode, selection.anchorOffset);
    const end = offsetOrNothing(selection.focusNode, selection.focusOffset);
    return { start: start, length: end - start };
  };
}());
