// What the caret placeholders' concern adds to the library's core object:
// the zero-width spaces (U+200B) the library puts where the caret stands are
// told from the page's own by the text that holds them. The texts read from
// markup into the editing area keep theirs; in any other text the character
// is the library's, which the written page and the clipboard leave out.
export default {
    // The texts under root, in order.
    _textsUnder(root) {
        const walker = (root.ownerDocument || root).createTreeWalker(root, this._w.NodeFilter.SHOW_TEXT);
        const texts = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node);
        return texts;
    },

    // Notes the texts under root that hold U+200B as the page's own; root is
    // what markup was just read into. Returns root.
    _notePageSpaces(root) {
        if (root.textContent.indexOf('\u200B') < 0) return root;
        const own = this._pageSpaces || (this._pageSpaces = new this._w.WeakSet());
        for (const node of this._textsUnder(root)) {
            if (node.data.indexOf('\u200B') >= 0) own.add(node);
        }
        return root;
    },

    // Whether the text holds U+200B that the library put there.
    _placeholderText(node) {
        return node.data.indexOf('\u200B') >= 0 && !(this._pageSpaces && this._pageSpaces.has(node));
    },

    // Whether node, a text of placeholders alone, is the first of them in a
    // line that shows nothing else: no other text, no line break or picture.
    // Written without them the line would close, so a line break stands in
    // for it, as the library writes an empty line.
    _keepsLineOpen(node) {
        const line = this.util.getFormatElement(node, null);
        if (!line) return false;
        const shows = /^(?:BR|IMG|HR|INPUT|IFRAME|VIDEO|AUDIO|CANVAS|EMBED|OBJECT|SELECT|TEXTAREA|SVG|MATH)$/i;
        const filter = this._w.NodeFilter;
        const walker = line.ownerDocument.createTreeWalker(line, filter.SHOW_ELEMENT | filter.SHOW_TEXT);
        let first = null;
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
            if (n.nodeType === 1) {
                if (shows.test(n.nodeName)) return false;
            } else if (!this._placeholderText(n)) {
                if (n.data.length > 0) return false;
            } else if (n.data.replace(/\u200B/g, '').length > 0) {
                return false;
            } else if (!first) {
                first = n;
            }
        }
        return first === node;
    },

    // The markup written for a text of the editing area.
    _writtenText(node) {
        if (!this._placeholderText(node)) return this.util._HTMLConvertor(node.data);
        const kept = node.data.replace(/\u200B/g, '');
        return kept.length > 0 || !this._keepsLineOpen(node) ? this.util._HTMLConvertor(kept) : '<br>';
    },

    // Takes the library's placeholders out of copies, copies of the texts in
    // the same order, as the written page leaves them out. Should the two not
    // pair up, every U+200B of the copies goes.
    _clearPlaceholders(texts, copies) {
        const paired = texts.length === copies.length;
        copies.forEach((copy, index) => {
            if (paired && !this._placeholderText(texts[index])) return;
            const kept = copy.data.replace(/\u200B/g, '');
            if (kept.length > 0 || !paired || !this._keepsLineOpen(texts[index])) copy.data = kept;
            else copy.parentNode.replaceChild(copy.ownerDocument.createElement('BR'), copy);
        });
    },

    // copy, a deep copy of original made after it, without the library's
    // placeholders. Returns copy.
    _withoutPlaceholders(original, copy) {
        if (original.textContent.indexOf('\u200B') >= 0) {
            this._clearPlaceholders(this._textsUnder(original), this._textsUnder(copy));
        }
        return copy;
    },

    // The markup written for the content of a pre, which is written as the
    // engine writes it.
    _writtenPre(pre) {
        if (pre.textContent.indexOf('\u200B') < 0) return pre.innerHTML;
        return this._withoutPlaceholders(pre, pre.cloneNode(true)).innerHTML;
    },

    // The texts a range touches, in order.
    _textsIn(range) {
        const root = range.commonAncestorContainer;
        if (root.nodeType === 3) return [root];
        return this._textsUnder(root).filter((node) => range.intersectsNode(node));
    },

    // A copy of a range's content without the library's placeholders. The
    // copy holds a text for each text the range touches, in the same order.
    _clipboardCopy(range) {
        const copy = range.cloneContents();
        const texts = this._textsIn(range);
        if (texts.some((node) => this._placeholderText(node))) {
            this._clearPlaceholders(texts, this._textsUnder(copy));
        }
        return copy;
    },

    // The selection's text without the library's placeholders: of the U+200B
    // it holds, the page's own stay; should the text not hold them in the
    // order of the texts selected, none of them does.
    _selectionText(selection) {
        const text = selection.toString();
        const range = selection.getRangeAt(0);
        const texts = this._textsIn(range);
        if (!texts.some((node) => this._placeholderText(node))) return text;
        // Whether each U+200B selected, in order, is the library's.
        const library = [];
        for (const node of texts) {
            const from = node === range.startContainer ? range.startOffset : 0;
            const to = node === range.endContainer ? range.endOffset : node.data.length;
            const placeholder = this._placeholderText(node);
            for (let at = node.data.indexOf('\u200B', from); at >= 0 && at < to;
                at = node.data.indexOf('\u200B', at + 1)) library.push(placeholder);
        }
        const paired = (text.match(/\u200B/g) || []).length === library.length;
        let index = 0;
        return text.replace(/\u200B/g, (space) => (paired && !library[index++] ? space : ''));
    },
};
