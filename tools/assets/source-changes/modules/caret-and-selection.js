// What the caret's concern adds to the library's core object: where the
// caret goes when the engine or a command leaves it where no line is, and
// how the library's copy of the selection follows the page's.
export default {
    // Puts a caret that stands among the lines of holder into the line after
    // it, else the one before: focusing, or reading the selection there, made
    // a new line where the caret stood. False when it stands elsewhere or has
    // no line beside it.
    _caretIntoNearestLine(holder, range) {
        const util = this.util;
        if (!range.collapsed || range.startContainer !== holder) return false;
        const isLine = (node) => (util.isFormatElement(node) || util.isRangeFormatElement(node)) && !util.isComponent(node);
        const before = holder.childNodes[range.startOffset - 1];
        const after = holder.childNodes[range.startOffset];
        const line = isLine(after) ? after : isLine(before) ? before : null;
        if (!line) return false;
        const atEnd = line !== after;
        const walker = this._wd.createTreeWalker(line, NodeFilter.SHOW_TEXT);
        let text = null;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            // A table the lines stand in is no component of theirs to pass over.
            const component = util.getParentElement(node, util.isComponent);
            if (component && line.contains(component)) continue;
            text = node;
            if (!atEnd) break;
        }
        if (text) this.setRange(text, atEnd ? text.length : 0, text, atEnd ? text.length : 0);
        else this.setRange(line, 0, line, 0);
        return true;
    },

    // A caret the engine set on a line just before a text of the line (a
    // click at the line's left edge) goes into that text, where the engine
    // types anyway, so that inserting there keeps the line's text; the range
    // then set, or null when the caret stands elsewhere.
    _caretIntoText(range) {
        if (!range.collapsed || !this.util.isFormatElement(range.startContainer)) return null;
        const text = range.startContainer.childNodes[range.startOffset];
        return text && text.nodeType === 3 ? this.setRange(text, 0, text, 0) : null;
    },

    // Whether range spans what the selection does, in either direction: the
    // copy of the selection is stale otherwise. A selection without a range
    // takes nothing from the copy.
    _rangeIsSelection(range, selection) {
        if (selection.rangeCount === 0) return true;
        const at = (node, offset, otherNode, otherOffset) => node === otherNode && offset === otherOffset;
        const { anchorNode, anchorOffset, focusNode, focusOffset } = selection;
        const { startContainer, startOffset, endContainer, endOffset } = range;
        return (at(anchorNode, anchorOffset, startContainer, startOffset)
                && at(focusNode, focusOffset, endContainer, endOffset))
            || (at(focusNode, focusOffset, startContainer, startOffset)
                && at(anchorNode, anchorOffset, endContainer, endOffset));
    },

    // A copy of range that ends at the end of what stands before the line it
    // ends at the start of (a triple click's selection); range itself when
    // nothing in its span does.
    _endBeforeLine(range) {
        const area = this.context.element.wysiwyg;
        let node = range.endContainer;
        while (node !== area && !node.previousSibling) node = node.parentNode;
        if (node === area) return range;
        node = node.previousSibling;
        while (node.lastChild) node = node.lastChild;
        const narrowed = range.cloneRange();
        if (node.nodeType === 3) narrowed.setEnd(node, node.length);
        else narrowed.setEndAfter(node);
        return narrowed.collapsed && !range.collapsed ? range : narrowed;
    },

    // The narrowed range, set as the page's selection too, so that what is
    // typed next replaces the clicked line alone.
    _selectBeforeLine(range, selection) {
        const narrowed = this._endBeforeLine(range);
        if (narrowed !== range) {
            selection.removeAllRanges();
            selection.addRange(narrowed);
        }
        return narrowed;
    },

    // Pressing a button of a bar beside a table, a link or a picture leaves
    // the focus where it was, so the keys go on to the page.
    _keepFocusOnPress(bar) {
        const kept = this._barsKeepingFocus || (this._barsKeepingFocus = new WeakSet());
        if (kept.has(bar)) return;
        kept.add(bar);
        bar.addEventListener('mousedown', (event) => event.preventDefault());
    },

    // Where the caret stands in its table before a table command: the table,
    // the row and the cell.
    _tableCaret(contextTable) {
        const cell = contextTable._tdElement;
        return {
            table: contextTable._element, row: cell ? cell.parentNode.rowIndex : 0, cell: cell ? cell.cellIndex : 0,
        };
    },

    // After a table command the caret stays in its cell; when the command
    // removed that cell, it goes to the start of the cell that took its
    // place, or of the last one before.
    _caretAfterTableCommand(at) {
        const util = this.util;
        const area = this.context.element.wysiwyg;
        const selection = this.getSelection();
        const caret = selection.rangeCount ? selection.getRangeAt(0).startContainer : null;
        if (caret && area.contains(caret) && util.getParentElement(caret, util.isCell)) return;
        const table = at.table;
        if (!table || !area.contains(table) || table.rows.length === 0) return;
        const row = table.rows[Math.min(at.row, table.rows.length - 1)];
        const cell = row.cells[Math.min(at.cell, row.cells.length - 1)];
        if (!cell) return;
        const edge = util.getEdgeChildNodes(cell, null).sc || cell;
        this.setRange(edge, 0, edge, 0);
    },

    // Makes the content of a range element (a caption, a quotation holding
    // bare text) one line of the tag, moving its nodes, so the selection
    // the click placed in them stays.
    _contentsIntoLine(rangeElement, tag, range) {
        const util = this.util;
        const ends = [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
        const line = util.createElement(tag);
        while (rangeElement.firstChild) line.appendChild(rangeElement.firstChild);
        rangeElement.appendChild(line);
        if (!line.firstChild) {
            const space = line.appendChild(util.createTextNode(util.zeroWidthSpace));
            this.setRange(space, 1, space, 1);
            return;
        }
        // A caret on the element itself stands between the same children in the line.
        if (ends[0] === rangeElement) ends[0] = line;
        if (ends[2] === rangeElement) ends[2] = line;
        this.setRange(ends[0], ends[1], ends[2], ends[3]);
    },

    // The run of text and inline elements around node, when it stands loose
    // between the editing area's blocks (typed after a final table or rule),
    // goes into a line of its own in its place, and the caret stays where it
    // was. False when node is no such thing.
    _lineForLooseText(node, tag, range) {
        const util = this.util;
        const loose = (n) => n && (n.nodeType === 3 || (n.nodeType === 1 && !util.isFormatElement(n)
            && !util.isRangeFormatElement(n) && !util.isComponent(n) && !util.isBreak(n) && !util.isMedia(n)));
        if (!loose(node) || !util.isWysiwygDiv(node.parentNode)) return false;
        const sc = range.startContainer, so = range.startOffset;
        const ec = range.endContainer, eo = range.endOffset;
        let first = node;
        while (loose(first.previousSibling)) first = first.previousSibling;
        let last = node;
        while (loose(last.nextSibling)) last = last.nextSibling;
        const line = util.createElement(tag);
        node.parentNode.insertBefore(line, first);
        for (let next = first, stop = last.nextSibling; next && next !== stop;) {
            const moving = next;
            next = next.nextSibling;
            line.appendChild(moving);
        }
        this.setRange(sc, so, ec, eo);
        return true;
    },

    // The caret at the start of the line after a component of the editing
    // area, made when none follows it; before another component that follows
    // it, between the two, as the engine puts a caret there (an empty line
    // made for it showed a line the page did not have).
    _caretAfterComponent(component) {
        let line = component.nextElementSibling;
        if (this.util.isComponent(line)) {
            const parent = component.parentNode;
            const range = this._wd.createRange();
            range.setStart(parent, Array.prototype.indexOf.call(parent.childNodes, line));
            range.collapse(true);
            const selection = this.getSelection();
            selection.removeAllRanges();
            selection.addRange(range);
            this._rangeInfo(range, selection);
            return;
        }
        if (!this.util.isFormatElement(line)) line = this.appendFormatTag(component, this.options.defaultTag);
        const edge = this.util.getEdgeChildNodes(line, null).sc || line;
        this.setRange(edge, 0, edge, 0);
    },

    // The caret right after a component that stands inside a line (a rule
    // pasted into a list item): in the text that follows it there, else
    // beside it in the line.
    _caretAfterInLine(component) {
        const next = component.nextSibling;
        if (next && next.nodeType === 3) {
            this.setRange(next, 0, next, 0);
            return;
        }
        const line = component.parentNode;
        const at = Array.prototype.indexOf.call(line.childNodes, component) + 1;
        this.setRange(line, at, line, at);
    },

    // Whether a component stands among lines, where a line can follow it.
    _amongLines(component) {
        return this.util.isWysiwygDiv(component.parentNode) || this.util.isRangeFormatElement(component.parentNode);
    },

    // Whether the range is a caret among blocks right before a component (a
    // rule that opens the page, after Ctrl+Home): it stands in no line, and a
    // command on lines has none to change there.
    _caretBeforeComponent(range) {
        const container = range.startContainer;
        return range.collapsed && (this.util.isWysiwygDiv(container) || this.util.isRangeFormatElement(container))
            && this.util.isComponent(container.childNodes[range.startOffset]);
    },

    // A click below the last block, when that block is a component or ends
    // in one (a rule closing a division or a quotation), puts the caret at
    // the page's end, where typing then starts a line (the engine leaves it
    // before the component, or in the line above it). Below a page's own
    // figure with no caption, which the engine would type into, the line is
    // made at once.
    _caretBelowLastComponent(event) {
        const util = this.util;
        const area = this.context.element.wysiwyg;
        const last = area.lastElementChild;
        if (event.target !== area || !last || event.clientY <= last.getBoundingClientRect().bottom) return;
        if (last.nodeName === 'FIGURE' && !/\S/.test(last.textContent)) {
            this._caretAfterComponent(last);
            return;
        }
        let end = last;
        while (!util.isComponent(end) && end.lastElementChild && (util.isRangeFormatElement(end) || end.nodeName === 'DIV')
            && end.lastChild === end.lastElementChild) end = end.lastElementChild;
        if (!util.isComponent(end)) return;
        const range = this._wd.createRange();
        range.setStart(area, area.childNodes.length);
        range.collapse(true);
        const selection = this.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        this._rangeInfo(range, selection);
    },

    // The caret right after a link the dialog made or edited, in the text
    // that follows it, so the next key does not replace the link's text; a
    // text of one zero-width space is made when none follows (the library
    // takes such spaces out as soon as something is typed there).
    _caretAfterLink(anchor) {
        const util = this.util;
        let after = anchor.nextSibling;
        if (!after || after.nodeType !== 3) {
            after = anchor.parentNode.insertBefore(util.createTextNode(util.zeroWidthSpace), after);
        }
        const offset = after.data.charAt(0) === util.zeroWidthSpace ? 1 : 0;
        this.setRange(after, offset, after, offset);
    },

    // A click right of a screen line of a run of text (and inline elements)
    // that a block follows in its line (a list item's text before its nested
    // list) puts the caret at that screen line's end, the run's end on its
    // last, where the engine put it at the run's start.
    _caretAtClickedTextEnd(event) {
        const util = this.util;
        const range = this.getRange();
        if (!range.collapsed || range.startOffset !== 0 || range.startContainer.nodeType !== 3) return;
        const line = util.getFormatElement(range.startContainer, null);
        if (!line || !line.contains(range.startContainer)) return;
        const block = (node) => node.nodeType === 1 && (util.isFormatElement(node) || util.isRangeFormatElement(node)
            || util.isComponent(node) || this._w.getComputedStyle(node).display !== 'inline');
        let first = range.startContainer;
        while (first.parentNode !== line) first = first.parentNode;
        if (block(first)) return;
        let last = first;
        while (last.nextSibling && !block(last.nextSibling)) last = last.nextSibling;
        if (!last.nextSibling) return;
        while (first.previousSibling && !block(first.previousSibling)) first = first.previousSibling;
        const run = this._wd.createRange();
        run.setStartBefore(first);
        run.setEndAfter(last);
        const rects = Array.from(run.getClientRects());
        const onLine = rects.filter((rect) => event.clientY >= rect.top && event.clientY <= rect.bottom);
        if (!onLine.length) return;
        const right = Math.max(...onLine.map((rect) => rect.right));
        if (event.clientX < right) return;
        const end = rects[rects.length - 1];
        if (event.clientY < end.top || event.clientY > end.bottom) {
            // An earlier screen line of a text that wraps: the caret goes to
            // its end, where the engine reads a point just inside its right edge.
            const inside = this._wd.caretRangeFromPoint(right - 1, event.clientY);
            if (inside && line.contains(inside.startContainer)) {
                this.setRange(inside.startContainer, inside.startOffset, inside.startContainer, inside.startOffset);
            }
            return;
        }
        let text = last;
        while (text.nodeType === 1 && text.lastChild) text = text.lastChild;
        if (text.nodeType !== 3 || (text === range.startContainer && text.textContent.length === 0)) return;
        this.setRange(text, text.textContent.length, text, text.textContent.length);
    },
};
