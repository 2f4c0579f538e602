// What the editing area's concern adds to the library's core object for a
// line the engine splits (Enter): the engine makes the new line as a copy
// of the line with all its attributes, its id too, so the page came to
// hold that id twice. The element that held the id keeps it (the first
// holder where the engine made that one anew); the copies lose it.
export default {
    // Before the engine splits: the element that holds each id.
    _noteIdsBeforeSplit(e) {
        this._idsBeforeSplit = null;
        if (e.inputType !== 'insertParagraph') return;
        const holders = new Map();
        for (const element of this.context.element.wysiwyg.querySelectorAll('[id]')) {
            if (!holders.has(element.id)) holders.set(element.id, element);
        }
        this._idsBeforeSplit = holders;
    },

    // After it: the ids held more than once.
    _dropCopiedIds() {
        const holders = this._idsBeforeSplit;
        this._idsBeforeSplit = null;
        if (!holders) return;
        const now = new Map();
        for (const element of this.context.element.wysiwyg.querySelectorAll('[id]')) {
            if (!now.has(element.id)) now.set(element.id, []);
            now.get(element.id).push(element);
        }
        for (const [id, elements] of now) {
            if (elements.length < 2 || !holders.has(id)) continue;
            const keeper = elements.indexOf(holders.get(id)) >= 0 ? holders.get(id) : elements[0];
            for (const element of elements) if (element !== keeper) element.removeAttribute('id');
        }
    },
};
