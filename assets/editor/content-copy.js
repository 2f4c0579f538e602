// The copy of the page editor's content that the host keeps for a page that
// ends. The page keeps the text it last handed over, which is the host's
// copy, so that each later state travels as the one stretch in which it
// differs from that text: typing a word on a page of any size hands over
// that word, not the page.
(function () {
  'use strict';

  // The content this copy is of (the host's count of its replacements), how
  // many hand-overs it has seen, and the text the host holds; null when the
  // host holds a text the page does not keep (one it gave the page).
  let generation = 0;
  let count = 0;
  let held = null;

  // Long stretches are compared at once, then shorter ones where they
  // differ: a page of many megabytes costs a few comparisons of memory.
  const kLongest = 1 << 16;
  const kShrink = 4;

  // How many units a and b share from their starts, at most limit.
  function sharedStart(a, b, limit) {
    let at = 0;
    for (let step = kLongest; step > 0; step >>= kShrink) {
      while (at + step <= limit && a.substring(at, at + step) === b.substring(at, at + step)) at += step;
    }
    return at;
  }

  // How many units a and b share at their ends, at most limit.
  function sharedEnd(a, b, limit) {
    let back = 0;
    for (let step = kLongest; step > 0; step >>= kShrink) {
      while (back + step <= limit
        && a.substring(a.length - back - step, a.length - back)
          === b.substring(b.length - back - step, b.length - back)) back += step;
    }
    return back;
  }

  function isHighSurrogate(code) { return code >= 0xD800 && code <= 0xDBFF; }
  function isLowSurrogate(code) { return code >= 0xDC00 && code <= 0xDFFF; }

  // The stretch that turns before into after: where it starts, how many
  // units of before it takes out and what it puts in. A character of two
  // units is never cut, so that the stretch is text of its own.
  function stretch(before, after) {
    const shorter = Math.min(before.length, after.length);
    let start = sharedStart(before, after, shorter);
    if (start > 0 && isHighSurrogate(before.charCodeAt(start - 1))) start--;
    let back = sharedEnd(before, after, shorter - start);
    if (back > 0 && isLowSurrogate(before.charCodeAt(before.length - back))) back--;
    return [start, before.length - back - start, after.substring(start, after.length - back)];
  }

  window.contentCopy = {
    // The host has put new content in: its copy is what it gave, from now
    // on counted as content number replaced.
    replaced(replaced) {
      generation = replaced;
      count = 0;
      held = null;
    },
    generation() {
      return generation;
    },
    // What a report of text as the content now hands over:
    // [generation, count, start, taken out, put in], or [generation] alone
    // when the page keeps no text the host holds; then the host asks for
    // the whole.
    change(text) {
      if (held === null) return [generation];
      const made = stretch(held, text);
      held = text;
      return [generation, ++count].concat(made);
    },
    // The whole text, from now on the host's copy, as
    // "generation;count;text".
    whole(text) {
      held = text;
      return `${generation};${++count};${text}`;
    },
  };
}());
