// What the page's own style sheet adds to the library's core object: the
// option pageStyleSheet (and setPageStyleSheet when the page changes) says
// which elements keep their white space, and reading, saving and the source
// view keep it there as they keep a pre's.
export default {
    // The page's style sheet from now on: the body is read, and saved, with it.
    setPageStyleSheet(text) {
        this.options.pageStyleSheet = text;
    },

    // Whether a rule of the page's style sheet that keeps white space styles
    // element, in the content under root. A rule for the page's html or body
    // is taken by the blocks of the content, which inherit it: between them
    // the editor keeps no text.
    _styledWhiteSpace(element, root) {
        const kept = this._pageWhiteSpace();
        return (kept.whole && !!root && element.parentNode === root)
            || (kept.selector !== '' && element.matches(kept.selector));
    },

    // Whether the source view writes the content of element, a child of
    // parent, as it stands: its white space is kept by its style attribute or
    // by the page's style sheet.
    _writtenAsItStands(element, parent) {
        const root = parent === this.context.element.wysiwyg || parent.nodeType === 11 ? parent : null;
        return /white-space\s*:\s*(pre|break-spaces)/i.test(element.getAttribute('style') || '')
            || this._styledWhiteSpace(element, root);
    },

    // What the page's style sheet keeps the white space of: a selector of the
    // elements of the content its rules style, and whether a rule styles the
    // page's html or body, which all of the content inherits. Read once per
    // style sheet by the engine's own parser; one it cannot read keeps
    // nothing.
    _pageWhiteSpace() {
        const text = this.options.pageStyleSheet || '';
        const kept = this._pageWhiteSpaceKept;
        if (kept && kept.text === text) return kept;
        const keeps = (style) => /^(pre|pre-wrap|pre-line|break-spaces)$|var\(/.test(
            style.getPropertyValue('white-space').trim())
            || /^(preserve|preserve-breaks|break-spaces)\b/.test(style.getPropertyValue('white-space-collapse').trim());
        const selectors = [];
        let whole = false;
        const walk = (rules) => {
            for (const rule of rules) {
                if (rule instanceof CSSStyleRule && keeps(rule.style)) {
                    const read = this._contentSelectors(rule.selectorText);
                    selectors.push(...read.selectors);
                    whole = whole || read.whole;
                }
                if (rule.cssRules) walk(rule.cssRules);
            }
        };
        if (/white-space/i.test(text)) {
            try {
                const sheet = new CSSStyleSheet();
                sheet.replaceSync(text);
                walk(sheet.cssRules);
            } catch (e) {
                selectors.length = 0;
                whole = false;
            }
        }
        const probe = document.createElement('div');
        const valid = selectors.filter((selector) => {
            try {
                probe.matches(selector);
                return true;
            } catch (e) {
                return false;
            }
        });
        this._pageWhiteSpaceKept = { text, selector: valid.join(','), whole };
        return this._pageWhiteSpaceKept;
    },

    // The selectors of a list as they read on an element and its ancestors in
    // the content alone, wherever the content stands: what a selector says of
    // the page's html or body (a class of the body, a theme of the html
    // element), which the content does not hold, of the siblings before an
    // element and of its place among them (a top-level block is tidied for
    // saving beside only some of its neighbours) is left out. One that styles
    // the html or body itself styles all of the content (whole). A
    // pseudo-element's text is the style sheet's own.
    _contentSelectors(list) {
        const read = { selectors: [], whole: false };
        const frame = /^(html|body|:root)(?![\w-])/i;
        // The compounds of the selector being read, each with its raw text and
        // the combinator before it.
        let compounds = [];
        let compound = { text: '', raw: '', combinator: '' };
        let combinator = '';
        let pseudoElement = false;
        const endCompound = () => {
            if (compound.raw) compounds.push(compound);
            compound = { text: '', raw: '', combinator: '' };
        };
        const endSelector = () => {
            endCompound();
            if (!pseudoElement && compounds.length > 0) {
                let start = 0;
                compounds.forEach((part, at) => {
                    if (/[+~]/.test(part.combinator)) start = at;
                    if (frame.test(part.raw)) start = at + 1;
                });
                if (start === compounds.length) {
                    read.whole = true;
                } else {
                    read.selectors.push(compounds.slice(start).map((part, at) => (at === 0 ? ''
                        : (part.combinator.indexOf('>') >= 0 ? ' > ' : ' ')) + (part.text || '*')).join(''));
                }
            }
            compounds = [];
            combinator = '';
            pseudoElement = false;
        };
        // The end of a bracketed group or quoted string starting at i.
        const groupEnd = (i) => {
            let depth = 0;
            let quote = '';
            for (let at = i; at < list.length; at += 1) {
                const c = list.charAt(at);
                if (c === '\\') at += 1;
                else if (quote) quote = c === quote ? '' : quote;
                else if (c === '"' || c === '\'') quote = c;
                else if (c === '(' || c === '[') depth += 1;
                else if ((c === ')' || c === ']') && --depth === 0) return at + 1;
            }
            return list.length;
        };
        for (let i = 0; i < list.length;) {
            const c = list.charAt(i);
            if (c === ',') {
                endSelector();
                i += 1;
            } else if (/[\s>+~]/.test(c)) {
                if (compound.raw) endCompound();
                combinator += c;
                i += 1;
            } else {
                if (!compound.raw) compound.combinator = combinator;
                combinator = '';
                let end = i + 1;
                if (c === '\\') end = i + 2;
                else if (c === '[' || c === '"' || c === '\'') end = groupEnd(i);
                const part = list.slice(i, end);
                if (c === ':' && list.charAt(i + 1) === ':') {
                    pseudoElement = true;
                } else if (c === ':') {
                    // A pseudo-class: its name and arguments are left out.
                    end = i + 1 + (/^[\w-]*/.exec(list.slice(i + 1))[0].length);
                    if (list.charAt(end) === '(') end = groupEnd(end);
                    compound.raw += list.slice(i, end);
                    i = end;
                    continue;
                }
                compound.raw += part;
                compound.text += part;
                i = end;
            }
        }
        endSelector();
        return read;
    },
};
