// What the concern of lines, lists and quotations adds to the library's
// utility object.
export default {
    // Gives the element that replaces a line (a new format, a list item, a
    // line taken out of a list) the line's attributes, its id, language and
    // data as well as its style and class; a code block becoming another kind
    // of line gives its line feeds as line breaks, which the other kinds show
    // (they show a line feed as a space), and its tabs and runs of spaces
    // kept as shown, as pasted plain text keeps them (they show as one space).
    copyLine(line, source) {
        this.copyFormatAttributes(line, source);
        for (const attribute of Array.from(source.attributes)) {
            if (attribute.name !== 'class' && attribute.name !== 'style' && !line.hasAttribute(attribute.name)) {
                line.setAttribute(attribute.name, attribute.value);
            }
        }
        if (!this.isFreeFormatElement(source) || this.isFreeFormatElement(line)) return;
        const walker = line.ownerDocument.createTreeWalker(line, 4);
        const texts = [];
        while (walker.nextNode()) texts.push(walker.currentNode);
        const keepSpaces = (text) => {
            if (!/\t| {2}/.test(text.data)) return;
            for (let at = text.parentNode; at && at !== line; at = at.parentNode) {
                if (/white-space\s*:\s*(pre|break-spaces)/i.test(at.getAttribute('style') || '')) return;
            }
            const span = line.ownerDocument.createElement('SPAN');
            span.style.whiteSpace = 'pre-wrap';
            text.parentNode.insertBefore(span, text);
            span.appendChild(text);
        };
        for (let text of texts) {
            for (let at = text.data.indexOf('\n'); at >= 0; at = text.data.indexOf('\n')) {
                const before = text;
                text = text.splitText(at);
                text.data = text.data.slice(1);
                text.parentNode.insertBefore(line.ownerDocument.createElement('BR'), text);
                keepSpaces(before);
            }
            keepSpaces(text);
        }
    },
};
