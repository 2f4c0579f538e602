// What the keys of the editing area's lines and table cells add to the
// library's core object.
export default {
    // Whether node is the text that ends a code block with line feeds alone,
    // which show no line of their own.
    _closingLineFeeds(node, block) {
        return node.nodeType === 3 && node === block.lastChild && /^[\n\u200B]+$/.test(node.data);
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
