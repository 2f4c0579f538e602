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
      find: `        return (new this._w.RegExp(className)).test(element.className);`,
      replace: `        if (typeof className !== 'string') return (new this._w.RegExp(className)).test(element.className);

        const patterns = this._classPatterns || (this._classPatterns = new Map());
        let pattern = patterns.get(className);
        if (!pattern) {
            if (patterns.size > 255) patterns.clear();
            patterns.set(className, (pattern = new this._w.RegExp(className)));
        }
        return pattern.test(element.className);`,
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
            if (element.childNodes.length === 0 && !util._keptEmpty(element) && goes(element)) {`,
      replace: `        const empty = [];
        const beside = new Map([['previousSibling', new Map()], ['nextSibling', new Map()]]);
        for (const element of root.querySelectorAll(':empty')) {
            if (element.childNodes.length === 0 && !util._keptEmpty(element, beside) && goes(element)) {`,
    },
    {
      name: 'kept-contents',
      why: 'getContents made the text of the whole editing area on every call: the history makes '
        + 'it after every change, and a save or the change hook made it again. The text made for '
        + 'the area itself (not the whole page of the fullPage option) is kept, with an observer '
        + 'that marks it stale on any change of the area (_keptContents, _keepContents); and else '
        + 'it is put together from the text of each top-level block, each made once and kept '
        + 'until something in that block changes (_blockwiseContents and the methods it uses), '
        + 'where that gives the text the whole walk gives',
      file: 'lib/core.js',
      object: 'core',
      merge: 'speed-contents.js',
      adds: ['_keptContents', '_keepContents', '_blockwiseContents', '_leftJustNow', '_takeFromLeft',
        '_blockPiece', '_keepBlocks', '_noteBlockChanges', '_blockTexts'],
    },
    {
      name: 'contents-kept-or-by-blocks',
      why: 'getContents answers with the kept text while the area is unchanged, else with the '
        + 'blocks\' texts where they give it',
      file: 'lib/core.js',
      find: `        getContents: function (onlyContents) {
            const contents = this.convertHTMLForCodeView(context.element.wysiwyg, true);`,
      replace: `        getContents: function (onlyContents) {
            const kept = this._keptContents(onlyContents);
            if (kept !== null) return kept;
            if (!options.fullPage || onlyContents) {
                const blockwise = this._blockwiseContents();
                if (blockwise !== null) return this._keepContents(blockwise);
            }
            const contents = this.convertHTMLForCodeView(context.element.wysiwyg, true);`,
    },
    {
      name: 'contents-kept',
      why: 'and keeps the text it made of the area',
      file: 'lib/core.js',
      find: `            } else {
                return renderHTML.innerHTML;
            }`,
      replace: `            } else {
                return this._keepContents(renderHTML.innerHTML);
            }`,
    },
    {
      name: 'code-view-pieces',
      why: 'convertHTMLForCodeView collected its result in one growing string and tested its end '
        + 'once per element, which flattens the whole string each time: the pieces go into a list, '
        + 'joined once, and whether the last piece that is not empty ended a line is remembered. '
        + 'The pattern reading an opening tag was made for every element: one made once is kept for '
        + 'the next element that asks for it. And it can make the text of one child of the element '
        + 'it is given (only), read in that element as the whole is',
      file: 'lib/core.js',
      find: `        convertHTMLForCodeView: function (html, comp) {
            let returnHTML = '';
            const wRegExp = _w.RegExp;
            const brReg = new wRegExp('^(BLOCKQUOTE|PRE|TABLE|THEAD|TBODY|TR|TH|TD|OL|UL|IMG|IFRAME|VIDEO|AUDIO|FIGURE|FIGCAPTION|HR|BR|CANVAS|SELECT)$', 'i');`,
      replace: String.raw`        convertHTMLForCodeView: function (html, comp, only) {
            // The pieces go into a list joined once (a growing string tested at its
            // end is flattened whole each time), and whether the last piece that
            // is not empty ended a line is remembered.
            const pieces = [];
            let lineEnded = false;
            const append = function (piece) {
                if (piece.length) lineEnded = piece[piece.length - 1] === '\n';
                pieces.push(piece);
            };
            // A pattern made once is kept for the next element that asks for it; it
            // has no global flag, so it keeps no state between matches.
            const patterns = this._tagPatterns || (this._tagPatterns = new _w.Map());
            const wRegExp = function (source, flags) {
                const key = flags + '/' + source;
                let pattern = patterns.get(key);
                if (!pattern) patterns.set(key, (pattern = new _w.RegExp(source, flags)));
                return pattern;
            };
            const brReg = wRegExp('^(BLOCKQUOTE|PRE|TABLE|THEAD|TBODY|TR|TH|TD|OL|UL|IMG|IFRAME|VIDEO|AUDIO|FIGURE|FIGCAPTION|HR|BR|CANVAS|SELECT)$', 'i');`,
    },
    {
      name: 'code-view-one-child',
      why: 'the top level walks that child alone',
      file: 'lib/core.js',
      find: `            (function recursionFunc (element, indent) {
                const children = element.childNodes;`,
      replace: `            // With only, a child of html, the top level walks that child alone, read
            // in html as the whole is.
            (function recursionFunc (element, indent, only) {
                const children = only ? [only] : element.childNodes;`,
    },
    {
      name: 'code-view-comment-piece',
      why: 'a comment is a piece',
      file: 'lib/core.js',
      find: String.raw`                        returnHTML += '\n<!-- ' + node.textContent.trim() + ' -->' + br;`,
      replace: String.raw`                        append('\n<!-- ' + node.textContent.trim() + ' -->' + br);`,
    },
    {
      name: 'code-view-text-piece',
      why: 'a text is a piece',
      file: 'lib/core.js',
      find: String.raw`                        if (!util.isList(node.parentElement) || !/^[ \t\n\r\f\u200B]*$/.test(node.data)) returnHTML += core._writtenText(node);`,
      replace: String.raw`                        if (!util.isList(node.parentElement) || !/^[ \t\n\r\f\u200B]*$/.test(node.data)) append(core._writtenText(node));`,
    },
    {
      name: 'code-view-empty-element-piece',
      why: 'an element without children is a piece',
      file: 'lib/core.js',
      find: `                        returnHTML += (/^HR$/i.test(node.nodeName) ? brChar : '') + (/^PRE$/i.test(node.parentElement.nodeName) && /^BR$/i.test(node.nodeName) ? '' : elementIndent) + node.outerHTML + br;`,
      replace: `                        append((/^HR$/i.test(node.nodeName) ? brChar : '') + (/^PRE$/i.test(node.parentElement.nodeName) && /^BR$/i.test(node.nodeName) ? '' : elementIndent) + node.outerHTML + br);`,
    },
    {
      name: 'code-view-element-by-type',
      why: 'whether a node with children is an element is read from its type: asking for its '
        + 'outerHTML wrote out its whole content first',
      file: 'lib/core.js',
      find: `                    if (!node.outerHTML) { // IE
                        returnHTML += new _w.XMLSerializer().serializeToString(node);`,
      replace: `                    if (node.nodeType !== 1) {
                        append(new _w.XMLSerializer().serializeToString(node));`,
    },
    {
      name: 'code-view-opening-tag-piece',
      why: 'the opening tag is read from a shallow copy, which writes the same opening tag without '
        + 'the content',
      file: 'lib/core.js',
      find: String.raw`                        returnHTML += (lineBR || (elementRegTest ? '' : br)) + tagIndent + node.outerHTML.match(wRegExp('<' + tag + '(?:[^>"]|"[^"]*")*>', 'i'))[0]
                            + (br || (/^(PRE|TEXTAREA|LISTING)$/.test(node.nodeName) && node.firstChild && node.firstChild.nodeType === 3 && node.firstChild.data.charAt(0) === '\n' ? '\n' : ''));`,
      replace: String.raw`                        // The opening tag from a shallow copy.
                        append((lineBR || (elementRegTest ? '' : br)) + tagIndent + node.cloneNode(false).outerHTML.match(wRegExp('<' + tag + '(?:[^>"]|"[^"]*")*>', 'i'))[0]
                            + (br || (/^(PRE|TEXTAREA|LISTING)$/.test(node.nodeName) && node.firstChild && node.firstChild.nodeType === 3 && node.firstChild.data.charAt(0) === '\n' ? '\n' : '')));`,
    },
    {
      name: 'code-view-content-and-closing-pieces',
      why: 'the content written as it stands, or the children, then the closing tag, indented when '
        + 'the last piece ended a line',
      file: 'lib/core.js',
      find: String.raw`                            returnHTML += core._writtenPre(node);
                        } else {
                            recursionFunc(node, indent + indentSize, '');
                            returnHTML += (/\n$/.test(returnHTML) ? tagIndent : '');
                        }
                        returnHTML += '</' + tag + '>' + (lineBR || br || elementRegTest || /^(TH|TD)$/i.test(node.nodeName) ? brChar : '');`,
      replace: `                            append(core._writtenPre(node));
                        } else {
                            recursionFunc(node, indent + indentSize);
                            append(lineEnded ? tagIndent : '');
                        }
                        append('</' + tag + '>' + (lineBR || br || elementRegTest || /^(TH|TD)$/i.test(node.nodeName) ? brChar : ''));`,
    },
    {
      name: 'code-view-joined',
      why: 'the child is handed to the top level only, and the pieces are joined once',
      file: 'lib/core.js',
      find: `            }(wDoc, ''));

            return returnHTML.trim() + brChar;`,
      replace: `            }(wDoc, '', only));

            return pieces.join('').trim() + brChar;`,
    },
    {
      name: 'history-hands-its-contents',
      why: 'every change the history took made getContents twice, once for its new step and once '
        + 'more for the onChange hook: pushStack hands its new step\'s contents to the change '
        + 'handler',
      file: 'lib/history.js',
      find: `        core._setCharCount();
        // onChange
        change();
    }`,
      replace: `        core._setCharCount();
        // onChange
        change(current);
    }`,
    },
    {
      name: 'change-hook-gets-the-contents',
      why: '_onChange_historyStack passes them on to onChange when it gets them: only the toolbar\'s '
        + 'state is touched in between, except that with the focus in an editing area without any '
        + 'element, placing the caret adds a paragraph, when they are taken afresh; undo and redo '
        + 'hand over nothing and are taken afresh as before',
      file: 'lib/core.js',
      function: '_onChange_historyStack',
      replace: `_onChange_historyStack: function (contents) {
    const taken = contents !== undefined && !!context.element.wysiwyg.firstElementChild;
    if (this.hasFocus) event._applyTagEffects();
    this._variable.isChanged = true;
    if (context.tool.save) context.tool.save.removeAttribute('disabled');
    // user event
    if (functions.onChange) functions.onChange(taken ? contents : this.getContents(true), this);
    if (context.element.toolbar.style.display === 'block') event._showToolbarBalloon();
}`,
    },
    {
      name: 'area-styled-before-focus',
      why: 'leaving the code view puts its text into the editing area as new blocks and focused '
        + 'the area before the engine had styled them; with a selection in the page the engine '
        + 'styles many new blocks in time that grows with the square of their number, minutes for '
        + 'a page of a few megabytes: the area is styled first with no selection in the page, then '
        + 'the selection is put back (_styleAreaBeforeFocus)',
      file: 'lib/core.js',
      object: 'core',
      merge: 'speed-source-view.js',
      adds: ['_styleAreaBeforeFocus'],
    },
    {
      name: 'code-view-left-styled',
      why: 'toggleCodeView styles the area before it focuses it',
      file: 'lib/core.js',
      find: `                this.nativeFocus();
                util.removeClass(this._styleCommandMap.codeView, 'active');`,
      replace: `                this._styleAreaBeforeFocus();
                this.nativeFocus();
                util.removeClass(this._styleCommandMap.codeView, 'active');`,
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
