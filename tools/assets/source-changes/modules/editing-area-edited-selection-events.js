// The editing area's listeners the editing area's concern adds to the
// library's event object for a selection the engine deletes. They stand
// outside the library's closure, so _addEvent binds them to the core object:
// there `this` is the core.
export default {
    onLinesMerging_wysiwyg(e) {
        this._noteMergedLines(e);
    },

    onLineSplitting_wysiwyg(e) {
        if (e.inputType === 'insertParagraph' || e.inputType === 'insertLineBreak') this._keepSpaceAtSplit();
    },

    onLinesMerged_wysiwyg() {
        this._unstyleMergedLine();
        if (this._erasedSelection) this._emptiedLineShown(this._erasedFrom, this._erasedTo);
        this._erasedSelection = false;
        this._erasedFrom = null;
        this._erasedTo = null;
    },
};
