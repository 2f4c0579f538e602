// How soon the library reaches its result: each change gives what the
// behaviour changes alone give.
'use strict';

module.exports = {
  kind: 'speed',
  why: 'the library reaches the same result with less work',
  changes: [
    {
      name: 'class-patterns',
      why: 'hasClass made a new pattern from its text on every call (three for each element when '
        + 'the page is checked after the code view, two for each element read for the history): '
        + 'one made from a text is kept for the next call with that text; it has no global flag, '
        + 'so it keeps no state between tests. A pattern handed in is copied as before, since its '
        + 'flags may carry state, and the few kept are dropped should a caller ask with many',
      file: 'lib/util.js',
      find: `        return (new this._w.RegExp(className)).test(this._classOf(element));`,
      replace: `        if (typeof className !== 'string') return (new this._w.RegExp(className)).test(this._classOf(element));

        const patterns = this._classPatterns || (this._classPatterns = new Map());
        let pattern = patterns.get(className);
        if (!pattern) {
            if (patterns.size > 255) patterns.clear();
            patterns.set(className, (pattern = new this._w.RegExp(className)));
        }
        return pattern.test(this._classOf(element));`,
    },
    {
      name: 'media-lists',
      why: 'fileManager.checkInfo searched the whole editing area with a selector for each kind of '
        + 'media on every history snapshot: it takes the engine\'s list of the elements of each '
        + 'name, which the engine keeps until elements come or go, less those marked as embedded, '
        + 'in the same order',
      file: 'plugins/modules/fileManager.js',
      find: `                tags = tags.concat([].slice.call(this.context.element.wysiwyg.querySelectorAll(tagNames[i] + ':not([data-se-embed="true"])')));`,
      replace: `                tags = tags.concat([].filter.call(this.context.element.wysiwyg.getElementsByTagName(tagNames[i]), function (element) {
                    return element.getAttribute('data-se-embed') !== 'true';
                }));`,
    },
    {
      name: 'held-selection',
      why: 'insertHTML inserts a paste\'s blocks one at a time and sets the caret behind each, and the engine '
        + 'lays out the whole editing area for every selection set: a paste took time in the square of its '
        + 'blocks. While it inserts, the library reads and sets a stand-in for the page\'s selection that '
        + 'holds the range it set, exactly as the page\'s selection would, and the page\'s selection takes '
        + 'that range once at the end',
      file: 'lib/core.js',
      object: 'core',
      merge: 'speed-held-selection.js',
      adds: ['_holdSelection', '_releaseSelection'],
    },
    {
      name: 'held-selection-read',
      why: 'getSelection answers the stand-in while it is held',
      file: 'lib/core.js',
      find: `        getSelection: function () {
            return this._shadowRoot`,
      replace: `        getSelection: function () {
            if (this._heldSelection) return this._heldSelection;
            return this._shadowRoot`,
    },
    {
      name: 'held-selection-insertion',
      why: 'insertHTML inserts the pieces with the selection held',
      file: 'lib/core.js',
      find: `                let c, a, t, prev, firstCon;
                while ((c = domTree[0])) {
                    if (prev && prev.nodeType === 3 && a && a.nodeType === 1 && util.isBreak(c)) {
                        prev = c;
                        util.removeItem(c);
                        continue;
                    }
                    t = core.insertNode(c, a, false);
                    a = t.container || t;
                    if (!firstCon) firstCon = t;
                    prev = c;
                }
`,
      replace: `                let c, a, t, prev, firstCon;
                core._holdSelection();
                try {
                    while ((c = domTree[0])) {
                        if (prev && prev.nodeType === 3 && a && a.nodeType === 1 && util.isBreak(c)) {
                            prev = c;
                            util.removeItem(c);
                            continue;
                        }
                        t = core.insertNode(c, a, false);
                        a = t.container || t;
                        if (!firstCon) firstCon = t;
                        prev = c;
                    }
                } finally {
                    core._releaseSelection();
                }
`,
    },
  ],
};
