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
};
