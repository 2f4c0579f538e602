// Where the library puts the caret and the selection, and which element has
// the keys.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the caret and the selection stay where the person left them: the library reads the '
    + 'page\'s own selection, makes no line where none is asked for, and after a click, a '
    + 'command, a dialog, a table command, Undo or Redo the caret stands where typing goes on',
  changes: [
    {
      name: 'selection-across-moved-lines',
      why: 'the commands over lines set the caret at the start of a new code block, selected the '
        + 'lines quoted whole or put the caret at their end, and put it at the start of a quotation '
        + 'taken off: the selection is marked in markup copied from the lines (_markSelection, '
        + '_selectionFromMarks), or held where the lines are moved (_selectionEnds, '
        + '_selectionSetAgain), and set again where it stood',
      file: 'lib/core.js',
      object: 'core',
      merge: 'selection-across-moved-lines.js',
      adds: ['_markSelection', '_selectionFromMarks', '_selectionEnds', '_selectionSetAgain'],
    },
    {
      name: 'caret-module',
      why: 'the core methods that put the caret into a line, after a component, a link or a table '
        + 'command, and that compare the library\'s copy of the selection with the page\'s',
      file: 'lib/core.js',
      object: 'core',
      merge: 'caret-and-selection.js',
      adds: ['_caretIntoNearestLine', '_caretIntoText', '_rangeIsSelection', '_endBeforeLine',
        '_selectBeforeLine', '_keepFocusOnPress', '_tableCaret', '_caretAfterTableCommand',
        '_contentsIntoLine', '_lineForLooseText', '_caretAfterComponent', '_caretAfterInLine',
        '_amongLines', '_caretBeforeComponent', '_caretBelowLastComponent', '_caretAfterLink', '_caretAtClickedTextEnd'],
    },
    {
      name: 'selection-read-in-place',
      why: '_editorRange, reading the page\'s selection: took a selection in a dialog\'s field for '
        + 'the editor\'s caret (the picture went into the dialog); left a caret the engine puts on '
        + 'a list, a quotation or a division, among its lines, where a key then wrapped them into '
        + 'one new line; cut every selection ending at a line\'s start back to the end of its first '
        + 'text node, losing what Shift and a caret key made, where only a triple click\'s needs '
        + 'cutting, and then only to the end of the clicked line\'s text, on the page too; and took '
        + 'a caret on a line before its text for one on the line, so inserting there wiped the text',
      file: 'lib/core.js',
      function: 'core._editorRange',
      replace: `_editorRange: function (lineClicked) {
    const selection = this.getSelection();
    if (!selection) return null;
    // A selection outside the editing area (a dialog's field) is no caret
    // of the editor's: the one it had stays.
    if (selection.rangeCount > 0 && !context.element.wysiwyg.contains(selection.getRangeAt(0).commonAncestorContainer)) return null;
    let range = null;

    if (selection.rangeCount > 0) {
        range = selection.getRangeAt(0);
    } else {
        range = this._createDefaultRange();
    }

    if (util.isRangeFormatElement(range.startContainer) && this._caretIntoNearestLine(range.startContainer, range)) {
        range = selection.getRangeAt(0);
    }

    // A triple click selects its line and the start of the next.
    if (lineClicked && util.isFormatElement(range.endContainer) && range.endOffset === 0) {
        range = range.collapsed
            ? this.setRange(range.startContainer, range.startOffset, range.startContainer, range.startContainer.length)
            : this._selectBeforeLine(range, selection);
    }

    if (!this._caretIntoText(range)) this._rangeInfo(range, selection);
}`,
    },
    {
      name: 'live-range',
      why: 'getRange handed out the library\'s copy of the selection whenever it was as collapsed as '
        + 'the page\'s, so between a move and the handler that copies it (a key not yet let go, a '
        + 'focus change) commands acted at the old place: the copy stands only while it spans what '
        + 'the page\'s selection does, or while that selection is outside the editing area',
      file: 'lib/core.js',
      function: 'core.getRange',
      replace: `getRange: function () {
    const range = this._variable._range || this._createDefaultRange();
    const selection = this.getSelection();
    if (!context.element.wysiwyg.contains(selection.focusNode) || this._rangeIsSelection(range, selection)) return range;

    if (selection.rangeCount > 0) {
        this._editorRange();
        return this._variable._range;
    } else {
        const sc = selection.anchorNode, ec = selection.focusNode, so = selection.anchorOffset, eo = selection.focusOffset;
        const compareValue = util.compareElements(sc, ec);
        const rightDir = compareValue.ancestor && (compareValue.result === 0 ? so <= eo : compareValue.result > 1 ? true : false);
        return this.setRange(
            rightDir ? sc : ec,
            rightDir ? so : eo,
            rightDir ? ec : sc,
            rightDir ? eo : so
        );
    }
}`,
    },
    {
      name: 'live-selection-node',
      why: 'getSelectionNode read the node of the same stale copy: the copy is brought up to date first',
      file: 'lib/core.js',
      // The library's line has two no-break spaces (\u00a0) for blanks.
      find: `        getSelectionNode: function () {
            if\u00a0(!context.element.wysiwyg.contains(this._variable._selectionNode))\u00a0this._editorRange();`,
      replace: `        getSelectionNode: function () {
            if (this._variable._range) this.getRange();
            if (!context.element.wysiwyg.contains(this._variable._selectionNode)) this._editorRange();`,
    },
    {
      name: 'caret-at-a-line-end',
      why: 'setRange held an offset in an element to the length of its text, where it counts the '
        + 'element\'s children (after a line holding only a picture the end became the start), '
        + 'and took a line\'s child at the offset even where none stood there (the line\'s end), '
        + 'putting the caret at the line\'s start: an offset that names a place among the '
        + 'children stays, and a line\'s child is taken only where the offset names one, and not '
        + 'one that holds nothing: a caret set before a code block\'s only break (after Redo) stood '
        + 'inside the break, and Enter there made two more lines where one was due',
      file: 'lib/core.js',
      function: 'core.setRange',
      replace: `setRange: function (startCon, startOff, endCon, endOff) {
    if (!startCon || !endCon) return;
    const holdsNothing = function (node) { return /^(BR|IMG|HR|INPUT|VIDEO|AUDIO|IFRAME|EMBED|WBR)$/i.test(node.nodeName); };
    if (startOff > Math.max(startCon.textContent.length, startCon.childNodes.length)) startOff = startCon.textContent.length;
    if (endOff > Math.max(endCon.textContent.length, endCon.childNodes.length)) endOff = endCon.textContent.length;
    // A line's child that holds nothing (a break) takes no caret inside it.
    if (util.isFormatElement(startCon) && startCon.childNodes[startOff] && !holdsNothing(startCon.childNodes[startOff])) {
        startCon = startCon.childNodes[startOff];
        startOff = 0;
    }
    if (util.isFormatElement(endCon) && endCon.childNodes[endOff] && !holdsNothing(endCon.childNodes[endOff])) {
        endCon = endCon.childNodes[endOff];
        endOff = startOff > 1 ? startOff : 0;
    }
    
    const range = this._wd.createRange();

    try {
        range.setStart(startCon, startOff);
        range.setEnd(endCon, endOff);
    } catch (error) {
        console.warn('[SUNEDITOR.core.focus.error] ' + error);
        this.nativeFocus();
        return;
    }

    const selection = this.getSelection();

    if (selection.removeAllRanges) {
        selection.removeAllRanges();
    }

    selection.addRange(range);
    this._rangeInfo(range, this.getSelection());
    if (options.iframe) this.__focus();

    return range;
}`,
    },
    {
      name: 'caret-at-a-text-end',
      why: '_resetRangeToTextNode, which commands run first, took a caret after a picture at a '
        + 'line\'s end for one at the picture\'s start (Code put it before the picture): such a '
        + 'selection, with its other end in text or likewise placed, stays as it is; and a point '
        + 'after the last child of an element within a line (where a paste leaves the caret) found '
        + 'no text after it at a line\'s end and threw: it stands at the end of the element\'s '
        + 'last text',
      file: 'lib/core.js',
      find: `            let endOff = range.endOffset;
            let tempCon, tempOffset, tempChild;
`,
      replace: `            let endOff = range.endOffset;
            let tempCon, tempOffset, tempChild;

            const afterObject = (container, offset) => util.isFormatElement(container) && offset > 0 && offset === container.childNodes.length
                && container.lastChild.nodeType === 1 && !container.lastChild.firstChild && !util.isBreak(container.lastChild);
            if ((afterObject(startCon, startOff) || afterObject(endCon, endOff))
                && (startCon.nodeType === 3 || afterObject(startCon, startOff))
                && (endCon.nodeType === 3 || afterObject(endCon, endOff))) return true;

            const textEnd = (container, offset) => {
                if (container.nodeType !== 1 || util.isFormatElement(container) || util.isRangeFormatElement(container)
                    || util.isWysiwygDiv(container) || offset < container.childNodes.length || !container.lastChild) return [container, offset];
                let text = container.lastChild;
                while (text && text.nodeType === 1) text = text.lastChild;
                return text && text.nodeType === 3 ? [text, text.length] : [container, offset];
            };
            [startCon, startOff] = textEnd(startCon, startOff);
            [endCon, endOff] = textEnd(endCon, endOff);
`,
    },
    {
      name: 'caret-on-a-line-stays-a-caret',
      why: '_resetRangeToTextNode, which commands and keys (Tab) run first, took a caret on a line itself '
        + 'for a selection: past the line\'s last child, an element with text (where a paste of lines leaves '
        + 'the caret), the caret went to that element\'s start with its end at its end, and before a child '
        + 'holding text its end went to that child\'s end, so Tab put its spaces over the element\'s text. '
        + 'Past the last child the caret stands at the end of the line\'s last text, and a caret stays one',
      file: 'lib/core.js',
      find: `            if (util.isFormatElement(startCon)) {
                if (!startCon.childNodes[startOff]) {
                    startCon = startCon.lastChild || startCon;
                    startOff = startCon.textContent.length;
                } else {
                    startCon = startCon.childNodes[startOff] || startCon;
                    startOff = 0;
                }
                while (startCon && startCon.nodeType === 1 && startCon.firstChild) {
                    startCon = startCon.firstChild || startCon;
                    startOff = 0;
                }
            }
            if (util.isFormatElement(endCon)) {`,
      replace: `            // A caret on the line itself stays a caret where it stands.
            const caretOnLine = util.isFormatElement(startCon) && startCon === endCon && startOff === endOff;
            let lineText = null;
            if (util.isFormatElement(startCon) && !startCon.childNodes[startOff]) {
                lineText = startCon.lastChild;
                while (lineText && lineText.nodeType === 1 && !util.isBreak(lineText) && lineText.lastChild) lineText = lineText.lastChild;
                if (!lineText || lineText.nodeType !== 3) lineText = null;
            }
            if (lineText) {
                // Past the line's last child: at the end of its last text.
                startCon = lineText;
                startOff = lineText.length;
            } else if (util.isFormatElement(startCon)) {
                if (!startCon.childNodes[startOff]) {
                    startCon = startCon.lastChild || startCon;
                    startOff = startCon.textContent.length;
                } else {
                    startCon = startCon.childNodes[startOff] || startCon;
                    startOff = 0;
                }
                while (startCon && startCon.nodeType === 1 && startCon.firstChild) {
                    startCon = startCon.firstChild || startCon;
                    startOff = 0;
                }
            }
            if (caretOnLine) {
                endCon = startCon;
                endOff = startOff;
            } else if (util.isFormatElement(endCon)) {`,
    },
    {
      name: 'edge-of-an-element',
      why: 'isEdgePoint took a point in an element for its end edge only at offset 1, so a caret past the '
        + 'last of a line\'s children (where a paste of lines leaves it) stood at no edge, and Tab there in a '
        + 'cell put spaces in the line instead of going to the next cell: past an element\'s last child is '
        + 'its end edge too',
      file: 'lib/core.js',
      function: 'isEdgePoint',
      replace: `isEdgePoint: function (container, offset, dir) {
    // An element's end: past its last child, or at 1 as the library has it for an element of one child.
    const elementEnd = !container.nodeValue && (offset === 1 || (container.nodeType === 1 && offset > 0 && offset === container.childNodes.length));
    return (dir !== 'end' && offset === 0) || ((!dir || dir !== 'front') && elementEnd) || ((!dir || dir === 'end') && !!container.nodeValue && offset === container.nodeValue.length);
}`,
    },
    {
      name: 'focus-between-lines',
      why: 'focus made an empty paragraph wherever the caret stood between the editing area\'s '
        + 'blocks (before a list or a division at the top, before a picture outside any line): '
        + 'the caret goes into the nearest line, and only an empty editing area gets a line',
      file: 'lib/core.js',
      function: 'core.focus',
      replace: `focus: function () {
    if (context.element.wysiwygFrame.style.display === 'none') return;

    if (options.iframe) {
        this.nativeFocus();
    } else {
        try {
            const range = this.getRange();
            if (range.startContainer === range.endContainer && util.isWysiwygDiv(range.startContainer)) {
                const currentNode = range.commonAncestorContainer.children[range.startOffset];
                if (this._caretIntoNearestLine(context.element.wysiwyg, range)) return;
                if (!context.element.wysiwyg.firstChild && !util.isFormatElement(currentNode) && !util.isComponent(currentNode)) {
                    const format = util.createElement(options.defaultTag);
                    const br = util.createElement('BR');
                    format.appendChild(br);
                    context.element.wysiwyg.insertBefore(format, currentNode);
                    this.setRange(br, 0, br, 0);
                    return;
                }
            }
            this.setRange(range.startContainer, range.startOffset, range.endContainer, range.endOffset);
        } catch (e) {
            this.nativeFocus();
        }
    }

    event._applyTagEffects();
    if (this._isBalloon) event._toggleToolbarBalloon();
}`,
    },
    {
      name: 'caret-after-undo-into-a-line',
      why: 'setContentsFromStack, in Undo and Redo, set the caret the step held as it stood, where a '
        + 'command had left it before the next key put it into a line (after a pasted list, among '
        + 'the list\'s items): a Shift+click then selected from another place than the one read; '
        + 'the caret set is read as the page\'s own selection is, into the nearest line',
      file: 'lib/history.js',
      find: `        core.setRange(util.getNodeFromPath(item.s.path, editor.wysiwyg), item.s.offset, util.getNodeFromPath(item.e.path, editor.wysiwyg), item.e.offset);
        core.focus();`,
      replace: `        core.setRange(util.getNodeFromPath(item.s.path, editor.wysiwyg), item.s.offset, util.getNodeFromPath(item.e.path, editor.wysiwyg), item.e.offset);
        core._editorRange();
        core.focus();`,
    },
    {
      name: 'restored-selection-where-a-caret-stands',
      why: 'undo and redo set the selection a step kept as it stood, and a selection of all the '
        + 'lines a command had made began on the editing area itself, so that Enter over it left '
        + 'no new line: the ends of a selection on the area itself go into its lines (restoredPoint)',
      file: 'lib/history.js',
      find: `        core.setRange(util.getNodeFromPath(item.s.path, editor.wysiwyg), item.s.offset, util.getNodeFromPath(item.e.path, editor.wysiwyg), item.e.offset);
        core._editorRange();`,
      replace: `        const whole = item.s.path.join() !== item.e.path.join() || item.s.offset !== item.e.offset;
        const start = restoredPoint(util.getNodeFromPath(item.s.path, editor.wysiwyg), item.s.offset, true, whole);
        const end = restoredPoint(util.getNodeFromPath(item.e.path, editor.wysiwyg), item.e.offset, false, whole);
        core.setRange(start.node, start.offset, end.node, end.offset);
        core._editorRange();`,
    },
    {
      name: 'restored-point',
      why: 'restoredPoint, for the selection undo and redo set',
      file: 'lib/history.js',
      find: `    function setContentsFromStack () {`,
      replace: `    // A kept end as the page now holds it: an offset no further than its
    // node's end, and an end of a selection on the editing area itself in
    // the line beside it.
    function restoredPoint (node, offset, atStart, whole) {
        if (node.nodeType === 3) return { node: node, offset: Math.min(offset, node.data.length) };
        offset = Math.min(offset, node.childNodes.length);
        if (!whole || node !== editor.wysiwyg) return { node: node, offset: offset };
        let leaf = node.childNodes[atStart ? offset : offset - 1];
        if (!leaf) return { node: node, offset: offset };
        while (leaf.firstChild) leaf = atStart ? leaf.firstChild : leaf.lastChild;
        if (leaf.nodeType === 3) return { node: leaf, offset: atStart ? 0 : leaf.data.length };
        const index = Array.prototype.indexOf.call(leaf.parentNode.childNodes, leaf);
        return { node: leaf.parentNode, offset: atStart ? index : index + 1 };
    }

    function setContentsFromStack () {`,
    },
    {
      name: 'no-line-made-for-a-selection',
      why: 'getRange_addLine made an empty line at the page\'s start for a selection holding no '
        + 'line of its own (select all over one captioned figure), and the command went to that '
        + 'line: only a caret that stands in no line gets one',
      file: 'lib/core.js',
      find: `            if (this._selectionVoid(range)) {
                const wysiwyg = context.element.wysiwyg;`,
      replace: `            if (this._selectionVoid(range) && range.collapsed) {
                const wysiwyg = context.element.wysiwyg;`,
    },
    {
      name: 'line-made-at-the-caret',
      why: 'getRange_addLine made the line for a caret standing in none at the page\'s start, so a '
        + 'paste or a command with the caret after a table or a rule that ends the page went to '
        + 'the top: a caret on the editing area itself gets its line where it stands',
      file: 'lib/core.js',
      find: `                wysiwyg.insertBefore(op, container && container !== wysiwyg ? container.nextElementSibling : wysiwyg.firstElementChild);`,
      replace: `                const atCaret = !container && range.collapsed && util.isWysiwygDiv(range.startContainer);
                wysiwyg.insertBefore(op, atCaret ? (range.startContainer.childNodes[range.startOffset] || null)
                    : container && container !== wysiwyg ? container.nextElementSibling : wysiwyg.firstElementChild);`,
    },
    {
      name: 'bars-keep-the-focus',
      why: 'controllersOn showed the bars beside a table, a link or a picture with buttons that '
        + 'took the focus when pressed, so the keys went to the button: pressing them leaves the '
        + 'focus in the editing area',
      file: 'lib/core.js',
      find: `                if (arg.style) {
                    arg.style.display = 'block';`,
      replace: `                if (arg.style) {
                    arg.style.display = 'block';
                    this._keepFocusOnPress(arg);`,
    },
    {
      name: 'bars-below-the-toolbar',
      why: 'setControllerPosition put a bar that stands above its element (a table\'s) above the '
        + 'editing area when the element began at its top, over the toolbar, where a click on a '
        + 'toolbar button pressed the bar\'s: it stands no higher than the editing area\'s '
        + 'top',
      file: 'lib/core.js',
      find: `            const topMargin = position === 'top' ? -(controller.offsetHeight + 2) : (referEl.offsetHeight + 12);
            controller.style.top = (offset.top + topMargin + addOffset.top) + 'px';`,
      replace: `            const topMargin = position === 'top' ? -(controller.offsetHeight + 2) : (referEl.offsetHeight + 12);
            let top = offset.top + topMargin + addOffset.top;
            if (position === 'top' && controller.offsetParent) {
                const frame = context.element.wysiwygFrame.getBoundingClientRect();
                const origin = controller.offsetParent.getBoundingClientRect().top;
                top = Math.max(top, frame.top - origin);
            }
            controller.style.top = top + 'px';`,
    },
    {
      name: 'caret-after-an-inserted-component',
      why: 'insertComponent, asked not to select what it inserts (as the picture dialog asks), left '
        + 'the caret before the component, so typing went in before the picture: it stands in the '
        + 'line after it',
      file: 'lib/core.js',
      find: `            if (!notSelect) {
                this.setRange(element, 0, element, 0);`,
      replace: `            if (notSelect && this._amongLines(element)) this._caretAfterComponent(element);
            if (!notSelect) {
                this.setRange(element, 0, element, 0);`,
    },
    {
      name: 'select-all-as-is',
      why: 'select all added an empty line before a picture that begins the page and after one '
        + 'that ends it, to set the selection from text to text, and stopped short of an empty '
        + 'line after a final line break: it selects from before the first picture to after the '
        + 'last picture or line break',
      file: 'lib/core.js',
      find: `                    if (util.isMedia(first)) {
                        const info = this.getFileComponent(first);
                        const br = util.createElement('BR');
                        const format = util.createElement(options.defaultTag);
                        format.appendChild(br);
                        first = info ? info.component : first;
                        first.parentNode.insertBefore(format, first);
                        first = br;
                    }
                    if (util.isMedia(last)) {
                        const br = util.createElement('BR');
                        const format = util.createElement(options.defaultTag);
                        format.appendChild(br);
                        wysiwyg.appendChild(format);
                        last = br;
                    }
                    this.setRange(first, 0, last, last.textContent.length);`,
      replace: `                    {
                        // The place of a node (of a picture's component) among its parent's children.
                        const place = (node) => {
                            const info = util.isMedia(node) && this.getFileComponent(node);
                            const placed = info ? info.component : node;
                            return [placed.parentNode, Array.prototype.indexOf.call(placed.parentNode.childNodes, placed)];
                        };
                        let firstOffset = 0;
                        let lastOffset = last.textContent.length;
                        if (util.isMedia(first)) [first, firstOffset] = place(first);
                        if (util.isMedia(last) || util.isBreak(last)) {
                            [last, lastOffset] = place(last);
                            lastOffset += 1;
                        }
                        this.setRange(first, firstOffset, last, lastOffset);
                    }`,
    },
    {
      name: 'select-all-around-a-rule',
      why: 'select all ended inside a rule (or another element of no content) that ends the page, so '
        + 'the rule stood outside the selection and stayed when it was deleted or typed over: the '
        + 'selection ends after such an element, as after a picture',
      file: 'lib/core.js',
      find: `                        if (util.isMedia(last) || util.isBreak(last)) {`,
      replace: `                        if (last.nodeType !== 3) {`,
    },
    {
      name: 'line-made-in-place',
      why: '_setDefaultFormat made text standing in no line of its own a line by copying its markup '
        + '(a caption, a quotation of bare text), and put the caret at the end of the first text '
        + 'wherever the click was: the nodes move into the line and the caret stays; and text typed '
        + 'loose between the editing area\'s blocks (after a final table or rule) went through the '
        + 'browser\'s format command, which replaced the text node, and the caret went to the '
        + 'page\'s first line: it goes into a line of its own where it stands, with the caret',
      file: 'lib/core.js',
      function: 'core._setDefaultFormat',
      replace: `_setDefaultFormat: function (formatName) {
    if (this._fileManager.pluginRegExp.test(this.currentControllerName)) return;

    const range = this.getRange();
    const commonCon = range.commonAncestorContainer;
    const startCon = range.startContainer;
    const rangeEl = util.getRangeFormatElement(commonCon, null);
    let focusNode, format;

    const fileComponent = util.getParentElement(commonCon, util.isComponent);
    if (fileComponent && !util.isTable(fileComponent)) {
        return;
    } else if (commonCon.nodeType === 1 && commonCon.getAttribute('data-se-embed') === 'true') {
        let el = commonCon.nextElementSibling;
        if (!util.isFormatElement(el)) el = this.appendFormatTag(commonCon, options.defaultTag);
        this.setRange(el.firstChild, 0, el.firstChild, 0);
        return;
    }

    if ((util.isRangeFormatElement(startCon) || util.isWysiwygDiv(startCon)) && (util.isComponent(startCon.children[range.startOffset]) || util.isComponent(startCon.children[range.startOffset - 1]))) return;
    if (util.getParentElement(commonCon, util.isNotCheckingNode)) return null;

    if (rangeEl) {
        this._contentsIntoLine(rangeEl, formatName || options.defaultTag, range);
        return;
    }

    if(util.isRangeFormatElement(commonCon) && (commonCon.childNodes.length <= 1)) {
        let br = null;
        if (commonCon.childNodes.length === 1 && util.isBreak(commonCon.firstChild)) {
            br = commonCon.firstChild;
        } else {
            br = util.createTextNode(util.zeroWidthSpace);
            commonCon.appendChild(br);
        }

        this.setRange(br, 1, br, 1);
        return;
    }

    if (this._lineForLooseText(commonCon, formatName || options.defaultTag, range)) return;

    this.execCommand('formatBlock', false, (formatName || options.defaultTag));
    focusNode = util.getEdgeChildNodes(commonCon, commonCon);
    focusNode = focusNode ? focusNode.ec : commonCon;

    format = util.getFormatElement(focusNode, null);
    if (!format) {
        this.removeRange();
        this._editorRange();
        return;
    }
    
    if (util.isBreak(format.nextSibling)) util.removeItem(format.nextSibling);
    if (util.isBreak(format.previousSibling)) util.removeItem(format.previousSibling);
    if (util.isBreak(focusNode)) {
        const zeroWidth = util.createTextNode(util.zeroWidthSpace);
        focusNode.parentNode.insertBefore(zeroWidth, focusNode);
        focusNode = zeroWidth;
    }

    this.effectNode = null;
    this.nativeFocus();
}`,
    },
    {
      name: 'line-made-where-the-command-left-the-caret',
      why: '_setDefaultFormat looked for the line the browser\'s format command made from the nodes '
        + 'it stood on before, but the command puts new nodes in their place (text typed into a '
        + 'figure left standing first after typing over a selection from the page\'s start): it '
        + 'found no line and took the selection away, and the keys went nowhere. It looks where the '
        + 'command left the caret',
      file: 'lib/core.js',
      find: `            this.execCommand('formatBlock', false, (formatName || options.defaultTag));
            focusNode = util.getEdgeChildNodes(commonCon, commonCon);
            focusNode = focusNode ? focusNode.ec : commonCon;
`,
      replace: `            this.execCommand('formatBlock', false, (formatName || options.defaultTag));
            let formatted = commonCon;
            if (!formatted.isConnected) {
                const selection = this.getSelection();
                if (selection.rangeCount > 0) formatted = selection.getRangeAt(0).commonAncestorContainer;
            }
            focusNode = util.getEdgeChildNodes(formatted, formatted);
            focusNode = focusNode ? focusNode.ec : formatted;
`,
    },
    {
      name: 'effects-at-the-caret',
      why: '_applyTagEffects, with no caret in the page (a page just opened), took the start of '
        + 'the page for one, and a link there showed its bar: the toolbar and the bars follow the '
        + 'page\'s selection only while it stands in the editing area',
      file: 'lib/core.js',
      find: `        _applyTagEffects: function () {
            let selectionNode = core.getSelectionNode();`,
      replace: `        _applyTagEffects: function () {
            if (!context.element.wysiwyg.contains(core.getSelection().focusNode)) return;
            let selectionNode = core.getSelectionNode();`,
    },
    {
      name: 'caret-where-clicked',
      why: 'onClick_wysiwyg: a click below a final table or rule left the caret before it (the '
        + 'browser\'s choice), where typing went into no line: it goes after it; a click right of '
        + 'the end of a list item\'s text that a nested list follows put the caret at the text\'s '
        + 'start: it goes to that end; and _editorRange is told of a triple click, the only '
        + 'selection it cuts back to its line',
      file: 'lib/core.js',
      find: `            _w.setTimeout(core._editorRange.bind(core));
            core._editorRange();`,
      replace: `            core._caretBelowLastComponent(e);
            core._caretAtClickedTextEnd(e);
            _w.setTimeout(core._editorRange.bind(core, e.detail > 2));
            core._editorRange(e.detail > 2);`,
    },
    {
      name: 'typed-placeholders-only',
      why: 'onKeyUp_wysiwyg took every zero-width space out of the text typed into, the page\'s own '
        + 'too: it takes out only the library\'s caret placeholders (_placeholderText)',
      file: 'lib/core.js',
      find: `            if (textKey && selectionNode.nodeType === 3 && util.zeroWidthRegExp.test(selectionNode.textContent)`,
      replace: `            if (textKey && selectionNode.nodeType === 3 && core._placeholderText(selectionNode) && util.zeroWidthRegExp.test(selectionNode.textContent)`,
    },
    {
      name: 'caret-after-a-link',
      why: 'link.submit left the text of the link it made or edited selected, so the next key '
        + 'replaced it: the caret stands after the link',
      file: 'plugins/dialog/link.js',
      function: 'submit',
      replace: `submit: function (e) {
    this.showLoading();

    e.preventDefault();
    e.stopPropagation();

    try {
        const oA = this.plugins.anchor.createAnchor.call(this, this.context.anchor.caller.link, false);

        if (!this.context.dialog.updateModal) {
            const selectedFormats = this.getSelectedElements();
            if (selectedFormats.length > 1) {
                const oFormat = this.util.createElement(selectedFormats[0].nodeName);
                oFormat.appendChild(oA);
                if (!this.insertNode(oFormat, null, true)) return;
            } else {
                if (!this.insertNode(oA, null, true)) return;
            }

            this._caretAfterLink(oA);
        } else {
            this._caretAfterLink(this.context.link._linkAnchor);
        }
    } finally {
        this.plugins.dialog.close.call(this);
        this.closeLoading();
        // history stack
        this.history.push(false);
    }

    return false;
}`,
    },
    {
      name: 'caret-in-a-cell-after-a-table-command',
      why: 'table.onClick_tableController left the caret outside every cell when the command removed '
        + 'the row or column holding it, and keys did nothing until the next click: it goes to the '
        + 'cell that took its place, or the last one before',
      file: 'plugins/submenu/table.js',
      function: 'onClick_tableController',
      replace: `onClick_tableController: function (e) {
    e.stopPropagation();
    const target = e.target.getAttribute('data-command') ? e.target : e.target.parentNode;

    if (target.getAttribute('disabled')) return;

    const command = target.getAttribute('data-command');
    const value = target.getAttribute('data-value');
    const option = target.getAttribute('data-option');
    const tablePlugin = this.plugins.table;
    
    if (typeof tablePlugin._closeSplitMenu === 'function') {
        tablePlugin._closeSplitMenu();
        if (command === 'onsplit') return;
    }

    if (!command) return;

    e.preventDefault();
    const contextTable = this.context.table;
    const caretAt = this._tableCaret(contextTable);

    switch (command) {
        case 'insert':
        case 'delete':
            tablePlugin.editTable.call(this, value, option);
            break;
        case 'header':
            tablePlugin.toggleHeader.call(this);
            break;
        case 'onsplit':
            tablePlugin.openSplitMenu.call(this);
            break;
        case 'split':
            tablePlugin.splitCells.call(this, value);
            break;
        case 'merge':
            tablePlugin.mergeCells.call(this);
            break;
        case 'resize':
            contextTable._maxWidth = !contextTable._maxWidth;
            tablePlugin.setTableStyle.call(this, 'width');
            tablePlugin.setPositionControllerTop.call(this, contextTable._element);
            tablePlugin.setPositionControllerDiv.call(this, contextTable._tdElement, tablePlugin._shift);
            break;
        case 'layout':
            contextTable._fixedColumn = !contextTable._fixedColumn;
            tablePlugin.setTableStyle.call(this, 'column');
            tablePlugin.setPositionControllerTop.call(this, contextTable._element);
            tablePlugin.setPositionControllerDiv.call(this, contextTable._tdElement, tablePlugin._shift);
            break;
        case 'remove':
            const emptyDiv = contextTable._element.parentNode;
            this.util.removeItem(contextTable._element);
            this.controllersOff();

            if (emptyDiv !== this.context.element.wysiwyg) this.util.removeItemAllParents(emptyDiv, function (current) { return current.childNodes.length === 0; }, null);
            this.focus();
    }

    this._caretAfterTableCommand(caretAt);
    // history stack
    this.history.push(false);
}`,
    },
  ],
};
