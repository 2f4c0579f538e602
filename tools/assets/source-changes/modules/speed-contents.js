// What the speed concern adds to the library's core object so that
// getContents answers without making the whole editing area's text again:
// the text kept while the area is unchanged, and else put together from the
// text of each top-level block, each made once and kept until something in
// that block changes. The text is the one the whole walk makes; where the
// page holds something whose text depends on its neighbours (loose text
// between blocks, a comment, a marked link or rule, markup that reading
// leaves open), the whole area is made at once as before.
export default {
    // The text kept for getContents, or null while there is none or the
    // area changed since it was made; only the area's own contents are kept
    // (not the whole page of the fullPage option).
    _keptContents(onlyContents) {
        const kept = this._contentsKept;
        if (!kept || (this.options.fullPage && !onlyContents) || kept.wysiwyg !== this.context.element.wysiwyg) return null;
        if (kept.observer.takeRecords().length) kept.stale = true;
        return kept.stale ? null : kept.value;
    },

    // Keeps value as the text of the editing area as it stands now, with an
    // observer that marks it stale on any change of the area: its children,
    // their attributes or their text. Returns value.
    _keepContents(value) {
        const wysiwyg = this.context.element.wysiwyg;
        let kept = this._contentsKept;
        if (!kept || kept.wysiwyg !== wysiwyg) {
            if (kept) kept.observer.disconnect();
            const fresh = { wysiwyg, stale: true, value: null };
            fresh.observer = new this._w.MutationObserver(function () { fresh.stale = true; });
            fresh.observer.observe(wysiwyg, { childList: true, subtree: true, attributes: true, characterData: true });
            kept = this._contentsKept = fresh;
        } else {
            kept.observer.takeRecords();
        }
        kept.value = value;
        kept.stale = false;
        return value;
    },

    // getContents(true) of the editing area from its blocks' texts, or null.
    _blockwiseContents() {
        const area = this.context.element.wysiwyg;
        if (this._markedActive().length) return null;
        const kept = this._blocksKept && this._blocksKept.area === area
            ? this._blocksKept : this._keepBlocks(area);
        const records = kept.observer.takeRecords();
        const left = this._leftJustNow(kept, records);
        this._noteBlockChanges(kept, records);
        let earlier = null;
        if (kept.reordered) {
            // The blocks as they stand now, each with what it kept.
            const nodes = [];
            const pieces = [];
            const texts = [];
            for (let node = area.firstChild; node; node = node.nextSibling) {
                if (node.nodeType !== 1) return null;
                const place = kept.places.get(node);
                const unchanged = place !== undefined && !kept.changed.has(node);
                nodes.push(node);
                pieces.push(unchanged ? kept.pieces[place] : null);
                texts.push(unchanged ? kept.texts[place] : null);
            }
            if (left.size > 0) this._takeFromLeft(kept, left, nodes, pieces, texts);
            earlier = { pieces: kept.pieces, texts: kept.texts };
            Object.assign(kept, { nodes, pieces, texts, places: new Map(nodes.map((node, place) => [node, place])) });
            kept.reordered = false;
        } else {
            for (const node of kept.changed) {
                const place = kept.places.get(node);
                if (place !== undefined) kept.texts[place] = null;
            }
        }
        kept.changed.clear();
        const missing = [];
        kept.texts.forEach((text, place) => { if (text === null) missing.push(place); });
        for (const place of missing) kept.pieces[place] = this._blockPiece(area, kept.nodes[place]);
        // After the area was filled afresh (undo, redo, leaving the source view)
        // most blocks read as one did before, and have that one's text.
        if (earlier && missing.length > 16) {
            const known = new Map();
            earlier.texts.forEach((text, place) => { if (text !== null) known.set(earlier.pieces[place], text); });
            for (const place of missing) {
                const text = known.get(kept.pieces[place]);
                if (text !== undefined) kept.texts[place] = text;
            }
        }
        const made = missing.filter((place) => kept.texts[place] === null);
        if (made.length > 0) {
            const texts = this._blockTexts(made.map((place) => kept.pieces[place]));
            if (!texts) {
                kept.reordered = true;
                return null;
            }
            made.forEach((place, index) => { kept.texts[place] = texts[index]; });
        }
        // Joined as a rope: a flat copy of a large page is made only where one is
        // needed, and a text that differs in length from the history's last one
        // is told apart without it.
        let contents = '';
        for (const text of kept.texts) contents += text;
        return contents;
    },

    // The blocks whose removal from the area these records, taken before the
    // observer was told of them, show and which nothing has changed since
    // their text was made, there or after leaving. The observer still follows
    // a block that left until it is told, so each change made to such a block
    // since is among these records.
    _leftJustNow(kept, records) {
        const left = new Set();
        for (const record of records) {
            if (record.target !== kept.area) continue;
            for (const node of record.removedNodes) {
                const place = kept.places.get(node);
                if (place !== undefined && !kept.changed.has(node) && kept.pieces[place] !== null
                    && kept.texts[place] !== null) left.add(node);
            }
        }
        if (left.size === 0) return left;
        for (const record of records) {
            if (record.target === kept.area) continue;
            for (let node = record.target; node; node = node.parentNode) {
                if (left.has(node)) {
                    left.delete(node);
                    break;
                }
            }
        }
        return left;
    },

    // A block of an area filled afresh (leaving the source view, setContents)
    // that is equal to a block that left in the same fill reads as that one
    // did: the same nodes, names, attributes in the same order and texts, which
    // is all convertHTMLForCodeView reads of a block. It takes that block's
    // piece and text without reading the block again. The blocks that left are
    // tried in their order, a few ahead of the last one taken.
    _takeFromLeft(kept, left, nodes, pieces, texts) {
        const gone = kept.nodes.filter((node) => left.has(node));
        let next = 0;
        nodes.forEach((node, place) => {
            if (pieces[place] !== null) return;
            for (let k = next, end = Math.min(gone.length, next + 16); k < end; k++) {
                const before = gone[k];
                // A zero-width space reads by the text that holds it, which equal
                // blocks need not share.
                if (before.isEqualNode(node) && before.outerHTML === node.outerHTML
                    && before.textContent.indexOf('\u200B') < 0) {
                    const from = kept.places.get(before);
                    pieces[place] = kept.pieces[from];
                    texts[place] = kept.texts[from];
                    next = k + 1;
                    return;
                }
            }
        });
    },

    // The markup a block's text is read from. convertHTMLForCodeView writes
    // it as the engine's writer does, up to escapes that read back the same,
    // except where the block holds a comment, text that a style, script or
    // the like holds as it stands, a line break that opens preformatted text,
    // blank text in a list (which it leaves out), children of an element that
    // takes none, or markup of another kind than HTML's. Any other block reads
    // back alike from the engine's writing, which costs a fraction of the walk.
    _blockPiece(area, block) {
        if (!this._pieceNames) {
            this._pieceNames = {
                careful: /[^A-Z0-9-]|^(?:PRE|TEXTAREA|LISTING|UL|OL|DIR|MENU|STYLE|SCRIPT|XMP|IFRAME|NOEMBED|NOFRAMES|NOSCRIPT|PLAINTEXT|TEMPLATE|AREA|BASE|BASEFONT|BGSOUND|BR|COL|EMBED|FRAME|HR|IMG|INPUT|KEYGEN|LINK|META|PARAM|SOURCE|TRACK|WBR)$/,
                opening: /^(?:PRE|TEXTAREA|LISTING)$/,
                list: /^(?:UL|OL|DIR|MENU)$/,
                blank: /^[ \t\n\r\f\u200B]+$/,
                foreign: /[^A-Z0-9-]/,
            };
        }
        const names = this._pieceNames;
        const asWalked = () => this.convertHTMLForCodeView(area, true, block);
        // The library's caret placeholders are told from the page's own
        // zero-width spaces by the text that holds them.
        if (block.textContent.indexOf('\u200B') >= 0) return asWalked();
        // Elements, comments and processing instructions.
        const walker = block.ownerDocument.createTreeWalker(block, 0xC1);
        for (let node = block; node; node = walker.nextNode()) {
            if (node.nodeType !== 1) return asWalked();
            const name = node.nodeName;
            if (!names.careful.test(name)) continue;
            if (names.foreign.test(name)) return asWalked();
            if (names.opening.test(name)) {
                const first = node.firstChild;
                if (first && first.nodeType === 3 && first.data.charAt(0) === '\n') return asWalked();
            } else if (names.list.test(name)) {
                for (let child = node.firstChild; child; child = child.nextSibling) {
                    if (child.nodeType === 3 && names.blank.test(child.data)) return asWalked();
                }
            } else if (node.firstChild) {
                return asWalked();
            }
        }
        return block.outerHTML;
    },

    // The kept texts of the area's blocks in their order, with an observer
    // that notes which blocks changed and whether blocks came, went or moved.
    _keepBlocks(area) {
        if (this._blocksKept) this._blocksKept.observer.disconnect();
        const kept = {
            area, nodes: [], pieces: [], texts: [], places: new Map(), changed: new Set(), reordered: true,
        };
        kept.observer = new this._w.MutationObserver((records) => this._noteBlockChanges(kept, records));
        kept.observer.observe(area, { childList: true, subtree: true, attributes: true, characterData: true });
        this._blocksKept = kept;
        return kept;
    },

    // A change of the area's own list of children reorders the blocks, and a
    // block that left may come back changed; any other change marks the block
    // that holds it.
    _noteBlockChanges(kept, records) {
        for (const record of records) {
            if (record.target === kept.area) {
                if (record.type === 'childList') kept.reordered = true;
                for (const node of record.removedNodes) kept.changed.add(node);
                continue;
            }
            let top = record.target;
            while (top && top.parentNode !== kept.area) top = top.parentNode;
            if (top) kept.changed.add(top);
        }
    },

    // The texts of blocks from their markup as convertHTMLForCodeView reads
    // them, made together as getContents makes the whole: the markup is read
    // at once, with a mark after each block's that shows whether reading left
    // it as it found it: a comment stands beside the blocks only when nothing
    // was left open, and an empty span after it only when no formatting was
    // carried over and no table is around. Then the whole is tidied. Null when
    // a mark shows otherwise or a block reads as loose content, which tidying
    // would join with its neighbours.
    _blockTexts(pieces) {
        if (!this._blockMark) this._blockMark = `m${Math.random().toString(36).slice(2)}`;
        const token = this._blockMark;
        const mark = `<!--${token}--><span data-se-block="${token}"></span>`;
        const isMark = (node, name) => node.nodeName === name && node.getAttribute('data-se-block') === token;
        const markup = pieces.join(mark) + mark;
        const root = this._readingDocument(markup).createElement('DIV');
        root.innerHTML = markup;
        const groups = [];
        let group = [];
        for (let node = root.firstChild, next; node; node = next) {
            next = node.nextSibling;
            if (node.nodeType === 8 && node.data === token) {
                if (!next || next.nodeType !== 1 || !isMark(next, 'SPAN') || next.firstChild) return null;
                node.remove();
                node = next;
                next = node.nextSibling;
                node.remove();
                groups.push(group);
                group = [];
            } else if (node.nodeType !== 1 || this._looseNode(node)) {
                return null;
            } else {
                group.push(node);
            }
        }
        if (group.length > 0 || groups.length !== pieces.length) return null;
        // As getContents does to every figure caption, found by the attribute.
        for (const element of root.querySelectorAll('[contenteditable]')) {
            if (/FIGCAPTION/i.test(element.nodeName)) element.removeAttribute('contenteditable');
        }
        this._tidyForSave(root);
        return groups.map((elements) => elements.filter((node) => node.parentNode === root)
            .map((node) => node.outerHTML).join(''));
    },
};
