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

    // The first or last place inside a line, or null where the node is no
    // line to go into.
    _placeInLine(node, first) {
        const util = this.util;
        if (!node || node.nodeType !== 1 || !(util.isFormatElement(node) || util.isRangeFormatElement(node))) return null;
        while (node.nodeType === 1 && !util.isBreak(node) && node.firstChild) {
            const child = first ? node.firstChild : node.lastChild;
            if (child.nodeType === 1 && (child.nodeName === 'HR' || util.isComponent(child) || /^(IMG|TABLE)$/.test(child.nodeName))) break;
            node = child;
        }
        if (node.nodeType === 3) return { node, offset: first ? 0 : node.data.length };
        const at = Array.prototype.indexOf.call(node.parentNode.childNodes, node);
        if (util.isBreak(node)) return { node: node.parentNode, offset: at };
        return node.firstChild ? { node: node.parentNode, offset: first ? at : at + 1 } : { node, offset: 0 };
    },

    // Before the engine deletes the selection, an end of it that stands
    // where the engine's deletion reaches past what shows selected goes to
    // where it shows the same: one between blocks beside a rule the
    // selection leaves out (Shift+Up from the line after a rule) goes into
    // the line on its other side, as the rule went along; one before the
    // picture of a figure it holds whole goes to the start of what follows
    // once the figure is gone (_figureTakenWhole); one at the start
    // of a cell the selection holds nothing of (Shift+Down from the cell
    // above) goes to the end of the cell before it, as that cell's whole
    // row went along. An end inside an element that holds nothing (a line
    // that begins with a picture, put there by a command) stands before
    // it, as the engine shows it: a deletion of the range as it stands
    // would keep the picture it starts in. A start before a figure's
    // picture, with the end past the figure, goes to a new empty line
    // before the figure: the figure goes whole, where the engine kept it,
    // emptied, for the caret.
    _selectionEndsWhereShown() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        if (!this.context.element.wysiwyg.contains(range.commonAncestorContainer)) return;
        const isRule = (node) => !!node && node.nodeType === 1 && node.nodeName === 'HR';
        const inside = (node, first) => this._placeInLine(node, first);
        let start = { node: range.startContainer, offset: range.startOffset };
        let end = { node: range.endContainer, offset: range.endOffset };
        let moved = false;
        const empty = /^(BR|IMG|HR|INPUT|SELECT|TEXTAREA|VIDEO|AUDIO|IFRAME|CANVAS|OBJECT|EMBED|WBR)$/;
        const beforeEmpty = (point) => {
            if (point.node.nodeType !== 1 || point.node.firstChild || !empty.test(point.node.nodeName)) return point;
            moved = true;
            return { node: point.node.parentNode, offset: Array.prototype.indexOf.call(point.node.parentNode.childNodes, point.node) };
        };
        start = beforeEmpty(start);
        end = beforeEmpty(end);
        if (start.node.nodeType === 1 && isRule(start.node.childNodes[start.offset - 1])) {
            const to = inside(start.node.childNodes[start.offset], true);
            if (to) { start = to; moved = true; }
        }
        const figure = util.getParentElement(start.node, 'FIGURE');
        if (figure) {
            const shows = (range) => Array.from(range.cloneContents().childNodes).some((node) => this._showsOnItsLine(node));
            const before = this._wd.createRange();
            before.setStart(figure, 0);
            before.setEnd(start.node, start.offset);
            const after = this._wd.createRange();
            after.selectNodeContents(figure);
            if (figure.contains(end.node)) after.setStart(end.node, end.offset);
            else after.collapse(false);
            if (!shows(before) && !shows(after)) {
                // A paragraph that holds the figure alone goes with it.
                let whole = figure;
                while (/^(P|DIV)$/.test(whole.parentNode.nodeName) && util.isFormatElement(whole.parentNode)
                    && !Array.from(whole.parentNode.childNodes).some((node) => node !== whole && this._showsOnItsLine(node))) {
                    whole = whole.parentNode;
                }
                const line = util.createElement(this.options.defaultTag);
                line.appendChild(util.createElement('BR'));
                whole.parentNode.insertBefore(line, whole);
                start = { node: line, offset: 0 };
                moved = true;
            }
        }
        if (end.node.nodeType === 1 && isRule(end.node.childNodes[end.offset])) {
            const to = inside(end.node.childNodes[end.offset - 1], false);
            if (to) { end = to; moved = true; }
        }
        const afterFigure = this._figureTakenWhole ? this._figureTakenWhole(start, end, (node) => inside(node, true)) : null;
        if (afterFigure) { start = afterFigure; moved = true; }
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
        // Cells, code blocks and captions keep their own deletion, also where
        // a caption's text stands in no line of its own (its line is the item).
        const apart = 'td, th, pre, figure, .se-component';
        const element = (node) => (node.nodeType === 1 ? node : node.parentNode);
        if (first.closest(apart) || last.closest(apart)) return false;
        if (element(range.startContainer).closest(apart) || element(range.endContainer).closest(apart)) return false;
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
        // A caret right after a break that now ends the line stands on no
        // line, and what is typed goes before the break: a second break
        // keeps the line.
        let previous = caret.node.nodeType === 1 ? caret.node.childNodes[caret.offset - 1] : null;
        if (caret.node.nodeType === 3 && caret.offset === 0) {
            let node = caret.node;
            while (!node.previousSibling && node.parentNode !== first) node = node.parentNode;
            previous = node.previousSibling;
        }
        if (util.isBreak(previous) && !this._showsLaterOnItsLine(caret.node, caret.offset)) {
            const kept = util.createElement('BR');
            if (caret.node.nodeType === 3) caret.node.parentNode.insertBefore(kept, caret.node.nextSibling);
            else caret.node.insertBefore(kept, caret.node.childNodes[caret.offset] || null);
        }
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
        // The caret's own line starts after the last break before it.
        const breaks = Array.from(line.querySelectorAll('br'))
            .filter((br) => this.util.getFormatElement(br, null) === line && point.intersectsNode(br));
        if (breaks.length) point.setStartAfter(breaks[breaks.length - 1]);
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
    // So is a line of a description list or a quotation that the deletion
    // across lines emptied. False when the line has text left, for the
    // library's own Enter.
    _enterOverSelection(deleted) {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount) return false;
        if (!deleted) {
            if (selection.isCollapsed) return false;
            if (this._enterOverCaptionLine()) return true;
            const line = util.getFormatElement(selection.getRangeAt(0).startContainer, null);
            if (!line || !line.closest('li') || line.closest('td, th, pre, figure, .se-component')) return false;
            this._wd.execCommand('delete');
        }
        const item = util.getFormatElement(selection.getRangeAt(0).startContainer, null);
        if (!item) return false;
        if (item.nodeName !== 'LI') return deleted && this._emptiedLineSplit(item);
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

    // Enter over a selection from a caption's line start to the end of the
    // line or of a line further on (to the page's end): the engine's deletion
    // takes the caption's line away, and its Enter splits the caption itself,
    // making two captions. The selection goes first; the caption keeps an
    // emptied line and a new one follows it.
    _enterOverCaptionLine() {
        const util = this.util;
        const range = this.getSelection().getRangeAt(0);
        const caption = util.getParentElement(range.startContainer, 'FIGCAPTION');
        if (!caption) return false;
        // The caption's line, or the caption where its text stands in no line.
        const lineIn = (node, holder) => {
            const line = util.getFormatElement(node, null);
            return line && holder.contains(line) && line !== holder ? line : holder;
        };
        const endsIn = util.getParentElement(range.endContainer, 'FIGCAPTION');
        const last = endsIn ? lineIn(range.endContainer, endsIn) : util.getFormatElement(range.endContainer, null);
        if (!last) return false;
        const shows = (part) => Array.from(part.cloneContents().childNodes).some((node) => this._showsOnItsLine(node));
        const before = this._wd.createRange();
        before.setStart(lineIn(range.startContainer, caption), 0);
        before.setEnd(range.startContainer, range.startOffset);
        const after = this._wd.createRange();
        after.selectNodeContents(last);
        after.setStart(range.endContainer, range.endOffset);
        if (shows(before) || shows(after)) return false;
        this._wd.execCommand('delete');
        if (!caption.isConnected) return false;
        let kept = util.getFormatElement(this.getSelection().getRangeAt(0).startContainer, null);
        if (!kept || !caption.contains(kept)) {
            kept = util.createElement('DIV');
            while (caption.firstChild) kept.appendChild(caption.firstChild);
            caption.appendChild(kept);
        }
        if (!Array.from(kept.childNodes).some((node) => this._showsOnItsLine(node))) kept.appendChild(util.createElement('BR'));
        const next = util.createElement('DIV');
        next.appendChild(util.createElement('BR'));
        kept.parentNode.insertBefore(next, kept.nextSibling);
        this.setRange(next, 0, next, 0);
        return true;
    },

    // Splits a line that a deletion left with nothing on it in a block that
    // Enter on an empty line leaves (a description list, a quotation): a
    // line of its kind follows it, where the caret goes.
    _emptiedLineSplit(line) {
        const util = this.util;
        const block = util.getRangeFormatElement(line, null);
        if (!block || util.isCell(block) || block.nodeName === 'FIGCAPTION') return false;
        if (Array.from(line.childNodes).some((child) => this._showsOnItsLine(child) && !util.isBreak(child))) return false;
        if (!line.firstChild) line.appendChild(util.createElement('BR'));
        const next = util.createElement(line.nodeName);
        next.appendChild(util.createElement('BR'));
        line.parentNode.insertBefore(next, line.nextSibling);
        this.setRange(next, 0, next, 0);
        return true;
    },

    // A selection that starts a line after a line break (a break, or a line
    // feed in a code block) and runs past the end of the line's block: the
    // engine's deletion leaves the break last in its block, where it shows
    // no line, takes the caret for the place before it, on the line above,
    // and puts there what is typed and the rest of the selection's last
    // line. A second break keeps the emptied line, the selection starting
    // after it.
    _lineKeptAfterBreak() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        const area = this.context.element.wysiwyg;
        let block = range.startContainer.nodeType === 1 ? range.startContainer : range.startContainer.parentNode;
        while (block !== area && area.contains(block) && /^inline/.test(this._w.getComputedStyle(block).display)) block = block.parentNode;
        if (block === area || !area.contains(block) || block.contains(range.endContainer)) return;
        const preformatted = (node) => /^pre/.test(this._w.getComputedStyle(node.parentNode).whiteSpace);
        // With nothing left on the last line the engine keeps the emptied
        // line itself.
        if (!this._showsLaterOnItsLine(range.endContainer, range.endOffset)) return;
        const after = this._wd.createRange();
        after.setEnd(range.endContainer, range.endOffset);
        if (range.startContainer.nodeType === 3 && range.startOffset > 0) {
            // Within a text: after a line feed of a code block.
            const text = range.startContainer;
            if (text.data[range.startOffset - 1] !== '\n' || !preformatted(text)) return;
            text.insertData(range.startOffset, '\n');
            after.setStart(text, range.startOffset + 1);
        } else {
            let previous;
            if (range.startContainer.nodeType === 3) {
                let node = range.startContainer;
                while (!node.previousSibling && node.parentNode !== block) node = node.parentNode;
                previous = node.previousSibling;
            } else {
                previous = range.startContainer.childNodes[range.startOffset - 1];
            }
            let kept;
            if (util.isBreak(previous)) {
                kept = util.createElement('BR');
            } else if (previous && previous.nodeType === 3 && /\n$/.test(previous.data) && preformatted(previous)) {
                kept = this._wd.createTextNode('\n');
            } else {
                return;
            }
            previous.parentNode.insertBefore(kept, previous.nextSibling);
            after.setStartAfter(kept);
        }
        selection.removeAllRanges();
        selection.addRange(after);
        this._rangeInfo(after, selection);
    },

    // Text typed over a selection with an end between blocks (on the editing
    // area itself, before a rule that Ctrl+Shift+Home took along, or after
    // the last block that Ctrl+Shift+End reached) is put in by the engine
    // with the caret left before it, and the next keys go in ahead of it.
    // Deleting such a selection first, as Delete does, leaves a caret the
    // typing goes on from.
    _typingMeetsACaret() {
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        if (!this.context.element.wysiwyg.contains(range.commonAncestorContainer)) return;
        const betweenBlocks = (node) => node.nodeType === 1 && !this.util.getFormatElement(node, null)
            && !this.util.getParentElement(node, this.util.isComponent);
        if (!betweenBlocks(range.startContainer) && !betweenBlocks(range.endContainer)) return;
        // The command fires no beforeinput: what the engine's own deletion
        // notes first (the tables, the look of the lines it merges) is noted
        // here, and mended on its input as after any.
        this._noteEditedTables();
        this._noteMergedLines();
        this._wd.execCommand('delete', false, null);
        // The deletion may leave the caret between blocks too: it goes into
        // the line after it, else the one before.
        const caret = selection.rangeCount ? selection.getRangeAt(0) : null;
        if (!caret || !betweenBlocks(caret.startContainer)) return;
        const children = caret.startContainer.childNodes;
        const to = this._placeInLine(children[caret.startOffset], true) || this._placeInLine(children[caret.startOffset - 1], false);
        if (!to) return;
        // An emptied line holds a break, as any empty line, or it takes no caret.
        if (to.node.nodeType === 1 && !to.node.firstChild) to.node.appendChild(this.util.createElement('BR'));
        this.setRange(to.node, to.offset, to.node, to.offset);
    },

    // Whether something shows after the point on its line: before the next
    // line break, line feed of preformatted text or block.
    _showsLaterOnItsLine(node, offset) {
        const area = this.context.element.wysiwyg;
        const inline = (element) => /^inline/.test(this._w.getComputedStyle(element).display);
        let block = node.nodeType === 1 ? node : node.parentNode;
        while (block !== area && inline(block)) block = block.parentNode;
        const rest = this._wd.createRange();
        rest.setStart(node, offset);
        rest.setEnd(block, block.childNodes.length);
        const walker = this._wd.createTreeWalker(block, this._w.NodeFilter.SHOW_ELEMENT | this._w.NodeFilter.SHOW_TEXT);
        for (let at = walker.nextNode(); at; at = walker.nextNode()) {
            if (!rest.intersectsNode(at)) continue;
            if (at.nodeType === 3) {
                const pre = /^pre/.test(this._w.getComputedStyle(at.parentNode).whiteSpace);
                let data = at === node ? at.data.slice(offset) : at.data;
                const feed = pre ? data.indexOf('\n') : -1;
                if (feed >= 0) data = data.slice(0, feed);
                if ((pre ? /[^\u200B]/ : /[^\s\u200B]/).test(data)) return true;
                if (feed >= 0) return false;
            } else if (!at.contains(node)) {
                if (this.util.isBreak(at) || !inline(at)) return false;
                if (/^(IMG|INPUT|SELECT|TEXTAREA|BUTTON|VIDEO|AUDIO|IFRAME|SVG|CANVAS|OBJECT|EMBED)$/i.test(at.nodeName)) return true;
            }
        }
        return false;
    },

    // The library's caret placeholders that begin the rest of the
    // selection's last line hold no caret once the selection goes, but the
    // white space after them shows for them: the engine kept it beside the
    // first line's own at the join, two spaces. They go first.
    _placeholdersAfterSelectionDropped() {
        const selection = this.getSelection();
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        const area = this.context.element.wysiwyg;
        const end = { node: range.endContainer, offset: range.endOffset };
        if (!area.contains(end.node)) return;
        const inline = (element) => /^inline/.test(this._w.getComputedStyle(element).display);
        let block = end.node.nodeType === 1 ? end.node : end.node.parentNode;
        while (block !== area && inline(block)) block = block.parentNode;
        const rest = this._wd.createRange();
        rest.setStart(end.node, end.offset);
        rest.setEnd(block, block.childNodes.length);
        const dropped = [];
        let spaceAfter = false;
        const walker = this._wd.createTreeWalker(block, this._w.NodeFilter.SHOW_ELEMENT | this._w.NodeFilter.SHOW_TEXT);
        for (let at = walker.nextNode(); at; at = walker.nextNode()) {
            if (!rest.intersectsNode(at)) continue;
            if (at.nodeType === 3) {
                const data = at === end.node ? at.data.slice(end.offset) : at.data;
                if (data === '') continue;
                if (!this._placeholderText(at) || data.replace(/\u200B/g, '') !== '') {
                    spaceAfter = /^[ \t\n\r\f]/.test(data) && !/^pre/.test(this._w.getComputedStyle(at.parentNode).whiteSpace);
                    break;
                }
                dropped.push(at);
            } else if (!at.contains(end.node) && (this.util.isBreak(at) || !inline(at) || this._showsOnItsLine(at))) {
                break;
            }
        }
        // Only where white space follows them: elsewhere they may hold the
        // line open.
        if (!dropped.length || !spaceAfter || dropped.includes(range.startContainer)) return;
        const backwards = selection.anchorNode === range.endContainer && selection.anchorOffset === range.endOffset;
        const start = { node: range.startContainer, offset: range.startOffset };
        if (dropped.includes(end.node)) range.setEndBefore(end.node);
        const kept = { node: range.endContainer, offset: range.endOffset };
        for (const text of dropped) text.remove();
        if (backwards) selection.setBaseAndExtent(kept.node, kept.offset, start.node, start.offset);
        else selection.setBaseAndExtent(start.node, start.offset, kept.node, kept.offset);
        this._rangeInfo(selection.getRangeAt(0), selection);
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
        this._placeholdersAfterSelectionDropped();
        const deleted = this._deleteAcrossLines();
        if (!deleted && (erase || e.key.length === 1)) this._lineKeptAfterBreak();
        if (!deleted && e.key.length === 1) this._typingMeetsACaret();
        if (!(erase && deleted) && !(enter && this._enterOverSelection(deleted))) return false;
        e.preventDefault();
        e.stopPropagation();
        this.history.push(true);
        return true;
    },
};
