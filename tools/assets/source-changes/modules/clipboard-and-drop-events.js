// The editing area's listeners the clipboard's and the drop's concern adds to
// the library's event object. They stand outside the library's closure, so
// _addEvent binds them to the core object: there `this` is the core.
export default {
    // A selection dragged out goes as a copy does: in the saved form.
    onDragOut_wysiwyg(e) {
        if (!this.currentFileComponentInfo) this._handOut(e.dataTransfer);
    },

    // A drag that begins in the editing area is noted until it ends: only
    // such a drop moves the selection, one from elsewhere keeps it.
    onDragStart_wysiwyg() {
        this._draggedHere = true;
    },

    onDragEnd_wysiwyg() {
        this._draggedHere = false;
    },
};
