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
        const util = this.util;
        if (!range.collapsed || !util.isFormatElement(line) || util.isListCell(line) || util.isFreeFormatElement(line)
            || util.isEmptyLine(line) || !line.contains(range.endContainer)) return false;
        // Nothing of the line shows after the caret.
        const rest = this._wd.createRange();
        rest.setStart(range.endContainer, range.endOffset);
        rest.setEnd(line, line.childNodes.length);
        const after = rest.cloneContents();
        if (/[^ \t\n\r\f\u200B]/.test(after.textContent) || after.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button')) return false;
        const item = util.getParentElement(line, (node) => !!node.parentNode && /^(UL|OL|DL)$/.test(node.parentNode.nodeName));
        if (!item) return false;
        let follows = false;
        for (let node = line; node !== item && !follows; node = node.parentNode) {
            for (let next = node.nextSibling; next && !follows; next = next.nextSibling) {
                follows = next.nodeType === 1 || /\S/.test(next.textContent);
            }
        }
        if (!follows) return false;
        const newLine = util.createElement(line.nodeName);
        newLine.innerHTML = '<br>';
        line.parentNode.insertBefore(newLine, line.nextSibling);
        this.setRange(newLine, 1, newLine, 1);
        this.history.push(false);
        return true;
    },

    // Enter at the start of a line that stands in a list item, a term or a
    // description with more before it there (the item's own text): a new
    // empty line of the line's kind right before it, the caret staying at
    // the line's start. The engine put an item of its own before the whole
    // item, with a copy of the line's attributes. False where the engine's
    // Enter is right.
    _newLineBeforeInItem(line, range) {
        const util = this.util;
        if (!range.collapsed || !util.isFormatElement(line) || util.isListCell(line) || util.isFreeFormatElement(line)
            || util.isEmptyLine(line) || !line.contains(range.startContainer)) return false;
        // Nothing of the line shows before the caret.
        const lead = this._wd.createRange();
        lead.setStart(line, 0);
        lead.setEnd(range.startContainer, range.startOffset);
        const before = lead.cloneContents();
        if (/[^ \t\n\r\f\u200B]/.test(before.textContent) || before.querySelector('img,iframe,video,audio,canvas,input,select,textarea,button,br')) return false;
        const item = util.getParentElement(line, (node) => !!node.parentNode && /^(UL|OL|DL)$/.test(node.parentNode.nodeName));
        if (!item) return false;
        let precedes = false;
        for (let node = line; node !== item && !precedes; node = node.parentNode) {
            for (let previous = node.previousSibling; previous && !precedes; previous = previous.previousSibling) {
                precedes = previous.nodeType === 1 || /\S/.test(previous.textContent);
            }
        }
        if (!precedes) return false;
        const newLine = util.createElement(line.nodeName);
        newLine.innerHTML = '<br>';
        line.parentNode.insertBefore(newLine, line);
        this.setRange(range.startContainer, range.startOffset, range.startContainer, range.startOffset);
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
