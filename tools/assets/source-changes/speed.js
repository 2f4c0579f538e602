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
    // Reading markup into the editing area.
    {
      name: 'plain-start-tags',
      why: '_cleanTags ran all its patterns over every start tag of a page, also over the many '
        + 'that carry no attribute: each pattern needs a blank before an attribute, so such a tag '
        + 'comes back as it went in; only a picture\'s gets its size written in. Any other tag '
        + 'that is its name alone is its own result',
      file: 'lib/core.js',
      find: `        _cleanTags: function (lowLevelCheck, m, t) {
            if (/^<[a-z0-9]+\\:[a-z0-9]+/i.test(m)) return m;`,
      replace: `        _cleanTags: function (lowLevelCheck, m, t) {
            if (m === t && !/<img/i.test(t)) return t;
            if (/^<[a-z0-9]+\\:[a-z0-9]+/i.test(m)) return m;`,
    },
    {
      name: 'reading-document',
      why: 'the document markup is read into outside the live page',
      file: 'lib/core.js',
      object: 'core',
      merge: 'reading-document.js',
      adds: ['_readingDocument'],
    },
    {
      name: 'pasted-markup-read-outside-the-page',
      why: 'cleanHTML read pasted, dropped and inserted markup into a fragment of the live page, '
        + 'which _consistencyCheckOfHTML then reshapes one change at a time, each paying for what '
        + 'the page tracks: it is read in _readingDocument, where that gives the same tree',
      file: 'lib/core.js',
      find: `            const dom = _d.createRange().createContextualFragment(html);
            try {
                util._consistencyCheckOfHTML(dom, this._htmlCheckWhitelistRegExp, this._htmlCheckBlacklistRegExp, true);`,
      replace: `            const dom = this._readingDocument(html).createRange().createContextualFragment(html);
            try {
                util._consistencyCheckOfHTML(dom, this._htmlCheckWhitelistRegExp, this._htmlCheckBlacklistRegExp, true);`,
    },
    {
      name: 'contents-read-outside-the-page',
      why: 'convertContentsForEditor likewise for contents set or taken back from the source view',
      file: 'lib/core.js',
      find: `            const dom = _d.createRange().createContextualFragment(contents);`,
      replace: `            const dom = this._readingDocument(contents).createRange().createContextualFragment(contents);`,
    },
    {
      name: 'contents-walked-once',
      why: 'convertContentsForEditor walked the live child list of the read contents while moving '
        + 'nodes out of it, which makes the engine walk the list again from its start for each '
        + 'node moved: it walks a copy taken before, the same nodes in the same order, and a moved '
        + 'node leaves no gap to step back over',
      file: 'lib/core.js',
      find: `            const domTree = dom.childNodes;
            let cleanHTML = '';
            for (let i = 0, t, p; i < domTree.length; i++) {
                t = domTree[i];
                if (this._looseNode(t)) {
                    if (!p) p = util.createElement(options.defaultTag);
                    p.appendChild(t);
                    i--;
                    if (domTree[i + 1] && this._looseNode(domTree[i + 1])) {`,
      replace: `            const domTree = [].slice.call(dom.childNodes);
            let cleanHTML = '';
            for (let i = 0, t, p; i < domTree.length; i++) {
                t = domTree[i];
                if (this._looseNode(t)) {
                    if (!p) p = util.createElement(options.defaultTag);
                    p.appendChild(t);
                    if (domTree[i + 1] && this._looseNode(domTree[i + 1])) {`,
    },
    {
      name: 'consistency-check-methods',
      why: 'what _consistencyCheckOfHTML asks through',
      file: 'lib/util.js',
      object: 'util',
      merge: 'consistency-check.js',
      adds: ['_inNotCheckingNode', '_elementsWhere'],
    },
    {
      name: 'consistency-check-answers-kept',
      why: '_consistencyCheckOfHTML (run on every page opened, pasted or taken back from the '
        + 'source view) searched the ancestors of every element for one it must not touch, and '
        + 'whether an empty block is kept walked past every empty block beside it (a run of them '
        + 'took time in the square of its length): the answers of one check are kept for its '
        + 'elements, on a tree it does not change meanwhile',
      file: 'lib/util.js',
      find: `        const removeTags = [], emptyTags = [], wrongList = [], withoutFormatCells = [];`,
      replace: `        const removeTags = [], emptyTags = [], wrongList = [], withoutFormatCells = [], notChecking = new Map(),
            beside = new Map([['previousSibling', new Map()], ['nextSibling', new Map()]]);`,
    },
    {
      name: 'consistency-check-elements-alone',
      why: 'and it gathered the elements to mend with getListChildNodes, which calls its test on '
        + 'every node, text among them; the test answers false for all but elements and changes '
        + 'nothing, so the elements alone are visited, in the same order',
      file: 'lib/util.js',
      find: `        const wrongTags = this.getListChildNodes(documentFragment, function (current) {`,
      replace: `        const wrongTags = this._elementsWhere(documentFragment, function (current) {`,
    },
    {
      name: 'consistency-check-asks-kept-answers',
      why: 'each element asks through the kept answers',
      file: 'lib/util.js',
      find: `            const nrtag = !this.getParentElement(current, this.isNotCheckingNode);`,
      replace: `            const nrtag = !this._inNotCheckingNode(current, notChecking);`,
    },
    {
      name: 'consistency-check-empty-blocks',
      why: 'and whether an empty element is kept',
      file: 'lib/util.js',
      find: `&& current.childNodes.length === 0 && !this._keptEmpty(current) && nrtag) {`,
      replace: `&& current.childNodes.length === 0 && !this._keptEmpty(current, beside) && nrtag) {`,
    },
    {
      name: 'empty-blocks-share-walks',
      why: '_keptEmpty walks past white space and empty blocks to what stands beside an empty '
        + 'block; a caller that keeps the answers (beside) has the blocks walked past answer as '
        + 'the block the walk started from, and a walk that reaches a block with an answer takes it',
      file: 'pageloom/markup-reading-util.js',
      find: `    _keptEmpty(element) {`,
      replace: `    _keptEmpty(element, beside) {`,
    },
    {
      name: 'empty-blocks-walks-kept',
      why: 'the walk itself',
      file: 'pageloom/markup-reading-util.js',
      find: `        const inlineBeside = (step) => {
            for (let node = element[step]; node; node = node[step]) {
                if (node.nodeType === 3 && /[^ \\t\\n\\r\\f]/.test(node.data)) return true;
                if (node.nodeType === 1 && !(this._breaksParagraph(node) && node.childNodes.length === 0)) {
                    return !this._breaksParagraph(node);
                }
            }
            return false;
        };`,
      replace: `        // Where a walk stops: shown text, or an element that is no empty block.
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
      name: 'save-tidying-visits-less',
      why: 'the tidying that opening and every save run over the whole content asked, for every '
        + 'piece of text, whether an ancestor keeps white space (reading an attribute of each '
        + 'element up the tree) before it knew the text had white space it could change: most '
        + 'text has none',
      file: 'pageloom/markup-reading.js',
      find: `        for (const text of texts) {
            if (preserved(text.parentElement)) continue;
            const parent = text.parentNode;
            if (blank.test(text.data) && (unshown.test(parent.nodeName)`,
      replace: `        for (const text of texts) {
            const isBlank = blank.test(text.data);
            if (!isBlank && !/[\\n\\r]/.test(text.data)) continue;
            if (preserved(text.parentElement)) continue;
            const parent = text.parentNode;
            if (isBlank && (unshown.test(parent.nodeName)`,
    },
    {
      name: 'save-empty-blocks-found-sooner',
      why: '_dropEmptyBlocks asked each element of the content whether it has children: the '
        + 'engine\'s own "empty" test finds the few that may have none, in the same order, and the '
        + 'walks of its _keptEmpty tests share their answers',
      file: 'pageloom/markup-reading.js',
      find: `        const empty = [];
        for (const element of root.querySelectorAll('*')) {
            if (element.childNodes.length === 0 && !util._keptEmpty(element) && !util.isTable(element)`,
      replace: `        const empty = [];
        const beside = new Map([['previousSibling', new Map()], ['nextSibling', new Map()]]);
        for (const element of root.querySelectorAll(':empty')) {
            if (element.childNodes.length === 0 && !util._keptEmpty(element, beside) && !util.isTable(element)`,
    },
  ],
};
