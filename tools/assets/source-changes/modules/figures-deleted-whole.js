// What deleting a selection adds to the library's core object for a figure
// the selection holds whole at its start.
export default {
    // A selection that starts before a figure's picture and ends past the
    // figure holds it whole, but the engine's deletion merged the rest of the
    // last line into the figure, where it stood outside any line: the figure
    // goes whole here, and the start answered is that of what follows it
    // (null where nothing changed).
    _figureTakenWhole(start, end, firstInside) {
        const util = this.util;
        const figure = util.getParentElement(start.node, 'FIGURE');
        if (!figure || figure.contains(end.node) || !this.context.element.wysiwyg.contains(figure)) return null;
        const whole = util.isComponent(figure.parentNode) ? figure.parentNode : figure;
        const before = this._wd.createRange();
        before.setStart(figure, 0);
        before.setEnd(start.node, start.offset);
        if (Array.from(before.cloneContents().childNodes).some((node) => this._showsOnItsLine(node))) return null;
        const to = firstInside(whole.nextElementSibling);
        if (!to) return null;
        const rest = this._wd.createRange();
        rest.setStart(to.node, to.offset);
        rest.setEnd(end.node, end.offset);
        // Nothing past the figure selected: the engine's deletion of the figure alone stays.
        if (rest.collapsed) return null;
        whole.remove();
        return to;
    },
};
