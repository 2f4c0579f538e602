// How the library's util object checks read markup, sooner.
export default {
    // Whether getParentElement(element, isNotCheckingNode) finds an element,
    // with the answers for elements met before kept in known: an element's
    // answer is its parent's unless the element itself decides it.
    _inNotCheckingNode(element, known) {
        const path = [];
        let found = false;
        for (let node = element; node; node = node.parentNode) {
            if (known.has(node)) {
                found = known.get(node);
                break;
            }
            path.push(node);
            if (this.isNotCheckingNode(node)) {
                found = true;
                break;
            }
            if (this.isWysiwygDiv(node)) break;
        }
        for (const node of path) known.set(node, found);
        return found;
    },

    // getListChildNodes(root, test) for a test that answers false for every
    // node but an element and changes nothing: the elements alone, in the
    // same order.
    _elementsWhere(root, test) {
        const found = [];
        if (!root) return found;
        (function visit(parent) {
            for (let node = parent.firstElementChild; node; node = node.nextElementSibling) {
                if (test(node)) found.push(node);
                visit(node);
            }
        }(root));
        return found;
    },
};
