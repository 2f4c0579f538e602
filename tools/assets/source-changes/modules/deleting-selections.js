// What deleting a selection across tables and lists adds to the library's
// core object.
export default {
    // The tables at either end of the range that it holds whole: no text of
    // theirs stands before its start or after its end.
    _tablesHeldWhole(range) {
        const tables = [range.startContainer, range.endContainer]
            .map((node) => this.util.getParentElement(node, 'TABLE'))
            .filter((table, i, all) => table && all.indexOf(table) === i);
        return tables.filter((table) => {
            const before = table.ownerDocument.createRange();
            before.selectNodeContents(table);
            const after = before.cloneRange();
            if (table.contains(range.startContainer)) before.setEnd(range.startContainer, range.startOffset);
            else before.collapse(true);
            if (table.contains(range.endContainer)) after.setStart(range.endContainer, range.endOffset);
            else after.collapse(false);
            return before.toString().trim() === '' && after.toString().trim() === '';
        });
    },

    // Whether the node shows something on its line: text, a break, a picture
    // or another object (an empty named anchor does not).
    _showsOnItsLine(node) {
        if (node.nodeType === 3) return /[^\s\u200B]/.test(node.data);
        if (node.nodeType !== 1) return false;
        if (/^(BR|IMG|HR|INPUT|SELECT|TEXTAREA|BUTTON|VIDEO|AUDIO|IFRAME|SVG|CANVAS|OBJECT|EMBED)$/i.test(node.nodeName)) return true;
        return Array.from(node.childNodes).some((child) => this._showsOnItsLine(child));
    },

    // Before the engine deletes the selection, an end of it that stands
    // where the engine's deletion reaches past what shows selected goes to
    // where it shows the same: one between blocks beside a rule the
    // selection leaves out (Shift+Up from the line after a rule) goes into
    // the line on its other side, as the rule went along; one at the start
    // of a cell the selection holds nothing of (Shift+Down from the cell
    // above) goes to the end of the cell before it, as that cell's whole
    // row went along.
    _selectionEndsWhereShown() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        if (!this.context.element.wysiwyg.contains(range.commonAncestorContainer)) return;
        const isRule = (node) => !!node && node.nodeType === 1 && node.nodeName === 'HR';
        // The first or last place inside a line, or null where the node is
        // no line to go into.
        const inside = (node, first) => {
            if (!node || node.nodeType !== 1 || !(util.isFormatElement(node) || util.isRangeFormatElement(node))) return null;
            while (node.nodeType === 1 && !util.isBreak(node) && node.firstChild) {
                const child = first ? node.firstChild : node.lastChild;
                if (child.nodeType === 1 && (isRule(child) || util.isComponent(child) || /^(IMG|TABLE)$/.test(child.nodeName))) break;
                node = child;
            }
            if (node.nodeType === 3) return { node, offset: first ? 0 : node.data.length };
            const at = Array.prototype.indexOf.call(node.parentNode.childNodes, node);
            if (util.isBreak(node)) return { node: node.parentNode, offset: at };
            return node.firstChild ? { node: node.parentNode, offset: first ? at : at + 1 } : { node, offset: 0 };
        };
        let start = { node: range.startContainer, offset: range.startOffset };
        let end = { node: range.endContainer, offset: range.endOffset };
        let moved = false;
        if (start.node.nodeType === 1 && isRule(start.node.childNodes[start.offset - 1])) {
            const to = inside(start.node.childNodes[start.offset], true);
            if (to) { start = to; moved = true; }
        }
        if (end.node.nodeType === 1 && isRule(end.node.childNodes[end.offset])) {
            const to = inside(end.node.childNodes[end.offset - 1], false);
            if (to) { end = to; moved = true; }
        }
        const cell = util.getParentElement(end.node, util.isCell);
        if (cell && !cell.contains(start.node)) {
            const held = this._wd.createRange();
            held.setStart(cell, 0);
            held.setEnd(end.node, end.offset);
            if (!Array.from(held.cloneContents().childNodes).some((node) => this._showsOnItsLine(node))) {
                const table = util.getParentElement(cell, 'TABLE');
                const cells = Array.from(table.querySelectorAll('td, th'))
                    .filter((other) => util.getParentElement(other, 'TABLE') === table);
                const to = inside(cells[cells.indexOf(cell) - 1], false);
                if (to) {
                    held.setStart(start.node, start.offset);
                    held.setEnd(to.node, to.offset);
                    if (!held.collapsed) { end = to; moved = true; }
                }
            }
        }
        if (!moved) return;
        const backwards = selection.anchorNode === range.endContainer && selection.anchorOffset === range.endOffset;
        if (backwards) selection.setBaseAndExtent(end.node, end.offset, start.node, start.offset);
        else selection.setBaseAndExtent(start.node, start.offset, end.node, end.offset);
        this._rangeInfo(selection.getRangeAt(0), selection);
    },

    // Backspace or Delete over a selection from a line's start up to a rule
    // (Shift+Down from the start of the line before it) takes the lines
    // whole and leaves the rule, the caret at the start of the line after
    // it; the rule stays either way, and the engine left the emptied line.
    // False where no line follows the rule, for the deletion as shown.
    _linesUpToARuleErased() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return false;
        const range = selection.getRangeAt(0);
        const area = this.context.element.wysiwyg;
        if (!area.contains(range.commonAncestorContainer)) return false;
        const rule = range.endContainer.nodeType === 1 ? range.endContainer.childNodes[range.endOffset] : null;
        if (!rule || rule.nodeName !== 'HR') return false;
        const first = util.getFormatElement(range.startContainer, null);
        if (!first || first === area || first.closest('td, th, pre, figure, .se-component')) return false;
        const before = this._wd.createRange();
        before.setStart(first, 0);
        before.setEnd(range.startContainer, range.startOffset);
        if (Array.from(before.cloneContents().childNodes).some((node) => this._showsOnItsLine(node))) return false;
        let after = rule.nextElementSibling;
        while (after && !util.isFormatElement(after)) after = after.firstElementChild;
        if (!after) return false;
        const taken = this._wd.createRange();
        taken.setStartBefore(first);
        taken.setEndBefore(rule);
        taken.deleteContents();
        this.setRange(after, 0, after, 0);
        return true;
    },

    // Deletes the selection when it runs from one line to another at another
    // depth of lists, or from an item of one list to one of another, which
    // neither the engine nor removeNode joins: what the
    // selection covers goes, the rest of its last line joins its first line,
    // and what followed the last line stays at its depth, under the first
    // line's item. False when it leaves the selection to the library.
    _deleteAcrossLines() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return false;
        const range = selection.getRangeAt(0);
        const area = this.context.element.wysiwyg;
        if (!area.contains(range.commonAncestorContainer)) return false;
        const first = util.getFormatElement(range.startContainer, null);
        const last = util.getFormatElement(range.endContainer, null);
        if (!first || !last || first === last || last.contains(first)) return false;
        const depth = (line) => {
            let lists = 0;
            for (let node = line; node !== area; node = node.parentNode) if (util.isList(node)) lists += 1;
            return lists;
        };
        // Items of two lists at one depth (lists a figure or a table parts)
        // are not joined by the engine either.
        const apartLists = util.isListCell(first) && util.isListCell(last) && first.parentNode !== last.parentNode;
        if (depth(first) === depth(last) && !apartLists) return false;
        // Cells, code blocks and captions keep their own deletion.
        const apart = 'td, th, pre, figure, .se-component';
        if (first.closest(apart) || last.closest(apart)) return false;
        const block = /^(OL|UL|DIR|MENU|DL|P|DIV|H[1-6]|PRE|BLOCKQUOTE|TABLE|FIGURE|HR|DETAILS|LI|DT|DD)$/;
        const isBlock = (node) => node.nodeType === 1 && block.test(node.nodeName);
        // Elements stay, empty anchors too; only white space goes.
        const shows = (node) => node.nodeType === 1 || /[^\s\u200B]/.test(node.data);
        let common = range.commonAncestorContainer;
        if (common.nodeType !== 1) common = common.parentNode;
        const at = { node: range.startContainer, offset: range.startOffset };
        // A selection that starts on a list between lines is the library's.
        if (at.node !== first && isBlock(at.node)) return false;

        range.deleteContents();

        // The rest of the last line goes where the selection began: after the
        // inline element the start stood in, since nothing of it is left after.
        let before = null;
        if (at.node === first) {
            before = first.childNodes[at.offset] || null;
        } else {
            let top = at.node;
            while (top.parentNode !== first) top = top.parentNode;
            before = top.nextSibling;
        }
        // Only the last line's text up to a break joins: the lines after the
        // break stay in the item, at their depth.
        const walker = last.ownerDocument.createTreeWalker(last, this._w.NodeFilter.SHOW_ELEMENT, {
            acceptNode: (node) => (isBlock(node) ? this._w.NodeFilter.FILTER_REJECT : this._w.NodeFilter.FILTER_ACCEPT),
        });
        let lineBreak = null;
        for (let node = walker.nextNode(); node && !lineBreak; node = walker.nextNode()) if (util.isBreak(node)) lineBreak = node;
        if (lineBreak && lineBreak.parentNode !== last) {
            const rest = last.ownerDocument.createRange();
            rest.setStart(last, 0);
            rest.setEndBefore(lineBreak);
            first.insertBefore(rest.extractContents(), before);
            // An inline element the break ended is left empty.
            let holder = lineBreak.parentNode;
            lineBreak.remove();
            while (holder !== last && !holder.firstChild) {
                const parent = holder.parentNode;
                holder.remove();
                holder = parent;
            }
        } else {
            while (last.firstChild && !isBlock(last.firstChild) && last.firstChild !== lineBreak) first.insertBefore(last.firstChild, before);
            if (lineBreak) lineBreak.remove();
        }

        // The last line's item and those around it up to the lines' common
        // ancestor are left emptied, or hold only the lists that followed: an
        // empty one goes, one holding only lists joins the item before it.
        for (let node = last; node && node !== common && node !== first && node !== area;) {
            const parent = node.parentNode;
            const own = Array.from(node.childNodes).filter(shows);
            if (own.length === 0) {
                node.remove();
            } else if (node.nodeName === 'LI' && own.every((child) => util.isList(child))) {
                const previous = node.previousElementSibling;
                if (previous && previous.nodeName === 'LI') {
                    for (const list of own) {
                        const end = previous.lastElementChild;
                        if (end && end.nodeName === list.nodeName) {
                            while (list.firstChild) end.appendChild(list.firstChild);
                        } else {
                            previous.appendChild(list);
                        }
                    }
                    node.remove();
                }
            }
            node = parent;
        }

        // A first line left with no text shows as an empty line.
        if (!Array.from(first.childNodes).some((child) => !isBlock(child) && this._showsOnItsLine(child))) {
            first.insertBefore(util.createElement('BR'), Array.from(first.childNodes).find(isBlock) || null);
        }
        const caret = at.node.parentNode ? at : { node: first, offset: 0 };
        this._spaceShownAtJoin(first, caret.node, caret.offset);
        this.setRange(caret.node, caret.offset, caret.node, caret.offset);
        // A selection from after a line break to the end leaves that break last.
        this._emptiedLineShown();
        return true;
    },

    // A space that the join of two lines leaves at the line's start, or
    // after another, would not show, and what is typed there next runs into
    // the word after it; one that ends the line, with no text after it, does
    // not show either, and the engine takes it out when something is typed
    // after it: either becomes a no-break space, as the engine's own deletion
    // makes it.
    _spaceShownAtJoin(line, node, offset) {
        const doc = line.ownerDocument;
        const point = doc.createRange();
        point.setStart(line, 0);
        point.setEnd(node, offset);
        const shown = point.toString().replace(/\u200B/g, '');
        if (shown !== '' && !/[ \t\n]$/.test(shown)) return;
        point.collapse(false);
        // The first text after the join, on the line itself (not a list in it).
        const walker = doc.createTreeWalker(line, this._w.NodeFilter.SHOW_TEXT);
        for (let text = walker.nextNode(); text; text = walker.nextNode()) {
            if (this.util.getFormatElement(text, null) !== line) continue;
            const from = text === node ? offset : point.comparePoint(text, 0) >= 0 ? 0 : -1;
            if (from < 0 || from >= text.data.length) continue;
            const rest = text.data.slice(from).replace(/^\u200B+/, '');
            if (rest === '') continue;
            if (/^[ \t\n]/.test(rest)) {
                const at = text.data.length - rest.length;
                text.replaceData(at, 1, '\u00A0');
            }
            return;
        }
        // No text after the join: the last text before it ends the line.
        let end = null;
        const before = doc.createTreeWalker(line, this._w.NodeFilter.SHOW_TEXT);
        for (let text = before.nextNode(); text; text = before.nextNode()) {
            if (this.util.getFormatElement(text, null) !== line) continue;
            const upTo = text === node ? offset : point.comparePoint(text, text.data.length) <= 0 ? text.data.length : -1;
            if (upTo < 0) break;
            if (text.data.slice(0, upTo).replace(/\u200B/g, '') !== '') end = { text, upTo };
        }
        if (!end) return;
        const kept = end.text.data.slice(0, end.upTo).replace(/\u200B+$/, '');
        if (/[ \t\n]$/.test(kept) && /\S/.test(shown)) end.text.replaceData(kept.length - 1, 1, '\u00A0');
    },

    // Enter over a selection in a list: once the selection is deleted, an item
    // it left with no text of its own is split all the same, as at any caret
    // of a line, not taken for the empty item on which Enter leaves its list.
    // False when the item has text left, for the library's own Enter.
    _enterOverSelection(deleted) {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount) return false;
        if (!deleted) {
            if (selection.isCollapsed) return false;
            const line = util.getFormatElement(selection.getRangeAt(0).startContainer, null);
            if (!line || !line.closest('li') || line.closest('td, th, pre, figure, .se-component')) return false;
            this._wd.execCommand('delete');
        }
        const item = util.getFormatElement(selection.getRangeAt(0).startContainer, null);
        if (!item || item.nodeName !== 'LI') return false;
        const lists = Array.from(item.childNodes).filter((child) => util.isList(child));
        const own = Array.from(item.childNodes).filter((child) => !lists.includes(child) && !util.isBreak(child));
        if (own.some((child) => this._showsOnItsLine(child))) return false;
        // The lists under the item go with the new one, as at a line's end.
        const next = util.createElement('LI');
        next.appendChild(util.createElement('BR'));
        for (const list of lists) next.appendChild(list);
        item.parentNode.insertBefore(next, item.nextSibling);
        if (!item.firstChild) item.appendChild(util.createElement('BR'));
        this.setRange(next, 0, next, 0);
        return true;
    },

    // Text typed over a selection that starts a line after a line break in
    // a cell and runs out of the cell: the engine empties the cell's part,
    // leaving the break last in its line, where it shows no line, and puts
    // the text before the break. A second break keeps the emptied line, the
    // selection starting after it.
    _lineKeptAfterBreak() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        const cell = util.getParentElement(range.startContainer, util.isCell);
        if (!cell || cell.contains(range.endContainer)) return;
        let previous;
        if (range.startContainer.nodeType === 3) {
            if (range.startOffset > 0) return;
            let node = range.startContainer;
            while (!node.previousSibling && !util.isFormatElement(node.parentNode) && node.parentNode !== cell) node = node.parentNode;
            previous = node.previousSibling;
        } else {
            previous = range.startContainer.childNodes[range.startOffset - 1];
        }
        if (!util.isBreak(previous)) return;
        const kept = util.createElement('BR');
        previous.parentNode.insertBefore(kept, previous.nextSibling);
        const after = this._wd.createRange();
        after.setStartAfter(kept);
        after.setEnd(range.endContainer, range.endOffset);
        selection.removeAllRanges();
        selection.addRange(after);
        this._rangeInfo(after, selection);
    },

    // Deletes the selection as above before a key that replaces it; true when
    // the key has done its work (Backspace, Delete, Enter that split its
    // item), so that nothing else acts on it.
    _keyOverLines(e) {
        if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return false;
        const erase = e.keyCode === 8 || e.keyCode === 46;
        const enter = e.keyCode === 13 && !e.shiftKey;
        if (!erase && e.keyCode !== 13 && e.key.length !== 1) return false;
        if (erase && this._linesUpToARuleErased()) {
            e.preventDefault();
            e.stopPropagation();
            this.history.push(true);
            return true;
        }
        this._selectionEndsWhereShown();
        if (e.key.length === 1) this._lineKeptAfterBreak();
        const deleted = this._deleteAcrossLines();
        if (!(erase && deleted) && !(enter && this._enterOverSelection(deleted))) return false;
        e.preventDefault();
        e.stopPropagation();
        this.history.push(true);
        return true;
    },
};
