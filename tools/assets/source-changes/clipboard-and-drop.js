// What a copy, cut, paste or drop takes and gives, and where inserted markup
// goes (the library's clipboard and drop handlers, insertHTML and insertNode).
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'what is copied, cut or dragged out is the page\'s markup; a paste, drop or insertion goes in '
    + 'once, cleaned, each piece where it belongs, or not at all, keeping the spacing, lines and styles it came '
    + 'with but none the engine copied along',
  changes: [
    {
      name: 'methods',
      why: 'what the handlers below call: the selection as other programs are handed it, a paste that '
        + 'fails whole, the styles a paste brings, the markup of plain text, the line an insertion split',
      file: 'lib/core.js',
      object: 'core',
      merge: 'clipboard-and-drop.js',
      adds: ['_selectionForOthers', '_handOut', '_unchangedOnError', '_pasteWhole', '_undoChange',
        '_endsInABreak', '_insertPasted', '_readPieces', '_dropRedundantStyles', '_unwrapKeepingCaret',
        '_backdropOf', '_plainTextMarkup', '_dropEmptySplitRest', '_deletePastedOver', '_engineDelete',
        '_emptyLinesShown'],
    },
    {
      name: 'line-text-test',
      why: 'util tells an element of a line that holds none of its text (a picture, a text field), and a block '
        + 'where no caret stands',
      file: 'lib/util.js',
      object: 'util',
      merge: 'clipboard-and-drop-util.js',
      adds: ['_holdsNoLineText', '_holdsNoCaret'],
    },
    {
      name: 'drag-handlers',
      why: 'the editing area\'s listeners for a drag: what it hands out, and whether it began there',
      file: 'lib/core.js',
      object: 'event',
      merge: 'clipboard-and-drop-events.js',
      adds: ['onDragOut_wysiwyg', 'onDragStart_wysiwyg', 'onDragEnd_wysiwyg'],
    },
    {
      name: 'insert-node',
      why: 'insertNode, inserting the pieces of pasted or inserted markup one after another: judged whether a '
        + 'piece goes into a code block by the caret the piece before last left, not by the piece it goes after; '
        + 'joined inserted text to the text after it, so the next piece went in after all of that; put caret '
        + 'placeholders beside a block in a list item or a division, each an empty line; left a piece of text or '
        + 'an inline element loose on the editing area between blocks; took the empty line beside a piece it was '
        + 'given to insert after for the placeholder of the caret, and removed it; with the caret on a line '
        + 'itself, inserted into the child at the offset (a picture, a text field), or removed that child, text '
        + 'and all, as the placeholder of an empty line; could not split a line at a caret before a picture; '
        + 'lost the second half of the line it split, which insertHTML drops when it is empty; and with the '
        + 'caret before a rule or a table among the lines, put a block after it and removed the rule, taking it '
        + 'for a line the block had emptied; and put a block of the page no line holds (a figure) into the '
        + 'line\'s text, unsplit, and the pieces after it with it',
      file: 'lib/core.js',
      function: 'insertNode',
      replace: String.raw`insertNode: function (oNode, afterNode, checkCharCount) {
    if (this.isReadOnly || (checkCharCount && !this.checkCharCount(oNode, null))) {
        return null;
    }

    // Asked to insert after a node (as each piece of a paste after the first is), not at the caret.
    const givenAfterNode = afterNode;
    // A piece placed after another is in a code block only if that other piece is: the caret stands
    // where the piece before last left it.
    const freeFormat = util.getFreeFormatElement(afterNode ? afterNode.parentNode : this.getSelectionNode(), null);
    // A block of the page no line can hold (a figure, a section) is placed as the library's blocks are,
    // splitting the line at the caret, not put into the line's text.
    const isFormats = (!freeFormat && (util.isFormatElement(oNode) || util.isRangeFormatElement(oNode) || util._breaksParagraph(oNode))) || util.isComponent(oNode);

    if (!afterNode && (isFormats || util.isComponent(oNode) || util.isMedia(oNode))) {
        const r = this.removeNode();
        // The caret before an element of a line that holds none of its text (a picture at the line's
        // start): the line is split in a text before it, as before a line break.
        if (util._holdsNoLineText(r.container) && r.offset === 0) {
            r.container = r.container.parentNode.insertBefore(util.createTextNode(util.zeroWidthSpace), r.container);
        }
        if (r.container.nodeType === 3 || util.isBreak(r.container)) {
            const depthFormat = util.getParentElement(r.container, function (current) { return this.isRangeFormatElement(current) || this.isListCell(current); }.bind(util));
            // The second half is kept, for insertHTML to drop once every piece is in, when it is empty.
            afterNode = this._splitRest = util.splitElement(r.container, r.offset, !depthFormat ? 0 : util.getElementDepth(depthFormat) + 1);
            if (afterNode) afterNode = afterNode.previousSibling;
        }
    }

    const range = (!afterNode && !isFormats) ? this.getRange_addLine(this.getRange(), null) : this.getRange();
    const commonCon = range.commonAncestorContainer;
    const startOff = range.startOffset;
    const endOff = range.endOffset;
    const formatRange = range.startContainer === commonCon && util.isFormatElement(commonCon);
    const startCon = formatRange ? (commonCon.childNodes[startOff] || commonCon.childNodes[0] || range.startContainer) : range.startContainer;
    const endCon = formatRange ? (commonCon.childNodes[endOff] || commonCon.childNodes[commonCon.childNodes.length - 1] || range.endContainer) : range.endContainer;
    let parentNode, originAfter = null;

    if (!afterNode) {
        parentNode = startCon;
        // A collapsed caret on a line itself inserts into the line, before the child at its offset, not
        // into that child.
        if (startCon.nodeType === 3 || (formatRange && range.collapsed && !util.isBreak(startCon))) {
            parentNode = startCon.parentNode;
        }

        /** No Select range node */
        if (range.collapsed) {
            if (commonCon.nodeType === 3) {
                if (commonCon.textContent.length > endOff) afterNode = commonCon.splitText(endOff);
                else afterNode = commonCon.nextSibling;
            } else {
                if (!util.isBreak(parentNode)) {
                    let c = parentNode.childNodes[startOff];
                    const focusNode = (c && c.nodeType === 3 && util.onlyZeroWidthSpace(c) && util.isBreak(c.nextSibling)) ? c.nextSibling : c;
                    if (focusNode) {
                        // Only a line break or zero-width spaces are the placeholder of an empty line;
                        // before any other child the node goes in there.
                        if (util.isBreak(focusNode) || (focusNode.nodeType === 3 && util.onlyZeroWidthSpace(focusNode))) {
                            if (!focusNode.nextSibling) {
                                parentNode.removeChild(focusNode);
                                afterNode = null;
                            } else {
                                afterNode = (util.isBreak(focusNode) && !util.isBreak(oNode)) ? focusNode : focusNode.nextSibling;
                            }
                        } else {
                            afterNode = focusNode;
                        }
                    } else {
                        afterNode = null;
                    }
                } else {
                    afterNode = parentNode;
                    parentNode = parentNode.parentNode;
                }
            }
        } else { /** Select range nodes */
            const isSameContainer = startCon === endCon;

            if (isSameContainer) {
                if (this.isEdgePoint(endCon, endOff)) afterNode = endCon.nextSibling;
                else afterNode = endCon.splitText(endOff);

                let removeNode = startCon;
                if (!this.isEdgePoint(startCon, startOff)) removeNode = startCon.splitText(startOff);

                parentNode.removeChild(removeNode);
                if (parentNode.childNodes.length === 0 && isFormats) {
                    parentNode.innerHTML = '<br>';
                }
            }
            else {
                const removedTag = this.removeNode();
                const container = removedTag.container;
                const prevContainer = removedTag.prevContainer;
                if (container && container.childNodes.length === 0 && isFormats) {
                    if (util.isFormatElement(container)) {
                        container.innerHTML = '<br>';
                    } else if (util.isRangeFormatElement(container)) {
                        container.innerHTML = '<' + options.defaultTag + '><br></' + options.defaultTag + '>';
                    }
                }

                if (!isFormats && prevContainer) {
                    parentNode = prevContainer.nodeType === 3 ? prevContainer.parentNode : prevContainer;
                    if (parentNode.contains(container)) {
                        let sameParent = true;
                        afterNode = container;
                        while (afterNode.parentNode !== parentNode) {
                            afterNode = afterNode.parentNode;
                            sameParent = false;
                        }
                        if (sameParent && container === prevContainer) afterNode = afterNode.nextSibling;
                    } else {
                        afterNode = null;
                    }
                } else {
                    afterNode = isFormats ? endCon : container === prevContainer ? container.nextSibling : container;
                    parentNode = (!afterNode || !afterNode.parentNode) ? commonCon : afterNode.parentNode;
                }

                while (afterNode && !util.isFormatElement(afterNode) && afterNode.parentNode !== commonCon) {
                    afterNode = afterNode.parentNode;
                }
            }
        }
    }
    // has afterNode
    else {
        parentNode = afterNode.parentNode;
        afterNode = afterNode.nextSibling;
        originAfter = true;
    }

    // --- insert node ---
    try {
        if (util.isWysiwygDiv(afterNode) || parentNode === context.element.wysiwyg.parentNode) {
            parentNode = context.element.wysiwyg;
            afterNode = null;
        }

        if (util.isFormatElement(oNode) || util.isRangeFormatElement(oNode) || (!util.isListCell(parentNode) && util.isComponent(oNode))) {
            const oldParent = parentNode;
            if (util.isList(afterNode)) {
                parentNode = afterNode;
                afterNode = null;
            } else if (util.isListCell(afterNode)) {
                parentNode = afterNode.previousElementSibling || afterNode;
            } else if (!originAfter && !afterNode) {
                const r = this.removeNode();
                const container = r.container.nodeType === 3 ? (util.isListCell(util.getFormatElement(r.container, null)) ? r.container : (util.getFormatElement(r.container, null) || r.container.parentNode)) : r.container;
                const rangeCon = util.isWysiwygDiv(container) || util.isRangeFormatElement(container);
                if (util.isComponent(container) && r.offset === 0) {
                    // The caret before a component (a rule, a table at the page's start): the node goes
                    // before it.
                    parentNode = container.parentNode;
                    afterNode = container;
                } else {
                    parentNode = rangeCon ? container : container.parentNode;
                    afterNode = rangeCon ? null : container.nextSibling;
                }
            }

            // A line left empty goes; a component, which holds no line, stays.
            if (oldParent.childNodes.length === 0 && parentNode !== oldParent && !util.isComponent(oldParent)) util.removeItem(oldParent);
        }

        if (isFormats && !freeFormat && !util.isRangeFormatElement(parentNode) && !util.isListCell(parentNode) && !util.isWysiwygDiv(parentNode)) {
            afterNode = parentNode.nextElementSibling;
            parentNode = parentNode.parentNode;
        }

        if (util.isWysiwygDiv(parentNode) && util.isBreak(oNode)) {
            const fNode = util.createElement(options.defaultTag);
            fNode.appendChild(oNode);
            oNode = fNode;
        } else if (util.isWysiwygDiv(parentNode) && (oNode.nodeType === 3 || (oNode.nodeType === 1
                && !util.isFormatElement(oNode) && !util.isRangeFormatElement(oNode) && !util.isComponent(oNode)
                && !util.isMedia(oNode) && !(util.isAnchor(oNode) && util.isMedia(oNode.firstElementChild))
                && !util._breaksParagraph(oNode)))) {
            // Text or an inline element that would stand on the editing area itself goes into a line
            // made for it, and the pieces after it go there too; pictures and media stay, to become
            // components.
            const fNode = util.createElement(options.defaultTag);
            parentNode.insertBefore(fNode, parentNode === afterNode ? parentNode.lastChild : afterNode);
            parentNode = fNode;
            afterNode = null;
        }

        parentNode.insertBefore(oNode, parentNode === afterNode ? parentNode.lastChild : afterNode);
    } catch (e) {
        parentNode.appendChild(oNode);
    } finally {
        if ((util.isFormatElement(oNode) || util.isComponent(oNode) || util._breaksParagraph(oNode)) && startCon === endCon) {
            const cItem = util.getFormatElement(commonCon, null);
            // An empty line at the caret is the placeholder the node takes the place of; one beside a
            // node given to insert after is a line of its own.
            if (cItem && cItem.nodeType === 1 && !givenAfterNode && util.isEmptyLine(cItem)) {
                util.removeItem(cItem);
            }
        }

        if (freeFormat && (util.isFormatElement(oNode) || util.isRangeFormatElement(oNode))) {
            oNode = this._setIntoFreeFormat(oNode);
        }

        if (!util.isComponent(oNode)) {
            let offset = 1;
            if (oNode.nodeType === 3) {
                // Inserted text joins the text before it, never the text after it, where the next piece
                // goes.
                const previous = oNode.previousSibling;
                const previousText = (!previous ||  previous.nodeType === 1 || util.onlyZeroWidthSpace(previous)) ? '' : previous.textContent;

                if (previous && previousText.length > 0) {
                    oNode.textContent = previousText + oNode.textContent;
                    util.removeItem(previous);
                }

                const newRange = {
                    container: oNode,
                    startOffset: previousText.length,
                    endOffset: oNode.textContent.length
                };

                this.setRange(oNode, newRange.startOffset, oNode, newRange.endOffset);

                return newRange;
            } else if (!util.isBreak(oNode) && !util._breaksParagraph(oNode) && util.isFormatElement(parentNode) && !util.isRangeFormatElement(parentNode)) {
                // Only an inline piece in a line gets caret placeholders beside it; a block (in a list
                // item, or among the lines of a division) is none.
                let zeroWidth = null;
                if (!oNode.previousSibling || util.isBreak(oNode.previousSibling)) {
                    zeroWidth = util.createTextNode(util.zeroWidthSpace);
                    oNode.parentNode.insertBefore(zeroWidth, oNode);
                }

                if (!oNode.nextSibling || util.isBreak(oNode.nextSibling)) {
                    zeroWidth = util.createTextNode(util.zeroWidthSpace);
                    oNode.parentNode.insertBefore(zeroWidth, oNode.nextSibling);
                }

                if (util._isIgnoreNodeChange(oNode)) {
                    oNode = oNode.nextSibling;
                    offset = 0;
                }
            }

            this.setRange(oNode, offset, oNode, offset);
        }

        // history stack
        this.history.push(true);

        return oNode;
    }
}`,
    },
    {
      name: 'break-before-a-split-caret',
      why: 'insertNode, splitting a line at a caret after a line break (Shift+Enter at a line\'s start), took '
        + 'the first half, which holds only that break, for the empty line the caret stood on and removed it '
        + 'as the placeholder the node takes the place of: the break is an empty line of the page\'s own',
      file: 'lib/core.js',
      find: String.raw`            if (!afterNode && (isFormats || util.isComponent(oNode) || util.isMedia(oNode))) {
                const r = this.removeNode();`,
      replace: String.raw`            // The line a split leaves before the caret holding a break of its own: a line, not a placeholder.
            this._lineBeforeSplit = null;
            if (!afterNode && (isFormats || util.isComponent(oNode) || util.isMedia(oNode))) {
                const r = this.removeNode();
                const caretLine = util.getFormatElement(r.container, null);
                if (caretLine && caretLine !== r.container && caretLine.contains(r.container)) {
                    const before = _d.createRange();
                    before.setStart(caretLine, 0);
                    // A caret before a break stands before it, not in it.
                    if (util.isBreak(r.container)) before.setEndBefore(r.container);
                    else before.setEnd(r.container, r.offset);
                    if (before.cloneContents().querySelector('br')) this._lineBeforeSplit = caretLine;
                }`,
    },
    {
      name: 'empty-line-before-a-lines-text',
      why: 'insertNode, with the caret on an empty line that a break ends before more of the line\'s text '
        + '(Enter at the end of a line\'s first part), took that break for the placeholder of an empty line '
        + 'and put a block after the whole line: the line is split after the break, whose empty line the '
        + 'block takes the place of, as on any empty line',
      file: 'lib/core.js',
      find: String.raw`                const r = this.removeNode();
                const caretLine = util.getFormatElement(r.container, null);`,
      replace: String.raw`                const r = this.removeNode();
                if (r.container.nodeType === 1 && util.isFormatElement(r.container) && r.offset === 0
                    && util.isBreak(r.container.firstChild) && r.container.firstChild.nextSibling) {
                    r.container = r.container.firstChild;
                }
                const caretLine = util.getFormatElement(r.container, null);`,
    },
    {
      name: 'break-before-a-split-caret-kept',
      why: 'insertNode keeps the line the change above notes',
      file: 'lib/core.js',
      find: String.raw`                    if (cItem && cItem.nodeType === 1 && !givenAfterNode && util.isEmptyLine(cItem)) {`,
      replace: String.raw`                    if (cItem && cItem.nodeType === 1 && !givenAfterNode && cItem !== this._lineBeforeSplit && util.isEmptyLine(cItem)) {`,
    },
    {
      name: 'insertion-after-the-last-component',
      why: 'insertNode, with the caret on the editing area itself (after a table or a rule that ends the '
        + 'page, where Ctrl+End puts it), took the page\'s first node for the place and put a block into '
        + 'the first code block or figure: the caret gets a line where it stands first, which the node '
        + 'goes into or takes the place of',
      file: 'lib/core.js',
      find: `    const givenAfterNode = afterNode;
`,
      replace: `    const givenAfterNode = afterNode;
    // A caret on the editing area itself, between its blocks (after a table or a rule that ends the
    // page), gets a line there first, which the node goes into or takes the place of.
    if (!afterNode) {
        const caret = this.getRange();
        if (caret.collapsed && util.isWysiwygDiv(caret.startContainer)) this.getRange_addLine(caret, null);
    }
`,
    },
    {
      name: 'insertion-over-whole-blocks',
      why: 'insertNode, over a selection of whole blocks of the editing area (from before a table that is the '
        + 'whole page to after it, as Ctrl+Home and Ctrl+Shift+End select there), removed nothing and put the '
        + 'pieces into the table: the blocks go, and the pieces go where they stood',
      file: 'lib/core.js',
      find: `    const givenAfterNode = afterNode;
`,
      replace: `    const givenAfterNode = afterNode;
    if (!afterNode) {
        const whole = this.getRange();
        const area = context.element.wysiwyg;
        if (!whole.collapsed && whole.startContainer === area && whole.endContainer === area) {
            for (let i = whole.endOffset - 1; i >= whole.startOffset; i--) area.removeChild(area.childNodes[i]);
            this.setRange(area, whole.startOffset, area, whole.startOffset);
        }
    }
`,
    },
    {
      name: 'free-format-lines',
      why: '_setIntoFreeFormat, putting lines into a code block, ran a block after a line\'s text on into that '
        + 'text, and gave a line whose content ends in a break a second one: an empty line pasted lines never had',
      file: 'lib/core.js',
      function: '_setIntoFreeFormat',
      replace: String.raw`_setIntoFreeFormat: function (oNode) {
    const parentNode = oNode.parentNode;
    let oNodeChildren, lastONode, lineContent;

    while (util.isFormatElement(oNode) || util.isRangeFormatElement(oNode)) {
        oNodeChildren = oNode.childNodes;
        lastONode = null;
        lineContent = null;

        while (oNodeChildren[0]) {
            lastONode = oNodeChildren[0];
            if (util.isFormatElement(lastONode) || util.isRangeFormatElement(lastONode)) {
                // A block after the line's own content (a list item's nested list) starts a line of its
                // own.
                if (lineContent && !this._endsInABreak(lineContent)) parentNode.insertBefore(util.createElement('BR'), oNode);
                lineContent = null;
                this._setIntoFreeFormat(lastONode);
                if (!oNode.parentNode) break;
                oNodeChildren = oNode.childNodes;
                continue;
            }

            parentNode.insertBefore(lastONode, oNode);
            lineContent = lastONode;
        }

        if (oNode.childNodes.length === 0) util.removeItem(oNode);
        // A line whose content already ends in a break gets no second one.
        if (this._endsInABreak(lastONode)) {
            oNode = lastONode;
        } else {
            oNode = util.createElement('BR');
            parentNode.insertBefore(oNode, lastONode.nextSibling);
        }
    }

    return oNode;
}`,
    },
    {
      name: 'empty-line-into-code',
      why: '_setIntoFreeFormat threw on an empty line (the end of a line a cut began at), so a paste of it into a '
        + 'code block went nowhere: an empty line is a line of the code block all the same',
      file: 'lib/core.js',
      find: String.raw`                if (oNode.childNodes.length === 0) util.removeItem(oNode);
`,
      replace: String.raw`                if (!lastONode) {
                    // An empty line holds nothing but its end.
                    lastONode = util.createElement('BR');
                    parentNode.insertBefore(lastONode, oNode);
                }
                if (oNode.childNodes.length === 0) util.removeItem(oNode);
`,
    },
    {
      name: 'rule-among-code-lines',
      why: '_setIntoFreeFormat gave a rule or a table put into a code block a line break after it, as it gives a '
        + 'line\'s text, but either stands as a line of its own: the break showed an empty line after it',
      file: 'lib/core.js',
      find: String.raw`                    parentNode.insertBefore(lastONode, oNode);
                    lineContent = lastONode;
                }

                if (!lastONode) {
                    // An empty line holds nothing but its end.
                    lastONode = util.createElement('BR');
                    parentNode.insertBefore(lastONode, oNode);
                }
                if (oNode.childNodes.length === 0) util.removeItem(oNode);
                // A line whose content already ends in a break gets no second one.
                if (this._endsInABreak(lastONode)) {
`,
      replace: String.raw`                    parentNode.insertBefore(lastONode, oNode);
                    // A rule or a table is a line of its own: what follows it starts the next line.
                    lineContent = util.isComponent(lastONode) ? null : lastONode;
                }

                if (!lastONode) {
                    // An empty line holds nothing but its end.
                    lastONode = util.createElement('BR');
                    parentNode.insertBefore(lastONode, oNode);
                }
                if (oNode.childNodes.length === 0) util.removeItem(oNode);
                // A line whose content already ends in a break, or in a rule or a table, gets no break after it.
                if (util.isComponent(lastONode) || this._endsInABreak(lastONode)) {
`,
    },
    {
      name: 'figure-among-code-lines',
      why: '_setIntoFreeFormat gave a figure put into a code block a line break after it, as it gives a line\'s '
        + 'text, but a figure stands as a line of its own, as a rule or a table does: the break showed an empty '
        + 'line after it',
      file: 'lib/core.js',
      find: String.raw`                    lineContent = util.isComponent(lastONode) ? null : lastONode;
                }

                if (!lastONode) {
                    // An empty line holds nothing but its end.
                    lastONode = util.createElement('BR');
                    parentNode.insertBefore(lastONode, oNode);
                }
                if (oNode.childNodes.length === 0) util.removeItem(oNode);
                // A line whose content already ends in a break, or in a rule or a table, gets no break after it.
                if (util.isComponent(lastONode) || this._endsInABreak(lastONode)) {`,
      replace: String.raw`                    lineContent = (util.isComponent(lastONode) || util._breaksParagraph(lastONode)) ? null : lastONode;
                }

                if (!lastONode) {
                    // An empty line holds nothing but its end.
                    lastONode = util.createElement('BR');
                    parentNode.insertBefore(lastONode, oNode);
                }
                if (oNode.childNodes.length === 0) util.removeItem(oNode);
                // A line whose content already ends in a break, or in a rule, a table or a figure, gets no break
                // after it.
                if (util.isComponent(lastONode) || util._breaksParagraph(lastONode) || this._endsInABreak(lastONode)) {`,
    },
    {
      name: 'lines-at-the-end-of-code',
      why: 'insertNode, with the caret at the end of a code block\'s text, put a pasted block after the code block '
        + 'and then took its lines out of it there, onto the editing area, text loose between the blocks: they go '
        + 'into the code block after its text, as its lines, as anywhere else in it',
      file: 'lib/core.js',
      find: String.raw`                    } else if (!originAfter && !afterNode) {
                        const r = this.removeNode();`,
      replace: String.raw`                    } else if (!originAfter && !afterNode && freeFormat && freeFormat.contains(parentNode)) {
                        // After the last text of an inline element of the code, after that element.
                        while (parentNode !== freeFormat && !afterNode) {
                            afterNode = parentNode.nextSibling;
                            parentNode = parentNode.parentNode;
                        }
                    } else if (!originAfter && !afterNode) {
                        const r = this.removeNode();`,
    },
    {
      name: 'insertion-whole',
      why: 'insertHTML tried an insertion that threw again with the engine\'s command, beside the half that '
        + 'had gone in, and uncleaned when it was not to be cleaned: the insertion now takes back every change it '
        + 'made before the engine\'s command inserts the cleaned markup, and inside a paste or drop it fails whole',
      file: 'lib/core.js',
      function: 'functions.insertHTML',
      replace: String.raw`insertHTML: function (html, notCleaningData, checkCharCount, rangeSelection) {
    try {
        return core._unchangedOnError(function () {
            return functions._insertHTML(html, notCleaningData, checkCharCount, rangeSelection);
        }, true);
    } catch (error) {
        if (core._pasting || core.isDisabled || core.isReadOnly || typeof html !== 'string') throw error;
        console.warn('[SUNEDITOR.insertHTML.fail] ' + error);
        core.execCommand('insertHTML', false, notCleaningData ? core._outsideMarkup(html) : core.cleanHTML(html, null, null));
    }
}`,
    },
    {
      name: 'insertion-body',
      why: 'insertHTML\'s body, under _insertHTML: markup not to be cleaned is still read as outside markup; '
        + 'its zero-width spaces are the page\'s own; a paste notes its styled pieces, and tidies their styles '
        + 'before its history step; the empty second half of a line it split goes; and the caret goes after a '
        + 'table, a rule or a break it ended with, not into it',
      file: 'lib/core.js',
      find: String.raw`        /**
         * @description Change the contents of the suneditor
`,
      replace: String.raw`        /**
         * @description The body of insertHTML, which makes it whole or not at all.
         */
        _insertHTML: function (html, notCleaningData, checkCharCount, rangeSelection) {
            if (typeof html === 'string') {
                // Markup inserted without the library's cleaning is read as any outside markup is.
                html = notCleaningData ? core._outsideMarkup(html) : core.cleanHTML(html, null, null);
                const dom = core._notePageSpaces(_d.createRange().createContextualFragment(html));
                const domTree = dom.childNodes;
                core._readPieces(domTree);
                // A line split by an insertion before this one is none of this one's.
                core._splitRest = null;

                if (checkCharCount) {
                    const type = core._charTypeHTML ? 'outerHTML' : 'textContent';
                    let checkHTML = '';
                    for (let i = 0, len = domTree.length; i < len; i++) {
                        checkHTML += domTree[i][type];
                    }
                    if (!core.checkCharCount(checkHTML, null)) return;
                }

                let c, a, t, prev, firstCon;
                while ((c = domTree[0])) {
                    if (prev && prev.nodeType === 3 && a && a.nodeType === 1 && util.isBreak(c)) {
                        prev = c;
                        util.removeItem(c);
                        continue;
                    }
                    t = core.insertNode(c, a, false);
                    a = t.container || t;
                    if (!firstCon) firstCon = t;
                    prev = c;
                }

                core._dropEmptySplitRest(a);
                if (prev.nodeType === 3 && a.nodeType === 1) a = prev;
                const offset = a.nodeType === 3 ? (t.endOffset || a.textContent.length): a.childNodes.length;
                if (rangeSelection) {
                    core.setRange(firstCon.container || firstCon, firstCon.startOffset || 0, a, offset);
                } else if (util.isComponent(a)) {
                    // After a table or a rule the caret goes into the line after it, or after it in its
                    // line, not into it.
                    if (core._amongLines(a)) core._caretAfterComponent(a);
                    else core._caretAfterInLine(a);
                } else if (util.isBreak(a)) {
                    // After the last break pasted, where the line's own text goes on: the engine has no
                    // place in a break.
                    const after = util.getPositionIndex(a) + 1;
                    core.setRange(a.parentNode, after, a.parentNode, after);
                } else {
                    core.setRange(a, offset, a, offset);
                }
            } else {
                if (util.isComponent(html)) {
                    core.insertComponent(html, false, checkCharCount, false);
                } else {
                    let afterNode = null;
                    if (util.isFormatElement(html) || util.isMedia(html)) {
                        afterNode = util.getFormatElement(core.getSelectionNode(), null);	
                    }
                    core.insertNode(html, afterNode, checkCharCount);
                }
            }
            
            core.effectNode = null;
            core.focus();
            // The styles a paste brought are tidied before its history step.
            if (core._styledPieces) core._dropRedundantStyles(core._styledPieces);

            // history stack
            core.history.push(false);
        },`
        + '\n\n' + String.raw`        /**
         * @description Change the contents of the suneditor
`,
    },
    {
      name: 'empty-pasted-lines-shown',
      why: 'insertHTML put in a line of the markup that held nothing (the empty end of the line a cut began '
        + 'at, a heading kept empty for its id) as it came, with no height: the caret left in it fell out of '
        + 'the page, and text pasted next went to the page\'s first line; it gets the break every empty line holds',
      file: 'lib/core.js',
      find: String.raw`                const dom = core._notePageSpaces(_d.createRange().createContextualFragment(html));
`,
      replace: String.raw`                const dom = core._notePageSpaces(_d.createRange().createContextualFragment(html));
                core._emptyLinesShown(dom);
`,
    },
    {
      name: 'empty-items-pasted',
      why: 'insertHTML kept a list item that the cleaning had left holding nothing (a cut ending at the start of an '
        + 'item that holds a paragraph hands over the item with the paragraph empty, which the cleaning drops): '
        + 'a line of no height, which the caret went into, the next paste going somewhere else in the list; the '
        + 'item goes as its paragraph went, and a list it leaves empty with it',
      file: 'lib/core.js',
      find: String.raw`                const dom = core._notePageSpaces(_d.createRange().createContextualFragment(html));`,
      replace: String.raw`                const dom = core._notePageSpaces(_d.createRange().createContextualFragment(html));
                // An item the cleaning left holding nothing is no line, as the empty paragraph it held was none.
                for (const item of Array.from(dom.querySelectorAll('li'))) {
                    if (item.firstChild) continue;
                    const list = item.parentNode;
                    list.removeChild(item);
                    if (util.isList(list) && !list.firstChild && list.parentNode) list.parentNode.removeChild(list);
                }`,
    },
    {
      name: 'rule-ending-a-pasted-line',
      why: 'a rule or table pasted at the end of a line it does not leave (a list item) kept the line\'s '
        + 'empty rest after it as the caret\'s placeholder, an empty line that the page saved and its '
        + 'history left out, so Undo and Redo gave back the page without it: the rest becomes a line '
        + 'break, an empty line of the page\'s own',
      file: 'lib/core.js',
      find: `                core._dropEmptySplitRest(a);
`,
      replace: `                const rest = core._splitRest;
                core._dropEmptySplitRest(a);
                if (rest && rest.parentNode && util.isComponent(a) && !core._amongLines(a) && rest === a.nextSibling
                    && !rest.nextSibling && util.onlyZeroWidthSpace(rest)
                    && !(rest.nodeType === 1 && Array.prototype.some.call(rest.querySelectorAll('*'), util._keptEmpty, util))) {
                    rest.parentNode.replaceChild(util.createElement('BR'), rest);
                }
`,
    },
    {
      name: 'caret-after-pasted-divisions',
      why: 'insertHTML left the caret at the end of a pasted division that holds another, which the page took '
        + 'to the text of the inner division\'s last line, before the table that ends it: the caret goes '
        + 'before the rest of the line the paste split, or after that table',
      file: 'lib/core.js',
      find: `                if (rangeSelection) {
                    core.setRange(firstCon.container || firstCon, firstCon.startOffset || 0, a, offset);`,
      replace: `                const holdsBlocks = (node) => node && node.nodeType === 1 && util.isRangeFormatElement(node) && !util.isComponent(node) && !util.isList(node);
                let caretSet = false;
                if (!rangeSelection && holdsBlocks(a) && a.lastElementChild) {
                    let last = a.lastElementChild;
                    while (holdsBlocks(last) && last.lastElementChild) last = last.lastElementChild;
                    const next = a.nextElementSibling;
                    if (util.isComponent(last) && next && util.isFormatElement(next) && !util.isRangeFormatElement(next)) {
                        // Before the rest of the line the paste split, as after a table among the lines.
                        const text = _d.createTreeWalker(next, NodeFilter.SHOW_TEXT).nextNode();
                        if (text) core.setRange(text, 0, text, 0);
                        else core.setRange(next, 0, next, 0);
                        caretSet = true;
                    } else if (util.isComponent(last)) {
                        a = last;
                    }
                }
                if (caretSet) {
                    // Placed above.
                } else if (rangeSelection) {
                    core.setRange(firstCon.container || firstCon, firstCon.startOffset || 0, a, offset);`,
    },
    {
      name: 'caret-before-the-rest-of-an-item',
      why: 'insertHTML, after a division ending in a rule or a table pasted into a list item\'s text, took '
        + 'the line break after the rest of the item\'s text for the line after the division, passed that '
        + 'text by, and made an empty line after the rule for the caret: the caret goes before that text',
      file: 'lib/core.js',
      find: String.raw`                    const next = a.nextElementSibling;
                    if (util.isComponent(last) && next && util.isFormatElement(next) && !util.isRangeFormatElement(next)) {
                        // Before the rest of the line the paste split, as after a table among the lines.
                        const text = _d.createTreeWalker(next, NodeFilter.SHOW_TEXT).nextNode();
                        if (text) core.setRange(text, 0, text, 0);
                        else core.setRange(next, 0, next, 0);`,
      replace: String.raw`                    // In a line (a list item) the rest the paste split stands right after the division.
                    const inLine = !core._amongLines(a) && a.nextSibling && !util.isBreak(a.nextSibling)
                        && !util.isFormatElement(a.nextSibling) && !util.isRangeFormatElement(a.nextSibling);
                    const next = inLine ? a.nextSibling : a.nextElementSibling;
                    if (util.isComponent(last) && next && (inLine || (util.isFormatElement(next) && !util.isRangeFormatElement(next)))) {
                        // Before the rest of the line the paste split, as after a table among the lines.
                        const text = next.nodeType === 3 ? next : _d.createTreeWalker(next, NodeFilter.SHOW_TEXT).nextNode();
                        const at = util.getPositionIndex(next);
                        if (text) core.setRange(text, 0, text, 0);
                        else if (inLine) core.setRange(a.parentNode, at, a.parentNode, at);
                        else core.setRange(next, 0, next, 0);`,
    },
    {
      name: 'caret-after-a-pasted-figure',
      why: 'insertHTML left the caret at the end of a pasted division ending in a figure with no caption, where '
        + 'the engine put it after the picture, inside the figure, and what was typed next went into the figure: '
        + 'the caret goes before the rest of the line the paste split, as after a table',
      file: 'lib/core.js',
      find: String.raw`                    const next = inLine ? a.nextSibling : a.nextElementSibling;
                    if (util.isComponent(last) && next && (inLine || (util.isFormatElement(next) && !util.isRangeFormatElement(next)))) {`,
      replace: String.raw`                    const next = inLine ? a.nextSibling : a.nextElementSibling;
                    if (util._holdsNoCaret(last) && next && (inLine || (util.isFormatElement(next) && !util.isRangeFormatElement(next)))) {`,
    },
    {
      name: 'caret-after-a-pasted-figure-placed',
      why: 'insertHTML, after a pasted figure with no caption, or a division ending in one at the end of the '
        + 'page, set the caret at the end of the figure, inside it: it goes after the figure, as after a table',
      file: 'lib/core.js',
      find: String.raw`                    } else if (util.isComponent(last)) {
                        a = last;
                    }
                }
                if (caretSet) {
                    // Placed above.
                } else if (rangeSelection) {
                    core.setRange(firstCon.container || firstCon, firstCon.startOffset || 0, a, offset);
                } else if (util.isComponent(a)) {`,
      replace: String.raw`                    } else if (util._holdsNoCaret(last)) {
                        a = last;
                    }
                }
                if (caretSet) {
                    // Placed above.
                } else if (rangeSelection) {
                    core.setRange(firstCon.container || firstCon, firstCon.startOffset || 0, a, offset);
                } else if (util._holdsNoCaret(a)) {`,
    },
    {
      name: 'caret-after-a-pasted-figure-kept',
      why: 'insertHTML dropped the empty rest of the line a paste split when the paste ended in a figure with no '
        + 'caption, and the caret went to the start of the next line, before its text: the rest is kept as the '
        + 'line the caret goes to, as after a table',
      file: 'lib/core.js',
      find: String.raw`                const rest = core._splitRest;
                core._dropEmptySplitRest(a);`,
      replace: String.raw`                const rest = core._splitRest;
                if (!util.isComponent(a) && util._holdsNoCaret(a)) core._splitRest = null;
                core._dropEmptySplitRest(a);`,
    },
    {
      name: 'caret-line-at-the-end-of-code',
      why: 'insertHTML, after a figure, a rule or a table pasted last into a code block, at its end, left the caret '
        + 'after it with no line there, which the page read as the start of the line after the code block: the '
        + 'code block gets its next line, empty, for the caret, as the rest of a line a paste split is',
      file: 'lib/core.js',
      find: String.raw`                    if (core._amongLines(a)) core._caretAfterComponent(a);
                    else core._caretAfterInLine(a);`,
      replace: String.raw`                    if (core._amongLines(a)) core._caretAfterComponent(a);
                    else {
                        if (!a.nextSibling && util.isFreeFormatElement(a.parentNode)) a.parentNode.appendChild(util.createElement('BR'));
                        core._caretAfterInLine(a);
                    }`,
    },
    {
      name: 'caret-after-insertion-read',
      why: 'insertHTML left the caret it set where the engine had put no caret of its own (after a pasted '
        + 'list, among the list\'s items) and its history step held it there: only the key let go after '
        + 'Ctrl+V read it into the line, so a paste from the menu, or by the program, left another caret, '
        + 'which Undo and Redo moved; the caret set is read as the page\'s own selection is, whatever the route',
      file: 'lib/core.js',
      find: `            core.effectNode = null;
            core.focus();
            // The styles a paste brought are tidied before its history step.`,
      replace: `            core.effectNode = null;
            core.focus();
            // Into the nearest line, as the key let go after Ctrl+V reads it: the step holds that caret.
            core._editorRange();
            // The styles a paste brought are tidied before its history step.`,
    },
    {
      name: 'paste-whole',
      why: 'onPaste_wysiwyg cancelled the engine\'s own paste only once the library\'s had gone in, so one that '
        + 'threw was pasted again, uncleaned: it cancels first, and the paste goes in whole or not at all',
      file: 'lib/core.js',
      function: 'event.onPaste_wysiwyg',
      replace: String.raw`onPaste_wysiwyg: function (e) {
    const clipboardData = util.isIE ? _w.clipboardData : e.clipboardData;
    if (!clipboardData) return true;
    // The engine's own paste goes first: it would paste the markup again, uncleaned, should the
    // library's throw.
    e.preventDefault();
    return core._pasteWhole(function () {
        return event._dataTransferAction('paste', e, clipboardData);
    });
}`,
    },
    {
      name: 'component-copy',
      why: '_setClipboardComponent handed out a picture with the editor\'s frame around it, and nothing for a '
        + 'page\'s own picture without one: the component goes out in the saved form, its frame under the '
        + 'editor\'s own type',
      file: 'lib/core.js',
      function: 'event._setClipboardComponent',
      replace: String.raw`_setClipboardComponent: function (e, info, clipboardData) {
    e.preventDefault();
    e.stopPropagation();
    // A page's own picture stands without the editor's frame: it goes out itself.
    clipboardData.setData('text/html', core._savedForm((info.component || info.target).outerHTML));
    // The frame goes along under the editor's own type, for a paste back into the editor.
    if (info.component) clipboardData.setData('application/x-pageloom-frame', info.component.outerHTML);
}`,
    },
    {
      name: 'copy-as-saved',
      why: 'onCopy_wysiwyg left the engine to write the selection, with the editor\'s computed styles and '
        + 'attributes: the selection goes out as the saved page has it, with the list or table its items or '
        + 'cells need, and the item and its list of lines of one item taken across the lists it holds '
        + '(their text went out without its item, to be pasted as a paragraph)',
      file: 'lib/core.js',
      function: 'event.onCopy_wysiwyg',
      replace: String.raw`onCopy_wysiwyg: function (e) {
    const clipboardData = util.isIE ? _w.clipboardData : e.clipboardData;
    
    // user event
    if (typeof functions.onCopy === 'function' && !functions.onCopy(e, clipboardData, core)) {
        e.preventDefault();
        e.stopPropagation();
        return false;
    }

    const info = core.currentFileComponentInfo;
    if (!info && core._handOut(clipboardData)) e.preventDefault();
    if (info && !util.isIE) {
        event._setClipboardComponent(e, info, clipboardData);
        util.addClass(info.component, 'se-component-copy');
        // copy effect
        _w.setTimeout(function () {
            util.removeClass(info.component, 'se-component-copy');
        }, 150);
    }
}`,
    },
    {
      name: 'cut-as-saved',
      why: 'onCut_wysiwyg likewise, and deletes the selection as the engine\'s cut would, or across list items '
        + 'of different depths as the library joins them; the break the engine moves from an emptied caption '
        + 'before the joined line\'s text, where it showed an empty line, goes',
      file: 'lib/core.js',
      function: 'event.onCut_wysiwyg',
      replace: String.raw`onCut_wysiwyg: function (e) {
    const clipboardData = util.isIE ? _w.clipboardData : e.clipboardData;

    // user event
    if (typeof functions.onCut === 'function' && !functions.onCut(e, clipboardData, core)) {
        e.preventDefault();
        e.stopPropagation();
        return false;
    }

    const info = core.currentFileComponentInfo;
    if (!info && core._handOut(clipboardData)) {
        // The engine's cut is cancelled with its writing of the selection: the selection is deleted as
        // its cut deletes it, or across list items of different depths as the library joins them.
        e.preventDefault();
        if (!core._deleteAcrossLines()) core._engineDelete();
    }
    if (info && !util.isIE) {
        event._setClipboardComponent(e, info, clipboardData);
        util.removeItem(info.component || info.target);
        core.controllersOff();
    }

    _w.setTimeout(function () {
        // history stack
        core.history.push(false);
    });
}`,
    },
    {
      name: 'drop-whole',
      why: 'onDrop_wysiwyg likewise goes whole or not at all, and removed the editing area\'s selection for a '
        + 'drop from another program too: only a selection dragged from the editing area moves',
      file: 'lib/core.js',
      function: 'event.onDrop_wysiwyg',
      replace: String.raw`onDrop_wysiwyg: function (e) {
    if (core.isReadOnly || util.isIE) {
        e.preventDefault();
        e.stopPropagation();
        return false;
    }

    const dataTransfer = e.dataTransfer;
    if (!dataTransfer) return true;

    // As a paste: the engine's own drop goes first, and the drop goes in whole or not at all.
    e.preventDefault();
    return core._pasteWhole(function () {
        // The selection moves only when it is what was dragged; a drop from elsewhere keeps it.
        if (core._draggedHere) core.removeNode();
        event._setDropLocationSelection(e);
        return event._dataTransferAction('drop', e, dataTransfer);
    });
}`,
    },
    {
      name: 'frame-read-back',
      why: '_dataTransferAction reads a component\'s frame copied from the editor under the editor\'s own type first',
      file: 'lib/core.js',
      find: String.raw`                cleanData = data.getData('text/html');`,
      replace: String.raw`                cleanData = data.getData('application/x-pageloom-frame') || data.getData('text/html');`,
    },
    {
      name: 'clipboard-data',
      why: '_setClipboardData turned every line feed of pasted markup into a break (one in a drawing ended the '
        + 'drawing), wrote plain text with its runs of spaces collapsed, and inserted the markup without taking '
        + 'out the styles the engine copied along',
      file: 'lib/core.js',
      function: 'event._setClipboardData',
      replace: String.raw`_setClipboardData: function (type, e, plainText, cleanData, data) {
    // MS word, OneNode, Excel
    const MSData = /class=["']*Mso(Normal|List)/i.test(cleanData) || /content=["']*Word.Document/i.test(cleanData) || /content=["']*OneNote.File/i.test(cleanData) || /content=["']*Excel.Sheet/i.test(cleanData);
    const onlyText = !cleanData;

    if (!onlyText) {
        if (MSData) {
            cleanData = cleanData.replace(/\n/g, ' ');
            plainText = plainText.replace(/\n/g, ' ');
        } else if (plainText === cleanData) {
            // Only markup that is the plain text has lines that need breaks; in any other a line feed
            // is white space, or a line of preformatted text, as the parser reads it.
            cleanData = plainText.replace(/\n/g, '<br>');
        }
        cleanData = core.cleanHTML(cleanData, core.pasteTagsWhitelistRegExp, core.pasteTagsBlacklistRegExp);
    } else {
        cleanData = core._plainTextMarkup(plainText);
    }

    const maxCharCount = core._charCount(core._charTypeHTML ? cleanData : plainText);
    // user event - paste
    if (type === 'paste' && typeof functions.onPaste === 'function') {
        const value = functions.onPaste(e, cleanData, maxCharCount, core);
        if (!value) return false;
        if (typeof value === 'string') cleanData = value;
    }
    // user event - drop
    if (type === 'drop' && typeof functions.onDrop === 'function') {
        const value = functions.onDrop(e, cleanData, maxCharCount, core);
        if (!value) return false;
        if (typeof value === 'string') cleanData = value;
    }

    // files
    const files = data.files;
    if (files.length > 0 && !MSData) {
        if (/^image/.test(files[0].type) && core.plugins.image) {
            functions.insertImage(files);
        }
        return false;
    }

    if (!maxCharCount) {
        return false;
    }

    if (cleanData) {
        // The styles the engine copied along that the place gives anyway are taken out once it is in.
        core._insertPasted(cleanData);
        return false;
    }
}`,
    },
    {
      name: 'paste-over-selection',
      why: 'a paste over a selection left the selection to insertNode, whose removal lost the lines after it in '
        + 'a code block and left lines it had selected, and wrote plain text for the line the selection ended '
        + 'in: the selection goes first, as a cut takes it, and the paste goes in at the caret',
      file: 'lib/core.js',
      find: String.raw`        core._insertPasted(cleanData);
`,
      replace: String.raw`        core._deletePastedOver();
        core._insertPasted(onlyText ? core._plainTextMarkup(plainText) : cleanData);
`,
    },
  ],
};
