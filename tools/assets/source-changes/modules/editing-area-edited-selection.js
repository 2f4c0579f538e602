// What the editing area's concern adds to the library's core object for a
// selection the engine deletes (typed over, cut, Backspace or Delete): the
// cells it empties keep a line, and the line it merges keeps only its own
// styles; and for a line the engine splits, the space the new line begins with.
export default {
    // Before the engine edits a selection: the tables that hold its ends,
    // nested ones with those around them.
    _noteEditedTables() {
        const util = this.util;
        const selection = this.getSelection();
        this._editedTables = [];
        if (!selection.rangeCount || selection.isCollapsed) return;
        const range = selection.getRangeAt(0);
        for (const end of [range.startContainer, range.endContainer]) {
            for (let table = util.getParentElement(end, 'TABLE'); table; table = util.getParentElement(table.parentNode, 'TABLE')) {
                if (this._editedTables.indexOf(table) < 0) this._editedTables.push(table);
            }
        }
    },

    // Before the engine splits a line at the caret (Enter, Shift+Enter): the
    // white space right after the caret, which begins the new line, is one
    // no-break space, the one space the line showed. The engine keeps such a
    // space itself, but for a space in a text of its own before an element it
    // put a no-break space before the space (two showed) or lost it.
    _keepSpaceAtSplit() {
        const util = this.util;
        const selection = this.getSelection();
        if (!selection.rangeCount || !selection.isCollapsed) return;
        const caret = selection.getRangeAt(0);
        const line = util.getFormatElement(caret.startContainer, null);
        if (!line || util.isFreeFormatElement(line)) return;
        const rest = this._wd.createRange();
        rest.setStart(caret.startContainer, caret.startOffset);
        rest.setEnd(line, line.childNodes.length);
        const filter = this._w.NodeFilter;
        const walker = this._wd.createTreeWalker(line, filter.SHOW_TEXT | filter.SHOW_ELEMENT);
        const shows = /^(IMG|SVG|VIDEO|AUDIO|IFRAME|CANVAS|OBJECT|EMBED|INPUT|BUTTON|SELECT|TEXTAREA|MATH)$/i;
        // The run of white space, as [text, from, to] pieces, up to what shows after it.
        const run = [];
        let shown = false;
        for (let node = walker.nextNode(); node && !shown; node = walker.nextNode()) {
            if (!rest.intersectsNode(node)) continue;
            if (node.nodeType === 1) {
                // A line break or a block of its own ends the line: a space before it shows not.
                if (node.nodeName === 'BR' || util.isFormatElement(node) || util.isRangeFormatElement(node)) return;
                if (shows.test(node.nodeName)) shown = true;
                continue;
            }
            if (!/^(normal|nowrap)$/.test(this._w.getComputedStyle(node.parentNode).whiteSpace)) return;
            const from = node === caret.startContainer ? caret.startOffset : 0;
            let to = from;
            while (to < node.data.length && /[ \t\n\r\f]/.test(node.data[to])) to++;
            if (to > from) run.push([node, from, to]);
            if (to < node.data.length) shown = true;
        }
        if (!shown || !run.length) return;
        for (let i = run.length - 1; i >= 0; i--) {
            const [node, from, to] = run[i];
            node.replaceData(from, to - from, i === 0 ? '\u00a0' : '');
        }
    },

    // After it: each cell of those tables with no line gets one, as saving
    // gives it (the engine leaves an emptied cell bare), and a caret that
    // stood in the cell stands in its line.
    _lineEditedCells() {
        const util = this.util;
        const tables = (this._editedTables || []).filter((table) => table.isConnected);
        this._editedTables = [];
        if (!tables.length) return;
        const selection = this.getSelection();
        const ends = selection.rangeCount
            ? [[selection.anchorNode, selection.anchorOffset], [selection.focusNode, selection.focusOffset]] : [];
        let lined = false;
        for (const table of tables) {
            for (const cell of table.querySelectorAll('td,th')) {
                const first = cell.firstElementChild;
                if (util.isFormatElement(first) || util.isRangeFormatElement(first) || util.isComponent(first)) continue;
                const line = util.createElement('DIV');
                const bare = cell.textContent.trim().length === 0 && cell.children.length === 0;
                for (const end of ends) {
                    if (bare && cell.contains(end[0])) end.splice(0, 2, line, 0);
                    else if (end[0] === cell) end[0] = line;
                }
                if (bare) {
                    cell.textContent = '';
                    line.appendChild(util.createElement('BR'));
                } else {
                    while (cell.firstChild) line.appendChild(cell.firstChild);
                }
                cell.appendChild(line);
                lined = true;
            }
        }
        if (lined && ends.length) {
            const offset = (end) => Math.min(end[1], end[0].nodeType === 3 ? end[0].length : end[0].childNodes.length);
            selection.setBaseAndExtent(ends[0][0], offset(ends[0]), ends[1][0], offset(ends[1]));
        }
    },

    // The line at the node: its line, or for text that stands in none (a
    // caption's) the block it stands in.
    _mergedLineAt(node) {
        const util = this.util;
        return util.getFormatElement(node, null) || util.getRangeFormatElement(node, null);
    },

    // The styled and font elements of the line, but those of lines in it.
    _styledIn(line) {
        const util = this.util;
        return Array.from(line.querySelectorAll('[style],font'))
            .filter((element) => util.isFormatElement(line) || !util.getFormatElement(element, null));
    },

    // Before the engine edits a selection: the declarations of style, the
    // font elements and the colours of the lines at its ends; and whether it
    // deletes it (Backspace, Delete, a cut).
    _noteMergedLines(e) {
        const util = this.util;
        const selection = this.getSelection();
        this._mergedLook = null;
        this._erasedSelection = false;
        if (!selection.rangeCount || selection.isCollapsed) return;
        this._erasedSelection = !!e && (e.type === 'cut' || /^delete/.test(e.inputType || ''));
        this._erasedFrom = this._erasedSelection ? util.getFormatElement(selection.getRangeAt(0).startContainer, null) : null;
        this._erasedTo = this._erasedSelection ? util.getFormatElement(selection.getRangeAt(0).endContainer, null) : null;
        const range = selection.getRangeAt(0);
        const look = { styles: new Set(), fonts: new Set(), colours: new Set() };
        for (const end of [range.startContainer, range.endContainer]) {
            const line = this._mergedLineAt(end);
            if (!line) continue;
            for (const element of [line].concat(this._styledIn(line))) {
                for (let i = 0; i < element.style.length; i++) {
                    look.styles.add(element.style[i] + ':' + element.style.getPropertyValue(element.style[i]));
                }
                if (element.nodeName === 'FONT') look.fonts.add(this._fontLook(element));
                if (element.style.color || (element.nodeName === 'FONT' && element.hasAttribute('color'))) {
                    look.colours.add(this._w.getComputedStyle(element).color);
                }
            }
        }
        this._mergedLook = look;
    },

    // The colour the engine writes on a font element, "#rrggbb", as the
    // engine computes colours.
    _fontColour(font) {
        const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(font.getAttribute('color') || '');
        return hex ? 'rgb(' + hex.slice(1).map((part) => parseInt(part, 16)).join(', ') + ')' : null;
    },

    // A font element's attributes but its style, which goes by declaration.
    _fontLook(font) {
        return Array.from(font.attributes).filter((a) => a.name !== 'style').map((a) => a.name + '=' + a.value).sort()
            .join(' ');
    },

    // After it: the line at the caret keeps only those (the engine keeps the
    // look of the rest of the last line by writing it into the page), a span
    // or font element that was the engine's alone gives way to its content
    // (but for a font of one of those colours: what is typed over a coloured
    // word keeps its colour), and an element the engine split to style its
    // parts is whole again.
    _unstyleMergedLine() {
        const look = this._mergedLook;
        this._mergedLook = null;
        const selection = this.getSelection();
        if (!look || !selection.rangeCount) return;
        const line = this._mergedLineAt(selection.focusNode);
        if (!line) return;
        const ends = [[selection.anchorNode, selection.anchorOffset], [selection.focusNode, selection.focusOffset]];
        let changed = false;
        // Moves the children of element to the end of into, where the caret
        // follows them, and removes it.
        const empty = (element, into, at) => {
            for (const end of ends) {
                if (end[0] === element) end.splice(0, 2, into, at + end[1]);
            }
            while (element.firstChild) into.insertBefore(element.firstChild, into === element.parentNode ? element : null);
            element.remove();
        };
        const unstyled = new Set();
        for (const element of [line].concat(this._styledIn(line))) {
            if (element.hasAttribute('style')) {
                for (let i = element.style.length - 1; i >= 0; i--) {
                    const name = element.style[i];
                    if (!look.styles.has(name + ':' + element.style.getPropertyValue(name))) element.style.removeProperty(name);
                }
                if (!element.style.length) {
                    element.removeAttribute('style');
                    unstyled.add(element);
                }
            }
            if (element !== line && ((element.nodeName === 'FONT' && !look.fonts.has(this._fontLook(element))
                    && !(element.attributes.length === 1 && look.colours.has(this._fontColour(element))))
                    || (element.nodeName === 'SPAN' && unstyled.has(element) && !element.attributes.length))) {
                unstyled.delete(element);
                const parent = element.parentNode;
                empty(element, parent, Array.prototype.indexOf.call(parent.childNodes, element));
                changed = true;
            }
        }
        // The engine split an element in two to style each part: the parts,
        // alike again, are one.
        for (const element of unstyled) {
            const before = element.previousSibling;
            changed = true;
            if (!unstyled.has(before) || !before.cloneNode(false).isEqualNode(element.cloneNode(false))) continue;
            empty(element, before, before.childNodes.length);
            unstyled.delete(element);
        }
        if (changed) selection.setBaseAndExtent(ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
    },

    // After the engine deletes a selection: the line where it began (else
    // the caret's) may show no line, left ending in the line break before
    // the selection (a last break shows none), or with nothing at all, the
    // caret put on the line before, as where the selection ran to a rule
    // ending the page. A break shows it, the caret on it; but where the line
    // the selection ended in stands apart, with text, the emptied one goes
    // and the caret goes to that line's start, as after a join.
    _emptiedLineShown(from, to) {
        const util = this.util;
        const area = this.context.element.wysiwyg;
        const selection = this.getSelection();
        if (!selection.rangeCount || !selection.isCollapsed) return;
        const line = from && from.isConnected ? from : util.getFormatElement(selection.focusNode, null);
        if (!line || !area.contains(line) || line.closest('pre')) return;
        // A caption's text stands in no line: the line found for it is the
        // one holding the figure (a list item), which the deletion left be.
        const caption = util.getParentElement(selection.focusNode, 'FIGCAPTION');
        if (caption && line.contains(caption)) return;
        const isBlock = (node) => util.isFormatElement(node) || util.isRangeFormatElement(node)
            || util.isComponent(node) || /^(TABLE|HR|FIGURE)$/.test(node.nodeName);
        // What shows on a line itself, up to a list or other block in it.
        const shownOn = (of) => {
            const shown = [];
            const walker = this._wd.createTreeWalker(of, this._w.NodeFilter.SHOW_ELEMENT | this._w.NodeFilter.SHOW_TEXT, {
                acceptNode: (node) => (node.nodeType === 1 && isBlock(node) ? this._w.NodeFilter.FILTER_REJECT : this._w.NodeFilter.FILTER_ACCEPT),
            });
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                if (node.nodeType === 3 ? /[^ \t\n\r\u200B]/.test(node.data) : !node.firstChild && this._showsOnItsLine(node)) shown.push(node);
            }
            return shown;
        };
        const shown = shownOn(line);
        if (!shown.length && line === from && to && to !== from && to.isConnected && !to.contains(from) && !from.contains(to)
                && shownOn(to).length) {
            let gone = line;
            while (gone.parentNode !== area && gone.parentNode.childNodes.length === 1) gone = gone.parentNode;
            gone.remove();
            this.setRange(to, 0, to, 0);
            return;
        }
        let blockAfter = null;
        for (let child = line.firstChild; child && !blockAfter; child = child.nextSibling) if (child.nodeType === 1 && isBlock(child)) blockAfter = child;
        const caret = selection.getRangeAt(0);
        const br = util.createElement('BR');
        if (!shown.length) {
            line.insertBefore(br, blockAfter);
        } else {
            const last = shown[shown.length - 1];
            // A last break before the caret shows no line after it.
            if (!util.isBreak(last) || !line.contains(caret.startContainer) || caret.comparePoint(last, 0) >= 0) return;
            last.parentNode.insertBefore(br, last.nextSibling);
        }
        const at = Array.prototype.indexOf.call(br.parentNode.childNodes, br);
        this.setRange(br.parentNode, at, br.parentNode, at);
    },
};
