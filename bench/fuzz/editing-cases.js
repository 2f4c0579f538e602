// The page's half of the editing harness (fuzz_editing_engine and the engine
// test that runs a few hundred of its cases): it makes a page from the
// structures real pages have, plans how a person places the caret and what
// they do, and checks after every step that the page reads as it must. The
// host's half (EditingHarness) sends each click and key as real input
// events, and answers when the page has handled them.
//
// A case is a generator of actions for the host: EditingCases.begin(seed)
// starts the case of that seed and answers its first action,
// EditingCases.next(report) the next one, until {act: 'end'} brings the
// case's findings. Every choice comes from the seed, so a seed replays its
// case.
//
// Checks read the page as a reader sees it (readerText): lines of text, one
// per block line, joined by line feeds; runs of white space as they show;
// pictures and other objects as U+FFFC and a rule as U+2015 on a line of its
// own; the editor's zero-width caret placeholders left out.
/* global editor */
(function (global) {
  'use strict';

  // ---- Choices from a seed

  function choices(seed) {
    let state = seed >>> 0;
    const next = () => {
      state = (state + 0x6D2B79F5) >>> 0;
      let t = state;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const below = (n) => Math.floor(next() * n);
    return {
      below,
      between: (low, high) => low + below(high - low + 1),
      pick: (list) => list[below(list.length)],
      chance: (p) => next() < p,
      // One of [weight, value] pairs, by weight.
      weighted(table) {
        let left = next() * table.reduce((sum, [weight]) => sum + weight, 0);
        for (const [weight, value] of table) {
          left -= weight;
          if (left < 0) return value;
        }
        return table[table.length - 1][1];
      },
    };
  }

  // ---- Pages

  const WORDS = ['amber', 'basil', 'cedar', 'delta', 'ember', 'fjord', 'gable', 'harbor', 'inlet',
    'jasper', 'kettle', 'lumen', 'maple', 'nectar', 'orbit', 'pebble', 'quill', 'raven', 'saffron',
    'tundra', 'umber', 'velvet', 'willow', 'yarrow', 'zephyr', 'café', 'naïve', 'über', 'crème'];
  // A picture that fetches nothing; its size comes from its attributes.
  const PICTURE = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQ'
    + 'DwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

  // Markup of the structures documentation pages and hand-written pages are
  // made of, nested in each other. Lines stay short enough not to wrap.
  function markupMaker(r) {
    let names = 0;
    const name = (prefix) => `${prefix}${(names += 1)}`;
    const word = () => r.pick(WORDS);
    const words = (low, high) => Array.from({ length: r.between(low, high) }, word).join(' ');
    const withId = (p, prefix) => (r.chance(p) ? ` id="${name(prefix)}"` : '');

    function inline(low, high) {
      const count = r.between(low, high);
      const parts = [];
      for (let i = 0; i < count; i += 1) {
        switch (r.below(16)) {
          case 0: parts.push(`<b>${words(1, 2)}</b>`); break;
          case 1: parts.push(`<i>${word()}</i>`); break;
          case 2: parts.push(`<strong>${word()}</strong>`); break;
          case 3: parts.push(`<em>${words(1, 2)}</em>`); break;
          case 4: parts.push(`<code>${word()}</code>`); break;
          case 5: parts.push(`<a href="#${r.pick(['top', 'intro', 'usage', 'end'])}">${words(1, 2)}</a>`); break;
          case 6: parts.push(`<a name="${name('n')}"></a>${word()}`); break;
          case 7: parts.push(`<a id="${name('a')}"></a>${word()}`); break;
          case 8: parts.push(`<a name="${name('n')}">${word()}</a>`); break;
          case 9: parts.push(`<span class="${r.pick(['note', 'term', 'pre'])}">${word()}</span>`); break;
          case 10: parts.push(i > 0 && i < count - 1 ? `${word()}<br>${word()}` : word()); break;
          default: parts.push(word());
        }
      }
      return parts.join(' ');
    }
    const paragraph = () => `<p${withId(0.15, 'p')}>${inline(1, 8)}</p>`;
    function heading() {
      const level = r.between(1, 6);
      return `<h${level}${withId(0.5, 'h')}>${inline(1, 4)}</h${level}>`;
    }
    function list(depth) {
      const tag = r.pick(['ul', 'ol']);
      let items = '';
      for (let i = r.between(1, 4); i > 0; i -= 1) {
        const nested = depth < 2 && r.chance(0.25) ? list(depth + 1) : '';
        items += r.chance(0.2) ? `<li><p>${inline(1, 5)}</p>${nested}</li>` : `<li>${inline(1, 5)}${nested}</li>`;
      }
      return `<${tag}>${items}</${tag}>`;
    }
    function definitions() {
      let entries = '';
      for (let i = r.between(1, 3); i > 0; i -= 1) {
        entries += `<dt${withId(0.3, 't')}>${inline(1, 3)}</dt>`;
        entries += r.chance(0.3) ? `<dd><p>${inline(1, 6)}</p></dd>` : `<dd>${inline(1, 6)}</dd>`;
      }
      return `<dl>${entries}</dl>`;
    }
    function table() {
      const columns = r.between(2, 3);
      const cell = (tag) => {
        switch (r.below(5)) {
          case 0: return `<${tag}><p>${inline(1, 2)}</p></${tag}>`;
          case 1: return `<${tag}><div>${inline(1, 2)}</div></${tag}>`;
          default: return `<${tag}>${inline(1, 3)}</${tag}>`;
        }
      };
      const row = (tag) => `<tr>${Array.from({ length: columns }, () => cell(tag)).join('')}</tr>`;
      const head = r.chance(0.5) ? `<thead>${row('th')}</thead>` : '';
      return `<table>${head}<tbody>${Array.from({ length: r.between(1, 3) }, () => row('td')).join('')}`
        + '</tbody></table>';
    }
    function code() {
      const lines = Array.from({ length: r.between(1, 4) },
        () => `${r.pick(['int', 'let', 'var'])} ${word()} = ${r.below(100)};`);
      const text = lines.join('\n') + (r.chance(0.5) ? '\n' : '');
      return r.chance(0.3) ? `<pre><code>${text}</code></pre>` : `<pre>${text}</pre>`;
    }
    const quotation = () => `<blockquote>${Array.from({ length: r.between(1, 2) }, paragraph).join('')}</blockquote>`;
    function picture() {
      const image = `<img src="${PICTURE}" width="${r.between(24, 80)}" height="${r.between(16, 48)}" alt="${word()}">`;
      switch (r.below(4)) {
        case 0: return `<p>${image}</p>`;
        case 1: return `<p>${word()} ${image} ${word()}</p>`;
        case 2: return `<figure>${image}<figcaption>${inline(1, 3)}</figcaption></figure>`;
        default: return `<figure>${image}</figure>`;
      }
    }
    function division(depth) {
      const kind = r.pick(['section', 'body', 'document', 'content']);
      const inside = Array.from({ length: r.between(1, 4) }, () => block(depth + 1)).join('');
      return `<div class="${kind}"${withId(0.5, 's')}>${inside}</div>`;
    }
    // A structure that takes a line or more of its own, first or last on a page.
    function component(depth) {
      return r.weighted([[3, table], [3, picture], [2, () => '<hr>'], [3, code], [2, () => list(depth)],
        [2, definitions], [1, quotation]])(depth);
    }
    function block(depth) {
      return r.weighted([[30, paragraph], [8, heading], [8, () => list(0)], [6, definitions], [6, table],
        [6, code], [5, quotation], [5, picture], [4, () => '<hr>'], [4, () => '<p><br></p>'],
        [depth < 4 ? 10 : 0, () => division(depth)]])(depth);
    }
    // A page: a few structures, or enough that its end is out of sight.
    function page() {
      const long = r.chance(0.12);
      const count = long ? r.between(120, 260) : r.between(1, 8);
      const blocks = Array.from({ length: count }, () => block(0));
      if (r.chance(0.3)) blocks[0] = component(0);
      if (r.chance(0.35)) blocks[count - 1] = component(0);
      return blocks.join('');
    }
    // Markup as a page copied elsewhere hands it over: some structures, or
    // a few words.
    const fragment = () => (r.chance(0.3) ? inline(1, 4)
      : Array.from({ length: r.between(1, 3) }, () => block(2)).join(''));
    // Plain text with columns and indentation: tabs and runs of spaces.
    function plainText() {
      const line = () => r.weighted([[3, () => words(1, 4)], [2, () => `${word()}\t${word()}\t${word()}`],
        [2, () => `    ${words(1, 3)}`], [2, () => `${word()}   ${word()}`]])();
      return Array.from({ length: r.between(1, 3) }, line).join('\n');
    }
    return { page, fragment, plainText };
  }

  // ---- The page as a reader sees it

  const BLOCKS = new Set(['address', 'article', 'aside', 'blockquote', 'caption', 'center', 'dd',
    'details', 'dialog', 'dir', 'div', 'dl', 'dt', 'fieldset', 'figcaption', 'figure', 'footer',
    'form', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'header', 'hgroup', 'legend', 'li', 'main', 'menu',
    'nav', 'ol', 'p', 'pre', 'section', 'summary', 'table', 'tbody', 'td', 'tfoot', 'th', 'thead',
    'tr', 'ul']);
  const OBJECTS = new Set(['img', 'video', 'audio', 'iframe', 'embed', 'object', 'canvas', 'input',
    'select', 'textarea', 'button', 'svg', 'math', 'meter', 'progress']);
  const UNSEEN = new Set(['script', 'style', 'template', 'noscript', 'title', 'head', 'meta', 'link']);
  const PREFORMATTED = new Set(['pre', 'listing', 'xmp', 'plaintext']);
  const OBJECT = '\uFFFC';
  const RULE = '\u2015';
  const PLACEHOLDER = '\u200B';
  const COLLAPSIBLE = /[ \t\n\r\f]/;

  // A mark is an element a person or a link may count on: one with an id or
  // a name, and a link. A block's kind may change (a paragraph made a
  // heading); its id stays.
  function markKey(element) {
    const id = element.getAttribute('id');
    const named = element.getAttribute('name');
    const href = element.localName === 'a' ? element.getAttribute('href') : null;
    if (id === null && named === null && href === null) return null;
    return `<${BLOCKS.has(element.localName) ? 'block' : element.localName}${id !== null ? ` id="${id}"` : ''}`
      + `${named !== null ? ` name="${named}"` : ''}${href !== null ? ` href="${href}"` : ''}>`;
  }

  // The text of root's content as a reader sees it: {text, lines, marks},
  // with the text offsets of the points [{node, offset}] given (in
  // points[i].at), and for each character a hook may see where it comes
  // from: onChar(at, node, index), index -1 for an object.
  function readerText(root, points = [], onChar = null) {
    const lines = [];
    const marks = [];
    let length = 0; // of the lines pushed, with their line feeds
    let line = '';
    let ink = false; // the line shows something, a placeholder at least
    let pendingSpace = null; // [node, index] of a collapsed run not yet shown
    let chain = null; // the blocks the line's content stands in
    let lineBlock = null;
    const blocks = []; // the blocks open at the walk
    let waiting = []; // points in the line being read: [point, column, needs the pending space]
    let brokenIn = null; // the block whose line a break or line feed ended last
    let preformatted = 0;
    const byNode = new Map();
    for (const point of points) {
      if (!byNode.has(point.node)) byNode.set(point.node, []);
      byNode.get(point.node).push(point);
    }
    const lineStart = () => length + (lines.length > 0 ? 1 : 0);

    function point(target) {
      waiting.push([target, line.length + (pendingSpace ? 1 : 0), pendingSpace !== null]);
    }
    function pointsAt(node, offset) {
      const here = byNode.get(node);
      if (here) for (const p of here) if (p.offset === offset) point(p);
    }
    // Points inside an element whose content is not read stand before it.
    function within(element) {
      for (const p of points) if (p.at === null && element.contains(p.node)) point(p);
    }
    function begin() {
      if (chain === null) {
        chain = blocks.map((b) => b.localName).join('>');
        lineBlock = blocks.length ? blocks[blocks.length - 1] : root;
      }
    }
    function show(text, node, index) {
      begin();
      if (pendingSpace) {
        if (onChar) onChar(lineStart() + line.length, pendingSpace[0], pendingSpace[1]);
        line += ' ';
        pendingSpace = null;
        for (const w of waiting) w[2] = false;
      }
      if (onChar) onChar(lineStart() + line.length, node, index);
      line += text;
      ink = true;
    }
    // Ends the line being read; an empty one counts only when forced (a
    // line break, a line feed in preformatted text) or when it holds a
    // placeholder, as it then takes a line on screen.
    function endLine(forced, byBreak) {
      if (!ink && !forced) {
        // Points on a line that does not show: after the break that ended
        // the block's last line they stand at its end, else at the start
        // of what follows.
        if (waiting.length && brokenIn && brokenIn === blocks[blocks.length - 1] && lines.length) {
          const last = lines[lines.length - 1];
          for (const [target] of waiting) target.at = last.end;
          waiting = [];
        } else {
          for (const w of waiting) w[1] = 0;
        }
        return;
      }
      begin();
      const start = lineStart();
      for (const [target, column, needsSpace] of waiting) {
        target.at = start + Math.min(column - (needsSpace ? 1 : 0), line.length);
      }
      waiting = [];
      lines.push({ start, end: start + line.length, text: line, chain, block: lineBlock });
      length = start + line.length;
      line = '';
      ink = false;
      pendingSpace = null;
      chain = null;
      brokenIn = byBreak ? blocks[blocks.length - 1] : null;
    }
    function readText(node) {
      const data = node.data;
      for (let i = 0; i < data.length; i += 1) {
        pointsAt(node, i);
        const c = data[i];
        if (c === PLACEHOLDER) {
          begin();
          ink = true;
        } else if (preformatted > 0) {
          if (c === '\n') endLine(true, true);
          else if (c !== '\r') show(c === '\u00A0' ? ' ' : c, node, i);
        } else if (COLLAPSIBLE.test(c)) {
          if (ink && line.length && !pendingSpace) pendingSpace = [node, i];
        } else {
          show(c === '\u00A0' ? ' ' : c, node, i);
        }
      }
      pointsAt(node, data.length);
    }
    // A mark's place: where its content starts and ends.
    function markStart() {
      const at = {};
      if (ink) point(at); else waiting.push([at, 0, false]);
      return at;
    }
    function read(node) {
      if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) {
        readText(node);
        return;
      }
      if (node.nodeType !== Node.ELEMENT_NODE) return;
      const tag = node.localName;
      if (UNSEEN.has(tag) || node.hidden || (node.style && node.style.display === 'none')) {
        within(node);
        return;
      }
      const key = markKey(node);
      const mark = key ? { key, block: BLOCKS.has(tag), from: null, to: null } : null;
      if (tag === 'br') {
        if (mark) { mark.from = markStart(); marks.push(mark); }
        // The editor sets the caret in a line break too: it stands before it.
        within(node);
        begin();
        endLine(true, true);
        if (mark) { mark.to = markStart(); }
        return;
      }
      if (tag === 'hr') {
        endLine(false);
        blocks.push(node);
        if (mark) { mark.from = markStart(); marks.push(mark); }
        within(node);
        show(RULE, node, -1);
        endLine(false);
        if (mark) { mark.to = { at: length }; }
        blocks.pop();
        return;
      }
      if (OBJECTS.has(tag)) {
        if (mark) { mark.from = markStart(); marks.push(mark); }
        within(node);
        show(OBJECT, node, -1);
        if (mark) { mark.to = {}; point(mark.to); }
        return;
      }
      const block = BLOCKS.has(tag);
      const keeps = PREFORMATTED.has(tag) || /^(pre|break-spaces)/.test((node.style && node.style.whiteSpace) || '');
      if (block) {
        endLine(false);
        blocks.push(node);
      }
      if (mark) { mark.from = markStart(); marks.push(mark); }
      if (keeps) preformatted += 1;
      const children = node.childNodes;
      for (let i = 0; i < children.length; i += 1) {
        pointsAt(node, i);
        read(children[i]);
      }
      pointsAt(node, children.length);
      if (keeps) preformatted -= 1;
      if (mark) { mark.to = {}; point(mark.to); }
      if (block) {
        endLine(false);
        blocks.pop();
      }
    }
    const children = root.childNodes;
    for (let i = 0; i < children.length; i += 1) {
      pointsAt(root, i);
      read(children[i]);
    }
    pointsAt(root, children.length);
    endLine(false);
    for (const [target] of waiting) target.at = length;
    const text = lines.map((l) => l.text).join('\n');
    return {
      text,
      lines,
      marks: marks.map((m) => ({ key: m.key, block: m.block, from: m.from.at, to: m.to ? m.to.at : m.from.at })),
    };
  }

  // The model of markup, read as the page would read it.
  function markupText(html) {
    const body = new DOMParser().parseFromString(`<body>${html}`, 'text/html').body;
    return readerText(body).text;
  }

  // ---- The editing area

  const area = () => editor.core.context.element.wysiwyg;

  // The area as a reader sees it, with the selection: anchor and focus as
  // text offsets, start and end, and whether the keys go to the area.
  function snapshot() {
    const selection = window.getSelection();
    const root = area();
    const inArea = selection.rangeCount > 0 && root.contains(selection.anchorNode)
      && root.contains(selection.focusNode);
    const anchor = { node: selection.anchorNode, offset: selection.anchorOffset, at: null };
    const focus = { node: selection.focusNode, offset: selection.focusOffset, at: null };
    const read = readerText(root, inArea ? [anchor, focus] : []);
    const keys = inArea && document.activeElement === root;
    const state = Object.assign(read, { inArea, keys });
    if (inArea) {
      state.anchor = anchor.at;
      state.focus = focus.at;
      state.start = Math.min(anchor.at, focus.at);
      state.end = Math.max(anchor.at, focus.at);
      state.collapsed = selection.isCollapsed;
      state.betweenBlocks = selection.focusNode === root;
    }
    return state;
  }
  const saved = () => editor.getContents(true);

  // The line (index) that holds the text offset: the first whose end is at
  // or after it.
  function lineAt(state, at) {
    let low = 0;
    let high = state.lines.length - 1;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (state.lines[middle].end < at) low = middle + 1; else high = middle;
    }
    return low;
  }
  const inTable = (line) => /(^|>)(td|th|caption)(>|$)/.test(line.chain);
  const atomic = (line) => line.text.length > 0 && /^[\uFFFC\u2015]+$/.test(line.text);
  const kind = (line) => line.chain.slice(line.chain.lastIndexOf('>') + 1);

  // The DOM point of the character at a text offset, for a click on it.
  function characterAt(at) {
    let found = null;
    readerText(area(), [], (offset, node, index) => {
      if (offset === at && !found) found = { node, index };
    });
    return found;
  }
  function rectOf(found) {
    const range = document.createRange();
    if (found.index < 0) {
      range.selectNode(found.node);
    } else {
      range.setStart(found.node, found.index);
      range.setEnd(found.node, found.index + 1);
    }
    const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0 || r.height > 0);
    return rects.length ? rects[0] : range.getBoundingClientRect();
  }
  const areaBox = () => area().getBoundingClientRect();
  // Whether a click at the point reaches the editing area, not a bar the
  // editor shows over it.
  const reachable = (x, y) => {
    const hit = document.elementFromPoint(x, y);
    return hit !== null && (hit === area() || area().contains(hit));
  };
  // The editor's bars beside links, pictures and tables that show.
  const barsShown = () => Array.from(document.querySelectorAll('.se-controller'))
    .filter((bar) => bar.getBoundingClientRect().width > 0 && getComputedStyle(bar).display !== 'none')
    .map((bar) => bar.className.replace(/\bse-controller\b\s*/, ''));
  const visible = (rect) => {
    const box = areaBox();
    return rect.height > 0 && rect.top >= box.top - 1 && rect.bottom <= box.bottom + 1
      && rect.left >= box.left - 1 && rect.right <= box.right + 1;
  };
  // Where the selection's focus shows.
  function focusRect() {
    const selection = window.getSelection();
    if (!selection.rangeCount) return null;
    const range = document.createRange();
    range.setStart(selection.focusNode, selection.focusOffset);
    const rects = range.getClientRects();
    if (rects.length) return rects[0];
    const element = selection.focusNode.nodeType === Node.ELEMENT_NODE
      ? selection.focusNode : selection.focusNode.parentElement;
    const child = element.childNodes[selection.focusOffset];
    // A focus on an element, before its text (Home into a code block),
    // shows at that text's start, not as the whole element, whose bottom
    // may be out of sight while the line is in it.
    if (child && child.nodeType === Node.TEXT_NODE) {
      range.setStart(child, 0);
      const atText = range.getClientRects();
      if (atText.length) return atText[0];
    }
    return (child && child.nodeType === Node.ELEMENT_NODE ? child : element).getBoundingClientRect();
  }
  // Whether a line shows on one line of the screen.
  function oneScreenLine(state, index) {
    const line = state.lines[index];
    if (line.text.length < 2) return true;
    const first = characterAt(line.start);
    const last = characterAt(line.end - 1);
    if (!first || !last) return false;
    const a = rectOf(first);
    const b = rectOf(last);
    return Math.abs(a.top - b.top) < Math.max(4, a.height / 2);
  }

  // ---- Findings

  // Text with what a reader cannot see spelt out, around a place.
  function excerpt(text, at, span = 30) {
    const from = Math.max(0, at - span);
    const cut = text.slice(from, at + span);
    return `${from > 0 ? '…' : ''}${JSON.stringify(cut).slice(1, -1)}${at + span < text.length ? '…' : ''}`;
  }
  function firstDifference(a, b) {
    let i = 0;
    while (i < a.length && i < b.length && a[i] === b[i]) i += 1;
    return i;
  }
  function textDiffers(expected, actual) {
    const at = firstDifference(expected, actual);
    return `expected "${excerpt(expected, at)}", the page reads "${excerpt(actual, at)}" (at ${at})`;
  }

  // Editor-only markup that must not reach a saved page.
  const EDITOR_MARKUP = [
    [/\u200B/, 'a caret placeholder (U+200B)'],
    [/\scontenteditable=/i, 'contenteditable'],
    [/\sclass="[^"]*\bse-[a-z-]+/, 'a class of the editor (se-…)'],
    [/\sdata-(index|origin|size|file-name|file-size|proportion|percentage|rotate|rotatex|rotatey|align)=/,
      'a data attribute of the editor'],
    [/\sstyle=""/, 'an empty style attribute'],
    [/\sclass="(?:[^"]*\s)?on(?:\s[^"]*)?"/, 'the editor\'s mark of an element at the caret (class "on")'],
    [/<a\s[^>]*\balt=/, 'alt on a link'],
    [/<figure\s[^>]*style="margin:\s*0px;?"/, 'the editor\'s margin on a figure'],
  ];
  function editorMarkup(markup) {
    for (const [pattern, what] of EDITOR_MARKUP) {
      const found = pattern.exec(markup);
      if (found) return `the saved page holds ${what}: "${excerpt(markup, found.index, 40)}"`;
    }
    return null;
  }

  // ---- Expectations

  // Where a step may have changed the page: the text offsets [from, to] of
  // the page before, and the kinds of marks it may take with it.
  // Marks of blocks go along only with blocksToo; with from null no mark
  // is touched, and with merged all marks of blocks may go (lines made one).
  function keptMarks(before, after, from, to, blocksToo, merged = false) {
    const counts = new Map();
    for (const m of after.marks) counts.set(m.key, (counts.get(m.key) || 0) + 1);
    const lost = [];
    for (const m of before.marks) {
      const touched = (merged && m.block) || (from !== null && (m.block ? blocksToo && m.from <= to && m.to >= from
        : m.from >= from && m.to <= to));
      if (touched) continue;
      const left = counts.get(m.key) || 0;
      if (left > 0) counts.set(m.key, left - 1); else lost.push(m.key);
    }
    return lost.length ? `${lost.join(', ')} ${lost.length > 1 ? 'are' : 'is'} gone` : null;
  }
  // The ids a change left on more elements than held them before (a
  // split line whose copy kept the line's id): a saved page holds each id
  // once, and a link to one goes to a single place.
  function idsMadeTwice(before, after) {
    const counts = (state) => {
      const map = new Map();
      for (const m of state.marks) {
        const id = /\sid="([^"]*)"/.exec(m.key);
        if (id) map.set(id[1], (map.get(id[1]) || 0) + 1);
      }
      return map;
    };
    const was = counts(before);
    const twice = Array.from(counts(after)).filter(([id, count]) => count > Math.max(1, was.get(id) || 0));
    return twice.length ? twice.map(([id]) => `id "${id}"`).join(', ') : null;
  }
  // The lines before the line of `from` and after the line of `to` keep
  // their kinds (the blocks they stand in); with `all`, every line.
  function keptKinds(before, after, from, to) {
    const first = from === null ? before.lines.length : lineAt(before, from);
    const last = to === null ? -1 : lineAt(before, to);
    // The editor makes a caption's text a line once the caret rests in it:
    // a division in the caption, which shows and reads as the caption did.
    const same = (was, now) => was === now || (/(^|>)figcaption$/.test(was) && now === `${was}>div`);
    for (let i = 0; i < Math.min(first, after.lines.length); i += 1) {
      if (!same(before.lines[i].chain, after.lines[i].chain)) {
        return `line ${i} "${excerpt(before.lines[i].text, 0)}" was in ${before.lines[i].chain}, now in ${after.lines[i].chain}`;
      }
    }
    for (let i = before.lines.length - 1, j = after.lines.length - 1; i > last && j >= 0; i -= 1, j -= 1) {
      if (!same(before.lines[i].chain, after.lines[j].chain)) {
        return `line "${excerpt(before.lines[i].text, 0)}" was in ${before.lines[i].chain}, now in ${after.lines[j].chain}`;
      }
    }
    return null;
  }

  const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

  // The texts a change of [prefix][what stood][suffix] into
  // [prefix][middle][suffix] may read as: a space that comes to stand at
  // the start or end of a line there no longer shows.
  // With ends, each as [text, where the middle ends in it].
  function joined(prefix, middle, suffix, ends = false) {
    const options = [[prefix + middle + suffix, prefix.length + middle.length]];
    const left = middle || suffix;
    const right = middle || prefix;
    const dropsEnd = prefix.endsWith(' ') && (left === '' || left.startsWith('\n'));
    const dropsStart = suffix.startsWith(' ') && (right === '' || right.endsWith('\n'));
    const cut = prefix.slice(0, -1);
    if (dropsEnd) options.push([cut + middle + suffix, cut.length + middle.length]);
    if (dropsStart) options.push([prefix + middle + suffix.slice(1), prefix.length + middle.length]);
    if (dropsEnd && dropsStart) options.push([cut + middle + suffix.slice(1), cut.length + middle.length]);
    return ends ? options : options.map(([text]) => text);
  }

  // ---- Steps

  // Plain keys: {key, ctrl, shift}; the host maps the names to its keys.
  const key = (name, mods = {}) => Object.assign({ key: name }, mods);
  const keyName = (k) => (k.text !== undefined ? `type ${JSON.stringify(k.text)}`
    : `${k.ctrl ? 'Ctrl+' : ''}${k.shift ? 'Shift+' : ''}${k.key}`);

  const TYPED = 'abcdefghijklmnopqrstuvwxyz0123456789  .,-';

  class Case {
    constructor(seed) {
      this.seed = seed;
      this.r = choices(seed);
      this.make = markupMaker(this.r);
      this.page = this.make.page();
      this.steps = [];
      this.findings = [];
    }

    // A finding: the step it came at, what differed.
    find(check, detail) {
      const found = { check, step: this.steps.length, detail };
      if (this.verbose) found.area = area().innerHTML;
      this.findings.push(found);
    }
    note(step) { this.steps.push(step); }

    // The saved markup holds none of the editor's own, and reads back as
    // the page shows: opened again, it is the same page.
    checkMarkup() {
      const markup = saved();
      const problem = editorMarkup(markup);
      if (problem) this.find('editor markup saved', problem);
      // Empty lines aside: a line holding only the editor's placeholder
      // shows in the editor, and is saved as the empty line it is.
      const lines = (text) => text.replace(/\n{2,}/g, '\n').replace(/^\n|\n$/g, '');
      const shown = lines(readerText(area()).text);
      const reread = lines(markupText(markup));
      if (reread !== shown) this.find('the saved page reads as shown', textDiffers(shown, reread));
    }
    checkKeys(after, what) {
      if (!after.keys) this.find('keys go to the page', `after ${what} the keys no longer go to the editing area`);
      return after.keys;
    }

    * run() {
      editor.setContents(this.page);
      editor.core.history.reset(true);
      area().scrollTop = 0;
      yield { act: 'settle' };
      const bars = barsShown();
      if (bars.length) this.find('no bar before a click', `the page as opened shows ${bars.join(', ')}`);
      yield* this.placeCaret();
      const operations = this.r.between(1, 3);
      for (let i = 0; i < operations; i += 1) {
        if (i > 0 && this.r.chance(0.3)) yield* this.placeCaret();
        const before = snapshot();
        if (!before.inArea) break;
        yield* this.operate();
      }
    }

    // ---- The caret, as a person places it

    * placeCaret() {
      const how = this.r.weighted([[6, 'character'], [2, 'line edge'], [1, 'below the end'], [4, 'keys']]);
      if (how === 'below the end') {
        yield* this.clickBelowTheEnd();
        return;
      }
      let placed = false;
      for (let tries = 0; tries < 3 && !placed; tries += 1) placed = yield* this.clickCharacter(how === 'line edge');
      if (!placed) return;
      if (how === 'keys') {
        for (let i = this.r.between(1, 3); i > 0; i -= 1) yield* this.navigate(this.r.chance(0.25));
      }
    }

    // Brings the text offset's character into sight and answers its box,
    // once the page holds still there: a block that comes into sight takes
    // its own height only at the next frame.
    * bringIntoSight(at) {
      yield* this.picturesShown();
      let last = null;
      for (let i = 0; i < 4; i += 1) {
        const found = characterAt(at);
        if (!found) return null;
        const rect = rectOf(found);
        if (last && visible(rect) && rect.top === last.top && rect.left === last.left) return { found, rect };
        if (!visible(rect)) {
          const element = found.node.nodeType === Node.ELEMENT_NODE ? found.node : found.node.parentElement;
          element.scrollIntoView({ block: 'center' });
        }
        last = rectOf(found);
        yield { act: 'settle' };
      }
      return null;
    }

    // A click at a character chosen at random (its left or right half), or
    // at the left or right edge of its line.
    * clickCharacter(edge) {
      const before = snapshot();
      const candidates = before.lines.filter((l) => l.text.length > 0 && !atomic(l));
      if (!candidates.length) return false;
      const line = this.r.pick(candidates);
      const index = before.lines.indexOf(line);
      const side = this.r.chance(0.5) ? 'left' : 'right';
      let at;
      let description;
      if (edge) {
        at = side === 'left' ? line.start : line.end - 1;
        description = `click at the ${side} edge of line ${index} (${line.chain}) "${excerpt(line.text, 0)}"`;
      } else {
        at = line.start + this.r.below(line.text.length);
        // A click on a picture selects the picture.
        if (before.text[at] === OBJECT) return false;
        description = `click on the ${side} half of "${before.text[at]}" at ${at} in line ${index} (${line.chain})`
          + ` "${excerpt(line.text, at - line.start)}"`;
      }
      const sighted = yield* this.bringIntoSight(at);
      if (!sighted) return false;
      const { rect } = sighted;
      if (!oneScreenLine(before, index) && edge) return false;
      let x;
      if (edge) {
        const box = line.block.getBoundingClientRect();
        x = side === 'left' ? Math.min(rect.left, Math.max(box.left + 1, rect.left - 3))
          : Math.max(rect.right - 1, Math.min(box.right - 3, rect.right + 12));
      } else {
        const inset = Math.min(2, rect.width / 4);
        x = side === 'left' ? rect.left + inset : rect.right - inset;
      }
      const y = rect.top + rect.height / 2;
      if (!reachable(x, y)) return false;
      this.note(description);
      yield { act: 'click', x: Math.round(x), y: Math.round(y) };
      const after = snapshot();
      const expected = edge ? (side === 'left' ? line.start : line.end) : at + (side === 'right' ? 1 : 0);
      if (after.text !== before.text) {
        this.find('a click changes nothing', textDiffers(before.text, after.text));
      } else if (!after.inArea || !after.collapsed || after.focus !== expected) {
        this.find('caret where clicked', `the caret stands at ${after.inArea ? after.focus : 'no place in the page'}`
          + `${after.collapsed === false ? ` (with ${after.anchor})` : ''}, not at ${expected}: `
          + `"${excerpt(after.text, after.inArea ? after.focus : 0)}"`);
      }
      return after.inArea;
    }

    // Waits until the pictures show: a picture takes its own shape once
    // its data is read, and what stands below it moves.
    * picturesShown() {
      const pending = () => Array.from(area().querySelectorAll('img')).some((img) => !img.complete);
      for (let i = 0; i < 100 && pending(); i += 1) yield { act: 'settle' };
      yield { act: 'settle' };
    }

    // A click below the last block: the caret goes to the end of the page.
    * clickBelowTheEnd() {
      yield* this.picturesShown();
      const root = area();
      root.scrollTop = root.scrollHeight;
      yield { act: 'settle' };
      root.scrollTop = root.scrollHeight;
      yield { act: 'settle' };
      const before = snapshot();
      const last = root.lastElementChild;
      if (!last) return;
      const box = last.getBoundingClientRect();
      const bottom = areaBox().bottom;
      const y = Math.min(box.bottom + 12, bottom - 4);
      if (y <= box.bottom || !reachable(box.left + Math.min(40, box.width / 2), y)) return;
      this.note('click below the last block');
      yield { act: 'click', x: Math.round(box.left + Math.min(40, box.width / 2)), y: Math.round(y) };
      const clicked = snapshot();
      if (clicked.text !== before.text && clicked.text !== `${before.text}\n`) {
        this.find('a click changes nothing', textDiffers(before.text, clicked.text));
        return;
      }
      // What is typed next goes to the end of the page: on its last line,
      // or on a new line after it (after a table, a rule, a picture).
      const text = this.typedText();
      this.note(`type ${JSON.stringify(text)}`);
      yield { act: 'keys', keys: [{ text }] };
      const after = snapshot();
      const options = clicked.text === before.text ? [before.text + text, `${before.text}\n${text}`]
        : [clicked.text + text];
      if (!options.includes(after.text)) {
        this.find('typed text at the end', textDiffers(options[options.length - 1], after.text));
      }
      this.checkKeys(after, 'typing');
    }

    // One navigation key, with Shift or not, and where it must take the
    // caret on a page laid out whole.
    * navigate(shift) {
      const name = this.r.weighted([[3, 'Left'], [3, 'Right'], [3, 'Up'], [3, 'Down'], [2, 'Home'], [2, 'End'],
        [2, 'Ctrl+Home'], [3, 'Ctrl+End'], [1, 'PageUp'], [2, 'PageDown']]);
      const ctrl = name.startsWith('Ctrl+');
      const pressed = key(ctrl ? name.slice(5) : name, { ctrl, shift });
      const before = snapshot();
      if (!before.inArea) return;
      this.note(keyName(pressed));
      yield { act: 'keys', keys: [pressed] };
      const after = snapshot();
      if (after.text !== before.text) {
        this.find('a caret key changes nothing', textDiffers(before.text, after.text));
        return;
      }
      if (!after.inArea) {
        this.find('caret after a key', `${keyName(pressed)} took the caret out of the page`);
        return;
      }
      let expected = this.whereKeyGoes(pressed, before);
      if (expected !== null && typeof expected === 'object') {
        // Up and Down: the line is told, not the place on it.
        const reached = lineAt(after, after.focus);
        if (reached !== expected.line) {
          this.find('caret after a key', `${keyName(pressed)} from line ${lineAt(before, before.focus)} should reach`
            + ` line ${expected.line}, it went to line ${reached}: "${excerpt(after.text, after.focus)}"`);
          return;
        }
        expected = after.focus;
      }
      const anchor = shift ? before.anchor : expected;
      if (expected !== null && (after.focus !== expected || after.anchor !== anchor)) {
        this.find('caret after a key', `${keyName(pressed)} from ${before.focus}`
          + `${before.collapsed ? '' : ` (selection from ${before.anchor})`} should ${shift ? 'select from '
            + `${anchor} ` : ''}to ${expected}, it went to ${after.focus}`
          + `${after.collapsed ? '' : ` (selection from ${after.anchor})`}: "${excerpt(after.text, after.focus)}"`);
        return;
      }
      if (name.startsWith('Page')) {
        const down = name === 'PageDown';
        if (down ? after.focus < before.focus : after.focus > before.focus) {
          this.find('caret after a key', `${keyName(pressed)} moved the caret the other way, from ${before.focus} to ${after.focus}`);
          return;
        }
      }
      const rect = after.focus !== before.focus ? focusRect() : null;
      if (rect && !visible(rect)) {
        this.find('caret in sight', `after ${keyName(pressed)} the caret (at ${after.focus}) is out of sight`
          + ` (${Math.round(rect.top)} outside ${Math.round(areaBox().top)}…${Math.round(areaBox().bottom)})`);
      }
    }

    // The text offset a navigation key takes the focus to, or null where a
    // reader cannot tell it from the text alone.
    whereKeyGoes(pressed, before) {
      const { text } = before;
      const focus = before.focus;
      if (pressed.ctrl) {
        // No caret stands on a rule's line.
        const rule = (line) => line && line.text === RULE;
        if (pressed.key === 'Home') return rule(before.lines[0]) ? null : 0;
        if (pressed.key === 'End') return rule(before.lines[before.lines.length - 1]) ? null : text.length;
        return null;
      }
      if (!before.collapsed && !pressed.shift) {
        if (pressed.key === 'Left') return before.start;
        if (pressed.key === 'Right') return before.end;
        return null;
      }
      const index = lineAt(before, focus);
      const line = before.lines[index];
      if (!line) return null;
      // A line of text alone: a picture beside it makes its line taller.
      const plain = (i) => before.lines[i] && !inTable(before.lines[i]) && before.lines[i].text.length > 0
        && !/[\uFFFC\u2015]/.test(before.lines[i].text);
      // A caret between the area's blocks (before a table that starts the
      // page) reads at the edge of the line beside it: an arrow takes it
      // into that line first.
      if (before.betweenBlocks && (pressed.key === 'Left' || pressed.key === 'Right')) return null;
      switch (pressed.key) {
        case 'Home':
          return oneScreenLine(before, index) && !atomic(line) ? line.start : null;
        case 'End':
          return oneScreenLine(before, index) && !atomic(line) ? line.end : null;
        case 'Left':
          if (focus === 0) return 0;
          if (text[focus - 1] === '\n') return plain(index) && plain(index - 1) && focus === line.start ? focus - 1 : null;
          return /[\uFFFC\u2015]/.test(text[focus - 1]) || atomic(line) ? null : focus - 1;
        case 'Right':
          if (focus === text.length) return focus;
          if (text[focus] === '\n') return plain(index) && plain(index + 1) && focus === line.end ? focus + 1 : null;
          return /[\uFFFC\u2015]/.test(text[focus]) || atomic(line) ? null : focus + 1;
        case 'Up':
        case 'Down': {
          const next = index + (pressed.key === 'Down' ? 1 : -1);
          if (!plain(index) || !plain(next) || !oneScreenLine(before, index) || !oneScreenLine(before, next)) return null;
          // The caret keeps its place across the line; only the line is told.
          return { line: next };
        }
        default:
          return null;
      }
    }

    // ---- What a person does

    * operate() {
      const what = this.r.weighted([[20, 'type'], [7, 'Enter'], [4, 'Shift+Enter'], [7, 'Backspace'],
        [7, 'Delete'], [5, 'Tab'], [8, 'select and type'], [4, 'select and delete'], [8, 'select all and a command'],
        [5, 'a command at the caret'], [8, 'paste markup'], [6, 'paste text'], [6, 'cut and paste elsewhere'],
        [3, 'a key that changes nothing'], [2, 'source view on and off']]);
      switch (what) {
        case 'type': yield* this.typeText(); break;
        case 'Enter': case 'Shift+Enter': yield* this.enter(what === 'Shift+Enter'); break;
        case 'Backspace': case 'Delete': yield* this.erase(what); break;
        case 'Tab': yield* this.tab(); break;
        case 'select and type':
          if (yield* this.select()) yield* this.typeText();
          break;
        case 'select and delete':
          if (yield* this.select()) yield* this.erase(this.r.pick(['Backspace', 'Delete']));
          break;
        case 'select all and a command': yield* this.selectAllAndCommand(); break;
        case 'a command at the caret': yield* this.commandAtCaret(); break;
        case 'paste markup': yield* this.paste(true); break;
        case 'paste text': yield* this.paste(false); break;
        case 'cut and paste elsewhere': yield* this.cutAndPaste(); break;
        case 'a key that changes nothing': yield* this.quietKey(); break;
        default: yield* this.sourceView(); break;
      }
    }

    // A selection made with Shift and the caret keys, or Shift and a click.
    * select() {
      if (this.r.chance(0.25)) {
        const before = snapshot();
        const candidates = before.lines.filter((l) => l.text.length > 0 && !atomic(l));
        if (!candidates.length) return false;
        const line = this.r.pick(candidates);
        const at = line.start + this.r.below(line.text.length);
        if (before.text[at] === OBJECT) return false;
        const sighted = yield* this.bringIntoSight(at);
        if (!sighted) return false;
        const inset = Math.min(2, sighted.rect.width / 4);
        if (!reachable(sighted.rect.left + inset, sighted.rect.top + sighted.rect.height / 2)) return false;
        this.note(`Shift+click on the left half of "${before.text[at]}" at ${at}`);
        yield { act: 'click', x: Math.round(sighted.rect.left + inset), y: Math.round(sighted.rect.top + sighted.rect.height / 2), shift: true };
        const after = snapshot();
        // Shift and a click from one table cell to another selects cells.
        const cells = inTable(line) && inTable(before.lines[lineAt(before, before.anchor)]);
        if (!cells && (!after.inArea || after.focus !== at || after.anchor !== before.anchor)) {
          this.find('caret where clicked', `Shift+click at ${at} should select from ${before.anchor}, the selection `
            + `runs from ${after.anchor} to ${after.focus}`);
        }
      } else {
        for (let i = this.r.between(1, 3); i > 0; i -= 1) yield* this.navigate(true);
      }
      return snapshot().inArea;
    }

    // The page after a change of the selected range [start, end) into
    // `inserted`: the text before and after it stays; where the range
    // spans table cells, which stay, their line feeds may stay too.
    // Answers where the inserted text ends in the page (where the caret
    // goes on), or false.
    replacedAs(before, after, inserted, what) {
      const { start, end } = before;
      const expected = before.text.slice(0, start) + inserted + before.text.slice(end);
      const prefix = before.text.slice(0, start);
      const suffix = before.text.slice(end);
      // Each page read as it may stand, with where the inserted text ends.
      const options = joined(prefix, inserted, suffix, true);
      // Text typed on a rule's line, or at a caret between the area's
      // blocks (after a table that ends the page), takes a line of its own
      // beside it.
      const line = before.lines[lineAt(before, start)];
      if (start === end && inserted && line && line.text === RULE) {
        options.push(start === line.start ? [`${prefix}${inserted}\n${suffix}`, start + inserted.length]
          : [`${prefix}\n${inserted}${suffix}`, start + 1 + inserted.length]);
      } else if (start === end && inserted && !inserted.includes('\n') && before.betweenBlocks) {
        options.push([`${prefix}${inserted}\n${suffix}`, start + inserted.length]);
        options.push([`${prefix}\n${inserted}${suffix}`, start + 1 + inserted.length]);
      }
      const found = options.find(([text]) => text === after.text);
      if (found) return { end: found[1] };
      const spansCells = before.lines.slice(lineAt(before, start), lineAt(before, end) + 1).some(inTable);
      if (spansCells && after.text.startsWith(prefix) && after.text.endsWith(suffix)
          && after.text.length >= prefix.length + suffix.length) {
        const middle = after.text.slice(prefix.length, after.text.length - suffix.length);
        const shown = inserted.replace(/\n/g, '');
        if (middle.replace(/\n/g, '') === shown) {
          // The text ends at its last character, before or after the
          // cells' line feeds.
          let at = 0;
          for (let count = 0; count < shown.length; at += 1) if (middle[at] !== '\n') count += 1;
          return { end: prefix.length + at };
        }
      }
      // From a cell to past its table, the engine joins the rest of the
      // selection's last line to the cell's text; the cells it emptied stay
      // and show as empty lines after that rest, not before it.
      const first = before.lines[lineAt(before, start)];
      if (first && inTable(first) && !inTable(before.lines[lineAt(before, end)])) {
        const restEnds = suffix.includes('\n') ? suffix.indexOf('\n') : suffix.length;
        const cellText = prefix + inserted + suffix.slice(0, restEnds);
        const rest = suffix.slice(restEnds);
        const middle = after.text.slice(cellText.length, after.text.length - rest.length);
        if (after.text.startsWith(cellText) && after.text.endsWith(rest) && /^\n+$/.test(middle)) {
          const at = lineAt(after, cellText.length);
          const table = inTable(after.lines[at]) && after.lines[at].block.closest('table');
          const emptied = after.lines.slice(at + 1, at + 1 + middle.length);
          if (table && emptied.length === middle.length
              && emptied.every((l) => l.text === '' && inTable(l) && l.block.closest('table') === table)) {
            return { end: prefix.length + inserted.length };
          }
        }
      }
      this.find(what, textDiffers(expected, after.text));
      return false;
    }

    // Marks and kinds of lines outside [from, to] are kept, and the saved
    // page holds no editor markup.
    checkKept(before, after, from, to, blocksToo = true) {
      const lost = keptMarks(before, after, from, to, blocksToo);
      if (lost) this.find('marks are kept', lost);
      const changed = keptKinds(before, after, from, to);
      if (changed) this.find('kinds are kept', changed);
      this.checkMarkup();
    }

    // A few characters to type. A space at either end of them shows only
    // as the engine turns it into a fixed space: spaces go inside.
    typedText() {
      const length = this.r.between(1, 5);
      let text = '';
      for (let i = 0; i < length; i += 1) text += this.r.pick(TYPED);
      return text.replace(/^ | $/g, 'x').replace(/ {2,}/g, ' ');
    }

    * typeText() {
      const before = snapshot();
      const text = this.typedText();
      const undoable = this.undoable();
      this.note(`type ${JSON.stringify(text)}`);
      yield { act: 'keys', keys: [{ text }] };
      const after = snapshot();
      const typed = this.replacedAs(before, after, text, 'typed text at the caret');
      if (typed && (!after.inArea || !after.collapsed || after.focus !== typed.end)) {
        this.find('caret after typing', `after typing the caret stands at ${after.focus}, not after the text at ${typed.end}`);
      }
      this.checkKeys(after, 'typing');
      // A caret's own line keeps its kind too, but for a rule's and between
      // blocks: text typed there takes a line of its own beside it
      // (replacedAs).
      const line = before.lines[lineAt(before, before.start)];
      const whole = before.collapsed && !(line && line.text === RULE) && !before.betweenBlocks;
      this.checkKept(before, after, whole ? null : before.start, whole ? null : before.end);
      yield* this.undoRedo(undoable, before, after);
    }

    * enter(shift) {
      const before = snapshot();
      const undoable = this.undoable();
      const pressed = key('Enter', { shift });
      this.note(keyName(pressed));
      yield { act: 'keys', keys: [pressed] };
      const after = snapshot();
      const line = before.lines[lineAt(before, before.start)];
      // Enter on an empty line of a list, a quotation or a code block leaves it.
      const leaves = !shift && before.collapsed && line && line.text === '' && after.text === before.text
        && after.lines[lineAt(after, before.start)].chain !== line.chain;
      if (!leaves && this.replacedAs(before, after, '\n', `${keyName(pressed)} at the caret`)) {
        // The caret stands at the start of the new line; a space that came
        // to end the line before it no longer shows.
        const prefix = before.text.slice(0, before.start);
        const lineStart = (after.text.startsWith(`${prefix}\n`) ? prefix.length : prefix.length - 1) + 1;
        if (!after.inArea || after.focus !== lineStart) {
          this.find('caret after a key', `after ${keyName(pressed)} the caret stands at ${after.focus}, not at the start of the new line (${lineStart})`);
        }
      }
      this.checkKeys(after, keyName(pressed));
      this.checkKept(before, after, before.start, before.end);
      // The line's id stays with one of its halves.
      const twice = idsMadeTwice(before, after);
      if (twice) this.find('marks are kept', `${keyName(pressed)} left ${twice} on more than one element`);
      yield* this.undoRedo(undoable, before, after);
    }

    // Backspace or Delete at the caret, or on a selection.
    * erase(name) {
      const before = snapshot();
      const undoable = this.undoable();
      this.note(name);
      yield { act: 'keys', keys: [key(name)] };
      const after = snapshot();
      this.checkKeys(after, name);
      // A selection of nothing a reader sees (from a table's last letter to
      // the page's end, after it) shows as a caret, and erases as one.
      if (!before.collapsed && before.start !== before.end) {
        this.replacedAs(before, after, '', `${name} on a selection`);
        this.checkKept(before, after, before.start, before.end);
        yield* this.undoRedo(undoable, before, after);
        return;
      }
      const { text } = before;
      const at = before.focus;
      const back = name === 'Backspace';
      const gone = back ? at - 1 : at;
      const index = lineAt(before, at);
      const line = before.lines[index];
      const neighbour = before.lines[back ? index - 1 : index + 1];
      const atEdge = back ? at === line.start : at === line.end;
      const options = [];
      const structured = before.lines.map((l) => l.chain).join('|') !== after.lines.map((l) => l.chain).join('|');
      if (back ? at === 0 : at === text.length) {
        options.push(text);
      } else {
        options.push(...joined(text.slice(0, gone), '', text.slice(gone + 1)));
        if (atEdge && neighbour && atomic(neighbour)) {
          // The rule or picture beside the caret goes, with its line.
          options.push(back ? text.slice(0, neighbour.start) + text.slice(at)
            : text.slice(0, at) + text.slice(neighbour.end));
        }
        if (atomic(line) && (back ? at === line.end : at === line.start)) {
          // So does the one on the caret's own line.
          options.push(line.start > 0 ? text.slice(0, line.start - 1) + text.slice(line.end)
            : text.slice(line.end + 1));
        }
        // Blocks that do not merge with their neighbour: table cells, and a
        // list item or quotation that first leaves its list.
        if (atEdge && (inTable(line) || (neighbour && inTable(neighbour)) || structured)) options.push(text);
      }
      if (!options.includes(after.text)) {
        this.find(`${name} at the caret`, textDiffers(options[0], after.text));
      }
      // A line that leaves its list or quotation goes with the lines a line
      // break puts beside it in the same block: they are one paragraph.
      let from = Math.max(0, at - 1);
      let to = Math.min(text.length, at + 1);
      if (atEdge && structured) {
        for (const l of before.lines) {
          if (l.block !== line.block && !(neighbour && l.block === neighbour.block)) continue;
          from = Math.min(from, l.start);
          to = Math.max(to, l.end);
        }
      }
      this.checkKept(before, after, from, to);
      yield* this.undoRedo(undoable, before, after);
    }

    * tab() {
      const before = snapshot();
      const undoable = this.undoable();
      // The cells of the caret's table as they stand before Tab, which may
      // add a row: only those of the table itself, as a table nested in one
      // has its own.
      const atLine = before.lines[lineAt(before, before.focus)];
      const cell = atLine && atLine.block.closest('td, th');
      const table = cell && cell.closest('table');
      const all = table ? Array.from(table.rows).flatMap((row) => Array.from(row.cells)) : [];
      // A list item after another goes a level in, in a cell too.
      const nests = Boolean(atLine) && /(^|>)li$/.test(atLine.chain)
        && atLine.block.closest('li').previousElementSibling !== null;
      this.note('Tab');
      yield { act: 'keys', keys: [key('Tab')] };
      const after = snapshot();
      this.checkKeys(after, 'Tab');
      const index = lineAt(before, before.focus);
      const line = before.lines[index];
      if (!before.collapsed || !line) return;
      // A caret between blocks, as after a table that ends the page, stands
      // in no cell and no line: Tab has nothing to move to or indent.
      if (before.betweenBlocks) {
        if (after.text !== before.text) this.find('Tab at the caret', textDiffers(before.text, after.text));
        return;
      }
      const at = before.focus;
      const prefix = before.text.slice(0, at);
      const suffix = before.text.slice(at);
      const spaces = after.text.startsWith(prefix) && after.text.endsWith(suffix)
        && /^[ \t]+$/.test(after.text.slice(at, after.text.length - suffix.length));
      const cellEdge = inTable(line) && (at === line.start || at === line.end) && !nests;
      if (cellEdge && /(^|>)t[dh](>|$)/.test(line.chain)) {
        // Tab at a cell's edge goes to the next cell; in the last, to a new row.
        const cells = before.lines.filter(inTable);
        const next = all[all.indexOf(cell) + 1];
        if (next) {
          const target = before.lines.find((l) => l.block === next || next.contains(l.block));
          if (target && after.text === before.text && (after.focus !== target.start || !after.collapsed)) {
            this.find('Tab in a table', `Tab in a cell should go to the next cell at ${target.start}, the caret went to ${after.focus}`);
          } else if (after.text !== before.text) {
            this.find('Tab in a table', textDiffers(before.text, after.text));
          }
        } else {
          const lastLine = cells.filter((l) => table.contains(l.block)).pop();
          const added = after.text.length - before.text.length;
          const rowAdded = added > 0 && after.text === before.text.slice(0, lastLine.end) + '\n'.repeat(added)
            + before.text.slice(lastLine.end);
          if (!rowAdded || after.focus !== lastLine.end + 1) {
            this.find('Tab in a table', `Tab in the last cell should add a row and go to its first cell; the caret went to ${after.focus}`
              + `${rowAdded ? '' : ` and ${after.text === before.text ? 'no row came' : textDiffers(before.text, after.text)}`}`);
          }
        }
      } else if (/(^|>)li$/.test(line.chain) && after.text === before.text) {
        // A list item goes one level in.
        if (after.focus !== at || !after.collapsed) {
          this.find('caret after a key', `Tab in a list item moved the caret from ${at} to ${after.focus}`
            + `${after.collapsed ? '' : ` (with ${after.anchor})`}`);
        }
      } else if (!spaces) {
        this.find('Tab at the caret', `Tab should put space at ${at}: ${textDiffers(`${prefix}    ${suffix}`, after.text)}`);
      } else if (after.focus !== after.text.length - suffix.length) {
        this.find('caret after a key', `after Tab the caret stands at ${after.focus}, not after the space`);
      }
      // Tab in a list item takes it one level in with the lists it holds.
      const item = /(^|>)li$/.test(line.chain) ? line.block.closest('li') : null;
      const held = item ? before.lines.filter((l) => item.contains(l.block)).pop() : line;
      this.checkKept(before, after, at, Math.max(at, held.end));
      yield* this.undoRedo(undoable, before, after);
    }

    // ---- Toolbar

    // Clicks a toolbar button, and an entry of the list it opens when
    // given; false when one of them cannot be seen.
    // An entry '*' is any of the list's values (the fonts the machine has).
    * pressButton(command, entry) {
      const toolbar = editor.core.context.element.toolbar;
      const button = toolbar.querySelector(`button[data-command="${command}"]`);
      if (!button) return false;
      let box = button.getBoundingClientRect();
      if (box.width === 0) return false;
      yield { act: 'click', x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
      if (!entry) return true;
      const shown = Array.from(document.querySelectorAll(
        `.se-list-layer button${entry === '*' ? '[data-value]:not([data-value=""])' : entry}`))
        .filter((b) => b.getBoundingClientRect().width > 0);
      if (!shown.length) return false;
      // An entry below the list's fold is scrolled to first: a click where
      // it stands hidden lands on the editing area beneath the list.
      const picked = this.r.pick(shown);
      picked.scrollIntoView({ block: 'nearest' });
      box = picked.getBoundingClientRect();
      yield { act: 'click', x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
      return true;
    }

    static commands() {
      return {
        bold: ['bold', null, true],
        font: ['font', '*', true],
        size: ['fontSize', '[data-value="20px"]', true],
        heading: ['formatBlock', '[data-value="h2"]', false],
        paragraph: ['formatBlock', '[data-value="p"]', false],
        code: ['formatBlock', '[data-value="pre"]', false],
        'bulleted list': ['list', '[data-command="UL"]', false],
        'numbered list': ['list', '[data-command="OL"]', false],
        quotation: ['blockquote', null, false],
      };
    }

    * selectAllAndCommand() {
      this.note('Ctrl+A');
      const start = snapshot();
      yield { act: 'keys', keys: [key('A', { ctrl: true })] };
      const before = snapshot();
      if (before.text !== start.text) {
        this.find('select all changes nothing', textDiffers(start.text, before.text));
      } else if (!before.inArea || before.start !== 0 || before.end !== before.text.length) {
        this.find('select all', `Ctrl+A selects ${before.start}…${before.end} of 0…${before.text.length}`);
      }
      const commands = Case.commands();
      const name = this.r.pick(Object.keys(commands));
      const [command, entry, inline] = commands[name];
      const undoable = this.undoable();
      this.note(`toolbar: ${name}`);
      if (!(yield* this.pressButton(command, entry))) {
        this.find('toolbar', `the toolbar's ${name} cannot be reached`);
        return;
      }
      const after = snapshot();
      if (after.text !== before.text) this.find(`select all and ${name}`, textDiffers(before.text, after.text));
      // Code makes the lines one block: theirs go, their inline marks stay.
      const lost = keptMarks(before, after, null, null, false, name === 'code');
      if (lost) this.find('marks are kept', `select all and ${name}: ${lost}`);
      if (inline) {
        const changed = keptKinds(before, after, null, null);
        if (changed) this.find('kinds are kept', `select all and ${name}: ${changed}`);
      } else {
        // A figure holds no line a command over lines changes: its picture
        // stays where it stood.
        const figures = (state) => state.lines.filter((l) => atomic(l) && /(^|>)figure(>|$)/.test(l.chain));
        const was = figures(before);
        const now = figures(after);
        // One that stands in a line (pasted into code) goes with its line,
        // in the line's divisions too (an item taken out of its list).
        const inLine = (l) => /(^|>)(p|pre|h[1-6]|li|dt|dd)>(div>)*figure$/.test(l.chain);
        const moved = was.find((l, i) => !inLine(l) && (!now[i] || now[i].chain !== l.chain));
        if (moved) this.find('kinds are kept', `select all and ${name}: a picture in ${moved.chain} is now in ${now[was.indexOf(moved)] ? now[was.indexOf(moved)].chain : 'no figure'}`);
      }
      this.checkKeys(after, `the toolbar's ${name}`);
      this.checkMarkup();
      yield* this.undoRedo(undoable, before, after);
    }

    * commandAtCaret() {
      const before = snapshot();
      if (!before.collapsed) return;
      const commands = Case.commands();
      const name = this.r.pick(['heading', 'paragraph', 'code', 'bulleted list', 'numbered list', 'quotation']);
      const [command, entry] = commands[name];
      const undoable = this.undoable();
      this.note(`toolbar: ${name}`);
      if (!(yield* this.pressButton(command, entry))) {
        this.find('toolbar', `the toolbar's ${name} cannot be reached`);
        return;
      }
      const after = snapshot();
      // A caret between the area's blocks (before a rule that begins the
      // page) stands in no line: the command makes one there, as typing does.
      const at = before.focus;
      const madeLine = before.betweenBlocks && after.text === `${before.text.slice(0, at)}\n${before.text.slice(at)}`;
      if (madeLine) {
        if (!after.inArea || (after.focus !== at && after.focus !== at + 1)) {
          this.find('caret after a command', `${name} made a line at ${at}, the caret went to ${after.inArea ? after.focus : 'no place'}`);
        }
      } else if (after.text !== before.text) {
        this.find(`${name} at the caret`, textDiffers(before.text, after.text));
      } else if (!after.inArea || after.focus !== before.focus) {
        this.find('caret after a command', `${name} moved the caret from ${before.focus} to ${after.inArea ? after.focus : 'no place'}:`
          + ` "${excerpt(after.text, after.inArea ? after.focus : 0)}"`);
      }
      this.checkKeys(after, `the toolbar's ${name}`);
      const lost = keptMarks(before, after, null, null, false);
      if (lost) this.find('marks are kept', `${name}: ${lost}`);
      this.checkMarkup();
      yield* this.undoRedo(undoable, before, after);
    }

    // ---- Clipboard

    // The text pasted between what stood before and after the selection,
    // in one run: `pasted` is the text as a reader sees it, `pattern` its
    // core (without empty lines at either end) as a pattern. Where pasted
    // lines meet the line they go into, the line may break or not; where
    // it breaks, a space that comes to stand at the end or start of a line
    // there no longer shows.
    checkPasted(before, after, pasted, pattern, what) {
      const prefix = before.text.slice(0, before.start);
      const suffix = before.text.slice(before.end);
      const leading = /^\n*/.exec(pasted)[0].length + 1;
      const trailing = /\n*$/.exec(pasted)[0].length + 1;
      const reading = (shownPrefix, shownSuffix) => {
        if (!after.text.startsWith(shownPrefix) || !after.text.endsWith(shownSuffix)
            || after.text.length < shownPrefix.length + shownSuffix.length) return null;
        const middle = after.text.slice(shownPrefix.length, after.text.length - shownSuffix.length);
        const core = /^(\n*)([^]*?)(\n*)$/.exec(middle);
        // With no text between them, the line feeds before and after the
        // pasted lines run together: as many as may lead go before it (an
        // empty line pasted into a line's text splits it around itself).
        if (!core[2] && core[1].length > leading) {
          core[3] = core[1].slice(leading);
          core[1] = core[1].slice(0, leading);
        }
        const fits = core[1].length <= leading && core[3].length <= trailing && pattern.test(core[2])
          && (shownPrefix === prefix || core[1].length > 0) && (shownSuffix === suffix || core[3].length > 0);
        return fits ? { shownPrefix, middle, core } : null;
      };
      const prefixes = prefix.endsWith(' ') ? [prefix, prefix.slice(0, -1)] : [prefix];
      const suffixes = suffix.startsWith(' ') ? [suffix, suffix.slice(1)] : [suffix];
      let found = null;
      for (const p of prefixes) for (const s of suffixes) found = found || reading(p, s);
      if (!found) {
        // Told against the reading nearest to the page's.
        const inner = pasted.replace(/^\n+|\n+$/g, '');
        let nearest = prefix + inner + suffix;
        for (let l = 0; l <= leading; l += 1) {
          for (let t = 0; t <= trailing; t += 1) {
            const option = prefix + '\n'.repeat(l) + inner + '\n'.repeat(t) + suffix;
            if (firstDifference(option, after.text) > firstDifference(nearest, after.text)) nearest = option;
          }
        }
        this.find(what, `the pasted text should stand in one run at ${before.start}: ${textDiffers(nearest, after.text)}`);
        return null;
      }
      const { shownPrefix, middle, core } = found;
      // The caret stands after the pasted text, before the line break
      // that may follow it. Pasted empty lines alone (the two halves of a
      // cut join of lines) leave it on the last of them, which no text
      // tells from a line break after them: on any of them.
      const end = shownPrefix.length + core[1].length + core[2].length;
      // After empty lines alone, on any of them.
      const onALineStart = shownPrefix === '' || shownPrefix.endsWith('\n');
      const first = core[2] === '' ? shownPrefix.length + (onALineStart ? 0 : Math.min(1, middle.length)) : end;
      if (!after.inArea || after.focus < first || after.focus > end + core[3].length) {
        this.find('caret after pasting', `after pasting the caret stands at ${after.focus}, not after the pasted text at ${end}`);
      }
      return middle;
    }

    * paste(markup) {
      const html = markup ? this.make.fragment() : null;
      const text = markup ? markupText(html) : this.make.plainText();
      yield { act: 'clipboard', text, html };
      const before = snapshot();
      const undoable = this.undoable();
      this.note(`Ctrl+V of ${markup ? `markup ${JSON.stringify(html)}` : `text ${JSON.stringify(text)}`}`);
      yield { act: 'keys', keys: [key('V', { ctrl: true })] };
      const after = snapshot();
      // A tab shows as a tab or as spaces, two at least.
      const shown = escapeRegExp(text.replace(/^\n+|\n+$/g, '')).replace(/\t/g, '(?:\\t| {2,})');
      this.checkPasted(before, after, text, new RegExp(`^${shown}$`), `pasted ${markup ? 'markup' : 'text'} at the caret`);
      this.checkKeys(after, 'pasting');
      this.checkKept(before, after, before.start, before.end);
      yield* this.undoRedo(undoable, before, after);
    }

    * cutAndPaste() {
      if (!(yield* this.select())) return;
      const before = snapshot();
      if (before.collapsed) return;
      const cut = before.text.slice(before.start, before.end);
      this.note('Ctrl+X');
      yield { act: 'keys', keys: [key('X', { ctrl: true })] };
      const afterCut = snapshot();
      if (!this.replacedAs(before, afterCut, '', 'Ctrl+X takes the selection')) return;
      this.checkKept(before, afterCut, before.start, before.end);
      // A selection of nothing a reader sees (the editor's placeholder at a
      // line's end) hands nothing over: the clipboard keeps what it held.
      if (!cut) return;
      const clipboard = yield { act: 'readClipboard' };
      const handed = markupText(clipboard.html || '').replace(/^\n+|\n+$/g, '');
      // A space at either end of a line cut shows again where it is pasted.
      const edges = (text) => text.replace(/^\n+|\n+$/g, '').replace(/ *\n */g, '\n').trim();
      if (edges(handed) !== edges(cut)) {
        this.find('a cut hands over what was selected', textDiffers(edges(cut), edges(handed)));
        return;
      }
      if (!(yield* this.clickCharacter(false))) return;
      const target = snapshot();
      this.note('Ctrl+V');
      yield { act: 'keys', keys: [key('V', { ctrl: true })] };
      const after = snapshot();
      // Spaces at a line's edge show as cut, as one or not at all; a line of
      // spaces alone (a Tab's) is a line all the same, kept where it was cut.
      const pattern = cut.replace(/^\n+|\n+$/g, '').split('\n').map((line) => {
        const [, lead, inner, trail] = /^( *)([^]*?)( *)$/.exec(line);
        const edge = (spaces) => (spaces.length > 1 ? `(?: ?|${spaces})` : ' ?');
        return edge(lead) + escapeRegExp(inner) + edge(trail);
      }).join('\n');
      const middle = this.checkPasted(target, after, cut, new RegExp(`^${pattern}$`), 'cut text pasted at the caret');
      if (middle !== null) {
        // Whole lines cut keep their kinds where they are pasted: each is
        // found by its text among the lines pasted.
        // Lines pasted into a code block become lines of its code.
        const into = target.lines[lineAt(target, target.start)];
        const cutLines = into && kind(into) === 'pre' ? []
          : before.lines.slice(lineAt(before, before.start) + 1, lineAt(before, before.end));
        const pasted = after.lines.slice(lineAt(after, target.start), lineAt(after, target.start + middle.length) + 1);
        for (const line of cutLines) {
          const at = pasted.findIndex((l) => l.text === line.text);
          if (at < 0) continue;
          if (kind(pasted[at]) !== kind(line)) {
            this.find('kinds are kept', `the line "${excerpt(line.text, 0)}" cut from ${line.chain} was pasted in ${pasted[at].chain}`);
            break;
          }
          pasted.splice(0, at + 1);
        }
      }
      this.checkKeys(after, 'pasting');
      this.checkKept(target, after, target.start, target.end);
    }

    // ---- Keys that change nothing, and the source view

    * quietKey() {
      const pressed = this.r.pick([key('Shift', { shift: true }), key('Control', { ctrl: true }), key('Escape')]);
      const before = snapshot();
      const markup = saved();
      this.note(`${pressed.key} alone`);
      yield { act: 'keys', keys: [pressed] };
      const after = snapshot();
      if (after.text !== before.text) this.find(`${pressed.key} changes nothing`, textDiffers(before.text, after.text));
      else if (saved() !== markup) this.find(`${pressed.key} changes nothing`, textDiffers(markup, saved()));
      else if (after.focus !== before.focus || after.anchor !== before.anchor) {
        this.find(`${pressed.key} changes nothing`, `the caret moved from ${before.focus} to ${after.focus}`);
      }
      this.checkKept(before, after, null, null);
    }

    * sourceView() {
      const before = snapshot();
      const markup = saved();
      this.note('source view on and off');
      if (!(yield* this.pressButton('codeView', null))) return;
      if (!editor.core._variable.isCodeView) {
        this.find('source view', 'the source view did not open');
        return;
      }
      if (!(yield* this.pressButton('codeView', null))) return;
      const after = snapshot();
      if (after.text !== before.text) this.find('source view changes nothing', textDiffers(before.text, after.text));
      else if (saved() !== markup) this.find('source view changes nothing', textDiffers(markup, saved()));
      this.checkKept(before, after, null, null);
    }

    // ---- Undo and Redo

    // Whether the page as it stands is the history's present step, so that
    // Undo after the next change must give it back.
    undoable() {
      const history = editor.core.history;
      const step = history.stack[history.getCurrentIndex()];
      return step && step.contents === saved() ? saved() : null;
    }

    // Now and then, Ctrl+Z after a change: the page as it was, exactly;
    // then Ctrl+Y: the page after the change.
    * undoRedo(beforeMarkup, before, after) {
      if (beforeMarkup === null || !this.r.chance(0.35) || !after.inArea) return;
      const afterMarkup = saved();
      if (afterMarkup === beforeMarkup) return;
      this.note('Ctrl+Z');
      yield { act: 'keys', keys: [key('Z', { ctrl: true })] };
      const undone = snapshot();
      if (undone.text !== before.text) {
        this.find('Undo gives back the page before', textDiffers(before.text, undone.text));
        return;
      }
      if (saved() !== beforeMarkup) {
        this.find('Undo gives back the page before', textDiffers(beforeMarkup, saved()));
        return;
      }
      const redo = this.r.chance(0.5) ? key('Y', { ctrl: true }) : key('Z', { ctrl: true, shift: true });
      this.note(keyName(redo));
      yield { act: 'keys', keys: [redo] };
      const redone = snapshot();
      if (redone.text !== after.text) {
        this.find('Redo gives back the page after', textDiffers(after.text, redone.text));
      } else if (saved() !== afterMarkup) {
        this.find('Redo gives back the page after', textDiffers(afterMarkup, saved()));
      }
    }
  }

  // ---- The host's calls

  let current = null;
  let steps = null;
  let settled = 0;
  let sentinels = 0;

  // The host's sentinel key: once the page has handled it, it has handled
  // every input event sent before, and a frame and a task later what those
  // events started.
  function sentinel(event) {
    if (event.key !== 'F24') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.type !== 'keydown') return;
    sentinels += 1;
    const seen = sentinels;
    requestAnimationFrame(() => setTimeout(() => { settled = seen; }));
  }
  window.addEventListener('keydown', sentinel, true);
  window.addEventListener('keyup', sentinel, true);

  function describe(found) {
    return {
      seed: current.seed,
      check: found.check,
      page: current.page,
      steps: current.steps.slice(0, found.step),
      detail: found.detail,
      area: found.area,
    };
  }
  function advance(report) {
    let next;
    try {
      next = steps.next(report);
    } catch (error) {
      current.find('the harness', `threw ${error && error.stack}`);
      next = { done: true };
    }
    // Each action carries the case so far, which the host tells should the
    // page stop answering.
    if (!next.done) return JSON.stringify(Object.assign({ seed: current.seed, page: current.page, steps: current.steps }, next.value));
    const seen = new Set();
    const findings = [];
    for (const found of current.findings) {
      if (seen.has(found.check)) continue;
      seen.add(found.check);
      findings.push(describe(found));
    }
    return JSON.stringify({ act: 'end', findings });
  }

  global.EditingCases = Object.freeze({
    // verbose: each finding also holds the editing area's markup.
    begin(seed, verbose = false) {
      current = new Case(seed);
      current.verbose = verbose;
      steps = current.run();
      return advance(undefined);
    },
    next(report) { return advance(report); },

    settled: () => settled,
    // For tests that drive the page themselves: the editing area's text as
    // a reader sees it with the selection's ends (anchor, focus), and the
    // point in the view of the index-th character of the first occurrence
    // of a text there, on its left or right half (JSON).
    read() {
      const state = snapshot();
      return JSON.stringify({ text: state.text, anchor: state.anchor, focus: state.focus });
    },
    pointAt(text, index, side) {
      const at = snapshot().text.indexOf(text);
      const found = at < 0 ? null : characterAt(at + index);
      if (!found) return JSON.stringify(null);
      const rect = rectOf(found);
      const inset = Math.min(2, rect.width / 4);
      return JSON.stringify({ x: Math.round(side === 'right' ? rect.right - inset : rect.left + inset),
        y: Math.round(rect.top + rect.height / 2) });
    },
  });
}(window));
