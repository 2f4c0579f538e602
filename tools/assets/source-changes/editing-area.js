// The lines, lists, quotations, tables and components of the editing area,
// and the text styles applied to them.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the library knows the page\'s lines and the blocks that hold them, text styles keep what '
    + 'the page had, and the keys act on lines, cells and selections as they stand',
  changes: [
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
        + '_putBackEmpty',
      file: 'lib/core.js',
      object: 'core',
      merge: 'text-style-stand-ins.js',
      adds: ['_standInsForEmpty', '_putBackEmpty'],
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
      name: 'deleting-selections',
      why: 'core deletes a selection across tables and lists as it stands: _tablesHeldWhole, '
        + '_showsOnItsLine, _deleteAcrossLines, _enterOverSelection and _keyOverLines',
      file: 'lib/core.js',
      object: 'core',
      merge: 'deleting-selections.js',
      adds: ['_tablesHeldWhole', '_showsOnItsLine', '_deleteAcrossLines', '_enterOverSelection', '_keyOverLines'],
    },
    {
      name: 'line-and-cell-keys',
      why: 'core knows a code block\'s closing line feeds and adds a table\'s last row: '
        + '_closingLineFeeds and _newLastRow',
      file: 'lib/core.js',
      object: 'core',
      merge: 'line-and-cell-keys.js',
      adds: ['_closingLineFeeds', '_newLastRow'],
    },
    {
      name: 'keys-in-the-editing-area',
      why: 'onKeyDown_wysiwyg: the history hears of every key before it acts (it judges a pause in '
        + 'typing by the keys\' own times); a key that replaces a selection across lines at '
        + 'different depths of lists deletes it first by joining the lines (_keyOverLines); '
        + 'Backspace at the start of a division\'s first line leaves the division be; Tab goes '
        + 'through the cells of the caret\'s own table and past its last cell adds a row; and '
        + 'Enter on a code block\'s last, empty line leaves the block when the line stands before '
        + 'its closing line feeds too',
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
                if (util.isWysiwygDiv(formatEl.parentNode) && formatEl.childNodes.length <= 1 && (!formatEl.firstChild || util.onlyZeroWidthSpace(formatEl.textContent))) {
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

            // clean remove tag
            if (formatEl && range.startContainer === range.endContainer && selectionNode.nodeType === 3 && !util.isFormatElement(selectionNode.parentNode)) {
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
            if (rangeEl && formatEl && !util.isCell(rangeEl) && !/^FIGCAPTION$/i.test(rangeEl.nodeName)) {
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
                        core.detachRangeFormatElement(rangeEl, (util.isListCell(formatEl) ? [formatEl] : null), null, false, false);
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
                if (range.startContainer !== range.endContainer) core.removeNode();
                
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
                if ((formatInners && /^H[1-6]$/i.test(formatEl.nodeName)) || /^HR$/i.test(formatEl.nodeName)) {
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
                        functions.insertHTML(((range.collapsed && util.isBreak(range.startContainer.childNodes[range.startOffset - 1])) ? '<br>' : '<br><br>'), true, false);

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

                        const brPrev = br.previousSibling, brNext = br.nextSibling;
                        if (!util.isBreak(focusNext) && !util.isBreak(brPrev) && (!brNext || util.onlyZeroWidthSpace(brNext))) {
                            br.parentNode.insertBefore(br.cloneNode(false), br);
                            core.setRange(br, 1, br, 1);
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

    const textKey = !ctrl && !alt && !selectRange && !event._nonTextKeyCode.test(keyCode);
    if (textKey && range.collapsed && range.startContainer === range.endContainer && util.isBreak(range.commonAncestorContainer)) {
        const zeroWidth = util.createTextNode(util.zeroWidthSpace);
        core.insertNode(zeroWidth, null, false);
        core.setRange(zeroWidth, 1, zeroWidth, 1);
    }
}`,
    },
  ],
};
