// What the text styles add to the library's core object: the empty elements
// of the page a text style would lose stand aside while it is applied.
export default {
    // Replaces the empty elements a reader would miss in the selected lines
    // (util._keptEmpty: those that opening a page keeps) by stand-ins: a
    // text style rebuilds the first and last lines from their text, the
    // others from their elements that hold some. A selection that starts or
    // ends on one moves into the text beside it. A caret (which rebuilds no
    // line) needs none.
    _standInsForEmpty() {
        const util = this.util;
        const range = this.getRange();
        const standIns = [];
        if (range.collapsed) return standIns;
        const empty = (element) => !element.firstElementChild && util.onlyZeroWidthSpace(element.textContent)
            && util._keptEmpty(element);
        for (const line of this.getSelectedElements(null)) {
            if (!line) continue;
            for (const element of line.querySelectorAll('*')) {
                if (!element.isConnected || !empty(element)) continue;
                const standIn = this._wd.createElement('WBR');
                standIn.setAttribute('data-se-stand-in', String(standIns.length));
                element.replaceWith(standIn);
                standIns.push(element);
            }
        }
        if (standIns.length === 0) return standIns;

        // A boundary left on a stand-in's place goes to the text next to it.
        const text = (node, forward) => {
            const line = util.getFormatElement(node, null) || node;
            const walker = this._wd.createTreeWalker(line, this._w.NodeFilter.SHOW_TEXT);
            walker.currentNode = node;
            return forward ? walker.nextNode() : walker.previousNode();
        };
        const isStandIn = (node) => !!node && node.nodeType === 1 && node.hasAttribute('data-se-stand-in');
        let { startContainer, startOffset, endContainer, endOffset } = range;
        if (startContainer.nodeType === 1 && isStandIn(startContainer.childNodes[startOffset])) {
            const next = text(startContainer.childNodes[startOffset], true);
            if (next) {
                startContainer = next;
                startOffset = 0;
            }
        }
        if (endContainer.nodeType === 1 && isStandIn(endContainer.childNodes[endOffset - 1])) {
            const previous = text(endContainer.childNodes[endOffset - 1], false);
            if (previous) {
                endContainer = previous;
                endOffset = previous.length;
            }
        }
        this.setRange(startContainer, startOffset, endContainer, endOffset);
        return standIns;
    },

    // Puts the elements back in place of their stand-ins, which the text
    // style may have copied; a copy without its element goes.
    _putBackEmpty() {
        const elements = this._standIns || [];
        this._standIns = null;
        if (elements.length === 0) return;
        for (const standIn of this.context.element.wysiwyg.querySelectorAll('wbr[data-se-stand-in]')) {
            const element = elements[standIn.getAttribute('data-se-stand-in')];
            if (element && !element.isConnected) standIn.replaceWith(element);
            else standIn.remove();
        }
    },

    // A selection's end beside a figure, a picture's component or a rule,
    // or in a figure beside its picture, goes to the nearest text inside the
    // selection: the figure holds no line to take it. For a text style
    // (pictures), so does an end beside a picture in a line: the line
    // rebuilt from its text from there on lost its picture; and an end in a
    // rule (where select all begins a page that begins with one), which no
    // line holds: the last line was left out, the selection ended before it.
    _selectionAtTextBesideFigures(pictures = false) {
        const util = this.util;
        const selected = this.getRange();
        if (selected.collapsed) return;
        const figure = (node) => /^FIGURE$/i.test(node.nodeName);
        const nearestText = (container, offset, back) => {
            if (container.nodeType !== 1) return [container, offset];
            const inRule = pictures && /^HR$/i.test(container.nodeName);
            const child = figure(container) || inRule ? container : container.childNodes[back ? offset - 1 : offset];
            if (!child || child.nodeType !== 1 || util.isTable(child)
                || !(figure(child) || util.isComponent(child) || (pictures && util.isMedia(child)))) {
                return [container, offset];
            }
            const walker = this._wd.createTreeWalker(this.context.element.wysiwyg, NodeFilter.SHOW_TEXT);
            walker.currentNode = child;
            let text = back ? walker.previousNode() : walker.nextNode();
            while (!back && text && child.contains(text)) text = walker.nextNode();
            if (!text || selected.comparePoint(text, back ? text.length : 0) !== 0) return [container, offset];
            return [text, back ? text.length : 0];
        };
        const [startText, startAt] = nearestText(selected.startContainer, selected.startOffset, false);
        const [endText, endAt] = nearestText(selected.endContainer, selected.endOffset, true);
        if (startText !== selected.startContainer || endText !== selected.endContainer) {
            this.setRange(startText, startAt, endText, endAt);
        }
    },
};
