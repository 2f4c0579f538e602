// What the editing area's lines and the blocks that hold them add to the
// library's util object: which elements hold lines rather than being one.
export default {
    // Whether the element is a division or a table cell that holds blocks:
    // a container of lines, not a line.
    holdsBlocks(element) {
        return !!element && element.nodeType === 1 && /^(DIV|TD|TH)$/i.test(element.nodeName)
            && Array.prototype.some.call(element.children, (child) => /^(P|DIV|H[1-6]|PRE|UL|OL|DL|DIR|MENU|TABLE|BLOCKQUOTE|FIGURE|HR|SECTION|ARTICLE|ASIDE|HEADER|FOOTER|NAV|MAIN|ADDRESS|DETAILS|FIELDSET|FORM|CENTER)$/i.test(child.nodeName));
    },

    // Whether element holds blocks, as a division wrapping a page's sections
    // does; the editor's own frames, lists and tables are judged by their names.
    _holdsLines(element) {
        if (!element || element.nodeType !== 1 || /^(LI|PRE|TABLE|THEAD|TBODY|TFOOT|TR|OL|UL|DIR|MENU)$/.test(element.nodeName)
            || this.isWysiwygDiv(element) || this.isComponent(element)
            // A drawing's foreign object is kept whole.
            || element.closest('svg')) return false;
        for (let child = element.firstElementChild; child; child = child.nextElementSibling) {
            if (this._breaksParagraph(child) || this.isComponent(child)) return true;
        }
        return false;
    },

    // Whether element is a range of lines only because it holds them: not
    // one the library names so (a quotation, a cell, a list's parts).
    _rangeForItsLinesAlone(element) {
        return this._holdsLines(element) && !/^(BLOCKQUOTE|FIGCAPTION|TH|TD|DETAILS)$/i.test(element.nodeName)
            && !this.hasClass(element, '(\\s|^)__se__format__range_.+(\\s|$)');
    },
};
