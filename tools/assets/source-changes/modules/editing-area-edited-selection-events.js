// The editing area's listeners the editing area's concern adds to the
// library's event object for a selection the engine deletes. They stand
// outside the library's closure, so _addEvent binds them to the core object:
// there `this` is the core.
export default {
    onLinesMerging_wysiwyg() {
        this._noteMergedLines();
    },

    onLinesMerged_wysiwyg() {
        this._unstyleMergedLine();
    },
};
