// What the speed concern adds to the library's core object for leaving the
// code view: the engine styles the editing area's new blocks, with a
// selection in the page, in time that grows with the square of their
// number, and in proportion to it without one.
export default {
    // Brings the style of the editing area up to date with no selection in
    // the page, then puts the selection back as it was.
    _styleAreaBeforeFocus() {
        const area = this.context.element.wysiwyg;
        const selection = this._ww.getSelection();
        const kept = selection.rangeCount > 0
            ? [selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset] : null;
        selection.removeAllRanges();
        this._ww.getComputedStyle(area.lastElementChild || area).getPropertyValue('color');
        if (kept && kept[0].isConnected && kept[2].isConnected) selection.setBaseAndExtent(...kept);
    },
};
