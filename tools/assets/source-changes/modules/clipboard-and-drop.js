// What the clipboard's and the drop's concern adds to the library's core
// object: what a copy, cut or drag hands to other programs, a paste, drop or
// insertion that goes in whole or not at all, and what pasted markup keeps.
export default {
    // The selection's markup and text for another program, as the saved
    // page has them: the selected markup with the elements around it that it
    // needs (the inline ones that give it its look, the code block that keeps
    // its lines, the list or table of its items or cells); null when nothing
    // of the editing area is selected.
    _selectionForOthers() {
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return null;
        const area = this.context.element.wysiwyg;
        const range = selection.getRangeAt(0);
        let at = range.commonAncestorContainer;
        if (at.nodeType !== 1) at = at.parentNode;
        if (!area.contains(at)) return null;
        let copy = this._clipboardCopy(range);
        const wrap = (element) => {
            const outer = element.cloneNode(false);
            outer.appendChild(copy);
            copy = outer;
        };
        const tableParts = /^(THEAD|TBODY|TFOOT|TR)$/;
        const util = this.util;
        if (tableParts.test(at.nodeName) || /^(TABLE|OL|UL|DL)$/.test(at.nodeName)) {
            for (; at !== area && tableParts.test(at.nodeName); at = at.parentNode) wrap(at);
            if (at !== area) wrap(at);
        } else if (/^(LI|DT|DD)$/.test(at.nodeName)
            && Array.prototype.some.call(copy.childNodes, (node) => util.isFormatElement(node) || util.isRangeFormatElement(node))) {
            // Lines of one item, across the lists or paragraphs it holds: its text is a line of an
            // item wherever it goes, so the item and its list go along.
            wrap(at);
            if (at.parentNode !== area) wrap(at.parentNode);
        } else {
            const block = /^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|CAPTION|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HGROUP|LEGEND|LI|MAIN|MENU|NAV|OL|P|SECTION|SUMMARY|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL)$/;
            for (; at !== area && !block.test(at.nodeName); at = at.parentNode) {
                wrap(at);
                if (/^(PRE|LISTING|XMP|PLAINTEXT)$/.test(at.nodeName)) break;
            }
        }
        const box = area.ownerDocument.createElement('div');
        box.appendChild(copy);
        // A selection that runs out of a cell and shows nothing (the break
        // between two cells, which a cut leaves) hands out a line break: the
        // copies of the cells, empty, would paste as a table of its own.
        const cells = [range.startContainer, range.endContainer].map((node) => this.util.getParentElement(node, this.util.isCell));
        if (cells[0] !== cells[1] && !this._showsOnItsLine(box)
            && this._tablesHeldWhole(range).every((table) => !table.contains(cells[0]) && !table.contains(cells[1]))) {
            return { html: '', text: '\n' };
        }
        return { html: this._savedForm(box.innerHTML), text: this._selectionText(selection) };
    },

    // Puts the selection, as other programs are handed it, into the data of
    // a copy, cut or drag in place of the engine's writing of it (which
    // carried the editor's computed styles and its own attributes); false
    // when nothing is selected.
    _handOut(data) {
        const copy = this._selectionForOthers();
        if (!copy || !data) return false;
        data.setData('text/html', copy.html);
        data.setData('text/plain', copy.text);
        return true;
    },

    // What run returns; should it throw, every change it made to the
    // editing area is taken back, the selection set as it was, and the error
    // passed on (rethrow) or told on the console.
    _unchangedOnError(run, rethrow) {
        const area = this.context.element.wysiwyg;
        const selection = this.getSelection();
        // Its ends as they stand: a range would follow the nodes taken out.
        const range = selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
        const ends = range && [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
        const watch = new MutationObserver(() => {});
        watch.observe(area, {
            childList: true, subtree: true, attributes: true, attributeOldValue: true,
            characterData: true, characterDataOldValue: true,
        });
        try {
            return run();
        } catch (error) {
            const changes = watch.takeRecords();
            for (let i = changes.length - 1; i >= 0; i -= 1) this._undoChange(changes[i]);
            if (ends) selection.setBaseAndExtent(...ends);
            if (rethrow) throw error;
            console.warn('[SUNEDITOR.paste.fail] ' + error);
            return false;
        } finally {
            watch.disconnect();
        }
    },

    // A paste or drop by run: whole, or not at all.
    _pasteWhole(run) {
        this._pasting = true;
        try {
            return this._unchangedOnError(run, false);
        } finally {
            this._pasting = false;
        }
    },

    // Takes back one recorded change; taken back newest first, each finds
    // the tree as the change left it.
    _undoChange(change) {
        const target = change.target;
        if (change.type === 'attributes') {
            if (change.oldValue === null) target.removeAttributeNS(change.attributeNamespace, change.attributeName);
            else target.setAttributeNS(change.attributeNamespace, change.attributeName, change.oldValue);
        } else if (change.type === 'characterData') {
            target.data = change.oldValue;
        } else {
            for (const node of change.addedNodes) if (node.parentNode === target) target.removeChild(node);
            const next = change.nextSibling && change.nextSibling.parentNode === target ? change.nextSibling : null;
            for (const node of change.removedNodes) target.insertBefore(node, next);
        }
    },

    // Whether what node shows ends in a line break, in a code block.
    _endsInABreak(node) {
        while (node && node.nodeType === 1 && !this.util.isBreak(node) && node.lastChild) node = node.lastChild;
        return !!node && (this.util.isBreak(node) || (node.nodeType === 3 && /\n$/.test(node.textContent)));
    },

    // Inserts pasted or dropped markup; before the history takes its step,
    // insertHTML takes out of the styles of its elements what the place they
    // landed in gives them anyway (a step taken before that left the change
    // to a step of its own, which Undo then went back to first).
    _insertPasted(html) {
        this._styledPieces = [];
        try {
            this.functions.insertHTML(html, true, false);
        } finally {
            this._styledPieces = null;
        }
    },

    // Takes out the selection a paste replaces, as a cut takes it, so that
    // what is pasted goes in at the caret that leaves. insertNode's own
    // removal of a selection lost the lines after it in a code block and
    // left lines it had selected; and plain text is written for the line it
    // lands on, which is not the one the selection ended in.
    _deletePastedOver() {
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        // Whole blocks selected from outside them (a page that is one table,
        // Ctrl+Home and Ctrl+Shift+End) are insertNode's to take out: the
        // engine's delete would leave an empty line the paste goes before.
        const range = selection.getRangeAt(0);
        const area = this.context.element.wysiwyg;
        if (range.startContainer === area && range.endContainer === area) return;
        if (!this._deleteAcrossLines()) this._engineDelete();
        this._editorRange();
    },

    // The engine's delete of a selection, its ends first where it shows them
    // (_selectionEndsWhereShown, _lineKeptAfterBreak). One that starts in a caption and
    // ends in another block takes the caption away but moves the break that
    // held its emptied line into the line the rest joins, before its text,
    // where it shows an empty line the page did not have: a break it added
    // first in the caret's line, with text after it, goes.
    _engineDelete() {
        const util = this.util;
        const area = this.context.element.wysiwyg;
        const had = new Set(area.querySelectorAll('br'));
        this._selectionEndsWhereShown();
        this._placeholdersAfterSelectionDropped();
        this._lineKeptAfterBreak();
        this._wd.execCommand('delete');
        const selection = this.getSelection();
        if (!selection.rangeCount) return;
        const line = util.getFormatElement(selection.getRangeAt(0).startContainer, null);
        if (!line || !area.contains(line)) return;
        const walker = this._wd.createTreeWalker(line, this._w.NodeFilter.SHOW_ALL);
        let br = null;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.nodeType === 1 && util.isBreak(node)) { br = node; break; }
            if (node.nodeType === 3 ? /[^\s\u200B]/.test(node.data) : node.nodeType === 1 && !node.firstChild && this._showsOnItsLine(node)) return;
        }
        if (!br || had.has(br) || util.getFormatElement(br, null) !== line) return;
        let next = br.nextSibling;
        let text = null;
        for (let node = br; node && node !== line && !text; node = node.parentNode) {
            for (let after = node.nextSibling; after && !text; after = after.nextSibling) {
                if (after.nodeType === 1 && util.isList(after)) return;
                if (this._showsOnItsLine(after)) text = after;
            }
        }
        if (!text) return;
        br.remove();
        while (text.nodeType === 1 && text.firstChild) text = text.firstChild;
        if (text.nodeType === 3) this.setRange(text, 0, text, 0);
        else this.setRange(text.parentNode, Array.prototype.indexOf.call(text.parentNode.childNodes, text), text.parentNode, Array.prototype.indexOf.call(text.parentNode.childNodes, text));
    },

    // The pieces the markup being inserted was read into; while a paste
    // inserts, those with a style and theirs are noted.
    _readPieces(pieces) {
        const styled = this._styledPieces;
        if (!styled) return;
        for (const piece of pieces) {
            if (piece.nodeType !== 1) continue;
            if (piece.hasAttribute('style')) styled.push(piece);
            for (const element of piece.querySelectorAll('[style]')) styled.push(element);
        }
    },

    // Each element's declarations whose property shows the same without
    // them, parents before their children, whose look the children inherit.
    // A background is redundant where it is the one that shows through
    // anyway. The engine copies markup with the computed styles of where it
    // came from, for its own paste to take out again.
    _dropRedundantStyles(elements) {
        const view = this._w;
        for (const element of elements) {
            if (!element.isConnected || !element.style || !element.style.length) continue;
            const names = Array.from(element.style);
            const computed = view.getComputedStyle(element);
            const shown = names.map((name) => computed.getPropertyValue(name));
            const text = element.getAttribute('style');
            element.removeAttribute('style');
            const plain = names.map((name) => computed.getPropertyValue(name));
            const backdrop = this._backdropOf(element.parentElement);
            element.setAttribute('style', text);
            const redundant = names.filter((name, i) => shown[i] === plain[i]
                || (name === 'background-color' && shown[i] === backdrop));
            if (!redundant.length) continue;
            for (const name of redundant) element.style.removeProperty(name);
            if (element.style.length) continue;
            element.removeAttribute('style');
            if (element.localName === 'span' && !element.attributes.length) this._unwrapKeepingCaret(element);
        }
    },

    // Puts the element's children in its place. The caret the paste left
    // after them, on the element itself, stays after them: the engine would
    // move it to where the element began.
    _unwrapKeepingCaret(element) {
        const selection = this.getSelection();
        const range = selection.rangeCount ? selection.getRangeAt(0) : null;
        const ends = range ? [range.startContainer, range.startOffset, range.endContainer, range.endOffset] : [];
        const parent = element.parentNode;
        const at = Array.prototype.indexOf.call(parent.childNodes, element);
        element.replaceWith(...element.childNodes);
        if (ends[0] !== element && ends[2] !== element) return;
        for (const i of [0, 2]) {
            if (ends[i] === element) {
                ends[i] = parent;
                ends[i + 1] += at;
            }
        }
        this.setRange(ends[0], ends[1], ends[2], ends[3]);
    },

    // The background that shows behind the element: its own or its nearest
    // ancestor's that is not transparent.
    _backdropOf(element) {
        for (let at = element; at; at = at.parentElement) {
            const color = this._w.getComputedStyle(at).backgroundColor;
            if (color !== 'rgba(0, 0, 0, 0)' && color !== 'transparent') return color;
        }
        return 'rgb(255, 255, 255)';
    },

    // The markup of pasted plain text: its characters, its line ends as line
    // breaks, and its tabs and runs of spaces shown as written (a page shows
    // a run of white space as one space).
    _plainTextMarkup(text) {
        const markup = this.util._HTMLConvertor(text).replace(/\n/g, '<br>');
        if (!/\t| {2}|^ | $/m.test(text) || this.util.getFreeFormatElement(this.getSelectionNode(), null)) return markup;
        return '<span style="white-space: pre-wrap;">' + markup + '</span>';
    },

    // Lines of inserted markup that hold nothing to show (the empty end of
    // a line a cut began at, a heading kept empty for its id) get the break
    // an empty line of the page holds: without it the line has no height,
    // and the caret the insertion leaves in it falls out of the page.
    _emptyLinesShown(root) {
        const util = this.util;
        for (const line of root.querySelectorAll('*')) {
            if (!util.isFormatElement(line) || util.isCell(line)) continue;
            if (Array.prototype.some.call(line.childNodes, (node) => util.isFormatElement(node)
                || util.isRangeFormatElement(node) || this._showsOnItsLine(node))) continue;
            line.appendChild(util.createElement('BR'));
        }
    },

    // Drops the second half of the line the last insertion split (to put
    // blocks into it), when it holds nothing a reader sees and the insertion
    // did not end with a component, after which it is the line the caret
    // goes to. In a list item the split stays inside the item: its second
    // half is the item's text after the blocks, a text or an inline element.
    _dropEmptySplitRest(last) {
        const util = this.util;
        const rest = this._splitRest;
        this._splitRest = null;
        if (!rest || !rest.parentNode || util.isComponent(last)) return;
        if (rest.nodeType === 1 ? !util.isEmptyLine(rest) : !util.onlyZeroWidthSpace(rest)) return;
        if (rest.nodeType === 1) for (const element of rest.querySelectorAll('*')) if (util._keptEmpty(element)) return;
        util.removeItem(rest);
    },
};
