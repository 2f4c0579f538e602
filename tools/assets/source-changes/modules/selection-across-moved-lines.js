// What the caret's concern adds to the library's core object for commands
// that move or copy whole lines (Formats, Code; quotations).
export default {
    // Marks the ends of the selection with comments, which markup copied
    // from the lines keeps, so that the selection can be found in the copy.
    _markSelection() {
        const range = this.getRange();
        const mark = (container, offset, name) => {
            const at = this._wd.createRange();
            at.setStart(container, offset);
            at.insertNode(this._wd.createComment(name));
        };
        mark(range.endContainer, range.endOffset, 'se-selection-end');
        mark(range.startContainer, range.startOffset, 'se-selection-start');
    },

    // Selects between the marks and takes them out; false when they are gone.
    _selectionFromMarks() {
        const walker = this._wd.createTreeWalker(this.context.element.wysiwyg, this._w.NodeFilter.SHOW_COMMENT);
        const marks = {};
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const name = /^se-selection-(start|end)$/.exec(node.data);
            if (name) marks[name[1]] = node;
        }
        // Each mark stands for the end of the text before it, else the start
        // of the text after it, else its place among its siblings.
        const points = [marks.start, marks.end].map((mark) => {
            if (!mark) return null;
            const before = mark.previousSibling, after = mark.nextSibling, parent = mark.parentNode;
            const point = before && before.nodeType === 3 ? { node: before, offset: before.length }
                : after && after.nodeType === 3 ? { node: after, offset: 0 }
                    : { node: parent, offset: Array.prototype.indexOf.call(parent.childNodes, mark) };
            mark.remove();
            return point;
        });
        if (!points[0] || !points[1]) return false;
        this.setRange(points[0].node, points[0].offset, points[1].node, points[1].offset);
        return true;
    },

    // The ends of the selection, to be set again once lines have moved
    // (moved, not copied, so its nodes stay in the page).
    _selectionEnds() {
        const range = this.getRange();
        return [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
    },

    // Sets the selection held again; false when its nodes left the page.
    _selectionSetAgain(held) {
        const area = this.context.element.wysiwyg;
        if (!area.contains(held[0]) || !area.contains(held[2])) return false;
        this.setRange(held[0], held[1], held[2], held[3]);
        return true;
    },
};
