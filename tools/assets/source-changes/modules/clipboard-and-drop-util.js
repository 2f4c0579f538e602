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
};
