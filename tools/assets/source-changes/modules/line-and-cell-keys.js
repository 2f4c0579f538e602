// What the keys of the editing area's lines and table cells add to the
// library's core object.
export default {
    // Whether node is the text that ends a code block with line feeds alone,
    // which show no line of their own.
    _closingLineFeeds(node, block) {
        return node.nodeType === 3 && node === block.lastChild && /^[\n\u200B]+$/.test(node.data);
    },

    // Enter at the end of a line that stands in a list item, a term or a
    // description with more after it there: a new line of the line's kind
    // right after it, the caret in it. The engine put the new line in an
    // item of its own after the whole item, past what followed. False where
    // the engine's Enter is right.
    _newLineInItem(line, range) {
        return this._newLineAtItemEdge(line, range, true, false);
    },

    // Enter in the middle of such a line: the line's rest goes to a new line
    // of its kind right after it, the caret at its start. The engine moved
    // the rest past what followed in the item, into an item of its own.
    _lineSplitInItem(line, range) {
        return this._newLineAtItemEdge(line, range, true, true);
    },

    // Enter at the start of a line that stands in a list item, a term or a
    // description with more before it there (the item's own text): a new
    // empty line of the line's kind right before it, the caret staying at
    // the line's start. The engine put an item of its own before the whole
    // item, with a copy of the line's attributes. False where the engine's
    // Enter is right.
    _newLineBeforeInItem(line, range) {
        return this._newLineAtItemEdge(line, range, false, false);
    },

    // All of the above: after, at the line's end or splitting it, else
    // before, at its start.
    _newLineAtItemEdge(line, range, after, split) {
        const util = this.util;
        const caret = after ? range.endContainer : range.startContainer;
        const caretOffset = after ? range.endOffset : range.startOffset;
        if (!range.collapsed || !util.isFormatElement(line) || util.isListCell(line) || util.isFreeFormatElement(line)
            || util.isEmptyLine(line) || !line.contains(caret)) return false;
        // Nothing of the line shows on that side of the caret; for a split,
        // something does on both sides.
        const side = this._wd.createRange();
        if (after) {
            side.setStart(caret, caretOffset);
            side.setEnd(line, line.childNodes.length);
        } else {
            side.setStart(line, 0);
            side.setEnd(caret, caretOffset);
        }
        const shows = (contents, breaks) => /[^ \t\n\r\f\u200B]/.test(contents.textContent)
            || !!contents.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button' + (breaks ? ',br' : ''));
        // A split has something of the line on both sides of the caret.
        if (shows(side.cloneContents(), !after) !== !!split) return false;
        if (split) {
            const before = this._wd.createRange();
            before.setStart(line, 0);
            before.setEnd(caret, caretOffset);
            if (!shows(before.cloneContents(), true)) return false;
        }
        const item = util.getParentElement(line, (node) => !!node.parentNode && /^(UL|OL|DL)$/.test(node.parentNode.nodeName));
        if (!item) return false;
        // More of the item stands on that side of the line.
        let more = false;
        for (let node = line; node !== item && !more; node = node.parentNode) {
            for (let other = after ? node.nextSibling : node.previousSibling; other && !more;
                other = after ? other.nextSibling : other.previousSibling) {
                more = other.nodeType === 1 || /\S/.test(other.textContent);
            }
        }
        if (!more) return false;
        const newLine = util.createElement(line.nodeName);
        if (split) {
            // An open link's controller marks its link; the rest's copy of it
            // must not keep that mark.
            this.controllersOff();
            // A space the rest starts with still shows there.
            if (this._keepSpaceAtSplit) this._keepSpaceAtSplit();
            // From the outermost element the caret stands at an edge of, so
            // neither line keeps an emptied copy of it.
            let node = caret;
            let offset = caretOffset;
            while (node !== line && (offset === 0 || offset === (node.nodeType === 3 ? node.length : node.childNodes.length))) {
                const index = Array.prototype.indexOf.call(node.parentNode.childNodes, node);
                offset = offset === 0 ? index : index + 1;
                node = node.parentNode;
            }
            const rest = this._wd.createRange();
            rest.setStart(node, offset);
            rest.setEnd(line, line.childNodes.length);
            newLine.appendChild(rest.extractContents());
            // The rest keeps the line's look; an id names one line alone.
            for (const attribute of line.attributes) {
                if (attribute.name !== 'id') newLine.setAttribute(attribute.name, attribute.value);
            }
        } else {
            newLine.innerHTML = '<br>';
        }
        line.parentNode.insertBefore(newLine, after ? line.nextSibling : line);
        if (split) {
            let start = newLine;
            while (start.firstChild && !util.isBreak(start.firstChild) && !/^(IMG|IFRAME|VIDEO|AUDIO|CANVAS|INPUT|SELECT|TEXTAREA|BUTTON)$/.test(start.firstChild.nodeName)) start = start.firstChild;
            this.setRange(start, 0, start, 0);
        } else if (after) this.setRange(newLine, 1, newLine, 1);
        else this.setRange(caret, caretOffset, caret, caretOffset);
        this.history.push(false);
        return true;
    },

    // The item of list that holds line alone, for Enter on that empty line
    // to take out of the list where it stands: what stands before the line
    // in its item stays there, the line goes to an item of its own after
    // it, and what stands after the line to one more. Null where the line is
    // no paragraph of an item of list.
    _itemOfLineAlone(line, list) {
        const util = this.util;
        const item = util.getParentElement(line, (el) => el.parentNode === list && util.isListCell(el));
        if (!item || item === line) return null;
        let top = line;
        while (top.parentNode !== item) top = top.parentNode;
        const stands = (node) => node.nodeType === 1 || /\S/.test(node.textContent);
        const any = (node, next) => {
            for (let other = next(node); other; other = next(other)) if (stands(other)) return true;
            return false;
        };
        if (any(top, (node) => node.nextSibling)) {
            const rest = item.cloneNode(false);
            rest.removeAttribute('id');
            while (top.nextSibling) rest.appendChild(top.nextSibling);
            item.parentNode.insertBefore(rest, item.nextSibling);
        }
        if (!any(top, (node) => node.previousSibling)) return item;
        const own = util.createElement('LI');
        item.parentNode.insertBefore(own, item.nextSibling);
        own.appendChild(top);
        return own;
    },

    // Whether the caret stands at the end (after) or start of a list item's
    // own line: nothing that shows stands between it and the lists in the
    // item, or the item's start. A text node with no sibling of its own is
    // no such edge when it sits in an inline element with more beside it.
    _atItemLineEdge(item, node, offset, after) {
        const side = this._wd.createRange();
        if (after) {
            side.setStart(node, offset);
            const list = Array.from(item.childNodes).find((child) => this.util.isList(child) && side.comparePoint(child, 0) >= 0);
            if (list) side.setEndBefore(list);
            else side.setEnd(item, item.childNodes.length);
        } else {
            side.setStart(item, 0);
            side.setEnd(node, offset);
        }
        const shown = side.cloneContents();
        // A break that ends the line shows nothing after the caret; one before it starts a line of its own.
        return !/[^ \t\n\r\f\u200B]/.test(shown.textContent)
            && !shown.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button,hr')
            && shown.querySelectorAll('br').length <= (after ? 1 : 0);
    },

    // Whether the caret stands at its line's start or end, a break counting
    // as one: the text nodes beside it do not say so, as a line may hold
    // several (typed and pasted text side by side).
    _atLineEdge(line, node, offset) {
        const shows = (side) => {
            const shown = side.cloneContents();
            return /[^ \t\n\r\f\u200B]/.test(shown.textContent)
                || !!shown.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button,hr');
        };
        const breaks = Array.from(line.querySelectorAll('br'));
        const before = this._wd.createRange();
        before.setStart(line, 0);
        before.setEnd(node, offset);
        const after = this._wd.createRange();
        after.setStart(node, offset);
        after.setEnd(line, line.childNodes.length);
        const last = breaks.filter((br) => before.intersectsNode(br)).pop();
        if (last) before.setStartAfter(last);
        const next = breaks.find((br) => after.intersectsNode(br));
        if (next) after.setEndBefore(next);
        return !shows(before) || !shows(after);
    },

    // Tab's spaces at a caret that stands between elements beside a picture
    // (in a figure, before a picture in a line), where no text takes them:
    // they go in right at the caret, on the picture's line. False where the
    // caret stands elsewhere.
    _tabBesidePicture(node, offset, spaces) {
        const util = this.util;
        if (node.nodeType !== 1 || util.isWysiwygDiv(node) || util.isMedia(node)) return false;
        const inFigure = /^FIGURE$/i.test(node.nodeName) || !!util.getParentElement(node, 'FIGURE');
        if (!inFigure && !util.isMedia(node.childNodes[offset]) && !util.isMedia(node.childNodes[offset - 1])) return false;
        const text = util.createTextNode(spaces);
        node.insertBefore(text, node.childNodes[offset] || null);
        this.setRange(text, text.length, text, text.length);
        this.history.push(false);
        return true;
    },

    // Adds an empty row after the last row of table, as wide as the table,
    // and puts the caret into its first cell.
    _newLastRow(table) {
        const rows = table.rows;
        const last = rows[rows.length - 1];
        let columns = 0;
        for (const cell of rows[0].cells) columns += cell.colSpan;
        const row = this._wd.createElement('TR');
        row.innerHTML = '<td><div><br></div></td>'.repeat(Math.max(columns, 1));
        last.parentNode.insertBefore(row, last.nextSibling);
        const line = row.firstElementChild.firstElementChild;
        this.setRange(line, 0, line, 0);
        this.history.push(false);
    },
};
