// The lines, lists, quotations, tables and components of the editing area:
// what the library's commands over lines (Formats, the list commands,
// quotations) make of them.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the library knows the page\'s lines and the blocks that hold them (definition lists, old '
    + 'lists, divisions); the commands over lines (Formats, the lists, quotations) keep the '
    + 'lines\' attributes, order and white space, the blocks among them where they stand, and '
    + 'nested lists and items whole; text styles keep empty elements; and a selection the engine '
    + 'deletes across lines, lists or cells leaves the lines and cells as the library keeps them',
  changes: [
    {
      name: 'formats-and-lists-methods',
      why: 'the methods the commands over lines below call on the core object: _pointPastBreaks and '
        + '_setRangePastBreaks (a point in a code block as it stood before its line feeds became line '
        + 'breaks), _rangeAmongMoved (a range whose ends on a line follow its children '
        + 'when they move to another), _lineAsShown (a line\'s markup with its white space as shown), _linesForAList '
        + '(the lines that still have to become items), _quotedItemsOfLines and _runsOfLines (what '
        + 'applyRangeFormatElement quotes, run by run)',
      file: 'lib/core.js',
      object: 'core',
      merge: 'formats-lists-and-quotations.js',
      adds: ['_pointPastBreaks', '_setRangePastBreaks', '_rangeAmongMoved', '_lineAsShown', '_linesForAList',
        '_quotedItemsOfLines', '_runsOfLines'],
    },
    {
      name: 'line-attributes',
      why: 'a line that changes its kind kept only its style and class (copyFormatAttributes): its id '
        + 'went, and a table of contents that pointed at a heading pointed nowhere, as did its '
        + 'language, direction, title and data; and a code block\'s line feeds, which other kinds of '
        + 'line show as spaces, ran its lines together. copyLine takes them all, the line feeds as '
        + 'line breaks, and its tabs and runs of spaces, which other kinds of line collapse, as shown',
      file: 'lib/util.js',
      object: 'util',
      merge: 'line-attributes.js',
      adds: ['copyLine'],
    },
    {
      name: 'formats-keep-lines',
      why: 'pickUp (the formats list): a new format takes the line it replaces (copyLine), and the '
        + 'selection set again once a code block became another kind of line stays on its line, past '
        + 'the line breaks that replaced its line feeds. Code: keeps the line feeds of a line that is '
        + 'code already and takes each line\'s white space as the line showed it (a code block shows '
        + 'every space), adds no line break after a line that ends in one or code that ends in a line '
        + 'feed (an empty line showed), nor where it joins a code block beside it after text ending in '
        + 'a line feed or a line break; takes the lines\' attributes; gathers lines into a block only '
        + 'while they stand side by side and puts each block where its first line stood (the library '
        + 'put blocks after the table, rule or picture among them, or at the end of their parent, and '
        + 'made a block for such a piece too); and keeps the caret and the selection where they stood '
        + 'in the text, by marks in the copied markup, where the library put the caret at the block\'s '
        + 'start. A caret before a rule among blocks stands in no line: nothing changes, where the '
        + 'library made an empty line at the page\'s start',
      file: 'plugins/submenu/formatBlock.js',
      function: 'pickUp',
      replace: String.raw`pickUp: function (e) {
    e.preventDefault();
    e.stopPropagation();

    let target = e.target;
    let command = null, value = null, tag = null, className = '';

    while (!command && !/UL/i.test(target.tagName)) {
        command = target.getAttribute('data-command');
        value = target.getAttribute('data-value');
        className = target.getAttribute('data-class');
        if (command) {
            tag = target.firstChild;
            break;
        }
        target = target.parentNode;
    }

    if (!command) return;

    // blockquote
    if (command === 'range') {
        const rangeElement = tag.cloneNode(false);
        this.applyRangeFormatElement(rangeElement);
    }
    // free, replace
    else {
        let range = this.getRange();
        let selectedFormsts = this.getSelectedElementsAndComponents(false);

        if (selectedFormsts.length === 0) {
            if (this._caretBeforeComponent(range)) return;
            range = this.getRange_addLine(range, null);
            selectedFormsts = this.getSelectedElementsAndComponents(false);
            if (selectedFormsts.length === 0) return;
        }

        const startOffset = range.startOffset;
        const endOffset = range.endOffset;

        const util = this.util;
        let first = selectedFormsts[0];
        let last = selectedFormsts[selectedFormsts.length - 1];
        const firstPath = util.getNodePath(range.startContainer, first, null, null);
        const lastPath = util.getNodePath(range.endContainer, last, null, null);

        // remove selected list
        const rlist = this.detachList(selectedFormsts, false);
        if (rlist.sc) first = rlist.sc;
        if (rlist.ec) last = rlist.ec;

        // change format tag
        this.setRange(util.getNodeFromPath(firstPath, first), startOffset, util.getNodeFromPath(lastPath, last), endOffset);
        const modifiedFormsts = this.getSelectedElementsAndComponents(false);

        // free format
        if (command === 'free') {
            // The lines go into the block as copied markup: marks in it keep
            // the selection where it stood in the text.
            this._markSelection();
            const len = modifiedFormsts.length - 1;
            let parentNode = modifiedFormsts[len].parentNode;
            let freeElement = tag.cloneNode(false);
            const focusElement = freeElement;

            // The lines are gathered from the last up; runAt is where the
            // line last taken out stood (its parent, its next sibling), where
            // the block of the lines gathered goes.
            for (let i = len, f, html, next, inner, isComp, runAt, first = true; i >= 0; i--) {
                f = modifiedFormsts[i];
                if (f === (!modifiedFormsts[i + 1] ? null : modifiedFormsts[i + 1].parentNode)) continue;

                isComp = util.isComponent(f);
                // A code block keeps its line feeds; another line goes in
                // with its white space as it showed it.
                html = isComp ? '' : util.isFreeFormatElement(f) ? f.innerHTML : this._lineAsShown(f);

                // A block holds lines that stood side by side: a line with
                // something else after it, or a piece that is no line, starts
                // a block of its own.
                if (parentNode !== f.parentNode || isComp || (runAt && f.nextSibling !== runAt[1])) {
                    // A block stands in no paragraph, heading or code block,
                    // and a piece gets none.
                    if (freeElement.firstChild) {
                        if (/^(P|H[1-6]|PRE)$/.test(runAt[0].nodeName)) {
                            runAt[0].parentNode.insertBefore(freeElement, runAt[0].nextSibling);
                        } else {
                            runAt[0].insertBefore(freeElement, runAt[1]);
                        }
                    }
                    parentNode = f.parentNode;

                    next = freeElement.nextSibling;
                    if (next && freeElement.nodeName === next.nodeName && util.isSameAttributes(freeElement, next)) {
                        freeElement.innerHTML += '<BR>' + next.innerHTML;
                        util.removeItem(next);
                    }

                    freeElement = tag.cloneNode(false);
                    first = true;
                }

                // No line break after a line that ends in one (inside its
                // inline elements too), or after code whose text ends in a
                // line feed: it would show an empty line.
                inner = freeElement.innerHTML;
                freeElement.innerHTML = ((first || !html || !inner || /<br>(<\/[^>]+>)*$/i.test(html) || (util.isFreeFormatElement(f) && /\n$/.test(f.textContent))) ? html : html + '<BR>') + inner;
                if (!isComp) util.copyLine(freeElement, f);

                if (i === 0 && !isComp) {
                    parentNode.insertBefore(freeElement, f);
                    next = f.nextSibling;
                    // A block joins one beside it with a line break,
                    // unless the text before the join ends in one.
                    if (next && freeElement.nodeName === next.nodeName && util.isSameAttributes(freeElement, next)) {
                        freeElement.innerHTML += (this._endsInABreak(freeElement) ? '' : '<BR>') + next.innerHTML;
                        util.removeItem(next);
                    }

                    const prev = freeElement.previousSibling;
                    if (prev && freeElement.nodeName === prev.nodeName && util.isSameAttributes(freeElement, prev)) {
                        prev.innerHTML += (this._endsInABreak(prev) ? '' : '<BR>') + freeElement.innerHTML;
                        util.removeItem(freeElement);
                    }
                }

                if (!isComp) {
                    runAt = [f.parentNode, f.nextSibling];
                    util.removeItem(f);
                }
                if (!!html) first = false;
            }

            if (!this._selectionFromMarks()) this.setRange(focusElement, 0, focusElement, 0);
        }
        // replace format
        else {
            for (let i = 0, len = modifiedFormsts.length, node, newFormat; i < len; i++) {
                node = modifiedFormsts[i];

                if ((node.nodeName.toLowerCase() !== value.toLowerCase() || (node.className.match(/(\s|^)__se__format__[^\s]+/) || [''])[0].trim() !== className) && !util.isComponent(node)) {
                    newFormat = tag.cloneNode(false);
                    newFormat.innerHTML = node.innerHTML;
                    util.copyLine(newFormat, node);

                    node.parentNode.replaceChild(newFormat, node);
                }

                if (i === 0) first = newFormat || node;
                if (i === len - 1) last = newFormat || node;
                newFormat = null;
            }

            // A code block's line feeds are line breaks now: the offsets
            // read in it reach past them.
            this._setRangePastBreaks(util.getNodeFromPath(firstPath, first), startOffset, util.getNodeFromPath(lastPath, last), endOffset);
        }

        // history stack
        this.history.push(false);
    }

    this.submenuOff();
}`,
    },
    {
      name: 'lists-keep-lines',
      why: 'editList: a list made of lines took the tables, rules and pictures among them as items, '
        + 'each with an empty line beside it (they stay where they stand, unless selected alone); took '
        + 'the items already in a list of the kind out and made them new items, the deepest last (they '
        + 'stay, and a list of the other kind whose items are all selected is renamed where it stands: '
        + '_linesForAList); gathered lines with a block between them into one list where the last '
        + 'stood (each run of neighbours becomes a list where it stood); copied a following list of '
        + 'the kind in as markup, which left the selection on text no longer in the page (its items '
        + 'are moved); kept the caret as it stood before the lines were found, on a line then removed '
        + '(the caret as finding them left it); gave a new item only the line\'s style and class '
        + '(copyLine); and made an empty line at the page\'s start for a caret before a rule among '
        + 'blocks, which stands in no line: nothing changes; nor for a table or picture selected with '
        + 'lines no list takes (a definition list\'s), which it made an item after an empty line',
      file: 'plugins/submenu/list.js',
      function: 'editList',
      replace: `editList: function (command, selectedCells, detach) {
    let range = this.getRange();
    let selectedFormats = !selectedCells ? this.getSelectedElementsAndComponents(false) : selectedCells;

    if (selectedFormats.length === 0) {
        if (selectedCells || this._caretBeforeComponent(range)) return;
        range = this.getRange_addLine(range, null);
        selectedFormats = this.getSelectedElementsAndComponents(false);
        if (selectedFormats.length === 0) return;
    }
    
    const util = this.util;
    util.sortByDepth(selectedFormats, true);
    // A list made of lines leaves the tables, rules and pictures among them
    // where they stand; one selected alone still becomes an item.
    if (selectedFormats.some(function (current) { return !util.isComponent(current); })) {
        selectedFormats = selectedFormats.filter(function (current) { return !util.isComponent(current); });
    }
    // Pieces whose selection ends in the text of a line no list takes (a
    // definition list's) are not selected alone: nothing changes.
    if (!selectedCells && selectedFormats.every(function (current) { return util.isComponent(current); })) {
        const pieces = selectedFormats;
        const outside = function (node) {
            return node.nodeType === 3 && !pieces.some(function (piece) { return piece.contains(node); });
        };
        if (outside(range.startContainer) || outside(range.endContainer)) return;
    }
    // Items in a list of the kind already stay where they are.
    selectedFormats = this._linesForAList(selectedFormats, command);

    // merge
    let firstSel = selectedFormats[0];
    let lastSel = selectedFormats[selectedFormats.length - 1];
    let topEl = (util.isListCell(firstSel) || util.isComponent(firstSel)) && !firstSel.previousElementSibling ? firstSel.parentNode.previousElementSibling : firstSel.previousElementSibling;
    let bottomEl = (util.isListCell(lastSel) || util.isComponent(lastSel)) && !lastSel.nextElementSibling ? lastSel.parentNode.nextElementSibling : lastSel.nextElementSibling;

    // The caret as finding the selected lines left it (on an empty line, in
    // the placeholder text it made there), not as it stood before.
    range = this.getRange();
    const originRange = {
        sc: range.startContainer,
        so: (range.startContainer === range.endContainer && util.onlyZeroWidthSpace(range.startContainer) && range.startOffset === 0 && range.endOffset === 1) ? range.endOffset : range.startOffset,
        ec: range.endContainer,
        eo: range.endOffset
    };

    let isRemove = true;

    for (let i = 0, len = selectedFormats.length; i < len; i++) {
        if (!util.isList(util.getRangeFormatElement(selectedFormats[i], function (current) {
            return this.getRangeFormatElement(current) && current !== selectedFormats[i];
        }.bind(util)))) {
            isRemove = false;
            break;
        }
    }

    if (isRemove && (!topEl || (firstSel.tagName !== topEl.tagName || command !== topEl.tagName.toUpperCase())) && (!bottomEl || (lastSel.tagName !== bottomEl.tagName || command !== bottomEl.tagName.toUpperCase()))) {
        if (detach) {
            for (let i = 0, len = selectedFormats.length; i < len; i++) {
                for (let j = i - 1; j >= 0; j--) {
                    if (selectedFormats[j].contains(selectedFormats[i])) {
                        selectedFormats.splice(i, 1);
                        i--; len--;
                        break;
                    }
                }
            }
        }

        const currentFormat = util.getRangeFormatElement(firstSel);
        const cancel = currentFormat && currentFormat.tagName === command;
        let rangeArr, tempList;
        const passComponent = function (current) {
            return !this.isComponent(current);
        }.bind(util);
        
        if (!cancel) tempList = util.createElement(command);

        for (let i = 0, len = selectedFormats.length, r, o; i < len; i++) {
            o = util.getRangeFormatElement(selectedFormats[i], passComponent);
            if (!o || !util.isList(o)) continue;

            if (!r) {
                r = o;
                rangeArr = {r: r, f: [util.getParentElement(selectedFormats[i], 'LI')]};
            } else {
                if (r !== o) {
                    if (detach && util.isListCell(o.parentNode)) {
                        this.plugins.list._detachNested.call(this, rangeArr.f);
                    } else {
                        this.detachRangeFormatElement(rangeArr.f[0].parentNode, rangeArr.f, tempList, false, true);
                    }
                    
                    o = selectedFormats[i].parentNode;
                    if (!cancel) tempList = util.createElement(command);
                    
                    r = o;
                    rangeArr = {r: r, f: [util.getParentElement(selectedFormats[i], 'LI')]};
                } else {
                    rangeArr.f.push(util.getParentElement(selectedFormats[i], 'LI'));
                }
            }
            
            if (i === len - 1) {
                if (detach && util.isListCell(o.parentNode)) {
                    this.plugins.list._detachNested.call(this, rangeArr.f);
                } else {
                    this.detachRangeFormatElement(rangeArr.f[0].parentNode, rangeArr.f, tempList, false, true);
                }
            }
        }
    } else {
        const topElParent = topEl ? topEl.parentNode : topEl;
        const bottomElParent = bottomEl ? bottomEl.parentNode : bottomEl;
        topEl = topElParent && !util.isWysiwygDiv(topElParent) && topElParent.nodeName === command ? topElParent : topEl;
        bottomEl = bottomElParent && !util.isWysiwygDiv(bottomElParent) && bottomElParent.nodeName === command ? bottomElParent : bottomEl;

        const mergeTop = topEl && topEl.tagName === command;
        const mergeBottom = bottomEl && bottomEl.tagName === command;
        
        let list = mergeTop ? topEl : util.createElement(command);
        let firstList = null;
        let lastList = null;
        let topNumber = null;
        let bottomNumber = null;

        const passComponent = function (current) {
            return !this.isComponent(current) && !this.isList(current);
        }.bind(util);
        
        for (let i = 0, len = selectedFormats.length, newCell, fTag, isCell, next, originParent, nextParent, parentTag, siblingTag, rangeTag, apart; i < len; i++) {
            fTag = selectedFormats[i];
            if (fTag.childNodes.length === 0 && !util._isIgnoreNodeChange(fTag)) {
                util.removeItem(fTag);
                continue;
            }
            next = selectedFormats[i + 1];
            originParent = fTag.parentNode;
            nextParent = next ? next.parentNode : null;
            isCell = util.isListCell(fTag);
            rangeTag = util.isRangeFormatElement(originParent) ? originParent : null;
            parentTag = isCell && !util.isWysiwygDiv(originParent) ? originParent.parentNode : originParent;
            siblingTag = isCell && !util.isWysiwygDiv(originParent) ? (!next || util.isListCell(parentTag)) ? originParent : originParent.nextSibling : fTag.nextSibling;
            // A line that is no list item, with something else after it before
            // the next line: its list ends, where its lines stood, and the
            // next line starts another.
            apart = !!next && !isCell && fTag.nextElementSibling !== next;

            newCell = util.createElement('LI');
            util.copyFormatAttributes(newCell, fTag);
            if (util.isComponent(fTag)) {
                const isHR = /^HR$/i.test(fTag.nodeName);
                if (!isHR) newCell.innerHTML = '<br>';
                newCell.innerHTML += fTag.outerHTML;
                if (isHR) newCell.innerHTML += '<br>';
            } else {
                const fChildren = fTag.childNodes;
                while (fChildren[0]) {
                    newCell.appendChild(fChildren[0]);
                }
                util.copyLine(newCell, fTag);
            }
            list.appendChild(newCell);

            if (!next) lastList = list;
            if (!next || parentTag !== nextParent || util.isRangeFormatElement(siblingTag) || apart) {
                if (!firstList) firstList = list;
                if ((!mergeTop || !next || parentTag !== nextParent || apart) && !(next && util.isList(nextParent) && nextParent === originParent)) {
                    if (list.parentNode !== parentTag) parentTag.insertBefore(list, siblingTag);
                }
            }

            util.removeItem(fTag);
            if (mergeTop && topNumber === null) topNumber = list.children.length - 1;
            if (next && (apart || util.getRangeFormatElement(nextParent, passComponent) !== util.getRangeFormatElement(originParent, passComponent) || (util.isList(nextParent) && util.isList(originParent) && util.getElementDepth(nextParent) !== util.getElementDepth(originParent)))) {
                list = util.createElement(command);
            }

            if (rangeTag && rangeTag.children.length === 0) util.removeItem(rangeTag);
        }

        if (topNumber) {
            firstList = firstList.children[topNumber];
        }

        if (mergeBottom) {
            bottomNumber = list.children.length - 1;
            // The items are moved, not copied as markup, so the selection in
            // them stays.
            list.append(...bottomEl.childNodes);
            lastList = list.children[bottomNumber];
            util.removeItem(bottomEl);
        }
    }
    
    this.effectNode = null;
    return originRange;
}`,
    },
    {
      name: 'list-selection-on-moved-lines',
      why: 'editList gave back the selection as it stood on the lines it made items: an end on a '
        + 'line itself (after a picture that ends the selected lines, as select all leaves it) stood '
        + 'on a line no longer in the page once its children moved into the item, so setting it '
        + 'left no selection and the keys went nowhere: such an end is held by the child beside it '
        + 'and read where that child stands once the command is done',
      file: 'plugins/submenu/list.js',
      find: `        const originRange = {
            sc: range.startContainer,
            so: (range.startContainer === range.endContainer && util.onlyZeroWidthSpace(range.startContainer) && range.startOffset === 0 && range.endOffset === 1) ? range.endOffset : range.startOffset,
            ec: range.endContainer,
            eo: range.endOffset
        };
`,
      replace: `        const originRange = this._rangeAmongMoved({
            sc: range.startContainer,
            so: (range.startContainer === range.endContainer && util.onlyZeroWidthSpace(range.startContainer) && range.startOffset === 0 && range.endOffset === 1) ? range.endOffset : range.startOffset,
            ec: range.endContainer,
            eo: range.endOffset
        });
`,
    },
    {
      name: 'list-of-pieces-alone',
      why: 'editList: a selection of several tables, rules or pictures and no line of its own '
        + '(select all over a rule and a table) made each piece an item with an empty line beside '
        + 'it, and set the selection outside the page, so the keys were gone: pieces become items '
        + 'only one at a time, and with no line selected nothing changes',
      file: 'plugins/submenu/list.js',
      find: `        if (selectedFormats.some(function (current) { return !util.isComponent(current); })) {
            selectedFormats = selectedFormats.filter(function (current) { return !util.isComponent(current); });
        }`,
      replace: `        if (selectedFormats.length > 1) {
            selectedFormats = selectedFormats.filter(function (current) { return !util.isComponent(current); });
            if (selectedFormats.length === 0) return;
        }`,
    },
    {
      name: 'list-caret-past-line-feeds',
      why: 'pickup set the caret editList read in a code block as it stood, but the block\'s line '
        + 'feeds are line breaks in the list item, its text cut at each: a caret after a line feed '
        + 'went back to the end of the line before; it is set past the breaks, as Formats sets it',
      file: 'plugins/submenu/list.js',
      find: `        if (range) this.setRange(range.sc, range.so, range.ec, range.eo);`,
      replace: `        if (range) this._setRangePastBreaks(range.sc, range.so, range.ec, range.eo);`,
    },
    {
      name: 'quotations-where-lines-stand',
      why: 'applyRangeFormatElement took every selected line, from several divisions or with a block '
        + 'that is no line between them, into one quotation where the last line stood (the divisions '
        + 'left empty went with their ids); it quotes each run of neighbouring lines where it stands '
        + '(_runsOfLines) by its own quoting of lines, now _rangeFormatOfLines. A block in a list item '
        + 'that the selection reaches past is quoted as its item, with its nested lists '
        + '(_quotedItemsOfLines); the walk down nested lists stops at an item that ends in anything '
        + 'but a list (it looked at the same item for ever); and the selection is set again where it '
        + 'stood, where the library selected the lines whole or put the caret at the last line\'s end; '
        + 'a caret before a rule among blocks stands in no line: nothing is quoted, where the library '
        + 'made an empty line at the page\'s start and quoted it; a list made ready for the nested list of an '
        + 'item that came along whole is dropped, where the items of the next list went into it',
      file: 'lib/core.js',
      function: 'applyRangeFormatElement',
      replace: `applyRangeFormatElement: function (rangeElement) {
    if (this._caretBeforeComponent(this.getRange())) return;
    this.getRange_addLine(this.getRange(), null);
    const lines = this.getSelectedElementsAndComponents(false);
    if (!lines || lines.length === 0) return;
    // The lines are moved, not copied: the selection is held to be set again
    // where they now stand.
    const selectionEnds = this._selectionEnds();

    // Lines in several divisions or cells, or with a block that is no line
    // between them, are quoted run by run, each where it stands; a block in
    // a list item that the selection reaches past is quoted as its item.
    const runs = this._runsOfLines(this._quotedItemsOfLines(lines), rangeElement);
    const edges = runs.map(function (run, index) {
        return this._rangeFormatOfLines(index ? rangeElement.cloneNode(false) : rangeElement, run);
    }, this);
    const first = edges[0];
    const last = edges[edges.length - 1];
    if (!this._selectionSetAgain(selectionEnds)) {
        if (runs.reduce(function (count, run) { return count + run.length; }, 0) > 1) {
            this.setRange(first.sc, 0, last.ec, last.ec.textContent.length);
        } else {
            this.setRange(last.ec, last.ec.textContent.length, last.ec, last.ec.textContent.length);
        }
    }

    // history stack
    this.history.push(false);
},

/**
 * @description Appends the lines of one run (rangeLines) to the argument element and inserts it
 * where they stood (applyRangeFormatElement's own quoting of lines).
 * @param {Element} rangeElement Element of wrap the arguments (BLOCKQUOTE...)
 * @param {Array} rangeLines The lines
 * @returns {Object} The first and last text of the element (util.getEdgeChildNodes)
 */
_rangeFormatOfLines: function (rangeElement, rangeLines) {
    linesLoop:
    for (let i = 0, len = rangeLines.length, line, nested, fEl, lEl, f, l; i < len; i++) {
        line = rangeLines[i];
        if (!util.isListCell(line)) continue;

        nested = line.lastElementChild;
        if (nested && util.isListCell(line.nextElementSibling) && rangeLines.indexOf(line.nextElementSibling) > -1) {
            lEl = nested.lastElementChild;
            if (rangeLines.indexOf(lEl) > -1) {
                let list = null;
                // down the last items while they end in a list
                while ((list = lEl.lastElementChild) && util.isList(list)) {
                    if (rangeLines.indexOf(list.lastElementChild) > -1) {
                        lEl = list.lastElementChild;
                    } else {
                        continue linesLoop;
                    }
                }

                fEl = nested.firstElementChild;
                f = rangeLines.indexOf(fEl);
                l = rangeLines.indexOf(lEl);
                rangeLines.splice(f, (l - f) + 1);
                len = rangeLines.length;
                continue;
            }
        }
    }

    let last  = rangeLines[rangeLines.length - 1];
    let standTag, beforeTag, pElement;

    if (util.isRangeFormatElement(last) || util.isFormatElement(last)) {
        standTag = last;
    } else {
        standTag = util.getRangeFormatElement(last, null) || util.getFormatElement(last, null);
    }

    if (util.isCell(standTag)) {
        beforeTag = null;
        pElement = standTag;
    } else {
        beforeTag = standTag.nextSibling;
        pElement = standTag.parentNode;
    }
    
    let parentDepth = util.getElementDepth(standTag);
    let listParent = null;
    const lineArr = [];
    const removeItems = function (parent, origin, before) {
        let cc = null;
        if (parent !== origin && !util.isTable(origin)) {
            if (origin && util.getElementDepth(parent) === util.getElementDepth(origin)) return before;
            cc = util.removeItemAllParents(origin, null, parent);
        }

        return cc ? cc.ec : before;
    };
    
    for (let i = 0, len = rangeLines.length, line, originParent, depth, before, nextLine, nextList, nested; i < len; i++) {
        line = rangeLines[i];
        originParent = line.parentNode;
        if (!originParent || rangeElement.contains(originParent)) {
            // The line came along with its item, nested list and all: the
            // list made ready for it stays empty, and the items of a later
            // list would go into it, past what stands between.
            if (nextList) {
                util.removeItem(nextList);
                nextList = null;
            }
            continue;
        }

        depth = util.getElementDepth(line);

        if (util.isList(originParent)) {
            if (listParent === null) {
                if (nextList) {
                    listParent = nextList;
                    nested = true;
                    nextList = null;
                } else {
                    listParent = originParent.cloneNode(false);
                }
            }

            lineArr.push(line);
            nextLine = rangeLines[i + 1];

            if (i === len - 1 || (nextLine && nextLine.parentNode !== originParent)) {
                // nested list
                if (nextLine && line.contains(nextLine.parentNode)) {
                    nextList = nextLine.parentNode.cloneNode(false);
                }

                let list = originParent.parentNode, p;
                while (util.isList(list)) {
                    p = util.createElement(list.nodeName);
                    p.appendChild(listParent);
                    listParent = p;
                    list = list.parentNode;
                }

                const edge = this.detachRangeFormatElement(originParent, lineArr, null, true, true);

                if (parentDepth >= depth) {
                    parentDepth = depth;
                    pElement = edge.cc;
                    beforeTag = removeItems(pElement, originParent, edge.ec);
                    if (beforeTag) pElement = beforeTag.parentNode;
                } else if (pElement === edge.cc) {
                    beforeTag = edge.ec;
                }

                if (pElement !== edge.cc) {
                    before = removeItems(pElement, edge.cc, before);
                    if (before !== undefined) beforeTag = before;
                    else beforeTag = edge.cc;
                }

                for (let c = 0, cLen = edge.removeArray.length; c < cLen; c++) {
                    listParent.appendChild(edge.removeArray[c]);
                }

                if (!nested) rangeElement.appendChild(listParent);
                if (nextList) edge.removeArray[edge.removeArray.length - 1].appendChild(nextList);
                listParent = null;
                nested = false;
            }
        } else {
            if (parentDepth >= depth) {
                parentDepth = depth;
                pElement = originParent;
                beforeTag = line.nextSibling;
            }
            
            rangeElement.appendChild(line);

            if (pElement !== originParent) {
                before = removeItems(pElement, originParent);
                if (before !== undefined) beforeTag = before;
            }
        }
    }

    this.effectNode = null;
    util.mergeSameTags(rangeElement, null, false);
    util.mergeNestedTags(rangeElement, function (current) { return this.isList(current); }.bind(util));

    // Nested list
    if (beforeTag && util.getElementDepth(beforeTag) > 0 && (util.isList(beforeTag.parentNode) || util.isList(beforeTag.parentNode.parentNode))) {
        const depthFormat = util.getParentElement(beforeTag, function (current) { return this.isRangeFormatElement(current) && !this.isList(current); }.bind(util));
        const splitRange = util.splitElement(beforeTag, null, !depthFormat ? 0 : util.getElementDepth(depthFormat) + 1);
        splitRange.parentNode.insertBefore(rangeElement, splitRange);
    } else { // basic
        pElement.insertBefore(rangeElement, beforeTag);
        removeItems(rangeElement, beforeTag);
    }

    return util.getEdgeChildNodes(rangeElement.firstElementChild, rangeElement.lastElementChild);
}`,
    },
    {
      name: 'lines-taken-out-in-place',
      why: 'detachRangeFormatElement: lines taken out of the middle of a list or a quotation went '
        + 'after the lines that followed them (the place answered was after the second half); an '
        + 'item taken out left its nested lists in an emptied item, which stayed as an empty line in '
        + 'a list of its own and lost its items\' anchors (they follow its line); a line taken out '
        + 'that held a line break or a picture alone lost its content to a placeholder; a line took only the item\'s '
        + 'style and class (copyLine); and a quotation taken off whole put the caret at the start of '
        + 'its first line (the selection is set again where it stood)',
      file: 'lib/core.js',
      function: 'detachRangeFormatElement',
      replace: `detachRangeFormatElement: function (rangeElement, selectedFormats, newRangeElement, remove, notHistoryPush) {
    const range = this.getRange();
    const so = range.startOffset;
    const eo = range.endOffset;
    // The lines are moved: a quotation taken off whole sets the selection
    // again where it stood.
    const selectionEnds = this._selectionEnds();

    let children = util.getListChildNodes(rangeElement, function (current) { return current.parentNode === rangeElement; });
    let parent = rangeElement.parentNode;
    let firstNode = null;
    let lastNode = null;
    let rangeEl = rangeElement.cloneNode(false);
    
    const removeArray = [];
    const newList = util.isList(newRangeElement);
    let insertedNew = false;
    let reset = false;
    let moveComplete = false;

    function appendNode (parent, insNode, sibling, originNode) {
        // Only a line with nothing in it gets a placeholder; one that holds a
        // line break or a picture keeps its content.
        if (util.onlyZeroWidthSpace(insNode) && !(insNode.nodeType === 1 && core._showsOnItsLine(insNode))) insNode.innerHTML = util.zeroWidthSpace;

        if (insNode.nodeType === 3) {
            parent.insertBefore(insNode, sibling);
            return insNode;
        }
        
        const insChildren = (moveComplete ? insNode : originNode).childNodes;
        let format = insNode.cloneNode(false);
        let first = null;
        let c = null;

        while (insChildren[0]) {
            c = insChildren[0];
            if (util._notTextNode(c) && !util.isBreak(c) && !util.isListCell(format)) {
                if (format.childNodes.length > 0) {
                    if (!first) first = format;
                    parent.insertBefore(format, sibling);
                    format = insNode.cloneNode(false);
                }
                parent.insertBefore(c, sibling);
                if (!first) first = c;
            } else {
                format.appendChild(c);
            }
        }

        if (format.childNodes.length > 0) {
            if (util.isListCell(parent) && util.isListCell(format) && util.isList(sibling)) {
                if (newList) {
                    first = sibling;
                    while(sibling) {
                        format.appendChild(sibling);
                        sibling = sibling.nextSibling;
                    }
                    parent.parentNode.insertBefore(format, parent.nextElementSibling);
                } else {
                    const originNext = originNode.nextElementSibling;
                    const detachRange = util.detachNestedList(originNode, false);
                    if ((rangeElement !== detachRange) || (originNext !== originNode.nextElementSibling)) {
                        const fChildren = format.childNodes;
                        while (fChildren[0]) {
                            originNode.appendChild(fChildren[0]);
                        }

                        rangeElement = detachRange;
                        reset = true;
                    }
                }
            } else {
                parent.insertBefore(format, sibling);
            }

            if (!first) first = format;
        }

        return first;
    }

    // detach loop
    for (let i = 0, len = children.length, insNode, lineIndex, next; i < len; i++) {
        insNode = children[i];
        if (insNode.nodeType === 3 && util.isList(rangeEl)) continue;
        
        moveComplete = false;
        if (remove && i === 0) {
            if (!selectedFormats || selectedFormats.length === len || selectedFormats[0] === insNode) {
                firstNode = rangeElement.previousSibling;
            } else {
                firstNode = rangeEl;
            }
        }

        if (selectedFormats) lineIndex = selectedFormats.indexOf(insNode);
        if (selectedFormats && lineIndex === -1) {
            if (!rangeEl) rangeEl = rangeElement.cloneNode(false);
            rangeEl.appendChild(insNode);
        } else {
            if (selectedFormats) next = selectedFormats[lineIndex + 1];
            if (rangeEl && rangeEl.children.length > 0) {
                parent.insertBefore(rangeEl, rangeElement);
                rangeEl = null;
            }

            if (!newList && util.isListCell(insNode)) {
                if (next && util.getElementDepth(insNode) !== util.getElementDepth(next) && (util.isListCell(parent) || util.getArrayItem(insNode.children, util.isList, false))) {
                    const insNext = insNode.nextElementSibling;
                    const detachRange = util.detachNestedList(insNode, false);
                    if ((rangeElement !== detachRange) || insNext !== insNode.nextElementSibling) {
                        rangeElement = detachRange;
                        reset = true;
                    }
                } else {
                    const inner = insNode;
                    insNode = util.createElement(remove ? inner.nodeName : (util.isList(rangeElement.parentNode) || util.isListCell(rangeElement.parentNode)) ? 'LI' : util.isCell(rangeElement.parentNode) ? 'DIV' : options.defaultTag);
                    const isCell = util.isListCell(insNode);
                    const innerChildren = inner.childNodes;
                    while (innerChildren[0]) {
                        if (util.isList(innerChildren[0]) && !isCell) break;
                        insNode.appendChild(innerChildren[0]);
                    }
                    util.copyLine(insNode, inner);
                    moveComplete = true;
                }
            } else {
                insNode = insNode.cloneNode(false);
            }

            if (!reset) {
                if (!remove) {
                    if (newRangeElement) {
                        if (!insertedNew) {
                            parent.insertBefore(newRangeElement, rangeElement);
                            insertedNew = true;
                        }
                        insNode = appendNode(newRangeElement, insNode, null, children[i]);
                    } else {
                        insNode = appendNode(parent, insNode, rangeElement, children[i]);
                        // What the item holds after its text (its nested lists)
                        // follows its line, so no emptied item stays behind;
                        // an item that went back for its list to be taken
                        // apart first keeps it.
                        if (moveComplete && !reset) {
                            const rest = children[i].childNodes;
                            while (rest[0]) parent.insertBefore(rest[0], rangeElement);
                        }
                    }
    
                    if (!reset) {
                        if (selectedFormats) {
                            lastNode = insNode;
                            if (!firstNode) {
                                firstNode = insNode;
                            }
                        } else if (!firstNode) {
                            firstNode = lastNode = insNode;
                        }
                    }
                } else {
                    removeArray.push(insNode);
                    util.removeItem(children[i]);
                }

                if (reset) {
                    reset = moveComplete = false;
                    children = util.getListChildNodes(rangeElement, function (current) { return current.parentNode === rangeElement; });
                    rangeEl = rangeElement.cloneNode(false);
                    parent = rangeElement.parentNode;
                    i = -1;
                    len = children.length;
                    continue;
                }
            }
        }
    }

    const rangeParent = rangeElement.parentNode;
    let rangeRight = rangeElement.nextSibling;
    if (rangeEl && rangeEl.children.length > 0) {
        rangeParent.insertBefore(rangeEl, rangeRight);
    }
    
    if (newRangeElement) firstNode = newRangeElement.previousSibling;
    else if (!firstNode) firstNode = rangeElement.previousSibling;
    // Lines taken out of the middle go between the halves, where they stood.
    rangeRight = rangeElement.nextSibling;

    if (rangeElement.children.length === 0 || rangeElement.textContent.length === 0) {
        util.removeItem(rangeElement);
    } else {
        util.removeEmptyNode(rangeElement, null);
    }

    let edge = null;
    if (remove) {
        edge = {
            cc: rangeParent,
            sc: firstNode,
            ec: rangeRight,
            removeArray: removeArray
        };
    } else {
        if (!firstNode) firstNode = lastNode;
        if (!lastNode) lastNode = firstNode;
        const childEdge = util.getEdgeChildNodes(firstNode, (lastNode.parentNode ? firstNode : lastNode));
        edge = {
            cc: (childEdge.sc || childEdge.ec).parentNode,
            sc: childEdge.sc,
            ec: childEdge.ec
        };
    }

    this.effectNode = null;
    if (notHistoryPush) return edge;
    
    if (!remove && edge) {
        if (!selectedFormats) {
            if (!this._selectionSetAgain(selectionEnds)) this.setRange(edge.sc, 0, edge.sc, 0);
        } else {
            this.setRange(edge.sc, so, edge.ec, eo);
        }
    }

    // history stack
    this.history.push(false);
}`,
    },
    {
      name: 'line-breaks-not-merged',
      why: 'mergeSameTags, tidying the lines a quotation moves, merged each two neighbours of the '
        + 'same tag, line breaks and pictures too, which hold nothing to merge: the second went, so '
        + 'an empty line ending a code block\'s code was lost; only elements that hold content are '
        + 'merged',
      file: 'lib/util.js',
      find: `                if (child.nodeName === next.nodeName && inst.isSameAttributes(child, next) && child.href === next.href) {`,
      replace: `                if (child.nodeName === next.nodeName && inst.isSameAttributes(child, next) && child.href === next.href
                    && !/^(AREA|BR|COL|EMBED|HR|IMG|INPUT|SOURCE|TRACK|WBR)$/.test(child.nodeName)) {`,
    },
    {
      name: 'code-blocks-not-merged',
      why: 'mergeSameTags, tidying the lines a quotation moves, merged two neighbouring code blocks into '
        + 'one, the second\'s first line joined to the first\'s last: they are two blocks, and stay so',
      file: 'lib/util.js',
      find: `                    && !/^(AREA|BR|COL|EMBED|HR|IMG|INPUT|SOURCE|TRACK|WBR)$/.test(child.nodeName)) {`,
      replace: `                    && !/^(AREA|BR|COL|EMBED|HR|IMG|INPUT|SOURCE|TRACK|WBR)$/.test(child.nodeName) && !inst.isFreeFormatElement(child)) {`,
    },
    {
      name: 'merged-elements-keep-their-nodes',
      why: 'mergeSameTags joined two neighbours by writing the second\'s markup after the first\'s, which '
        + 'made every node of both anew: a caret or selection in them was lost, so Tab that took a list '
        + 'item into the list before it selected the item\'s text or sent the caret to the next item; '
        + 'the second\'s nodes move into the first as they are, and text meeting text is joined as the '
        + 'written markup joined it',
      file: 'lib/util.js',
      find: `                        child.innerHTML += next.innerHTML;`,
      replace: `                        const junction = child.lastChild;
                        while (next.firstChild) child.appendChild(next.firstChild);
                        const joined = junction && junction.nextSibling;
                        if (junction && junction.nodeType === 3 && joined && joined.nodeType === 3) {
                            junction.appendData(joined.data);
                            joined.parentNode.removeChild(joined);
                        }`,
    },
    {
      name: 'empty-text-merged-away',
      why: 'mergeSameTags joined an empty text and the text after it by keeping the empty one\'s node '
        + 'and taking the other away, so a caret in that text was lost: Tab in a list item whose text '
        + 'was typed over a selection (which leaves an empty text before it) selected the item\'s text; '
        + 'the empty text goes instead',
      file: 'lib/util.js',
      find: `                        child.textContent += next.textContent;`,
      replace: `                        if (!addOffset) {
                            const empty = child;
                            child = next;
                            next = empty;
                        } else {
                            child.textContent += next.textContent;
                        }`,
    },
    {
      name: 'list-taken-out-after-other-lines',
      why: 'detachList answered no last line when the selection\'s lines ended in a list they did '
        + 'not begin in (select all over a paragraph and a list): paragraph or code set the '
        + 'selection again in the list item it had emptied, outside the page, and the caret and the '
        + 'keys were gone',
      file: 'lib/core.js',
      find: `                    rangeArr = {r: r, f: [util.getParentElement(selectedFormats[i], 'LI')]};
                    if (i === 0) listFirst = true;`,
      replace: `                    rangeArr = {r: r, f: [util.getParentElement(selectedFormats[i], 'LI')]};
                    if (i === 0) listFirst = true;
                    if (lastIndex) listLast = true;`,
    },
    {
      name: 'item-lines-taken-out-whole',
      why: 'detachRangeFormatElement wrapped the lines of a list item taken out (an item holding a '
        + 'paragraph) in a new line, a line in a line: a heading over it made h2>p; the item\'s '
        + 'lines come out as they stand, as its tables and pictures do',
      file: 'lib/core.js',
      find: `                    if (util._notTextNode(c) && !util.isBreak(c) && !util.isListCell(format)) {`,
      replace: `                    if ((util._notTextNode(c) || util.isFormatElement(c) || util.isRangeFormatElement(c)) && !util.isBreak(c) && !util.isListCell(format)) {`,
    },
    {
      name: 'pictures-stay-in-their-line',
      why: 'detachRangeFormatElement took a picture or a form field out of the item it stood in, as it takes a '
        + 'table or a figure out, and left it loose between the lines: it is part of the line, and stays in it',
      file: 'lib/core.js',
      find: `                    if ((util._notTextNode(c) || util.isFormatElement(c) || util.isRangeFormatElement(c)) && !util.isBreak(c) && !util.isListCell(format)) {`,
      replace: `                    if (((util._notTextNode(c) && !/^(IMG|INPUT|SELECT|CANVAS)$/i.test(c.nodeName)) || util.isFormatElement(c) || util.isRangeFormatElement(c)) && !util.isBreak(c) && !util.isListCell(format)) {`,
    },
    {
      name: 'detached-lines-end-at-the-last',
      why: 'detachRangeFormatElement answered for the end of the lines it took out the end of the '
        + 'first of them whenever the last stood in the page, so a heading or code over a whole '
        + 'list set the selection again over its first line alone and changed that one: the end '
        + 'is the last line\'s, the first\'s only when no last one stands',
      file: 'lib/core.js',
      find: `                const childEdge = util.getEdgeChildNodes(firstNode, (lastNode.parentNode ? firstNode : lastNode));`,
      replace: `                const childEdge = util.getEdgeChildNodes(firstNode, (lastNode.parentNode ? lastNode : firstNode));`,
    },
    {
      name: 'line-holders',
      why: 'util judges which elements hold lines rather than being one: holdsBlocks, _holdsLines '
        + 'and _rangeForItsLinesAlone',
      file: 'lib/util.js',
      object: 'util',
      merge: 'line-holders.js',
      adds: ['holdsBlocks', '_holdsLines', '_rangeForItsLinesAlone'],
    },
    {
      name: 'terms-and-descriptions-are-lines',
      why: 'isFormatElement knew no term or description of a definition list, so a caret there '
        + 'stood in no line and any key made the library wrap the "loose" text into a paragraph',
      file: 'lib/util.js',
      function: 'isFormatElement',
      replace: String.raw`isFormatElement: function (element) {
    return element && element.nodeType === 1 && (/^(P|DIV|H[1-6]|PRE|LI|DT|DD|TH|TD|DETAILS)$/i.test(element.nodeName) || this.hasClass(element, '(\\s|^)__se__format__replace_.+(\\s|$)|(\\s|^)__se__format__free_.+(\\s|$)')) && !this.isComponent(element) && !this.isWysiwygDiv(element);
}`,
    },
    {
      name: 'ranges-of-lines',
      why: 'isRangeFormatElement knew as holders of lines only quotations, ul and ol, captions and '
        + 'tables: a definition list holds its terms and descriptions, dir and menu their items as '
        + 'ul does, and an element that holds blocks (a division of the page\'s) its lines, so a '
        + 'pasted block goes into it instead of splitting it up to the editing area',
      file: 'lib/util.js',
      function: 'isRangeFormatElement',
      replace: String.raw`isRangeFormatElement: function (element) {
    return element && element.nodeType === 1 && (/^(BLOCKQUOTE|OL|UL|DIR|MENU|FIGCAPTION|DL|TABLE|THEAD|TBODY|TR|TH|TD|DETAILS)$/i.test(element.nodeName) || this.hasClass(element, '(\\s|^)__se__format__range_.+(\\s|$)') || this._holdsLines(element));
}`,
    },
    {
      name: 'old-lists',
      why: 'isList knew only ul and ol, so the items of the dir and menu lists of old pages were '
        + 'taken out of them one by one',
      file: 'lib/util.js',
      function: 'isList',
      replace: String.raw`isList: function (node) {
    return node && /^(OL|UL|DIR|MENU)$/i.test(typeof node === 'string' ? node : node.nodeName);
}`,
    },
    {
      name: 'stand-ins-not-empty',
      why: 'removeEmptyNode, which a text style runs over the lines it rebuilds, passes by the '
        + 'stand-ins of the empty elements the style keeps (text-styles-keep-empty-elements)',
      file: 'lib/util.js',
      find: `            if (inst._notTextNode(current) || current === notRemoveNode || inst.isNonEditable(current)) return 0;`,
      replace: `            if (inst._notTextNode(current) || current === notRemoveNode || inst.isNonEditable(current)) return 0;
            if (current.nodeType === 1 && (current.hasAttribute('data-se-stand-in') || current.querySelector('[data-se-stand-in]'))) return 0;`,
    },
    {
      name: 'line-breaks-not-empty',
      why: 'removeEmptyNode took an inline element for empty when its text was only a zero width '
        + 'space, unless a line break came first in it: a text style over a selection beginning '
        + 'before a line break at a line\'s start (b>br) put that space before the break, and the '
        + 'element went with its break, so the empty line went; an element holding a line break '
        + 'holds a line',
      file: 'lib/util.js',
      find: `            if (current !== element && inst.onlyZeroWidthSpace(current.textContent) && (!current.firstChild || !inst.isBreak(current.firstChild)) && !current.querySelector(inst._allowedEmptyNodeList)) {`,
      replace: `            if (current !== element && inst.onlyZeroWidthSpace(current.textContent) && (!current.firstChild || !inst.isBreak(current.firstChild)) && !current.querySelector('br') && !current.querySelector(inst._allowedEmptyNodeList)) {`,
    },
    {
      name: 'selected-lines-not-containers',
      why: 'getSelectedElements took for selected lines the divisions and cells that hold lines of '
        + 'their own, so select all, then a list, made list items of table cells, and a paragraph '
        + 'format a paragraph of a division holding a definition list: a container of lines is '
        + 'neither one of the lines nor the line the selection stands in',
      file: 'lib/core.js',
      find: `            const lineNodes = util.getListChildren(commonCon, function (current) {
                return validation ? validation(current) : util.isFormatElement(current);
            });

            if (!util.isWysiwygDiv(commonCon) && !util.isRangeFormatElement(commonCon)) lineNodes.unshift(util.getFormatElement(commonCon, null));`,
      replace: `            const lineNodes = util.getListChildren(commonCon, function (current) {
                return (validation ? validation(current) : util.isFormatElement(current)) && !util.holdsBlocks(current);
            });

            if (!util.isWysiwygDiv(commonCon) && !util.isRangeFormatElement(commonCon) && !util.holdsBlocks(util.getFormatElement(commonCon, null))) lineNodes.unshift(util.getFormatElement(commonCon, null));`,
    },
    {
      name: 'selection-ends-at-its-line',
      why: 'and it ended the lines selected at a description or term that holds lines (a range of '
        + 'lines and a line at once) when the selection ended in a line inside it, so over a '
        + 'definition list whose last description holds a paragraph, Bold or a font rebuilt the '
        + 'description from its text as the last line, around its paragraph (a>span>p), and split '
        + 'the line: only a range that does not hold the line the selection ends in ends it',
      file: 'lib/core.js',
      find: `                if (endLine === line || (!sameRange && line === endRangeEl)) {`,
      replace: `                if (endLine === line || (!sameRange && line === endRangeEl && !line.contains(endLine))) {`,
    },
    {
      name: 'terms-and-descriptions-kept-by-commands',
      why: 'getSelectedElementsAndComponents gives the commands that change the kind of the '
        + 'selected lines (formats, lists, quotations) no term or description, which a definition '
        + 'list alone holds: a paragraph or a list would stand in one',
      file: 'lib/core.js',
      find: `                    return (this.isFormatElement(current) && (!component || component === myComponent)) || (this.isComponent(current) && !this.getFormatElement(current));`,
      replace: `                    return (this.isFormatElement(current) && !/^D[TD]$/i.test(current.nodeName) && (!component || component === myComponent)) || (this.isComponent(current) && !this.getFormatElement(current));`,
    },
    {
      name: 'line-after-code',
      why: 'appendFormatTag made the new line a bare line break when the caret stood in a code '
        + 'block, also when the line goes after the block itself (Enter on its last, empty line), '
        + 'so what was typed next went to the start of the following line: whether the line goes '
        + 'into a code block depends on where it goes',
      file: 'lib/core.js',
      find: `            if (util.isFreeFormatElement(currentFormatEl || element.parentNode)) {`,
      replace: `            const into = util.isFreeFormatElement(element) ? element.parentNode : currentFormatEl || element.parentNode;
            if (util.isFreeFormatElement(into)) {`,
    },
    {
      name: 'text-style-stand-ins',
      why: 'core keeps the empty elements of the page through a text style: _standInsForEmpty and '
        + '_putBackEmpty; and it finds the text of a selection beside a figure: '
        + '_selectionAtTextBesideFigures',
      file: 'lib/core.js',
      object: 'core',
      merge: 'text-style-stand-ins.js',
      adds: ['_standInsForEmpty', '_putBackEmpty', '_selectionAtTextBesideFigures'],
    },
    {
      name: 'selected-lines-beside-figures',
      why: 'getSelectedElements, which text styles and the commands over lines ask for the lines '
        + 'selected, took a selection\'s end among the editing area\'s blocks after a figure, or in '
        + 'the figure beside its picture (select all over a page that ends in a picture), into the '
        + 'figure, and wrapped its picture in a new paragraph there, so Bold or a font over '
        + 'everything made figure>p, and a start before a figure left the text after it unstyled: '
        + 'such an end stands at the nearest text inside the selection '
        + '(_selectionAtTextBesideFigures)',
      file: 'lib/core.js',
      find: `        getSelectedElements: function (validation) {
            if (!this._resetRangeToTextNode()) return [];`,
      replace: `        getSelectedElements: function (validation) {
            this._selectionAtTextBesideFigures();
            if (!this._resetRangeToTextNode()) return [];`,
    },
    {
      name: 'text-styles-keep-empty-elements',
      why: 'nodeChange rebuilds the first and last lines it styles from their text, so select all, '
        + 'then Bold or a font, removed the empty named anchors at the ends of lines (a table of '
        + 'contents then led nowhere): the library\'s body runs as _nodeChangeWithStandIns, with '
        + 'stand-ins for the empty elements a reader would miss, which come back however it ends',
      file: 'lib/core.js',
      find: `        nodeChange: function (appendNode, styleArray, removeNodeArray, strictRemove) {
            this._resetRangeToTextNode();`,
      replace: `        nodeChange: function (appendNode, styleArray, removeNodeArray, strictRemove) {
            this._standIns = this._standInsForEmpty();
            try {
                return this._nodeChangeWithStandIns(appendNode, styleArray, removeNodeArray, strictRemove);
            } finally {
                this._putBackEmpty();
            }
        },

        /**
         * @description The text style of nodeChange, applied while the empty elements stand aside.
         * @private
         */
        _nodeChangeWithStandIns: function (appendNode, styleArray, removeNodeArray, strictRemove) {
            this._resetRangeToTextNode();`,
    },
    {
      name: 'text-styles-beside-figures',
      why: 'and nodeChange, whose stand-ins for empty elements set the selection again as it stood, '
        + 'takes such an end to the nearest text first, and an end beside a picture in a line too: '
        + 'it rebuilt the line from its text from there on, so select all, then Bold, on a page '
        + 'whose first line is a picture lost the picture; and an end in a rule (select all on a page '
        + 'that begins with one), from which it ended the selection before the last line it styled',
      file: 'lib/core.js',
      find: `        nodeChange: function (appendNode, styleArray, removeNodeArray, strictRemove) {
            this._standIns = this._standInsForEmpty();`,
      replace: `        nodeChange: function (appendNode, styleArray, removeNodeArray, strictRemove) {
            this._selectionAtTextBesideFigures(true);
            this._standIns = this._standInsForEmpty();`,
    },
    {
      name: 'empty-elements-back-before-the-step',
      why: 'and they are back before nodeChange sets the selection and the history records the step',
      file: 'lib/core.js',
      find: `            // set range
            this.controllersOff();
            this.setRange(start.container, start.offset, end.container, end.offset);`,
      replace: `            // set range
            this.controllersOff();
            this._putBackEmpty();
            this.setRange(start.container, start.offset, end.container, end.offset);`,
    },
    {
      name: 'style-without-properties',
      why: '_nodeChange_middleLine added the style\'s properties to a line\'s own element of the '
        + 'style even when it had none, so Bold over a line already bold left an empty style '
        + 'attribute on its bold element: a style with no properties adds none',
      file: 'lib/core.js',
      find: `                        child.style.cssText += newCssText;`,
      replace: `                        if (newCssText) child.style.cssText += newCssText;`,
    },
    {
      name: 'styled-last-line',
      why: '_nodeChange_endLine took the last line for one without text when the wrapper it made '
        + 'last was empty, as it is when the line begins with a picture or a control, and left '
        + 'the line unstyled: the line is without text only when none of its wrappers holds any',
      file: 'lib/core.js',
      find: `                if (!isRemoveNode && newInnerNode.textContent.length === 0) {`,
      replace: `                if (!isRemoveNode && nNodeArray.every(function (node) { return node.textContent.length === 0; })) {`,
    },
    {
      name: 'edited-tables-noted',
      why: 'the engine leaves each table cell it empties when it deletes a selection (typed over, '
        + 'cut, Backspace or Delete) with no line, where the saved page gives it one: '
        + 'onBeforeInput_wysiwyg, which _addEvent calls before the engine edits a selection and '
        + 'before a cut, notes the tables at the selection\'s ends. It is declared here, where it '
        + 'reaches core whatever it is bound to',
      file: 'lib/core.js',
      find: `        _isUneditableNode: function (range, isFront) {`,
      replace: `        onBeforeInput_wysiwyg: function () {
            core._noteEditedTables();
        },

        _isUneditableNode: function (range, isFront) {`,
    },
    {
      name: 'cells-keep-a-line',
      why: 'and onInput_wysiwyg gives the bare cells of those tables a line before anything reads '
        + 'the page, so Undo then Redo shows no line the page had not shown',
      file: 'lib/core.js',
      find: `        onInput_wysiwyg: function (e) {
            if (core.isReadOnly || core.isDisabled) {`,
      replace: `        onInput_wysiwyg: function (e) {
            core._lineEditedCells();
            if (core.isReadOnly || core.isDisabled) {`,
    },
    {
      name: 'tables-deleted-whole',
      why: '_hardDelete removed the whole table at either end of a selection running into one, with '
        + 'the rest of its cells and whatever stood in the same block: only a table the selection '
        + 'holds whole goes, each by itself, and the engine deletes the rest',
      file: 'lib/core.js',
      find: `            const ancestor = range.commonAncestorContainer;
            if (((sIsCell && !sCell.previousElementSibling && !sCell.parentElement.previousElementSibling) || (eIsCell && !eCell.nextElementSibling && !eCell.parentElement.nextElementSibling)) && sCell !== eCell) {
                if (!sIsCell) {
                    util.removeItem(util.getParentElement(eCell, function(current) {return ancestor === current.parentNode;}));
                } else if (!eIsCell) {
                    util.removeItem(util.getParentElement(sCell, function(current) {return ancestor === current.parentNode;}));
                } else {
                    util.removeItem(util.getParentElement(sCell, function(current) {return ancestor === current.parentNode;}));
                    core.nativeFocus();
                    return true;
                }
            }`,
      replace: `            if ((sIsCell || eIsCell) && sCell !== eCell) {
                core._tablesHeldWhole(range).forEach(function (table) {
                    util.removeItem(table);
                });
            }`,
    },
    {
      name: 'figures-deleted-whole',
      why: 'a selection from before a figure\'s picture to past the figure (Ctrl+Shift+Home over a page that '
        + 'begins with one) cut or deleted left the rest of its last line in the emptied figure, outside any '
        + 'line, where a click in it found no place for the caret: the figure goes whole before the engine '
        + 'deletes the rest (_figureTakenWhole, which _selectionEndsWhereShown asks)',
      file: 'lib/core.js',
      object: 'core',
      merge: 'figures-deleted-whole.js',
      adds: ['_figureTakenWhole'],
    },
    {
      name: 'deleting-selections',
      why: 'core deletes a selection across tables and lists as it stands: _tablesHeldWhole, '
        + '_showsOnItsLine, _deleteAcrossLines (from a line into an item at another depth or of another '
        + 'list, only the rest of the last line up to its break joining the first line; a space the join leaves that would not show stays '
        + 'shown: _spaceShownAtJoin, on the caret\'s own line; and a caret left after a break that ends the line '
        + 'gets a second one, where what was typed went before the break), _enterOverSelection (an item, or a line '
        + 'of a description list or a quotation that the join emptied, is split, not taken out as an empty line: '
        + '_emptiedLineSplit; one from a caption\'s line start to the page\'s end keeps the caption\'s line and adds '
        + 'one after it, where the engine took the line away and split the caption: _enterOverCaptionLine), '
        + '_lineKeptAfterBreak (a selection from a line after a break or a code block\'s line feed out of the '
        + 'line\'s block, typed over, deleted or cut, keeps its line, where the engine put the text typed and the '
        + 'rest of the last line on the line above; _showsLaterOnItsLine), _placeholdersAfterSelectionDropped '
        + '(caret placeholders that begin the rest of the last line before white space go first, where the space '
        + 'showed for them and the join showed two), '
        + '_selectionEndsWhereShown (an end beside a rule the selection leaves out goes into the line beside it, '
        + 'and one at the start of a cell it holds nothing of to the end of the cell before, as the engine\'s '
        + 'deletion took the rule or the cell\'s row along; one inside a picture or a break goes before it, '
        + 'where the engine shows it, as the deletion here kept a picture the selection began in; a start before '
        + 'a figure\'s picture with the whole figure selected to a new line before it, as the engine kept the '
        + 'emptied figure for the caret), _typingMeetsACaret (text typed over a selection with an end between '
        + 'blocks went in with the caret before it, and the next keys ahead of it; both find a line\'s first or '
        + 'last place with _placeInLine), _linesUpToARuleErased (Backspace or Delete over lines selected whole up to a '
        + 'rule takes them, where only their text went) and _keyOverLines; a first line left ending in the break '
        + 'before the selection shows the emptied line after it',
      file: 'lib/core.js',
      object: 'core',
      merge: 'deleting-selections.js',
      adds: ['_tablesHeldWhole', '_showsOnItsLine', '_deleteAcrossLines', '_spaceShownAtJoin', '_enterOverSelection',
        '_emptiedLineSplit', '_enterOverCaptionLine', '_lineKeptAfterBreak', '_showsLaterOnItsLine',
        '_placeholdersAfterSelectionDropped', '_placeInLine', '_selectionEndsWhereShown', '_typingMeetsACaret',
        '_linesUpToARuleErased', '_keyOverLines'],
    },
    {
      name: 'line-and-cell-keys',
      why: 'core knows a code block\'s closing line feeds, adds a table\'s last row and a line after one in '
        + 'a list item or description, one before one there, and splits one there, gives an item\'s line an item '
        + 'of its own, and knows a caret at the edge of an item\'s own line: _closingLineFeeds, _newLastRow, '
        + '_newLineInItem, _newLineBeforeInItem, _lineSplitInItem, _itemOfLineAlone and _atItemLineEdge; '
        + 'knows a caret at its line\'s edge and puts Tab\'s spaces beside a picture: _atLineEdge, _tabBesidePicture',
      file: 'lib/core.js',
      object: 'core',
      merge: 'line-and-cell-keys.js',
      adds: ['_closingLineFeeds', '_newLastRow', '_newLineInItem', '_newLineBeforeInItem', '_lineSplitInItem',
        '_newLineAtItemEdge', '_itemOfLineAlone', '_atItemLineEdge', '_atLineEdge', '_tabBesidePicture'],
    },
    {
      name: 'keys-in-the-editing-area',
      why: 'onKeyDown_wysiwyg: the history hears of every key before it acts (it judges a pause in '
        + 'typing by the keys\' own times); a key that replaces a selection across lines at '
        + 'different depths of lists deletes it first by joining the lines (_keyOverLines); '
        + 'Backspace at the start of a division\'s first line leaves the division be, and at the start '
        + 'of a list\'s first item takes that item out of the list, where an item holding a paragraph '
        + 'took the whole list with it; Backspace over a selection from a caption whose text stands in a '
        + 'list item, in no line of its own, deletes it as Delete does, where the caption\'s text was taken '
        + 'for the item\'s line (the item joined the one before) or for a tag to take out with the figure; Tab goes '
        + 'through the cells of the caret\'s own table and past its last cell adds a row; and '
        + 'Enter on a code block\'s last, empty line leaves the block when the line stands before '
        + 'its closing line feeds too; Enter at the end of a line with more after it in its list item '
        + 'or description makes the new line right after it, where the engine made an item after the '
        + 'whole item; Enter with the caret before a rule makes the new line before it, where the '
        + 'engine took the caret for the rule and made the line after it; Enter in a code block with a '
        + 'break right after the caret adds one break, and at the end of a link\'s text with more after '
        + 'the link on its line too, where the link\'s own end was taken for the line\'s and a second '
        + 'break made an empty line; Backspace over a whole text with more beside it in its element (a line '
        + 'break before it) leaves it to the engine, where the library put the caret before the element and '
        + 'left the break last, showing no line; Backspace at the start of the page\'s first line takes it for '
        + 'empty and makes it anew only where it shows nothing but a break, where a picture alone on it went; '
        + 'Delete over a selection from the end of an item\'s text into another item leaves it to the engine, where '
        + 'the library deleted it, left the items apart, and the engine took one more character; '
        + 'and Tab on an empty line '
        + 'leaves the caret after its spaces, where the text put before the line\'s break for a key '
        + 'that types joined them and took the caret to its own place among them',
      file: 'lib/core.js',
      function: 'event.onKeyDown_wysiwyg',
      replace: String.raw`onKeyDown_wysiwyg: function (e) {
    // The history judges a pause in typing by when each key was pressed,
    // not by when the page got round to it.
    core.history._keyPressed(e.timeStamp);
    const keyCode = e.keyCode;
    const shift = e.shiftKey;
    const ctrl = e.ctrlKey || e.metaKey || keyCode === 91 || keyCode === 92 || keyCode === 224;
    const alt = e.altKey;
    event._IEisComposing = keyCode === 229;

    if (!ctrl && core.isReadOnly && !event._directionKeyCode.test(keyCode)) {
        e.preventDefault();
        return false;
    }

    core.submenuOff();

    if (core._isBalloon) {
        event._hideToolbar();
    }

    // user event
    if (typeof functions.onKeyDown === 'function' && functions.onKeyDown(e, core) === false) return;

    /** Shortcuts */
    if (ctrl && event._shortcutCommand(keyCode, shift)) {
        event._onShortcutKey = true;
        e.preventDefault();
        e.stopPropagation();
        return false;
    } else if (event._onShortcutKey) {
        event._onShortcutKey = false;
    }

    // A selection from one line to another at another depth of lists is
    // deleted here, joining its lines, before the key acts on it.
    if (core._keyOverLines(e)) return false;

    /** default key action */
    let selectionNode = core.getSelectionNode();
    const range = core.getRange();
    const selectRange = !range.collapsed || range.startContainer !== range.endContainer;
    const fileComponentName = core._fileManager.pluginRegExp.test(core.currentControllerName) ? core.currentControllerName : '';
    let formatEl = util.getFormatElement(selectionNode, null) || selectionNode;
    let rangeEl = util.getRangeFormatElement(formatEl, null);

    switch (keyCode) {
        case 8: /** backspace key */
            if (!selectRange) {
                if (fileComponentName) {
                    e.preventDefault();
                    e.stopPropagation();
                    core.plugins[fileComponentName].destroy.call(core);
                    break;
                }
            }

            if (selectRange && event._hardDelete()) {
                e.preventDefault();
                e.stopPropagation();
                break;
            }

            if (!util.isFormatElement(formatEl) && !context.element.wysiwyg.firstElementChild && !util.isComponent(selectionNode) && core._setDefaultFormat(options.defaultTag) !== null) {
                e.preventDefault();
                e.stopPropagation();
                return false;
            }

            if (!selectRange && !formatEl.previousElementSibling && (range.startOffset === 0 && !selectionNode.previousSibling && !util.isListCell(formatEl) && 
             (util.isFormatElement(formatEl) && (!util.isFreeFormatElement(formatEl) || util.isClosureFreeFormatElement(formatEl))))) {
                // closure range
                if (util.isClosureRangeFormatElement(formatEl.parentNode)) {
                    e.preventDefault();
                    e.stopPropagation();
                    return false;
                }
                // maintain default format
                // Only for a line that shows nothing but a break: a picture
                // alone on the page's first line went with it.
                if (util.isWysiwygDiv(formatEl.parentNode) && formatEl.childNodes.length <= 1 && (!formatEl.firstChild || util.onlyZeroWidthSpace(formatEl.textContent))
                 && !Array.prototype.some.call(formatEl.childNodes, function (child) { return !util.isBreak(child) && core._showsOnItsLine(child); })) {
                    e.preventDefault();
                    e.stopPropagation();

                    if (formatEl.nodeName.toUpperCase() === options.defaultTag.toUpperCase()) {
                        formatEl.innerHTML = '<br>';
                        const attrs = formatEl.attributes;
                        while (attrs[0]) {
                            formatEl.removeAttribute(attrs[0].name);
                        }
                    } else {
                        const defaultFormat = util.createElement(options.defaultTag);
                        defaultFormat.innerHTML = '<br>';
                        formatEl.parentElement.replaceChild(defaultFormat, formatEl);
                    }

                    core.nativeFocus();
                    return false;
                }
            }

            // clean remove tag (a text standing in a caption is in no tag to clean: the figure went with it)
            // Only for a text alone in its element: where the element holds
            // more (a line break before the text), the caret went before the
            // element and the break was left last, showing no line.
            if (formatEl && range.startContainer === range.endContainer && selectionNode.nodeType === 3 && !util.isFormatElement(selectionNode.parentNode) && !util.isRangeFormatElement(selectionNode.parentNode)
             && !selectionNode.previousSibling && !selectionNode.nextSibling) {
                if (range.collapsed ? selectionNode.textContent.length === 1 : (range.endOffset - range.startOffset) === selectionNode.textContent.length) {
                    e.preventDefault();

                    let offset = null;
                    let prev = selectionNode.parentNode.previousSibling;
                    const next = selectionNode.parentNode.nextSibling;
                    if (!prev) {
                        if (!next) {
                            prev = util.createElement('BR');
                            formatEl.appendChild(prev);
                        } else {
                            prev = next;
                            offset = 0;
                        }
                    }

                    selectionNode.textContent = '';
                    util.removeItemAllParents(selectionNode, null, formatEl);
                    offset = typeof offset === 'number' ? offset : prev.nodeType === 3 ? prev.textContent.length : 1;
                    core.setRange(prev, offset, prev, offset);
                    break;
                }
            }

            // tag[contenteditable="false"]
            if (event._isUneditableNode(range, true)) {
                e.preventDefault();
                e.stopPropagation();
                break;
            }

            // nested list
            const commonCon = range.commonAncestorContainer;
            formatEl = util.getFormatElement(range.startContainer, null);
            rangeEl = util.getRangeFormatElement(formatEl, null);
            // A caption's text that stands in no line of its own is not its item's line.
            if (rangeEl && formatEl && !util.isCell(rangeEl) && !/^FIGCAPTION$/i.test(rangeEl.nodeName) && !util.getParentElement(range.startContainer, 'FIGCAPTION')) {
                if (util.isListCell(formatEl) && util.isList(rangeEl) && (util.isListCell(rangeEl.parentNode) || formatEl.previousElementSibling) && (selectionNode === formatEl || (selectionNode.nodeType === 3 && (!selectionNode.previousSibling || util.isList(selectionNode.previousSibling)))) &&
                 (util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.startContainer) : (range.startOffset === 0  && range.collapsed))) {
                    if (range.startContainer !== range.endContainer) {
                        e.preventDefault();

                        core.removeNode();
                        if (range.startContainer.nodeType === 3) {
                            core.setRange(range.startContainer, range.startContainer.textContent.length, range.startContainer, range.startContainer.textContent.length);
                        }
                        // history stack
                        core.history.push(true);
                    } else {
                        let prev = formatEl.previousElementSibling || rangeEl.parentNode;
                        if (util.isListCell(prev)) {
                            e.preventDefault();

                            let prevLast = prev;
                            if (!prev.contains(formatEl) && util.isListCell(prevLast) && util.isList(prevLast.lastElementChild)) {
                                prevLast = prevLast.lastElementChild.lastElementChild;
                                while (util.isListCell(prevLast) && util.isList(prevLast.lastElementChild)) {
                                    prevLast = prevLast.lastElementChild && prevLast.lastElementChild.lastElementChild;
                                }
                                prev = prevLast;
                            }

                            let con = prev === rangeEl.parentNode ? rangeEl.previousSibling : prev.lastChild;
                            if (!con) {
                                con = util.createTextNode(util.zeroWidthSpace);
                                rangeEl.parentNode.insertBefore(con, rangeEl.parentNode.firstChild);
                            }
                            const offset = con.nodeType === 3 ? con.textContent.length : 1;
                            const children = formatEl.childNodes;
                            let after = con;
                            let child = children[0];
                            while ((child = children[0])) {
                                prev.insertBefore(child, after.nextSibling);
                                after = child;
                            }

                            util.removeItem(formatEl);
                            if (rangeEl.children.length === 0) util.removeItem(rangeEl);

                            core.setRange(con, offset, con, offset);
                            // history stack
                            core.history.push(true);
                        }
                    }
                    
                    break;
                }

                // detach range
                if (!selectRange && range.startOffset === 0) {
                    let detach = true;
                    let comm = commonCon;
                    while (comm && comm !== rangeEl && !util.isWysiwygDiv(comm)) {
                        if (comm.previousSibling) {
                            if (comm.previousSibling.nodeType === 1 || !util.onlyZeroWidthSpace(comm.previousSibling.textContent.trim())) {
                                detach = false;
                                break;
                            }
                        }
                        comm = comm.parentNode;
                    }

                    // A division is no range a command made: it stays.
                    if (detach && rangeEl.parentNode && !util._rangeForItsLinesAlone(rangeEl)) {
                        e.preventDefault();
                        // A list item's line may be a paragraph in the item: the item leaves, not the whole list.
                        const item = util.isListCell(formatEl) ? formatEl
                            : util.getParentElement(formatEl, function (el) { return el.parentNode === rangeEl && util.isListCell(el); });
                        core.detachRangeFormatElement(rangeEl, (item ? [item] : null), null, false, false);
                        // history stack
                        core.history.push(true);
                        break;
                    }
                }
            }

            // component
            if (!selectRange && formatEl && (range.startOffset === 0 || (selectionNode === formatEl ? !!formatEl.childNodes[range.startOffset] : false))) {
                const sel = selectionNode === formatEl ? formatEl.childNodes[range.startOffset] : selectionNode;
                const prev = formatEl.previousSibling;
                // select file component
                const ignoreZWS = (commonCon.nodeType === 3 || util.isBreak(commonCon)) && !commonCon.previousSibling && range.startOffset === 0;
                if (!sel.previousSibling && (util.isComponent(commonCon.previousSibling) || (ignoreZWS && util.isComponent(prev)))) {
                    const fileComponentInfo = core.getFileComponent(prev);
                    if (fileComponentInfo) {
                        e.preventDefault();
                        e.stopPropagation();
                        if (formatEl.textContent.length === 0) util.removeItem(formatEl);
                        if (core.selectComponent(fileComponentInfo.target, fileComponentInfo.pluginName) === false) core.blur();
                    } else if (util.isComponent(prev)) {
                        e.preventDefault();
                        e.stopPropagation();
                        util.removeItem(prev);
                    }
                    break;
                }
                // delete nonEditable
                if (util.isNonEditable(sel.previousSibling)) {
                    e.preventDefault();
                    e.stopPropagation();
                    util.removeItem(sel.previousSibling);
                    break;
                }
            }

            break;
        case 46: /** delete key */
            if (fileComponentName) {
                e.preventDefault();
                e.stopPropagation();
                core.plugins[fileComponentName].destroy.call(core);
                break;
            }

            if (selectRange && event._hardDelete()) {
                e.preventDefault();
                e.stopPropagation();
                break;
            }

            // tag[contenteditable="false"]
            if (event._isUneditableNode(range, false)) {
                e.preventDefault();
                e.stopPropagation();
                break;
            }

            // component
            if ((util.isFormatElement(selectionNode) || selectionNode.nextSibling === null || (util.onlyZeroWidthSpace(selectionNode.nextSibling) && selectionNode.nextSibling.nextSibling === null)) && range.startOffset === selectionNode.textContent.length) {
                const nextEl = formatEl.nextElementSibling;
                if (!nextEl) break;
                if (util.isComponent(nextEl)) {
                    e.preventDefault();

                    if (util.onlyZeroWidthSpace(formatEl)) {
                        util.removeItem(formatEl);
                        // table component
                        if (util.isTable(nextEl)) {
                            let cell = util.getChildElement(nextEl, util.isCell, false);
                            cell = cell.firstElementChild || cell;
                            core.setRange(cell, 0, cell, 0);
                            break;
                        }
                    }

                    // select file component
                    const fileComponentInfo = core.getFileComponent(nextEl);
                    if (fileComponentInfo) {
                        e.stopPropagation();
                        if (core.selectComponent(fileComponentInfo.target, fileComponentInfo.pluginName) === false) core.blur();
                    } else if (util.isComponent(nextEl)) {
                        e.stopPropagation();
                        util.removeItem(nextEl);
                    }

                    break;
                }
            }

            if (!selectRange && (core.isEdgePoint(range.endContainer, range.endOffset) || (selectionNode === formatEl ? !!formatEl.childNodes[range.startOffset] : false))) {
                const sel = selectionNode === formatEl ? formatEl.childNodes[range.startOffset] || selectionNode : selectionNode;
                // delete nonEditable
                if (sel && util.isNonEditable(sel.nextSibling)) {
                    e.preventDefault();
                    e.stopPropagation();
                    util.removeItem(sel.nextSibling);
                    break;
                } else if (util.isComponent(sel)) {
                    e.preventDefault();
                    e.stopPropagation();
                    util.removeItem(sel);
                    break;
                }
            }

            // nested list
            formatEl = util.getFormatElement(range.startContainer, null);
            rangeEl = util.getRangeFormatElement(formatEl, null);
            if (util.isListCell(formatEl) && util.isList(rangeEl) && (selectionNode === formatEl || (selectionNode.nodeType === 3 && (!selectionNode.nextSibling || util.isList(selectionNode.nextSibling)) &&
             (util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.endContainer) : (range.endOffset === selectionNode.textContent.length && range.collapsed))))) {
                // A selection is the engine's, which joins the items: deleted
                // here, the items stayed apart and the engine's Delete then
                // took the character after it too.
                if (selectRange) break;

                let next = util.getArrayItem(formatEl.children, util.isList, false);
                next = next || formatEl.nextElementSibling || rangeEl.parentNode.nextElementSibling;
                if (next && (util.isList(next) || util.getArrayItem(next.children, util.isList, false))) {
                    e.preventDefault();

                    let con, children;
                    if (util.isList(next)) {
                        const child = next.firstElementChild;
                        children = child.childNodes;
                        con = children[0];
                        while (children[0]) {
                            formatEl.insertBefore(children[0], next);
                        }
                        util.removeItem(child);
                    } else {
                        con = next.firstChild;
                        children = next.childNodes;
                        while (children[0]) {
                            formatEl.appendChild(children[0]);
                        }
                        util.removeItem(next);
                    }
                    core.setRange(con, 0, con, 0);
                    // history stack
                    core.history.push(true);
                }
                break;
            }

            break;
        case 9: /** tab key */
            if (fileComponentName || options.tabDisable) break;
            e.preventDefault();
            if (ctrl || alt || util.isWysiwygDiv(selectionNode)) break;

            const isEdge = (!range.collapsed || core.isEdgePoint(range.startContainer, range.startOffset));            
            const selectedFormats = core.getSelectedElements(null);
            selectionNode = core.getSelectionNode();
            const cells = [];
            let lines = [];
            let fc = util.isListCell(selectedFormats[0]), lc = util.isListCell(selectedFormats[selectedFormats.length - 1]);
            let r = {sc: range.startContainer, so: range.startOffset, ec: range.endContainer, eo: range.endOffset};
            for (let i = 0, len = selectedFormats.length, f; i < len; i++) {
                f = selectedFormats[i];
                if (util.isListCell(f)) {
                    if (!f.previousElementSibling && !shift) {
                        continue;
                    } else {
                        cells.push(f);
                    }
                } else {
                    lines.push(f);
                }
            }
            
            // Nested list
            if (cells.length > 0 && isEdge && core.plugins.list) {
                r = core.plugins.list.editInsideList.call(core, shift, cells);
            } else {
                // table
                const tableCell = util.getParentElement(selectionNode, util.isCell);
                if (tableCell && isEdge) {
                    const table = util.getParentElement(tableCell, 'table');
                    // The cells of this table, not of a table nested in one.
                    const cells = util.getListChildren(table, function (current) {
                        return util.isCell(current) && util.getParentElement(current, 'table') === table;
                    });
                    let idx = shift ? util.prevIdx(cells, tableCell) : util.nextIdx(cells, tableCell);

                    // Past the last cell, a new row.
                    if (idx === cells.length && !shift) {
                        core._newLastRow(table);
                        break;
                    }
                    if (idx === -1 && shift) idx = cells.length - 1;

                    let moveCell = cells[idx];
                    if (!moveCell) break;
                    moveCell = moveCell.firstElementChild || moveCell;
                    core.setRange(moveCell, 0, moveCell, 0);
                    break;
                }

                lines = lines.concat(cells);
                fc = lc = null;
            }

            // Lines tab(4)
            if (lines.length > 0) {
                if (!shift) {
                    const tabText = util.createTextNode(new _w.Array(core._variable.tabSize + 1).join('\u00A0'));
                    if (lines.length === 1) {
                        const textRange = core.insertNode(tabText, null, true);
                        if (!textRange) return false;
                        if (!fc) {
                            r.sc = tabText;
                            r.so = textRange.endOffset;
                        }
                        if (!lc) {
                            r.ec = tabText;
                            r.eo = textRange.endOffset;
                        }
                    } else {
                        const len = lines.length - 1;
                        for (let i = 0, child; i <= len; i++) {
                            child = lines[i].firstChild;
                            if (!child) continue;

                            if (util.isBreak(child)) {
                                lines[i].insertBefore(tabText.cloneNode(false), child);
                            } else {
                                child.textContent = tabText.textContent + child.textContent;
                            }
                        }

                        const firstChild = util.getChildElement(lines[0], 'text', false);
                        const endChild = util.getChildElement(lines[len], 'text', true);
                        if (!fc && firstChild) {
                            r.sc = firstChild;
                            r.so = 0;
                        }
                        if (!lc && endChild) {
                            r.ec = endChild;
                            r.eo = endChild.textContent.length;
                        }
                    }
                } else {
                    const len = lines.length - 1;
                    for (let i = 0, line; i <= len; i++) {
                        line = lines[i].childNodes;
                        for (let c = 0, cLen = line.length, child; c < cLen; c++) {
                            child = line[c];
                            if (!child) break;
                            if (util.onlyZeroWidthSpace(child)) continue;

                            if (/^\s{1,4}$/.test(child.textContent)) {
                                util.removeItem(child);
                            } else if (/^\s{1,4}/.test(child.textContent)) {
                                child.textContent = child.textContent.replace(/^\s{1,4}/, '');
                            }
                            
                            break;
                        }
                    }

                    const firstChild = util.getChildElement(lines[0], 'text', false);
                    const endChild = util.getChildElement(lines[len], 'text', true);
                    if (!fc && firstChild) {
                        r.sc = firstChild;
                        r.so = 0;
                    }
                    if (!lc && endChild) {
                        r.ec = endChild;
                        r.eo = endChild.textContent.length;
                    }
                }
            }

            core.setRange(r.sc, r.so, r.ec, r.eo);
            // history stack
            core.history.push(false);
            
            break;
        case 13: /** enter key */
            const freeFormatEl = util.getFreeFormatElement(selectionNode, null);

            if (core._charTypeHTML) {
                let enterHTML = '';
                if ((!shift && freeFormatEl) || shift) {
                    enterHTML = '<br>';
                } else {
                    enterHTML = '<' + formatEl.nodeName + '><br></' + formatEl.nodeName + '>';
                }

                if (!core.checkCharCount(enterHTML, 'byte-html')) {
                    e.preventDefault();
                    return false;
                }
            }

            if (!shift) {
                const formatInners = core._isEdgeFormat(range.endContainer, range.endOffset, 'end');
                if (/^HR$/i.test(formatEl.nodeName) && range.collapsed && range.startContainer === formatEl.parentNode
                    && range.startContainer.childNodes[range.startOffset] === formatEl) {
                    // A caret before the rule, not on it: the new line goes
                    // before the rule, and the caret stays with the rule.
                    e.preventDefault();
                    const line = util.createElement(options.defaultTag);
                    line.innerHTML = '<br>';
                    formatEl.parentNode.insertBefore(line, formatEl);
                    const before = core._wd.createRange();
                    before.setStart(formatEl.parentNode, range.startOffset + 1);
                    before.collapse(true);
                    const selection = core.getSelection();
                    selection.removeAllRanges();
                    selection.addRange(before);
                    core._rangeInfo(before, selection);
                    break;
                } else if ((formatInners && /^H[1-6]$/i.test(formatEl.nodeName)) || /^HR$/i.test(formatEl.nodeName)) {
                    e.preventDefault();
                    let temp = null;
                    const newFormat = core.appendFormatTag(formatEl, options.defaultTag);

                    if (formatInners && formatInners.length > 0) {
                        temp = formatInners.pop();
                        const innerNode = temp;
                        while(formatInners.length > 0) {
                            temp = temp.appendChild(formatInners.pop());
                        }
                        newFormat.appendChild(innerNode);
                    }

                    temp = !temp ? newFormat.firstChild : temp.appendChild(newFormat.firstChild);
                    core.setRange(temp, 0, temp, 0);
                    break;
                } else if (options.lineAttrReset && formatEl) {
                    e.preventDefault();
                    e.stopPropagation();

                    let newEl;
                    if (!range.collapsed) {
                        const isMultiLine = util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null);
                        const r = core.removeNode();
                        if (isMultiLine) {
                            newEl = util.getFormatElement(r.container, null);

                            if (!r.prevContainer) {
                                const newFormat = formatEl.cloneNode(false);
                                newFormat.innerHTML = '<br>';
                                newEl.parentNode.insertBefore(newFormat, newEl);
                            } else if (newEl !== formatEl && newEl.nextElementSibling === formatEl) {
                                newEl = formatEl;
                            }
                        } else {
                            newEl = util.splitElement(r.container, r.offset, 0);
                        }
                    } else {
                        newEl = util.splitElement(range.endContainer, range.endOffset, 0);
                    }

                    const resetAttr = options.lineAttrReset === '*' ? null : options.lineAttrReset;
                    const attrs = newEl.attributes;
                    let i = 0;
                    while (attrs[i]) {
                        if (resetAttr && resetAttr.test(attrs[i].name)) {
                            i++;
                            continue;
                        }
                        newEl.removeAttribute(attrs[i].name);
                    }
                    core.setRange(newEl.firstChild, 0, newEl.firstChild, 0);

                    break;
                }

                if (freeFormatEl) {
                    e.preventDefault();
                    const selectionFormat = selectionNode === freeFormatEl;
                    const wSelection = core.getSelection();
                    const children = selectionNode.childNodes, offset = wSelection.focusOffset, prev = selectionNode.previousElementSibling, next = selectionNode.nextSibling;

                    if (!util.isClosureFreeFormatElement(freeFormatEl) && !!children && ((selectionFormat && range.collapsed && children.length - 1 <= offset + 1 && util.isBreak(children[offset]) && (!children[offset + 1] || ((!children[offset + 2] || util.onlyZeroWidthSpace(children[offset + 2].textContent)) && children[offset + 1].nodeType === 3 && util.onlyZeroWidthSpace(children[offset + 1].textContent))) &&  offset > 0 && util.isBreak(children[offset - 1])) ||
                      (!selectionFormat && (util.onlyZeroWidthSpace(selectionNode.textContent) || core._closingLineFeeds(selectionNode, freeFormatEl)) && util.isBreak(prev) && (util.isBreak(prev.previousSibling) || !util.onlyZeroWidthSpace(prev.previousSibling.textContent)) && (!next || (!util.isBreak(next) && util.onlyZeroWidthSpace(next.textContent)))))) {
                        if (selectionFormat) util.removeItem(children[offset - 1]);
                        else util.removeItem(selectionNode);
                        const newEl = core.appendFormatTag(freeFormatEl, (util.isFormatElement(freeFormatEl.nextElementSibling) && !util.isRangeFormatElement(freeFormatEl.nextElementSibling)) ? freeFormatEl.nextElementSibling : null);
                        util.copyFormatAttributes(newEl, freeFormatEl);
                        core.setRange(newEl, 1, newEl, 1);
                        break;
                    }
                    
                    if (selectionFormat) {
                        // A break beside the caret already ends the line: one more makes the new line.
                        const besideBreak = range.collapsed && (util.isBreak(range.startContainer.childNodes[range.startOffset - 1])
                            || util.isBreak(range.startContainer.childNodes[range.startOffset]));
                        functions.insertHTML(besideBreak ? '<br>' : '<br><br>', true, false);

                        let focusNode = wSelection.focusNode;
                        const wOffset = wSelection.focusOffset;
                        if (freeFormatEl === focusNode) {
                            focusNode = focusNode.childNodes[wOffset - offset > 1 ? wOffset - 1 : wOffset];
                        }

                        core.setRange(focusNode, 1, focusNode, 1);
                    } else {
                        const focusNext = wSelection.focusNode.nextSibling;
                        const br = util.createElement('BR');
                        core.insertNode(br, null, false);

                        // What follows the break on its line, past the ends of
                        // the inline elements it stands at the end of (a link).
                        const brPrev = br.previousSibling;
                        let last = br;
                        while (!last.nextSibling && last.parentNode !== freeFormatEl) last = last.parentNode;
                        const brNext = last.nextSibling;
                        if (!util.isBreak(focusNext) && !util.isBreak(brPrev) && (!brNext || util.onlyZeroWidthSpace(brNext))) {
                            br.parentNode.insertBefore(br.cloneNode(false), br);
                            core.setRange(br, 1, br, 1);
                        } else if (br.nextSibling) {
                            core.setRange(br.nextSibling, 0, br.nextSibling, 0);
                        } else {
                            core.setRange(brNext, 0, brNext, 0);
                        }
                    }

                    event._onShortcutKey = true;
                    break;
                }
            }

            if (selectRange) break;
            
            if (rangeEl && formatEl && !util.isCell(rangeEl) && !/^FIGCAPTION$/i.test(rangeEl.nodeName)) {
                const range = core.getRange();
                if(core.isEdgePoint(range.endContainer, range.endOffset) && util.isList(selectionNode.nextSibling)) {
                    e.preventDefault();
                    const newEl = util.createElement('LI');
                    const br = util.createElement('BR');
                    newEl.appendChild(br);

                    formatEl.parentNode.insertBefore(newEl, formatEl.nextElementSibling);
                    newEl.appendChild(selectionNode.nextSibling);
                    
                    core.setRange(br, 1, br, 1);
                    break;
                }

                if ((range.commonAncestorContainer.nodeType === 3 ? !range.commonAncestorContainer.nextElementSibling : true) && util.onlyZeroWidthSpace(formatEl.innerText.trim())) {
                    e.preventDefault();
                    let newEl = null;

                    if (util.isListCell(rangeEl.parentNode)) {
                        rangeEl = formatEl.parentNode.parentNode.parentNode;
                        newEl = util.splitElement(formatEl, null, util.getElementDepth(formatEl) - 2);
                        if (!newEl) {
                            const newListCell = util.createElement('LI');
                            newListCell.innerHTML = '<br>';
                            rangeEl.insertBefore(newListCell, newEl);
                            newEl = newListCell;
                        }
                    } else {
                        const newFormat = util.isCell(rangeEl.parentNode) ? 'DIV' : util.isList(rangeEl.parentNode) ? 'LI' : (util.isFormatElement(rangeEl.nextElementSibling) && !util.isRangeFormatElement(rangeEl.nextElementSibling)) ? rangeEl.nextElementSibling.nodeName : (util.isFormatElement(rangeEl.previousElementSibling) && !util.isRangeFormatElement(rangeEl.previousElementSibling)) ? rangeEl.previousElementSibling.nodeName : options.defaultTag;
                        newEl = util.createElement(newFormat);
                        const edge = core.detachRangeFormatElement(rangeEl, [formatEl], null, true, true);
                        edge.cc.insertBefore(newEl, edge.ec);
                    }
                    
                    newEl.innerHTML = '<br>';
                    util.removeItemAllParents(formatEl, null, null);
                    core.setRange(newEl, 1, newEl, 1);
                    break;
                }
            }

            // At the end of a line with more after it in its list item or description, the new line goes
            // right after it, not after the whole item.
            if (!shift && !fileComponentName && core._newLineInItem(formatEl, range)) {
                e.preventDefault();
                break;
            }

            if (rangeEl && util.getParentElement(rangeEl, 'FIGCAPTION') && util.getParentElement(rangeEl, util.isList)) {
                e.preventDefault();
                formatEl = core.appendFormatTag(formatEl, null);
                core.setRange(formatEl, 0, formatEl, 0);
            }

            if (fileComponentName) {
                e.preventDefault();
                e.stopPropagation();
                const compContext = context[fileComponentName];
                const container = compContext._container;
                const sibling = container.previousElementSibling || container.nextElementSibling;

                let newEl = null;
                if (util.isListCell(container.parentNode)) {
                    newEl = util.createElement('BR');
                } else {
                    newEl = util.createElement((util.isFormatElement(sibling) && !util.isRangeFormatElement(sibling)) ? sibling.nodeName : options.defaultTag);
                    newEl.innerHTML = '<br>';
                }

                container.parentNode.insertBefore(newEl, container);
                
                core.callPlugin(fileComponentName, function () {
                    if (core.selectComponent(compContext._element, fileComponentName) === false) core.blur();
                }, null);
            }
            
            break;
        case 27:
            if (fileComponentName) {
                e.preventDefault();
                e.stopPropagation();
                core.controllersOff();
                return false;
            }
            break;
    }

    if (shift && keyCode === 16) {
        e.preventDefault();
        e.stopPropagation();
        const tablePlugin = core.plugins.table;
        if (tablePlugin && !tablePlugin._shift && !tablePlugin._ref) {
            const cell = util.getParentElement(formatEl, util.isCell);
            if (cell) {
                tablePlugin.onTableCellMultiSelect.call(core, cell, true);
                return;
            }
        }
    } else if (shift && (util.isOSX_IOS ? alt : ctrl) && keyCode === 32) {
        e.preventDefault();
        e.stopPropagation();
        const nbsp = core.insertNode(util.createTextNode('\u00a0'));
        if (nbsp && nbsp.container) {
            core.setRange(nbsp.container, nbsp.endOffset, nbsp.container, nbsp.endOffset);
            return;
        }
    }

    // A key that has done its work already (Tab's spaces) needs no text
    // before the break it stood at: that text joined the spaces and took
    // the caret among them.
    const textKey = !ctrl && !alt && !selectRange && !event._nonTextKeyCode.test(keyCode) && !e.defaultPrevented;
    if (textKey && range.collapsed && range.startContainer === range.endContainer && util.isBreak(range.commonAncestorContainer)) {
        const zeroWidth = util.createTextNode(util.zeroWidthSpace);
        core.insertNode(zeroWidth, null, false);
        core.setRange(zeroWidth, 1, zeroWidth, 1);
    }
}`,
    },
    {
      name: 'backspace-at-a-lists-start-keeps-nested-lists',
      why: 'Backspace at the start of a list\'s first item took the item out of the list with the lists it '
        + 'holds, which went out to the page\'s level with it: only the item\'s line leaves, and what the item '
        + 'holds after that line stays in the list, in an item of its own, at its depth',
      file: 'lib/core.js',
      find: `                        core.detachRangeFormatElement(rangeEl, (item ? [item] : null), null, false, false);`,
      replace: `                        if (item) {
                            // What the item holds after its line (its nested lists) stays in the list.
                            let top = formatEl;
                            while (top !== item && top.parentNode !== item) top = top.parentNode;
                            let from = top !== item ? top.nextSibling : Array.prototype.find.call(item.childNodes, function (child) {
                                return util.isFormatElement(child) || util.isRangeFormatElement(child);
                            });
                            const rest = util.createElement('LI');
                            while (from) {
                                const next = from.nextSibling;
                                rest.appendChild(from);
                                from = next;
                            }
                            if (Array.prototype.some.call(rest.childNodes, function (node) { return node.nodeType === 1 || /\S/.test(node.textContent); })) {
                                item.parentNode.insertBefore(rest, item.nextSibling);
                            }
                        }
                        core.detachRangeFormatElement(rangeEl, (item ? [item] : null), null, false, false);`,
    },
    {
      name: 'enter-between-blocks',
      why: 'Enter with the caret between two blocks, or after one that ends the page or a division, '
        + 'standing in no line, was left to the engine, which put a bare line break there (or made the '
        + 'new line and took the caret into it, in a division): the new line goes where the caret stands '
        + 'and the caret stays before what follows, as it does before a rule',
      file: 'lib/core.js',
      find: `                        if (/^HR$/i.test(formatEl.nodeName) && range.collapsed && range.startContainer === formatEl.parentNode
                            && range.startContainer.childNodes[range.startOffset] === formatEl) {
                            // A caret before the rule, not on it: the new line goes
                            // before the rule, and the caret stays with the rule.
                            e.preventDefault();
                            const line = util.createElement(options.defaultTag);
                            line.innerHTML = '<br>';
                            formatEl.parentNode.insertBefore(line, formatEl);
                            const before = core._wd.createRange();
                            before.setStart(formatEl.parentNode, range.startOffset + 1);
                            before.collapse(true);
                            const selection = core.getSelection();
                            selection.removeAllRanges();
                            selection.addRange(before);
                            core._rangeInfo(before, selection);`,
      replace: `                        const holder = range.startContainer;
                        const block = (node) => !node || util._breaksParagraph(node) || util.isComponent(node);
                        if (range.collapsed && (util.isWysiwygDiv(holder) || util._holdsLines(holder))
                            && (holder.childNodes[range.startOffset] || holder.childNodes[range.startOffset - 1])
                            && block(holder.childNodes[range.startOffset]) && block(holder.childNodes[range.startOffset - 1])) {
                            // A caret between blocks (before a rule or a table, after
                            // one that ends the page) stands in no line: the new line
                            // goes where it stands, and the caret stays with what
                            // follows, or goes into the new line when nothing does.
                            e.preventDefault();
                            const line = util.createElement(/^T[DH]$/i.test(holder.nodeName) ? 'DIV' : options.defaultTag);
                            line.innerHTML = '<br>';
                            const next = holder.childNodes[range.startOffset] || null;
                            holder.insertBefore(line, next);
                            const before = core._wd.createRange();
                            if (next) before.setStart(holder, range.startOffset + 1);
                            else before.setStart(line, 0);
                            before.collapse(true);
                            const selection = core.getSelection();
                            selection.removeAllRanges();
                            selection.addRange(before);
                            core._rangeInfo(before, selection);
                            // The key's release leaves the caret be (it took one
                            // in no line into the nearest), so the history hears
                            // of the new line here.
                            event._onShortcutKey = true;
                            core.history.push(false);`,
    },
    {
      name: 'a-table-beside-the-caret-stays',
      why: 'onKeyDown_wysiwyg took a table for a rule: Delete at the end of a line before a table took '
        + 'the whole table away with its anchors; a table does not merge with the line beside it, and '
        + 'the key leaves it be',
      file: 'lib/core.js',
      find: `                            } else if (util.isComponent(nextEl)) {
                                e.stopPropagation();
                                util.removeItem(nextEl);
                            }`,
      replace: `                            } else if (util.isTable(nextEl)) {
                                e.stopPropagation();
                            } else if (util.isComponent(nextEl)) {
                                e.stopPropagation();
                                util.removeItem(nextEl);
                            }`,
    },
    {
      name: 'a-table-before-the-caret-stays',
      why: 'and Backspace at the start of a line after a table; an empty line there goes, the caret to the end '
        + 'of the table\'s last cell, as Backspace joins an empty line to the line before',
      file: 'lib/core.js',
      find: `                            } else if (util.isComponent(prev)) {
                                e.preventDefault();
                                e.stopPropagation();
                                util.removeItem(prev);
                            }`,
      replace: `                            } else if (util.isTable(prev)) {
                                e.preventDefault();
                                e.stopPropagation();
                                const lastRow = prev.rows[prev.rows.length - 1];
                                const lastCell = lastRow && lastRow.cells[lastRow.cells.length - 1];
                                if (lastCell && util.onlyZeroWidthSpace(formatEl.textContent)
                                    && !formatEl.querySelector('img, iframe, video, audio, canvas, table, hr')) {
                                    util.removeItem(formatEl);
                                    const texts = _d.createTreeWalker(lastCell, NodeFilter.SHOW_TEXT);
                                    let text = null;
                                    while (texts.nextNode()) text = texts.currentNode;
                                    const line = util.getFormatElement(text || lastCell, null) || lastCell;
                                    if (text) core.setRange(text, text.textContent.length, text, text.textContent.length);
                                    else core.setRange(line, 0, line, 0);
                                    core.history.push(true);
                                }
                            } else if (util.isComponent(prev)) {
                                e.preventDefault();
                                e.stopPropagation();
                                util.removeItem(prev);
                            }`,
    },
    {
      name: 'keys-past-a-selected-component',
      why: 'onKeyDown_wysiwyg took a picture or other component that was clicked for still selected once keys had '
        + 'selected past it (Ctrl+A): Delete took only the component away; with a selection its bar goes and '
        + 'the key acts on the selection',
      file: 'lib/core.js',
      find: String.raw`            const fileComponentName = core._fileManager.pluginRegExp.test(core.currentControllerName) ? core.currentControllerName : '';
            let formatEl`,
      replace: String.raw`            let fileComponentName = core._fileManager.pluginRegExp.test(core.currentControllerName) ? core.currentControllerName : '';
            if (fileComponentName && selectRange) {
                core.controllersOff();
                fileComponentName = '';
            }
            let formatEl`,
    },
    {
      name: 'delete-at-an-items-line-end',
      why: 'Delete took a caret at the end of a text with no sibling of its own for the end of its list item\'s '
        + 'line, also where the text ends an inline element with more of the line after it (a named anchor), '
        + 'and pulled the next item into the line: the caret must stand where nothing of the line follows',
      file: 'lib/core.js',
      find: `(util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.endContainer) : (range.endOffset === selectionNode.textContent.length && range.collapsed))))) {`,
      replace: `(util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.endContainer) : (range.endOffset === selectionNode.textContent.length && range.collapsed && core._atItemLineEdge(formatEl, range.endContainer, range.endOffset, true)))))) {`,
    },
    {
      name: 'backspace-at-an-items-line-start',
      why: 'Backspace took a caret at the start of a text with no sibling of its own for the start of its list '
        + 'item, also where the text starts an inline element with more of the item before it (a line break '
        + 'Shift+Enter made), and joined the whole item to the line before: the caret must stand where nothing '
        + 'of the item comes before it',
      file: 'lib/core.js',
      find: `(util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.startContainer) : (range.startOffset === 0  && range.collapsed))) {`,
      replace: `(util.getFormatElement(range.startContainer, null) !== util.getFormatElement(range.endContainer, null) ? rangeEl.contains(range.startContainer) : (range.startOffset === 0  && range.collapsed && core._atItemLineEdge(formatEl, range.startContainer, range.startOffset, false)))) {`,
    },
    {
      name: 'backspace-joins-the-last-line-before',
      why: 'Backspace at the start of a nested item put its text after the previous item\'s last child, '
        + 'after a paragraph there or after a break that ends its line, so the text kept a line of its own: '
        + 'it joins the end of the last line before, into the paragraph, the ending break gone',
      file: 'lib/core.js',
      find: `                                    let con = prev === rangeEl.parentNode ? rangeEl.previousSibling : prev.lastChild;
                                    if (!con) {
                                        con = util.createTextNode(util.zeroWidthSpace);
                                        rangeEl.parentNode.insertBefore(con, rangeEl.parentNode.firstChild);
                                    }
                                    const offset = con.nodeType === 3 ? con.textContent.length : 1;
                                    const children = formatEl.childNodes;
                                    let after = con;
                                    let child = children[0];
                                    while ((child = children[0])) {
                                        prev.insertBefore(child, after.nextSibling);
                                        after = child;
                                    }

                                    util.removeItem(formatEl);
                                    if (rangeEl.children.length === 0) util.removeItem(rangeEl);

                                    core.setRange(con, offset, con, offset);`,
      replace: `                                    // The last line before: the item's own text, or a paragraph ending it.
                                    let line = prev;
                                    let con = prev === rangeEl.parentNode ? rangeEl.previousSibling : prev.lastChild;
                                    while (con && /^(P|DIV|H[1-6])$/i.test(con.nodeName)) {
                                        line = con;
                                        con = con.lastChild;
                                    }
                                    // A break that ends the line would put the joined text on a line of its own.
                                    if (util.isBreak(con)) {
                                        const ending = con;
                                        con = ending.previousSibling;
                                        util.removeItem(ending);
                                    }
                                    if (!con) {
                                        con = util.createTextNode(util.zeroWidthSpace);
                                        line.insertBefore(con, line === rangeEl.parentNode ? rangeEl : null);
                                    }
                                    const children = formatEl.childNodes;
                                    let after = con;
                                    let child = children[0];
                                    while ((child = children[0])) {
                                        line.insertBefore(child, after.nextSibling);
                                        after = child;
                                    }

                                    util.removeItem(formatEl);
                                    if (rangeEl.children.length === 0) util.removeItem(rangeEl);

                                    if (con.nodeType === 3) core.setRange(con, con.textContent.length, con, con.textContent.length);
                                    else {
                                        const offset = Array.prototype.indexOf.call(line.childNodes, con) + 1;
                                        core.setRange(line, offset, line, offset);
                                    }`,
    },
    {
      name: 'enter-over-a-selection-ending-a-heading',
      why: 'Enter with a selection that ends at the end of a heading (select all over headings) '
        + 'added an empty paragraph after the heading and left the selection be: only a caret there '
        + 'does so, and Enter over a selection takes it away first, as elsewhere',
      file: 'lib/core.js',
      find: `                        const formatInners = core._isEdgeFormat(range.endContainer, range.endOffset, 'end');`,
      replace: `                        const formatInners = range.collapsed ? core._isEdgeFormat(range.endContainer, range.endOffset, 'end') : null;`,
    },
    {
      name: 'enter-at-a-line-start-in-an-item',
      why: 'Enter at the start of a line with more before it in its list item or description (the item\'s own '
        + 'text) made an item before the whole item, holding a copy of the line with its id: the new line '
        + 'goes right before the line',
      file: 'lib/core.js',
      find: `core._newLineInItem(formatEl, range)) {`,
      replace: `(core._newLineInItem(formatEl, range) || core._newLineBeforeInItem(formatEl, range))) {`,
    },
    {
      name: 'enter-in-a-line-in-an-item',
      why: 'Enter in the middle of a line with more after it in its list item or description (a nested list, '
        + 'another paragraph) moved the line\'s rest into an item of its own after the whole item, past what '
        + 'followed: the rest goes to a new line right after the line, in the item',
      file: 'lib/core.js',
      find: `|| core._newLineBeforeInItem(formatEl, range))) {`,
      replace: `|| core._newLineBeforeInItem(formatEl, range) || core._lineSplitInItem(formatEl, range))) {`,
    },
    {
      name: 'empty-item-line-leaves-where-it-stood',
      why: 'Enter on the empty line of a list item that holds it as a paragraph took the line, not the item, '
        + 'out of the list and put the new line before the whole list: the line leaves in an item of its own, '
        + 'where it stood, the lines of its item before and after it staying in the list',
      file: 'lib/core.js',
      find: `                        const edge = core.detachRangeFormatElement(rangeEl, [formatEl], null, true, true);`,
      replace: `                        // An item's line may be a paragraph in it: it leaves in an item of its own.
                        const edge = core.detachRangeFormatElement(rangeEl, [core._itemOfLineAlone(formatEl, rangeEl) || formatEl], null, true, true);`,
    },
    {
      name: 'shift-enter-on-an-empty-item-line',
      why: 'Shift+Enter on an empty line of a list or quotation took the line out of it, as Enter does: '
        + 'it adds a line break there',
      file: 'lib/core.js',
      find: `&& util.onlyZeroWidthSpace(formatEl.innerText.trim())) {`,
      replace: `&& util.onlyZeroWidthSpace(formatEl.innerText.trim()) && !shift) {`,
    },
    {
      name: 'items-with-pictures-not-empty',
      why: 'Enter or Shift+Enter in a line took it for empty when it showed no text, so in a list '
        + 'item holding only a picture the key took the item out of its list as an empty one, '
        + 'and the picture went with it: a line holding a picture, a frame or a table is not empty',
      file: 'lib/core.js',
      find: `&& util.onlyZeroWidthSpace(formatEl.innerText.trim()) && !shift) {`,
      replace: `&& util.onlyZeroWidthSpace(formatEl.innerText.trim()) && !shift
                    && !formatEl.querySelector('IMG, IFRAME, AUDIO, VIDEO, CANVAS, TABLE')) {`,
    },
    {
      name: 'shift-in-a-cell-sets-up-the-table',
      why: 'Shift pressed with the caret in a cell began a selection of cells with the table\'s '
        + 'plugin not yet set up (no click in a table before), so its key-up listener failed each '
        + 'time, the cell selection never ended, and the next click in that table made the editing '
        + 'area uneditable and took the keys from it: Shift sets the plugin up first, as a click does',
      file: 'lib/core.js',
      find: `                    if (cell) {
                        tablePlugin.onTableCellMultiSelect.call(core, cell, true);
                        return;
                    }`,
      replace: `                    if (cell) {
                        core.callPlugin('table', function () {
                            tablePlugin.onTableCellMultiSelect.call(core, cell, true);
                        }, null);
                        return;
                    }`,
    },
    {
      name: 'tab-keeps-the-selection-in-list-items',
      why: 'Tab in list items took them a level in and then selected the first item\'s first text '
        + '(or put the caret at its start when it began with an anchor), so what was typed next '
        + 'replaced that text or went in at the start: the items move whole, and the selection '
        + 'stays where it was in them',
      file: 'lib/core.js',
      find: `                    if (cells.length > 0 && isEdge && core.plugins.list) {
                        r = core.plugins.list.editInsideList.call(core, shift, cells);`,
      replace: `                    if (cells.length > 0 && isEdge && core.plugins.list) {
                        const kept = r;
                        r = core.plugins.list.editInsideList.call(core, shift, cells);
                        const stands = (node, offset) => node.isConnected
                            && offset <= (node.nodeType === 3 ? node.length : node.childNodes.length);
                        if (stands(kept.sc, kept.so) && stands(kept.ec, kept.eo)) r = kept;`,
    },
    {
      name: 'tab-in-a-cell-at-its-lines-edge',
      why: 'Tab took a caret at the end or start of a text node for the edge of its cell\'s line and went to '
        + 'the next cell, so after text typed and text pasted in a cell, where each is a text of its own, '
        + 'Tab between them put no space: the caret goes to the next cell at its line\'s start or end only',
      file: 'lib/core.js',
      find: `                        if (tableCell && isEdge) {`,
      replace: `                        if (tableCell && (!range.collapsed || core._atLineEdge(util.getFormatElement(range.startContainer, null) || tableCell, range.startContainer, range.startOffset))) {`,
    },
    {
      name: 'tab-beside-a-picture',
      why: 'Tab at a caret beside a picture where no text stands (in a figure in a line, before a figure\'s '
        + 'picture) found no line to put its spaces in, as the engine takes a selection in a figure for none, '
        + 'or put them in a new paragraph at the page\'s start, as the caret was taken into the picture '
        + 'itself: the spaces go in at the caret (_tabBesidePicture)',
      file: 'lib/core.js',
      find: `                    // Lines tab(4)
                    if (lines.length > 0) {`,
      replace: `                    if (!shift && range.collapsed && core._tabBesidePicture(r.sc, r.so, new _w.Array(core._variable.tabSize + 1).join('\u00A0'))) break;

                    // Lines tab(4)
                    if (lines.length > 0) {`,
    },
    {
      name: 'edited-selection',
      why: 'what the listeners below call: the tables and the look of the lines at a selection\'s ends '
        + 'before the engine deletes it, and the cells and the line it leaves after (text in no line of its '
        + 'own, a caption\'s, in the block it stands in); a line the deletion '
        + 'left showing none (ending in the break before the selection, or bare, the caret on the line '
        + 'before) gets a break and the caret (_emptiedLineShown); and the space after '
        + 'the caret before the engine splits a line there',
      file: 'lib/core.js',
      object: 'core',
      merge: 'editing-area-edited-selection.js',
      adds: ['_noteEditedTables', '_lineEditedCells', '_mergedLineAt', '_styledIn', '_noteMergedLines', '_fontColour',
        '_fontLook', '_unstyleMergedLine', '_keepSpaceAtSplit', '_emptiedLineShown'],
    },
    {
      name: 'edited-selection-listeners',
      why: 'the editing area\'s listeners before and after the engine edits a selection',
      file: 'lib/core.js',
      object: 'event',
      merge: 'editing-area-edited-selection-events.js',
      adds: ['onLinesMerging_wysiwyg', 'onLinesMerged_wysiwyg', 'onLineSplitting_wysiwyg'],
    },
    {
      name: 'split-line-ids',
      why: 'what the listeners of split-copies-without-ids call: the elements with an id before the engine '
        + 'splits a line, and the copies of them it made after',
      file: 'lib/core.js',
      object: 'core',
      merge: 'split-line-ids.js',
      adds: ['_noteIdsBeforeSplit', '_dropCopiedIds'],
    },
    {
      name: 'editing-area-listeners',
      why: '_addEvent listened to nothing before the engine edits a selection: the engine leaves a cell it '
        + 'empties bare, where the library\'s cells hold a line, and writes the look of the rest of the last '
        + 'line into the merged line as styles and font elements of its own. It notes the tables and the look '
        + 'before such an edit (and before a cut, whose command fires no beforeinput) and mends both after '
        + 'it. The engine\'s split of a line (Enter, Shift+Enter) before white space that stands in a text '
        + 'of its own before an element showed two spaces at the new line\'s start, or none: that white '
        + 'space is made the one no-break space the engine keeps before it splits. And it listens to a drag, to hand out the selection as a copy does and to know a drag from '
        + 'the editing area itself. Our listeners are bound to the core object once for each _addEvent',
      file: 'lib/core.js',
      function: '_addEvent',
      replace: String.raw`_addEvent: function () {
    const eventWysiwyg = options.iframe ? core._ww : context.element.wysiwyg;

    /** toolbar event */
    context.element.toolbar.addEventListener('mousedown', event._buttonsEventHandler, false);
    context.element._menuTray.addEventListener('mousedown', event._buttonsEventHandler, false);
    context.element.toolbar.addEventListener('click', event.onClick_toolbar, false);
    /** editor area */
    // Listeners of ours, which reach the core object as this.
    event._coreBind = {
        beforeInput: event.onBeforeInput_wysiwyg.bind(core),
        linesMerging: event.onLinesMerging_wysiwyg.bind(core),
        linesMerged: event.onLinesMerged_wysiwyg.bind(core),
        lineSplitting: event.onLineSplitting_wysiwyg.bind(core),
        dragOut: event.onDragOut_wysiwyg.bind(core),
        dragStart: event.onDragStart_wysiwyg.bind(core),
        dragEnd: event.onDragEnd_wysiwyg.bind(core)
    };
    eventWysiwyg.addEventListener('mousedown', event.onMouseDown_wysiwyg, false);
    eventWysiwyg.addEventListener('click', event.onClick_wysiwyg, false);
    // Before the engine edits a selection (typed over, Backspace, Delete), the tables and the look of
    // the lines at its ends are noted; after it, before the library reads the page, the cells it left
    // bare get their lines and the line it merged loses the styles the engine wrote into it.
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.beforeInput, false);
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.linesMerging, false);
    eventWysiwyg.addEventListener('input', event._coreBind.linesMerged, false);
    // Before the engine splits a line at the caret, the space the new line begins with is one it keeps.
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.lineSplitting, false);
    eventWysiwyg.addEventListener(util.isIE ? 'textinput' : 'input', event.onInput_wysiwyg, false);
    eventWysiwyg.addEventListener('keydown', event.onKeyDown_wysiwyg, false);
    eventWysiwyg.addEventListener('keyup', event.onKeyUp_wysiwyg, false);
    eventWysiwyg.addEventListener('paste', event.onPaste_wysiwyg, false);
    eventWysiwyg.addEventListener('copy', event.onCopy_wysiwyg, false);
    // A selection dragged out goes in the saved form, as a copy does.
    eventWysiwyg.addEventListener('dragstart', event._coreBind.dragOut, false);
    // A cut deletes with a command that fires no beforeinput: its selection is noted here.
    eventWysiwyg.addEventListener('cut', event._coreBind.beforeInput, false);
    eventWysiwyg.addEventListener('cut', event._coreBind.linesMerging, false);
    eventWysiwyg.addEventListener('cut', event.onCut_wysiwyg, false);
    eventWysiwyg.addEventListener('drop', event.onDrop_wysiwyg, false);
    // A drag that begins in the editing area is noted until it ends.
    eventWysiwyg.addEventListener('dragstart', event._coreBind.dragStart, false);
    eventWysiwyg.addEventListener('dragend', event._coreBind.dragEnd, false);
    eventWysiwyg.addEventListener('scroll', event.onScroll_wysiwyg, false);
    eventWysiwyg.addEventListener('focus', event.onFocus_wysiwyg, false);
    eventWysiwyg.addEventListener('blur', event.onBlur_wysiwyg, false);

    /** line breaker */
    event._lineBreakerBind = { a: event._onLineBreak.bind(''), t: event._onLineBreak.bind('t'), b: event._onLineBreak.bind('b') };
    eventWysiwyg.addEventListener('mousemove', event.onMouseMove_wysiwyg, false);
    core._lineBreakerButton.addEventListener('mousedown', event._onMouseDown_lineBreak, false);
    core._lineBreakerButton.addEventListener('click', event._lineBreakerBind.a, false);
    context.element.lineBreaker_t.addEventListener('mousedown', event._lineBreakerBind.t, false);
    context.element.lineBreaker_b.addEventListener('mousedown', event._lineBreakerBind.b, false);

    /** Events are registered only when there is a table plugin.  */
    if (core.plugins.table) {
        eventWysiwyg.addEventListener('touchstart', event.onMouseDown_wysiwyg, {passive: true, useCapture: false});
    }
    
    /** code view area auto line */
    if (options.height === 'auto' && !options.codeMirrorEditor) {
        context.element.code.addEventListener('keydown', event._codeViewAutoHeight, false);
        context.element.code.addEventListener('keyup', event._codeViewAutoHeight, false);
        context.element.code.addEventListener('paste', event._codeViewAutoHeight, false);
    }

    /** resizingBar */
    if (context.element.resizingBar) {
        if (/\d+/.test(options.height) && options.resizeEnable) {
            context.element.resizingBar.addEventListener('mousedown', event.onMouseDown_resizingBar, false);
        } else {
            util.addClass(context.element.resizingBar, 'se-resizing-none');
        }
    }
    
    /** window event */
    event._setResponsiveToolbar();
    _w.removeEventListener('resize', event.onResize_window);
    _w.removeEventListener('scroll', event.onScroll_window);

    _w.addEventListener('resize', event.onResize_window, false);
    if (options.stickyToolbar > -1) {
        _w.addEventListener('scroll', event.onScroll_window, false);
    }
}`,
    },
    {
      name: 'split-copies-without-ids',
      why: 'Enter in a line with an id (a paragraph, a heading, an anchor split at the caret) left the id on '
        + 'both halves, as the engine\'s split copies every attribute: the saved page held the id twice, and '
        + 'a link to it went to either. The line and the elements as they stood keep their ids, the copies '
        + 'the split made lose them',
      file: 'lib/core.js',
      find: `    eventWysiwyg.addEventListener('beforeinput', event._coreBind.lineSplitting, false);`,
      replace: `    eventWysiwyg.addEventListener('beforeinput', event._coreBind.lineSplitting, false);
    // The copies the split makes keep none of the ids.
    event._coreBind.idsBeforeSplit = core._noteIdsBeforeSplit.bind(core);
    event._coreBind.copiedIds = core._dropCopiedIds.bind(core);
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.idsBeforeSplit, false);
    eventWysiwyg.addEventListener('input', event._coreBind.copiedIds, false);`,
    },
  ],
};
