// What reading and cleaning markup adds to the library's util object: which
// elements a paragraph cannot hold, and which empty elements a reader would
// miss.
export default {
    // Elements that close an open paragraph, and those that hold such an
    // element outside a drawing or formula (a page's own element around a
    // block): a paragraph can never hold them.
    _breaksParagraph(node) {
        if (!node || node.nodeType !== 1) return false;
        const blocks = 'ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H1|H2|H3|H4|H5|H6|HEADER|HGROUP|HR|LI|LISTING|MAIN|MENU|NAV|OL|P|PLAINTEXT|PRE|SECTION|SUMMARY|TABLE|UL|XMP';
        if (!this._blockNames) {
            this._blockNames = { name: new RegExp('^(' + blocks + ')$'), selector: blocks.toLowerCase().replace(/\|/g, ',') };
        }
        if (this._blockNames.name.test(node.nodeName)) return true;
        if (!node.firstElementChild) return false;
        for (const inner of node.querySelectorAll(this._blockNames.selector)) {
            const foreign = inner.parentElement.closest('svg,math');
            if (!foreign || !node.contains(foreign)) return true;
        }
        return false;
    },

    // Whether the style attribute of element styles nothing but its text,
    // as what the editor's font and colour commands leave behind does; a
    // page draws with empty elements styled otherwise (a swatch, a bar).
    _stylesTextAlone(element) {
        const style = element.style;
        for (let i = 0; i < style.length; i += 1) {
            if (!/^(color|opacity|line-height|letter-spacing|word-spacing|background(-[a-z-]+)?|font(-[a-z-]+)?|text-(decoration|shadow|transform|emphasis|underline)(-[a-z-]+)?|-webkit-text-[a-z-]+)$/.test(style[i])) {
                return false;
            }
        }
        return true;
    },

    // An empty element that the library would remove but a reader would miss:
    // one that carries an attribute of the page's (an id a link leads to, a
    // title, a class that draws an icon, a style that draws), or a block
    // between text, which parts it into lines. The editor's own leftovers
    // carry only its own classes and marks, or, on text, a style of its font
    // and colour commands. A block standing in a list outside its items
    // would only become an empty item of its own, without its attributes:
    // it goes.
    _keptEmpty(element) {
        if (this.isList(element.parentNode) && this.isFormatElement(element)) return false;
        const own = (attribute) => !attribute.value || attribute.name === 'contenteditable'
            || attribute.name.startsWith('data-se-')
            || (attribute.name === 'style' && this.isTextStyleElement(element) && this._stylesTextAlone(element))
            || (attribute.name === 'class' && attribute.value.split(/\s+/).every((name) => !name || /^(__se__|se-)/.test(name)));
        if (Array.prototype.some.call(element.attributes, (attribute) => !own(attribute))) return true;
        if (!this._breaksParagraph(element)) return false;
        // Whether text or inline markup stands next to the element that way,
        // past white space and other empty blocks.
        const inlineBeside = (step) => {
            for (let node = element[step]; node; node = node[step]) {
                if (node.nodeType === 3 && /[^ \t\n\r\f]/.test(node.data)) return true;
                if (node.nodeType === 1 && !(this._breaksParagraph(node) && node.childNodes.length === 0)) {
                    return !this._breaksParagraph(node);
                }
            }
            return false;
        };
        return inlineBeside('previousSibling') && inlineBeside('nextSibling');
    },
};
