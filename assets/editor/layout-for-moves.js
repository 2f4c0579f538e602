// The editing area lays out only the blocks in sight (editing-area.css).
// The engine moves the caret by the layout of the blocks it passes, and
// takes a block whose layout was skipped for one without lines: Ctrl+End
// put the caret at the start of the last block, Ctrl+Shift+End selected to
// there, and PageDown or an arrow out of a block out of sight stopped at a
// block's edge. Before a key that moves the caret or the end of the
// selection, the blocks that key can reach are laid out, so the move is the
// one a page laid out whole gives; once it is done the rule applies again,
// and blocks out of sight keep the size they had. Blocks the engine already
// shows are left as they are: a key that reaches no other block, as most
// arrows do, costs no restyle of the page.
(function () {
  'use strict';

  const AREA = 'sun-editor-editable';
  // Laid out at least this many view heights each way for PageUp and
  // PageDown: the move goes one view height from the caret.
  const PAGES = 2;

  // The rule that lays out the blocks of the area from first to last,
  // counted from 1, by their places; no mark goes into the content.
  const sheet = document.createElement('style');
  document.head.appendChild(sheet);
  let reset = 0;

  // A block is laid out with the containment the engine gives one in sight
  // (content-visibility: auto): without it the margins of a line nested in
  // the block went through its edges, and the block changed height when
  // the rule was cleared.
  function rule(first, last) {
    return '.' + AREA + ' > :nth-child(n+' + first + '):nth-child(-n+' + last
      + ') { content-visibility: visible; contain: layout style paint; }\n';
  }

  function layOut(first, last) {
    sheet.textContent += rule(first, last);
    if (!reset) {
      reset = setTimeout(function () {
        reset = 0;
        sheet.textContent = '';
        // The blocks the rule held are skipped again until a frame finds
        // them in sight: the view drawn no longer tells which are laid out.
        if (drawn) noteDrawn(drawn.area);
      });
    }
  }

  // The top-level block of the area that node stands in, or null.
  function topBlock(area, node) {
    while (node && node.parentNode !== area) node = node.parentNode;
    return node && node.nodeType === Node.ELEMENT_NODE ? node : null;
  }

  function place(area, block) {
    return Array.prototype.indexOf.call(area.children, block) + 1;
  }

  // Whether a block holds a place for the caret once laid out.
  function holdsLine(block) {
    return block.offsetHeight > 0;
  }

  // The area's view as the engine last drew it. The engine lays out the
  // blocks that show in the view once it has drawn a frame with the view
  // where it stands, not before: a block scrolled or pushed into sight since
  // may still be skipped. Noted just before a frame is drawn.
  let drawn = null;

  function viewOf(area) {
    return [area.scrollTop, area.scrollLeft, area.scrollHeight, area.clientHeight].join(' ');
  }

  function noteDrawn(area) {
    drawn = null;
    requestAnimationFrame(function () {
      drawn = { area: area, view: viewOf(area) };
    });
  }

  // Whether a block shows in a view the engine has drawn, and so is laid
  // out: a key that reaches only such blocks needs no rule, whose every
  // change restyles the whole page.
  function inSight(area, block) {
    if (!drawn || drawn.area !== area || drawn.view !== viewOf(area)) return false;
    const view = area.getBoundingClientRect();
    const box = block.getBoundingClientRect();
    return box.bottom > view.top && box.top < view.bottom;
  }

  // Lays out blocks from the one at `from` (counted from 1) in direction
  // `step` until they hold `height` pixels of lines (at least one block
  // with a line), or the area ends.
  function layOutReach(area, from, step, height) {
    const count = area.children.length;
    let at = from;
    let reached = 0;
    let lined = false;
    while (at >= 1 && at <= count && (!lined || reached < height)) {
      const next = area.children[at - 1];
      if (inSight(area, next)) {
        if (holdsLine(next)) lined = true;
        reached += next.offsetHeight;
        at += step;
        continue;
      }
      // Blocks are laid out a view's worth at a time, then measured.
      let end = at;
      let estimate = 0;
      while (end >= 1 && end <= count && estimate < Math.max(height - reached, 1)) {
        estimate += area.children[end - 1].offsetHeight || 1;
        end += step;
      }
      const last = end - step;
      layOut(Math.min(at, last), Math.max(at, last));
      for (let i = at; step > 0 ? i <= last : i >= last; i += step) {
        const block = area.children[i - 1];
        if (holdsLine(block)) lined = true;
        reached += block.offsetHeight;
      }
      at = end;
    }
  }

  function movesCaret(event) {
    switch (event.key) {
      case 'ArrowUp': case 'ArrowDown': case 'ArrowLeft': case 'ArrowRight':
      case 'PageUp': case 'PageDown': case 'Home': case 'End':
      case 'Backspace': case 'Delete':
        return !event.altKey && !event.metaKey;
      default:
        return false;
    }
  }

  function areaOf(event) {
    return event.target instanceof Element ? event.target.closest('.' + AREA) : null;
  }

  // Whatever moves the view or the blocks in it is drawn before a block
  // that shows counts as laid out.
  for (const type of ['scroll', 'input']) {
    document.addEventListener(type, function (event) {
      const area = areaOf(event);
      if (!area) return;
      if (type === 'scroll' && event.target === area) holdInView(area);
      noteDrawn(area);
    }, true);
  }

  // A block scrolled into sight took its own height only a frame after the
  // one that showed it, when the engine found it in sight: the lines in
  // view moved under the pointer, and a click just after a scroll landed
  // lines away from the aim. When the view moves past the blocks held laid
  // out, the blocks in it and a view's worth each way are held laid out
  // instead, before the frame is drawn, and the view holds still on the
  // caret's block or on a block it showed. A block let go is out of sight:
  // one let go in sight is skipped until the engine finds it there again,
  // and a click then landed on the block, not on its text.
  const held = document.createElement('style');
  document.head.appendChild(held);
  let heldFirst = 0;
  let heldLast = -1;

  // The place (counted from 0) of the first block whose bottom is below y.
  function firstBelow(area, y) {
    const blocks = area.children;
    let low = 0;
    let high = blocks.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (blocks[middle].getBoundingClientRect().bottom <= y) low = middle + 1;
      else high = middle;
    }
    return low;
  }

  function holdInView(area) {
    const count = area.children.length;
    for (let round = 0; round < 4; round += 1) {
      const view = area.getBoundingClientRect();
      const first = firstBelow(area, view.top);
      let last = first;
      while (last + 1 < count && area.children[last + 1].getBoundingClientRect().top < view.bottom) last += 1;
      if (first >= count || (first >= heldFirst && last <= heldLast)) return;
      const selection = getSelection();
      const caret = selection.rangeCount ? topBlock(area, selection.focusNode) : null;
      const at = caret ? place(area, caret) - 1 : -1;
      let anchor = at >= first && at <= last ? caret : null;
      for (let i = first; !anchor && i <= last; i += 1) {
        if (i >= heldFirst && i <= heldLast) anchor = area.children[i];
      }
      anchor = anchor || area.children[first];
      const top = anchor.getBoundingClientRect().top;
      const reach = last - first + 1;
      heldFirst = Math.max(0, first - reach);
      heldLast = Math.min(count - 1, last + reach);
      held.textContent = rule(heldFirst + 1, heldLast + 1);
      area.scrollTop += Math.round(anchor.getBoundingClientRect().top - top);
    }
  }

  // Lays out the blocks the key can reach from the caret.
  function layOutFor(area, event) {
    const count = area.children.length;
    const key = event.key;
    if ((key === 'Home' || key === 'End') && event.ctrlKey) {
      // The first or last block with a line, and any empty ones beyond it.
      if (key === 'Home') layOutReach(area, 1, 1, 0);
      else layOutReach(area, count, -1, 0);
      return;
    }
    if (key === 'Home' || key === 'End') return;
    const selection = getSelection();
    const block = selection.rangeCount ? topBlock(area, selection.focusNode) : null;
    if (!block) return;
    const at = place(area, block);
    const forward = key === 'ArrowDown' || key === 'ArrowRight' || key === 'PageDown' || key === 'Delete';
    const height = key === 'PageUp' || key === 'PageDown' ? PAGES * area.clientHeight : 0;
    layOutReach(area, forward ? at + 1 : at - 1, forward ? 1 : -1, height);
  }

  // Where the selection's focus shows: the caret's box, or the box of the
  // element it stands before when the caret has none of its own.
  function focusBox() {
    const selection = getSelection();
    if (!selection.rangeCount) return null;
    const range = document.createRange();
    range.setStart(selection.focusNode, selection.focusOffset);
    const rects = range.getClientRects();
    if (rects.length) return rects[0];
    const node = selection.focusNode;
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    const child = element.childNodes[selection.focusOffset];
    return (child && child.nodeType === Node.ELEMENT_NODE ? child : element).getBoundingClientRect();
  }

  // The engine scrolls a move by a page, or to the page's start or end,
  // only until the caret's line touches the view: the caret could stand on
  // the line just out of sight. Once the move is done the view goes the
  // rest of the way.
  function revealFocus(area) {
    const box = focusBox();
    if (!box || !area.contains(getSelection().focusNode)) return;
    const view = area.getBoundingClientRect();
    if (box.bottom > view.bottom) area.scrollTop += Math.ceil(box.bottom - view.bottom);
    else if (box.top < view.top) area.scrollTop -= Math.ceil(view.top - box.top);
  }

  function movesByPages(event) {
    return event.key === 'PageUp' || event.key === 'PageDown'
      || ((event.key === 'Home' || event.key === 'End') && event.ctrlKey);
  }

  document.addEventListener('keydown', function (event) {
    const area = areaOf(event);
    if (!area || !movesCaret(event) || area.children.length === 0) return;
    layOutFor(area, event);
    noteDrawn(area);
    if (movesByPages(event)) setTimeout(function () { revealFocus(area); });
  }, true);

  // A block the engine makes in the area, Enter's new line among them, is
  // skipped until the next frame finds it in sight, and the engine's
  // editing takes what a skipped block holds for text that does not show:
  // Enter put a fixed space before the text it carried to the new line.
  // Before the engine edits, the blocks at either end of the selection are
  // laid out with the place after each, where such a block comes.
  document.addEventListener('beforeinput', function (event) {
    const area = areaOf(event);
    const selection = getSelection();
    if (!area || !selection.rangeCount) return;
    const range = selection.getRangeAt(0);
    // A caret's two ends stand in one block: it is found, and laid out, once.
    const blocks = new Set([topBlock(area, range.startContainer), topBlock(area, range.endContainer)]);
    for (const block of blocks) {
      if (!block) continue;
      const at = place(area, block);
      layOut(at, at + 1);
    }
  }, true);
})();
