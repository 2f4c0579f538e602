// The lines, lists, quotations, tables and components of the editing area:
// what the library's commands over lines (Formats, the list commands,
// quotations) make of them.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the commands over lines (Formats, the lists, quotations) keep the lines\' attributes, order '
    + 'and white space, the blocks among them where they stand, and nested lists and items whole',
  changes: [
    {
      name: 'formats-and-lists-methods',
      why: 'the methods the commands over lines below call on the core object: _pointPastBreaks and '
        + '_setRangePastBreaks (a point in a code block as it stood before its line feeds became line '
        + 'breaks), _lineAsShown (a line\'s markup with its white space as shown), _linesForAList '
        + '(the lines that still have to become items), _quotedItemsOfLines and _runsOfLines (what '
        + 'applyRangeFormatElement quotes, run by run)',
      file: 'lib/core.js',
      object: 'core',
      merge: 'formats-lists-and-quotations.js',
      adds: ['_pointPastBreaks', '_setRangePastBreaks', '_lineAsShown', '_linesForAList',
        '_quotedItemsOfLines', '_runsOfLines'],
    },
    {
      name: 'line-attributes',
      why: 'a line that changes its kind kept only its style and class (copyFormatAttributes): its id '
        + 'went, and a table of contents that pointed at a heading pointed nowhere, as did its '
        + 'language, direction, title and data; and a code block\'s line feeds, which other kinds of '
        + 'line show as spaces, ran its lines together. copyLine takes them all, the line feeds as '
        + 'line breaks',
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
        + 'feed (an empty line showed); takes the lines\' attributes; gathers lines into a block only '
        + 'while they stand side by side and puts each block where its first line stood (the library '
        + 'put blocks after the table, rule or picture among them, or at the end of their parent, and '
        + 'made a block for such a piece too); and keeps the caret and the selection where they stood '
        + 'in the text, by marks in the copied markup, where the library put the caret at the block\'s '
        + 'start',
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
                    if (next && freeElement.nodeName === next.nodeName && util.isSameAttributes(freeElement, next)) {
                        freeElement.innerHTML += '<BR>' + next.innerHTML;
                        util.removeItem(next);
                    }

                    const prev = freeElement.previousSibling;
                    if (prev && freeElement.nodeName === prev.nodeName && util.isSameAttributes(freeElement, prev)) {
                        prev.innerHTML += '<BR>' + freeElement.innerHTML;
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
        + '(the caret as finding them left it); and gave a new item only the line\'s style and class '
        + '(copyLine)',
      file: 'plugins/submenu/list.js',
      function: 'editList',
      replace: `editList: function (command, selectedCells, detach) {
    let range = this.getRange();
    let selectedFormats = !selectedCells ? this.getSelectedElementsAndComponents(false) : selectedCells;

    if (selectedFormats.length === 0) {
        if (selectedCells) return;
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
      name: 'quotations-where-lines-stand',
      why: 'applyRangeFormatElement took every selected line, from several divisions or with a block '
        + 'that is no line between them, into one quotation where the last line stood (the divisions '
        + 'left empty went with their ids); it quotes each run of neighbouring lines where it stands '
        + '(_runsOfLines) by its own quoting of lines, now _rangeFormatOfLines. A block in a list item '
        + 'that the selection reaches past is quoted as its item, with its nested lists '
        + '(_quotedItemsOfLines); the walk down nested lists stops at an item that ends in anything '
        + 'but a list (it looked at the same item for ever); and the selection is set again where it '
        + 'stood, where the library selected the lines whole or put the caret at the last line\'s end',
      file: 'lib/core.js',
      function: 'applyRangeFormatElement',
      replace: `applyRangeFormatElement: function (rangeElement) {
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
        if (!originParent || rangeElement.contains(originParent)) continue;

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
        + 'that held a line break lost its content to a placeholder; a line took only the item\'s '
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
        // line break keeps its content.
        if (util.onlyZeroWidthSpace(insNode) && !(insNode.nodeType === 1 && insNode.querySelector('br'))) insNode.innerHTML = util.zeroWidthSpace;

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
  ],
};
