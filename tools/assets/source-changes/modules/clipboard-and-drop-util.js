// What the clipboard's and the drop's concern adds to the library's utility
// object.
export default {
    // Whether node is an element of a line that holds none of the line's
    // text (a picture, a text field, a list of choices): no caret goes into
    // it, only before or after it.
    _holdsNoLineText(node) {
        return !!node && node.nodeType === 1 && !this.isBreak(node) && this.isFormatElement(node.parentNode)
            && (!node.firstChild || /^(TEXTAREA|SELECT)$/.test(node.nodeName));
    },

    // Whether node is a block where no caret stands: a component, or a
    // page's figure with no caption, whose picture the engine would put a
    // caret after, inside the figure, for typing to go in there.
    _holdsNoCaret(node) {
        return this.isComponent(node) || (!!node && node.nodeName === 'FIGURE' && !/\S/.test(node.textContent));
    },
};
