// What the concern of lines, lists and quotations adds to the library's core
// object for Formats, the list commands and quotations.
export default {
    // A point in a line as it stood before its line feeds became line breaks
    // (util.copyLine): an offset past the end of its text stands in the text
    // after the break that replaced the line feed.
    _pointPastBreaks(node, offset) {
        while (node && node.nodeType === 3 && offset > node.data.length && node.nextSibling
            && node.nextSibling.nodeName === 'BR' && node.nextSibling.nextSibling
            && node.nextSibling.nextSibling.nodeType === 3) {
            offset -= node.data.length + 1;
            node = node.nextSibling.nextSibling;
        }
        return [node, offset];
    },

    // setRange by the points of lines as they stood before their line feeds
    // became line breaks.
    _setRangePastBreaks(startNode, startOffset, endNode, endOffset) {
        const start = this._pointPastBreaks(startNode, startOffset);
        const end = this._pointPastBreaks(endNode, endOffset);
        this.setRange(start[0], start[1], end[0], end[1]);
    },

    // A range {sc, so, ec, eo} whose ends, where they stand on an element,
    // are held by the child beside them and read where that child stands
    // when they are read: a command that moves the children of a line into
    // another and drops the line leaves the ends on the new one.
    _rangeAmongMoved(range) {
        const held = (container, offset) => {
            if (container.nodeType !== 1) return null;
            const before = container.childNodes[offset];
            if (before) return { node: before, after: false };
            return container.lastChild ? { node: container.lastChild, after: true } : null;
        };
        const read = (container, offset, child) => {
            if (!child || container.isConnected || !child.node.isConnected) return [container, offset];
            const parent = child.node.parentNode;
            return [parent, Array.prototype.indexOf.call(parent.childNodes, child.node) + (child.after ? 1 : 0)];
        };
        const start = held(range.sc, range.so);
        const end = held(range.ec, range.eo);
        return {
            get sc() { return read(range.sc, range.so, start)[0]; },
            get so() { return read(range.sc, range.so, start)[1]; },
            get ec() { return read(range.ec, range.eo, end)[0]; },
            get eo() { return read(range.ec, range.eo, end)[1]; },
        };
    },

    // The markup of a line with its white space as the line shows it (a code
    // block shows every space): runs of it one space, none at the line's ends
    // or beside its line breaks, but as it stands where the line keeps it (a
    // pasted text's spaces).
    _lineAsShown(line) {
        const copy = line.cloneNode(true);
        const filter = this._w.NodeFilter;
        const walker = this._wd.createTreeWalker(copy, filter.SHOW_TEXT | filter.SHOW_ELEMENT);
        // The line itself, walked alongside its copy, tells where it keeps its white space.
        const shown = this._wd.createTreeWalker(line, filter.SHOW_TEXT | filter.SHOW_ELEMENT);
        const kept = (text) => /^(pre|pre-wrap|break-spaces)$/.test(this._w.getComputedStyle(text.parentNode).whiteSpace);
        const shows = /^(IMG|SVG|VIDEO|AUDIO|IFRAME|CANVAS|OBJECT|EMBED|INPUT|BUTTON|SELECT|TEXTAREA|MATH)$/i;
        let run = [];
        const endRun = () => {
            for (let k = run.length - 1; k >= 0; k--) {
                const data = run[k].data.replace(/[ \t\n\r\f]$/, '');
                run[k].data = data;
                if (data) break;
            }
            run = [];
        };
        let spaceBefore = true;
        for (let node = walker.nextNode(), original = shown.nextNode(); node;
            node = walker.nextNode(), original = shown.nextNode()) {
            if (node.nodeType === 1) {
                if (node.nodeName === 'BR') {
                    endRun();
                    spaceBefore = true;
                } else if (shows.test(node.nodeName)) {
                    // A picture or the like shows as a letter does.
                    run = [];
                    spaceBefore = false;
                }
                continue;
            }
            if (kept(original)) {
                // Every space of it shows, and none after it collapses into it.
                if (node.data) {
                    run = [];
                    spaceBefore = false;
                }
                continue;
            }
            let data = node.data.replace(/[ \t\n\r\f]+/g, ' ');
            if (spaceBefore) data = data.replace(/^ /, '');
            if (data) spaceBefore = data.endsWith(' ');
            node.data = data;
            run.push(node);
        }
        endRun();
        return copy.innerHTML;
    },

    // The selected lines that still have to become items of a list of tag:
    // lines selected as they are when none or all of them are list items.
    // Items already in a list of the kind stay where they are, and a list of
    // the other kind whose items are all selected becomes one of the kind
    // where it stands.
    _linesForAList(lines, tag) {
        const util = this.util;
        const itemOf = (line) => util.getParentElement(line, (node) => util.isListCell(node));
        const items = new Set();
        for (const line of lines) {
            const item = itemOf(line);
            if (item) items.add(item);
        }
        if (!items.size || lines.every((line) => itemOf(line))) return lines;
        const kept = new Set();
        for (const item of items) {
            const list = item.parentNode;
            if (kept.has(list)) continue;
            if (list.nodeName === tag || Array.prototype.every.call(list.children,
                (child) => !util.isListCell(child) || items.has(child))) kept.add(list);
        }
        // The selection may stand in a list that is renamed: it goes along.
        const range = this.getRange();
        const ends = [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
        for (const list of kept) {
            if (list.nodeName === tag) continue;
            const renamed = util.createElement(tag);
            for (const attribute of Array.from(list.attributes)) {
                if (!/^(start|reversed|type)$/i.test(attribute.name)) renamed.setAttribute(attribute.name, attribute.value);
            }
            while (list.firstChild) renamed.appendChild(list.firstChild);
            list.parentNode.replaceChild(renamed, list);
            kept.add(renamed);
            if (ends[0] === list || ends[2] === list) {
                if (ends[0] === list) ends[0] = renamed;
                if (ends[2] === list) ends[2] = renamed;
                this.setRange(ends[0], ends[1], ends[2], ends[3]);
            }
        }
        return lines.filter((line) => {
            const item = itemOf(line);
            return !item || !kept.has(item.parentNode);
        });
    },

    // The selected lines, each block in a list item that the selection
    // reaches past given as its item, once: the library quotes list items
    // whole, with their nested lists.
    _quotedItemsOfLines(lines) {
        const util = this.util;
        const quoted = [];
        for (const line of lines) {
            let item = line;
            while (util.isListCell(item.parentNode) && lines.some((other) => !item.parentNode.contains(other))) {
                item = item.parentNode;
            }
            if (quoted.indexOf(item) < 0) quoted.push(item);
        }
        return quoted;
    },

    // The runs of lines to quote one by one: a run ends where the next line
    // stands in another element that holds lines (the area, a cell, a
    // division), or where a block that is no line stands between the two.
    // Lists and quotations that hold lines stay in the run of their lines,
    // as the library moves or merges them.
    _runsOfLines(lines, rangeElement) {
        const util = this.util;
        const holder = (line) => {
            let element = line.parentNode;
            while (element && !util.isWysiwygDiv(element) && !util.isCell(element)
                && (element.nodeName === rangeElement.nodeName || util.isList(element) || util.isListCell(element)
                    || !util._holdsLines(element))) element = element.parentNode;
            return element;
        };
        const runs = [];
        let run = null;
        let lastHolder = null;
        let lastBlock = null;
        for (const line of lines) {
            const lineHolder = holder(line);
            let block = line;
            while (lineHolder && block.parentNode !== lineHolder) block = block.parentNode;
            if (!run || lineHolder !== lastHolder || (block !== lastBlock && lastBlock.nextElementSibling !== block)) {
                run = [];
                runs.push(run);
            }
            run.push(line);
            lastHolder = lineHolder;
            lastBlock = block;
        }
        return runs;
    },
};
