// What the speed concern adds to the library's core object for inserting
// many blocks: the engine lays out the whole editing area for every
// selection set, and insertHTML sets one after each block.
export default {
    // From now until _releaseSelection, getSelection answers a stand-in. Until
    // the library changes it, the stand-in answers what the page's selection
    // answers; then it holds the one range the library added.
    _holdSelection() {
        const real = this.getSelection();
        const held = {
            changed: false,
            range: null,
            get rangeCount() { return this.changed ? (this.range ? 1 : 0) : real.rangeCount; },
            get isCollapsed() { return this.changed ? !this.range || this.range.collapsed : real.isCollapsed; },
            get anchorNode() { return this.changed ? this.range && this.range.startContainer : real.anchorNode; },
            get anchorOffset() { return this.changed ? (this.range ? this.range.startOffset : 0) : real.anchorOffset; },
            get focusNode() { return this.changed ? this.range && this.range.endContainer : real.focusNode; },
            get focusOffset() { return this.changed ? (this.range ? this.range.endOffset : 0) : real.focusOffset; },
            get extentNode() { return this.focusNode; },
            getRangeAt(index) {
                if (!this.changed) return real.getRangeAt(index);
                if (!this.range || index !== 0) throw new DOMException('No range at ' + index, 'IndexSizeError');
                return this.range;
            },
            removeAllRanges() { this.changed = true; this.range = null; },
            addRange(range) {
                if (!this.changed) {
                    this.changed = true;
                    this.range = real.rangeCount > 0 ? real.getRangeAt(0) : null;
                }
                if (!this.range && range.startContainer.getRootNode() === this._document) this.range = range;
            },
            _document: real.anchorNode ? real.anchorNode.ownerDocument : document,
        };
        this._heldSelection = held;
    },

    // The page's selection takes the range the stand-in holds.
    _releaseSelection() {
        const held = this._heldSelection;
        this._heldSelection = null;
        if (!held || !held.changed) return;
        const real = this.getSelection();
        real.removeAllRanges();
        if (held.range) real.addRange(held.range);
    },
};
