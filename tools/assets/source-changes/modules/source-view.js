// What the code view's concern adds to the library's core object.
export default {
    // Puts the code view's text into the editing area, as leaving the view
    // does; false, with a notice saying why, when the text cannot be read.
    _codeViewTaken() {
        if (this.util.isNonEditable(this.context.element.wysiwygFrame)) return true;
        try {
            this._setCodeDataToEditor();
            return true;
        } catch (error) {
            this.notice.open.call(this, 'The source view stays open: its text could not be read into '
                + `the editor (${error && error.message ? error.message : error}).`);
            return false;
        }
    },

    // The caret or selection of the editing area as the code view opens,
    // by its nodes and offsets: the view takes the page's selection.
    _keepCaretForCodeView() {
        const selection = this._ww.getSelection();
        const area = this.context.element.wysiwyg;
        this._caretBeforeCodeView = selection.rangeCount > 0 && area.contains(selection.anchorNode)
            && area.contains(selection.focusNode)
            ? [selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset] : null;
    },

    // Leaving the code view: where its text was not edited the area's
    // nodes are the same, and the caret goes back where it stood; the
    // engine's focus puts it at the area's start, before a first table.
    _caretBackFromCodeView() {
        const kept = this._caretBeforeCodeView;
        this._caretBeforeCodeView = null;
        const area = this.context.element.wysiwyg;
        if (!kept || !area.contains(kept[0]) || !area.contains(kept[2])) return;
        this._ww.getSelection().setBaseAndExtent(...kept);
        this._editorRange();
    },
};
