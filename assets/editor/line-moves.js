// Moves of the caret by a line, and to a line's start or end, as the
// engine makes them, with two of its misses made good.
// - A focus between blocks, on the editing area itself or in a division,
//   after a table that ends the page (where Ctrl+Shift+End leaves it) or
//   before one that starts it, has no line of its own: Home from there
//   took the selection to the page's start, Up went past the whole table,
//   and Left did nothing; typed over a selection ending there, the text went
//   after the table. Before such a key the focus goes to the edge of the
//   line beside it, where a reader finds it anyway.
// - Home or End on an empty line, or on an empty row of one (after a
//   break that Shift+Enter made at its end), went to the page's start or
//   a line before; it stays.
// - Up or Down passed over the last line of a block whose text ends in a
//   line feed (a code block), to the line beyond it. After the engine's
//   move the caret goes to the nearest line it passed, at the place across
//   the line it had.
// - Down from the line before a rule (Up from the one after it) left the
//   focus between blocks beside the rule, on no line: Backspace there
//   erased in the line before. It goes on to the line past the rule.
(function () {
  'use strict';

  const AREA = 'sun-editor-editable';

  function areaOf(event) {
    return event.target instanceof Element ? event.target.closest('.' + AREA) : null;
  }

  // The first or last text of a block that the caret can stand in.
  function edgeText(block, last) {
    const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT, {
      acceptNode: (node) => (node.parentElement.isContentEditable && node.data.trim() !== ''
        ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP),
    });
    if (!last) return walker.nextNode();
    let found = null;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) found = node;
    return found;
  }

  // Whether the focus stands between blocks, in no line: on the area
  // itself, or in an element holding blocks with a block (or nothing) on
  // either side of it.
  function betweenBlocks(area, selection) {
    const holder = selection.focusNode;
    if (holder === area) return true;
    if (!holder || holder.nodeType !== Node.ELEMENT_NODE || !area.contains(holder)) return false;
    const block = (node) => !node || (node.nodeType === Node.ELEMENT_NODE
      && !getComputedStyle(node).display.startsWith('inline') && node.nodeName !== 'BR');
    const before = holder.childNodes[selection.focusOffset - 1];
    const after = holder.childNodes[selection.focusOffset];
    return (before || after) && block(before) && block(after);
  }

  // With either, a block with no text on the key's side (a rule) sends the
  // focus to the line on the other: Home after a rule that starts the page
  // stays on the line after it, as Home does at a line's start.
  function intoLineBeside(selection, backward, either) {
    const beside = (back) => {
      const block = selection.focusNode.childNodes[selection.focusOffset + (back ? -1 : 0)];
      return block && block.nodeType === Node.ELEMENT_NODE ? edgeText(block, back) : null;
    };
    let text = beside(backward);
    if (!text && either) {
      backward = !backward;
      text = beside(backward);
    }
    if (!text) return;
    const offset = backward ? text.data.replace(/\n$/, '').length : 0;
    if (selection.isCollapsed) selection.collapse(text, offset);
    else selection.extend(text, offset);
  }

  // A line that shows nothing but its break.
  function onEmptyLine(area, selection) {
    const node = selection.focusNode;
    let line = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    while (line !== area && getComputedStyle(line).display.startsWith('inline')) line = line.parentElement;
    return line !== area && line.textContent === ''
      && !line.querySelector('img, hr, iframe, video, audio, table, input, textarea, select');
  }

  // A row of a line that shows nothing but its break: the focus between
  // two breaks, or before the break that starts the line.
  function onEmptyRow(selection) {
    const node = selection.focusNode;
    if (node.nodeType !== Node.ELEMENT_NODE) return false;
    const isBreak = (child) => !!child && child.nodeName === 'BR';
    const before = node.childNodes[selection.focusOffset - 1];
    return (!before || isBreak(before)) && isBreak(node.childNodes[selection.focusOffset]);
  }

  function caretBox(node, offset) {
    const range = document.createRange();
    range.setStart(node, offset);
    const rects = range.getClientRects();
    if (rects.length) return rects[0];
    if (node.nodeType === Node.ELEMENT_NODE && node.childNodes[offset] && node.childNodes[offset].nodeType === Node.TEXT_NODE) {
      range.setStart(node.childNodes[offset], 0);
      const atText = range.getClientRects();
      if (atText.length) return atText[0];
    }
    return null;
  }

  // The rows a place may show on: the caret's box, and those of the
  // characters beside it in its text (at a row's end the caret's box may
  // stand on the next row). A line counts as passed over only when it lies
  // beyond all of them.
  function rowsOf(node, offset) {
    const box = caretBox(node, offset);
    if (!box) return null;
    let top = box.top;
    let bottom = box.bottom;
    if (node.nodeType === Node.TEXT_NODE) {
      const range = document.createRange();
      for (const [start, end] of [[offset - 1, offset], [offset, offset + 1]]) {
        if (start < 0 || end > node.length) continue;
        range.setStart(node, start);
        range.setEnd(node, end);
        for (const rect of range.getClientRects()) {
          if (rect.height <= 0) continue;
          top = Math.min(top, rect.top);
          bottom = Math.max(bottom, rect.bottom);
        }
      }
    }
    return { top, bottom, left: box.left };
  }

  function cellOf(node) {
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    return element ? element.closest('td, th') : null;
  }

  // The lines of text between the two places, as [text node, its rects]
  // in the page's order; text in a table cell other than those of the two
  // places is another column's.
  function textBetween(area, from, to) {
    const span = document.createRange();
    span.setStart(from.node, from.offset);
    span.setEnd(to.node, to.offset);
    const cells = [cellOf(from.node), cellOf(to.node)];
    const found = [];
    // Only the nodes from one place to the other are walked, not the page.
    const root = span.commonAncestorContainer;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const first = from.node.nodeType === Node.TEXT_NODE ? from.node
      : from.node.childNodes[from.offset] || from.node;
    if (first !== root) walker.currentNode = first;
    for (let node = first.nodeType === Node.TEXT_NODE ? first : walker.nextNode(); node; node = walker.nextNode()) {
      if (!span.intersectsNode(node)) {
        if (span.comparePoint(node, 0) > 0) break;
        continue;
      }
      if (!area.contains(node) || !node.parentElement.isContentEditable) continue;
      const cell = cellOf(node);
      if (cell && !cells.includes(cell)) continue;
      const part = document.createRange();
      part.selectNodeContents(node);
      if (node === from.node) part.setStart(node, from.offset);
      if (node === to.node) part.setEnd(node, to.offset);
      found.push({ node, start: part.startOffset, end: part.endOffset, rects: Array.from(part.getClientRects()) });
    }
    return found;
  }

  // A caret the engine's Up or Down left between blocks beside a rule,
  // which has no line, goes on past the rules to the nearest line that way,
  // or back where it was when there is none; true when it moved. A
  // selection extended so ends there, leaving the rule out.
  function pastRules(area, selection, before, up) {
    const at = selection.focusNode;
    if (before.extend) return false;
    if (at.nodeType !== Node.ELEMENT_NODE) return false;
    const isRule = (node) => !!node && node.nodeName === 'HR';
    const previous = at.childNodes[selection.focusOffset - 1];
    const next = at.childNodes[selection.focusOffset];
    if (!isRule(previous) && !isRule(next)) return false;
    const walker = document.createTreeWalker(area, NodeFilter.SHOW_TEXT, {
      acceptNode: (node) => (node.parentElement.isContentEditable && node.data.trim() !== ''
        ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP),
    });
    walker.currentNode = up ? (isRule(previous) ? previous : next) : (isRule(next) ? next : previous);
    const text = up ? walker.previousNode() : walker.nextNode();
    const node = text || before.node;
    const offset = text ? (up ? text.data.replace(/\n$/, '').length : 0) : before.offset;
    selection.collapse(node, offset);
    return true;
  }

  // After the engine's Up or Down: where it passed over a line, the caret
  // goes to the nearest one, at the place across the line it had.
  function landOnNearestLine(area, before, up) {
    const selection = getSelection();
    if (!selection.rangeCount || !area.contains(selection.focusNode)) return;
    if (pastRules(area, selection, before, up)) return;
    // Where the caret stood is measured now, not at the key: laying out
    // the blocks the key reaches, and the engine's scrolling, move it.
    before = Object.assign({}, before, { box: rowsOf(before.node, before.offset) });
    const after = rowsOf(selection.focusNode, selection.focusOffset);
    if (!after || !before.box) return;
    const now = { node: selection.focusNode, offset: selection.focusOffset };
    const texts = up ? textBetween(area, now, before) : textBetween(area, before, now);
    let band = null;
    for (const text of texts) {
      for (const rect of text.rects) {
        if (rect.height <= 0) continue;
        const between = up ? rect.top >= after.bottom - 1 && rect.bottom <= before.box.top + 1
          : rect.top >= before.box.bottom - 1 && rect.bottom <= after.top + 1;
        if (between && (!band || (up ? rect.bottom > band.bottom : rect.top < band.top))) band = rect;
      }
    }
    if (!band) return;
    const middle = (band.top + band.bottom) / 2;
    let best = null;
    for (const text of texts) {
      if (!text.rects.some((rect) => rect.top <= middle && rect.bottom >= middle)) continue;
      for (let offset = text.start; offset <= text.end; offset += 1) {
        const box = caretBox(text.node, offset);
        if (!box || box.top > middle || box.bottom < middle) continue;
        const distance = Math.abs(box.left - before.box.left);
        if (!best || distance < best.distance) best = { node: text.node, offset, distance };
      }
    }
    if (!best) return;
    if (before.extend) selection.extend(best.node, best.offset);
    else selection.collapse(best.node, best.offset);
    const box = caretBox(best.node, best.offset);
    const view = area.getBoundingClientRect();
    if (box && box.top < view.top) area.scrollTop -= Math.ceil(view.top - box.top);
    else if (box && box.bottom > view.bottom) area.scrollTop += Math.ceil(box.bottom - view.bottom);
  }

  // A check waiting for the engine's move; the next key runs it first.
  let pending = null;
  function runPending() {
    const run = pending;
    pending = null;
    if (run) run();
  }

  document.addEventListener('keydown', function (event) {
    runPending();
    const key = event.key;
    if (event.altKey || event.metaKey || event.ctrlKey) return;
    const area = areaOf(event);
    const selection = getSelection();
    if (!area || !selection.rangeCount || !area.contains(selection.focusNode)) return;
    // Delete before a table that starts the page, Backspace after one that
    // ends it (where Ctrl+Home and Ctrl+End leave the caret) erase in the
    // table's line beside: from the editing area itself they erased nothing
    // and sent the caret past the table, or took the table away.
    if ((key === 'Delete' || key === 'Backspace') && !event.shiftKey && selection.isCollapsed
        && selection.focusNode === area) {
      intoLineBeside(selection, key === 'Backspace');
      return;
    }
    // Typing, Enter, Backspace or Delete over a selection whose focus stands
    // on the editing area itself beside a table it ends in (Ctrl+Shift+End
    // to after a table that ends the page) edit what the selection shows:
    // its focus goes to the edge of the table's line first. From the area
    // the engine put what was typed after the table, with the caret before it.
    if (!selection.isCollapsed && selection.focusNode === area && !event.isComposing
        && (key.length === 1 || key === 'Enter' || key === 'Backspace' || key === 'Delete')) {
      // A selection made forward ends in the block before its focus.
      const anchor = document.createRange();
      anchor.setStart(selection.anchorNode, selection.anchorOffset);
      const forward = anchor.comparePoint(area, selection.focusOffset) > 0;
      const block = area.childNodes[selection.focusOffset + (forward ? -1 : 0)];
      if (block && block.nodeName === 'TABLE') intoLineBeside(selection, forward);
      return;
    }
    if (!['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(key)) return;
    const backward = key === 'ArrowUp' || key === 'Home' || key === 'ArrowLeft';
    const sideways = key === 'ArrowLeft' || key === 'ArrowRight';
    // Left or Right alone over a selection takes it away at its edge.
    if (betweenBlocks(area, selection) && (!sideways || event.shiftKey || selection.isCollapsed)) {
      intoLineBeside(selection, backward, key === 'Home' || key === 'End');
    }
    if (sideways) return;
    if ((key === 'Home' || key === 'End') && (onEmptyLine(area, selection) || onEmptyRow(selection))) {
      // The focus already stands at the line's only place; the engine's
      // move from there went to the page's start.
      event.preventDefault();
      if (!event.shiftKey) selection.collapse(selection.focusNode, selection.focusOffset);
      return;
    }
    if (key !== 'ArrowUp' && key !== 'ArrowDown') return;
    // Shift extends what is selected, a plain move takes the selection away.
    const before = { node: selection.focusNode, offset: selection.focusOffset, extend: event.shiftKey };
    pending = () => landOnNearestLine(area, before, backward);
    setTimeout(runPending);
  }, true);
})();
