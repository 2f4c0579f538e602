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
        return this._newLineAtItemEdge(line, range, true);
    },

    // Enter at the start of a line that stands in a list item, a term or a
    // description with more before it there (the item's own text): a new
    // empty line of the line's kind right before it, the caret staying at
    // the line's start. The engine put an item of its own before the whole
    // item, with a copy of the line's attributes. False where the engine's
    // Enter is right.
    _newLineBeforeInItem(line, range) {
        return this._newLineAtItemEdge(line, range, false);
    },

    // Both of the above: after, at the line's end, else before, at its start.
    _newLineAtItemEdge(line, range, after) {
        const util = this.util;
        const caret = after ? range.endContainer : range.startContainer;
        const caretOffset = after ? range.endOffset : range.startOffset;
        if (!range.collapsed || !util.isFormatElement(line) || util.isListCell(line) || util.isFreeFormatElement(line)
            || util.isEmptyLine(line) || !line.contains(caret)) return false;
        // Nothing of the line shows on that side of the caret.
        const side = this._wd.createRange();
        if (after) {
            side.setStart(caret, caretOffset);
            side.setEnd(line, line.childNodes.length);
        } else {
            side.setStart(line, 0);
            side.setEnd(caret, caretOffset);
        }
        const shown = side.cloneContents();
        if (/[^ \t\n\r\f\u200B]/.test(shown.textContent)
            || shown.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button' + (after ? '' : ',br'))) return false;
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
        newLine.innerHTML = '<br>';
        line.parentNode.insertBefore(newLine, after ? line.nextSibling : line);
        if (after) this.setRange(newLine, 1, newLine, 1);
        else this.setRange(caret, caretOffset, caret, caretOffset);
        this.history.push(false);
        return true;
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
