// What the library keeps when it reads, cleans and writes markup.
'use strict';

// _consistencyCheckOfHTML whole, with the mends named in its change's why.
const CONSISTENCY_CHECK = String.raw`_consistencyCheckOfHTML: function (documentFragment, htmlCheckWhitelistRegExp, htmlCheckBlacklistRegExp, lowLevelCheck) {
    /**
     * It is can use ".children(util.getListChildren)" to exclude text nodes, but "documentFragment.children" is not supported in IE.
     * So check the node type and exclude the text no (current.nodeType !== 1)
     */
    const removeTags = [], emptyTags = [], wrongList = [], withoutFormatCells = [];

    // wrong position
    const wrongTags = this.getListChildNodes(documentFragment, function (current) {
        if (current.nodeType !== 1) return false;

        // white list
        if (htmlCheckBlacklistRegExp.test(current.nodeName) || (!htmlCheckWhitelistRegExp.test(current.nodeName) && current.childNodes.length === 0 && this.isNotCheckingNode(current))) {
            removeTags.push(current);
            return false;
        }

        const nrtag = !this.getParentElement(current, this.isNotCheckingNode);
        // empty tags
        if ((!this.isTable(current) && !this.isListCell(current) && !this.isAnchor(current)) && (this.isFormatElement(current) || this.isRangeFormatElement(current) || this.isTextStyleElement(current)) && current.childNodes.length === 0 && !this._keptEmpty(current) && nrtag) {
            emptyTags.push(current);
            return false;
        }

        // wrong list: only what a paragraph could hold becomes an item of its own
        if (this.isList(current.parentNode) && !this.isList(current) && !this.isListCell(current) && !this._breaksParagraph(current)) {
            wrongList.push(current);
            return false;
        }

        // table cells
        if (this.isCell(current)) {
            const fel = current.firstElementChild;
            if (!this.isFormatElement(fel) && !this.isRangeFormatElement(fel) && !this.isComponent(fel)) {
                withoutFormatCells.push(current);
                return false;
            }
        }

        const result = current.parentNode !== documentFragment && nrtag &&
         ((this.isListCell(current) && !this.isList(current.parentNode)) ||
          (lowLevelCheck && (this.isFormatElement(current) || this.isComponent(current)) && !this.isRangeFormatElement(current.parentNode) && !this.getParentElement(current, this.isComponent))) &&
         // what stands in a drawing or formula stays where it stands
         !current.parentNode.closest('svg,math');

        return result;
    }.bind(this));

    for (let i = 0, len = removeTags.length; i < len; i++) {
        this.removeItem(removeTags[i]);
    }
    
    const checkTags = [];
    for (let i = 0, len = wrongTags.length, t, p; i < len; i++) {
        t = wrongTags[i];
        p = t.parentNode;
        if (!p || !p.parentNode) continue;

        if (this.getParentElement(t, this.isListCell)) {
            const cellChildren = t.childNodes;
            for (let j = cellChildren.length - 1; j >= 0; j--) {
                p.insertBefore(t, cellChildren[j]);
            }
            checkTags.push(t);
        } else {
            p.parentNode.insertBefore(t, p);
            checkTags.push(p);
        }
    }

    for (let i = 0, len = checkTags.length, t; i < len; i++) {
        t = checkTags[i];
        if (this.onlyZeroWidthSpace(t.textContent.trim())) {
            this.removeItem(t);
        }
    }

    for (let i = 0, len = emptyTags.length; i < len; i++) {
        this.removeItem(emptyTags[i]);
    }

    for (let i = 0, len = wrongList.length, t, tp, children, p; i < len; i++) {
        t = wrongList[i];
        p = t.parentNode;
        if (!p) continue;

        tp = this.createElement('LI');

        if (this.isFormatElement(t)) {
            children = t.childNodes;
            while (children[0]) {
                tp.appendChild(children[0]);
            }
            p.insertBefore(tp, t);
            this.removeItem(t);
        } else {
            t = t.nextSibling;
            tp.appendChild(wrongList[i]);
            p.insertBefore(tp, t);
        }
    }

    for (let i = 0, len = withoutFormatCells.length, t, f; i < len; i++) {
        t = withoutFormatCells[i];
        f = this.createElement('DIV');
        // only markup's white space is empty: trimming takes non-breaking spaces too
        f.innerHTML = (/^[ \t\n\r\f]*$/.test(t.textContent) && t.children.length === 0) ? '<br>' : t.innerHTML;
        t.innerHTML = f.outerHTML;
    }
}`;

module.exports = {
  kind: 'behaviour',
  why: 'what a page holds survives reading, cleaning and writing: markup is read as elements, '
    + 'not as text patterns (attributes whole and in their order, white space and line breaks '
    + 'where the page shows them, empty elements a reader would miss, blocks a paragraph cannot '
    + 'hold), and saving or the code view writes what opening the file again keeps; the elements '
    + 'of a drawing are edited, pasted and dropped without the library throwing, and saving '
    + 'gives back addresses as the page wrote them',
  changes: [
    {
      name: 'written-addresses',
      why: 'whatever still resolves an address against the editor\'s page, saving (getContents) '
        + 'gives it back as written, through _writtenAddresses',
      file: 'lib/core.js',
      object: 'core',
      merge: 'written-addresses.js',
      adds: ['_writtenAddresses'],
    },
    // Reading markup into the editing area (convertContentsForEditor, and
    // cleanHTML for pasted, dropped and inserted markup): prepared as
    // elements first, then cleaned by the library's expressions.
    {
      name: 'markup-reading',
      why: 'the methods that read markup as elements before the library reads it as text, and '
        + 'tidy the saved copy as opening it again leaves it',
      file: 'lib/core.js',
      object: 'core',
      merge: 'markup-reading.js',
      adds: ['_prepareContents', '_keepMedia', '_normaliseWhiteSpace', '_keepLeadingBreaks', '_markupOf',
        '_scriptAddress', '_looseNode', '_tidyForSave', '_markedActive', '_unmarkActive',
        '_dropEmptyBlocks', '_lineCells', '_wrapLoose', '_savedForm', '_outsideRules',
        '_outsideContents', '_outsideMarkup'],
    },
    {
      name: 'page-white-space',
      why: 'what the page\'s style sheet (the option pageStyleSheet, setPageStyleSheet) keeps the '
        + 'white space of is read, saved and shown in the source view as a pre is',
      file: 'lib/core.js',
      object: 'core',
      merge: 'page-white-space.js',
      adds: ['setPageStyleSheet', '_styledWhiteSpace', '_writtenAsItStands', '_pageWhiteSpace',
        '_contentSelectors'],
    },
    {
      name: 'markup-reading-util',
      why: 'which elements a paragraph cannot hold, and which empty elements a reader would miss',
      file: 'lib/util.js',
      object: 'util',
      merge: 'markup-reading-util.js',
      adds: ['_breaksParagraph', '_stylesTextAlone', '_keptEmpty'],
    },
    {
      name: 'line-breaks-and-scripts-as-elements',
      why: '_deleteDisallowedTags deleted every line break of the markup (code lost its lines, '
        + 'words that only a line break parted ran together) and everything from the first script '
        + 'or style element to the last one; _prepareContents has taken scripts and style sheets '
        + 'out as elements and white space as a browser shows it',
      file: 'lib/core.js',
      function: '_deleteDisallowedTags',
      replace: `_deleteDisallowedTags: function (html) {
    return html
        .replace(/<[a-z0-9]+\\:[a-z0-9]+[^>^\\/]*>[^>]*<\\/[a-z0-9]+\\:[a-z0-9]+>/gi, '')
        .replace(this.editorTagsWhitelistRegExp, '')
        .replace(this.editorTagsBlacklistRegExp, '');
}`,
    },
    {
      name: 'attributes-read-whole',
      why: '_cleanTags read an id or name out of data-file-name or data-id and ended it, or a '
        + 'style attribute, at an apostrophe inside the value (a quoted font name); its test for '
        + 'an address that runs script missed every attribute it keeps, each of which begins with '
        + 'the white space before it; and the attributes it keeps moved, a kept style behind the '
        + 'others, on every opening: they stay in the order the page wrote them',
      file: 'lib/core.js',
      function: '_cleanTags',
      replace: `_cleanTags: function (lowLevelCheck, m, t) {
    if (/^<[a-z0-9]+\\:[a-z0-9]+/i.test(m)) return m;

    let v = null;
    const tagName = t.match(/(?!<)[a-zA-Z0-9\\-]+/)[0].toLowerCase();

    // blacklist
    const bAttr = this._attributesTagsBlacklist[tagName];
    if (bAttr) m = m.replace(bAttr, '');
    else m = m.replace(this._attributesBlacklistRegExp, '');

    // whitelist
    const wAttr = this._attributesTagsWhitelist[tagName];
    if (wAttr) v = m.match(wAttr);
    else v = m.match(this._attributesWhitelistRegExp);

    // anchor: the attribute itself, its value whole
    if (!lowLevelCheck || /<a\\b/i.test(t)) {
        const sv = m.match(/(?<=\\s)(?:id|name)\\s*=\\s*"[^"]*"/g);
        if (sv) {
            if (!v) v = [];
            v.push(sv[0]);
        }
    }

    // span
    if ((!lowLevelCheck || /<span/i.test(t)) && (!v || !/style=/i.test(v.toString()))) {
        const sv = m.match(/(?<=\\s)style\\s*=\\s*"[^"]*"/);
        if (sv) {
            if (!v) v = [];
            v.push(sv[0]);
        }
    }

    // img
    if (/<img/i.test(t)) {
        let w = '', h = '';
        const sv = m.match(/style\\s*=\\s*(?:"|')[^"']*(?:"|')/);
        if (!v) v = [];
        if (sv) {
            w = sv[0].match(/width:(.+);/);
            w = util.getNumber(w ? w[1] : '', -1) || '';
            h = sv[0].match(/height:(.+);/);
            h = util.getNumber(h ? h[1] : '', -1) || '';
        } 
        
        if (!w || !h) {
            const avw = m.match(/width\\s*=\\s*((?:"|')[^"']*(?:"|'))/);
            const avh = m.match(/height\\s*=\\s*((?:"|')[^"']*(?:"|'))/);
            if (avw || avh) {
                w = !w ? util.getNumber(avw ? avw[1] : '') || '' : w;
                h = !h ? util.getNumber(avh ? avh[1] : '') || '' : h;
            }
        }
        v.push('data-origin="' + (w + ',' + h) + '"');
    }

    if (v) {
        // In the order the page wrote them; what the tag did not hold after them.
        const place = function (attribute) {
            const at = m.indexOf(attribute);
            return at < 0 ? Infinity : at;
        };
        v.sort(function (a, b) { return place(a) - place(b); });
        for (let i = 0, len = v.length; i < len; i++) {
            if (lowLevelCheck && /^class="(?!(__se__|se-|katex))/.test(v[i])) continue;
            t += ' ' + (this._scriptAddress(v[i]) ? '' : v[i]);
        }
    }

    return t;
}`,
    },
    {
      name: 'pasted-markup-read-as-elements',
      why: 'cleanHTML read pasted, dropped and inserted markup as text: _outsideContents has the '
        + 'page\'s cleaning take out what runs script and prepares it as elements first; a tag ends '
        + 'at its own ">", not at one inside a quoted value; and the text-wide collapse of white '
        + 'space (htmlRemoveWhiteSpace) took the line breaks out of code, where _prepareContents '
        + 'had kept them',
      file: 'lib/core.js',
      function: 'cleanHTML',
      replace: `cleanHTML: function (html, whitelist, blacklist) {
    html = this._deleteDisallowedTags(this._outsideContents(html)).replace(/(<[a-zA-Z0-9\\-]+)(?:[^>"]|"[^"]*")*(?=>)/g, this._cleanTags.bind(this, true));

    const dom = _d.createRange().createContextualFragment(html);
    try {
        util._consistencyCheckOfHTML(dom, this._htmlCheckWhitelistRegExp, this._htmlCheckBlacklistRegExp, true);
    } catch (error) {
        console.warn('[SUNEDITOR.cleanHTML.consistencyCheck.fail] ' + error);
    }
    
    if (this.managedTagsInfo && this.managedTagsInfo.query) {
        const textCompList = dom.querySelectorAll(this.managedTagsInfo.query);
        for (let i = 0, len = textCompList.length, initMethod, classList; i < len; i++) {
            classList = [].slice.call(textCompList[i].classList);
            for (let c = 0, cLen = classList.length; c < cLen; c++) {
                initMethod = this.managedTagsInfo.map[classList[c]];
                if (initMethod) {
                    initMethod(textCompList[i]);
                    break;
                }
            }
        }
    }

    const domTree = dom.childNodes;
    let cleanHTML = '';
    let requireFormat = false;

    for (let i = 0, len = domTree.length, t; i < len; i++) {
        t = domTree[i];
        if (t.nodeType === 1 && !util.isTextStyleElement(t) && !util.isBreak(t) && !util._disallowedTags(t)) {
            requireFormat = true;
            break;
        }
    }

    for (let i = 0, len = domTree.length; i < len; i++) {
        cleanHTML += this._makeLine(domTree[i], requireFormat);
    }

    cleanHTML = cleanHTML.trim();
    if (!cleanHTML) {
        cleanHTML = html;
    } else {
        if (whitelist) cleanHTML = cleanHTML.replace(typeof whitelist === 'string' ? util.createTagsWhitelist(whitelist) : whitelist, '');
        if (blacklist) cleanHTML = cleanHTML.replace(typeof blacklist === 'string' ? util.createTagsBlacklist(blacklist) : blacklist, '');
    }

    return this._tagConvertor(cleanHTML);
}`,
    },
    {
      name: 'contents-read-as-elements',
      why: 'convertContentsForEditor read contents set, appended or taken back from the source '
        + 'view as cleanHTML did (the same mends), and put every node between blocks that is no '
        + 'line into a paragraph, a list, table or section too (the list before a table moved or '
        + 'vanished): only loose text and inline markup go into one, in their place (_looseNode)',
      file: 'lib/core.js',
      function: 'convertContentsForEditor',
      replace: `convertContentsForEditor: function (contents) {
    contents = this._deleteDisallowedTags(this._outsideContents(contents)).replace(/(<[a-zA-Z0-9\\-]+)(?:[^>"]|"[^"]*")*(?=>)/g, this._cleanTags.bind(this, false));
    const dom = _d.createRange().createContextualFragment(contents);

    try {
        util._consistencyCheckOfHTML(dom, this._htmlCheckWhitelistRegExp, this._htmlCheckBlacklistRegExp, false);
    } catch (error) {
        console.warn('[SUNEDITOR.convertContentsForEditor.consistencyCheck.fail] ' + error);
    }

    if (this.managedTagsInfo && this.managedTagsInfo.query) {
        const textCompList = dom.querySelectorAll(this.managedTagsInfo.query);
        for (let i = 0, len = textCompList.length, initMethod, classList; i < len; i++) {
            classList = [].slice.call(textCompList[i].classList);
            for (let c = 0, cLen = classList.length; c < cLen; c++) {
                initMethod = this.managedTagsInfo.map[classList[c]];
                if (initMethod) {
                    initMethod(textCompList[i]);
                    break;
                }
            }
        }
    }
    
    const domTree = dom.childNodes;
    let cleanHTML = '';
    for (let i = 0, t, p; i < domTree.length; i++) {
        t = domTree[i];
        if (this._looseNode(t)) {
            if (!p) p = util.createElement(options.defaultTag);
            p.appendChild(t);
            i--;
            if (domTree[i + 1] && this._looseNode(domTree[i + 1])) {
                continue;
            } else {
                t = p;
                p = null;
            }
        }
        cleanHTML += this._makeLine(t, true);
    }

    if (cleanHTML.length === 0) return '<' + options.defaultTag + '><br></' + options.defaultTag + '>';

    cleanHTML = cleanHTML.trim();
    return this._tagConvertor(cleanHTML);
}`,
    },
    {
      name: 'lines-made-as-read',
      why: '_makeLine wrote a pre whose text begins with a line break without the extra one that '
        + 'reading takes away, made the blank between two pictures or frames side by side a '
        + 'paragraph of its own, and wrapped block elements that a paragraph cannot hold in one',
      file: 'lib/core.js',
      function: '_makeLine',
      replace: `_makeLine: function (node, requireFormat) {
    const defaultTag = options.defaultTag;
    // element
    if (node.nodeType === 1) {
        this._keepLeadingBreaks(node);
        if (util._disallowedTags(node)) return '';
        if (!requireFormat || (util.isFormatElement(node) || util.isRangeFormatElement(node) || util.isComponent(node) || util.isMedia(node) || util._breaksParagraph(node) || (util.isAnchor(node) && util.isMedia(node.firstElementChild)))) {
            return node.outerHTML;
        } else {
            return '<' + defaultTag + '>' + node.outerHTML + '</' + defaultTag + '>';
        }
    }
    // text
    if (node.nodeType === 3) {
        if (!requireFormat || !this._looseNode(node)) return util._HTMLConvertor(node.textContent);
        const textArray = node.textContent.split(/\\n/g);
        let html = '';
        for (let i = 0, tLen = textArray.length, text; i < tLen; i++) {
            text = textArray[i].trim();
            if (text.length > 0) html += '<' + defaultTag + '>' + util._HTMLConvertor(text) + '</' + defaultTag + '>';
        }
        return html;
    }
    // comments
    if (node.nodeType === 8 && this._allowHTMLComments) {
        return '<!--' + node.textContent.trim() + '-->';
    }

    return '';
}`,
    },
    {
      name: 'consistency-check-keeps-the-page',
      why: '_consistencyCheckOfHTML removed every empty element, also one a reader would miss '
        + '(_keptEmpty: a link target, an icon with its title, the empty block that parted two '
        + 'lines); made every block standing in a list an item (the paragraph between the items '
        + 'got a number); moved a block or picture out of the foreign object of a drawing or a '
        + 'formula\'s text, where it then broke the drawing; walked the children of a list item '
        + 'outside a list by a counter its loop never tested (an empty one hung the editor, one '
        + 'with children threw); and emptied a cell of non-breaking spaces, which trimming takes '
        + 'as white space',
      file: 'lib/util.js',
      function: '_consistencyCheckOfHTML',
      replace: CONSISTENCY_CHECK,
    },
    {
      name: 'emptied-cells-lined',
      why: '_consistencyCheckOfHTML gave a cell without a line one before it removed the empty '
        + 'elements it found, so a cell that held only an empty line was left bare: pasted, such a '
        + 'cell (one a cut from a cell into another left empty) showed no line, where the saved page, '
        + 'and with it Undo, then showed one; a cell the removal empties gets its line',
      file: 'lib/util.js',
      find: `        for (let i = 0, len = emptyTags.length; i < len; i++) {
            this.removeItem(emptyTags[i]);
        }
`,
      replace: `        for (let i = 0, len = emptyTags.length, p; i < len; i++) {
            p = emptyTags[i].parentNode;
            this.removeItem(emptyTags[i]);
            // A cell it leaves empty is given its line below.
            if (this.isCell(p) && p.childNodes.length === 0 && withoutFormatCells.indexOf(p) < 0) withoutFormatCells.push(p);
        }
`,
    },
    {
      name: 'code-view-writing',
      why: 'convertHTMLForCodeView, which writes the editing area for saving and for the code '
        + 'view: an opening tag ends at its own ">", not at one inside a quoted value (which put a '
        + 'stray "> into the text); a pre whose text begins with a line break gets the one reading '
        + 'takes away; a text of line breaks alone (between two lines of highlighted code) is kept; '
        + 'text standing in a list outside its items is kept, and only the white space that lays '
        + 'out the items left out; the content of a pre, and in the code view that of an element '
        + 'whose style keeps its white space, is written as it stands (the indents and line breaks '
        + 'that lay out other markup became part of it on the way back); the zero-width spaces the '
        + 'library put where the caret stood are left out, the page\'s own kept',
      file: 'lib/core.js',
      function: 'convertHTMLForCodeView',
      replace: String.raw`convertHTMLForCodeView: function (html, comp) {
    let returnHTML = '';
    const wRegExp = _w.RegExp;
    const brReg = new wRegExp('^(BLOCKQUOTE|PRE|TABLE|THEAD|TBODY|TR|TH|TD|OL|UL|IMG|IFRAME|VIDEO|AUDIO|FIGURE|FIGCAPTION|HR|BR|CANVAS|SELECT)$', 'i');
    const wDoc = typeof html === 'string' ? _d.createRange().createContextualFragment(html) : html;
    const isFormat = function (current) { return this.isFormatElement(current) || this.isComponent(current); }.bind(util);
    const brChar = comp ? '' : '\n';

    let indentSize = comp ? 0 : this._variable.codeIndent * 1;
    indentSize = indentSize > 0 ? new _w.Array(indentSize + 1).join(' ') : '';

    (function recursionFunc (element, indent) {
        const children = element.childNodes;
        const elementRegTest = brReg.test(element.nodeName);
        const elementIndent = (elementRegTest ? indent : '');

        for (let i = 0, len = children.length, node, br, lineBR, nodeRegTest, tag, tagIndent; i < len; i++) {
            node = children[i];
            nodeRegTest = brReg.test(node.nodeName);
            br = nodeRegTest ? brChar : '';
            lineBR = isFormat(node) && !elementRegTest && !/^(TH|TD)$/i.test(element.nodeName) ? brChar : '';

            if (node.nodeType === 8) {
                returnHTML += '\n<!-- ' + node.textContent.trim() + ' -->' + br;
                continue;
            }
            if (node.nodeType === 3) {
                // Of a list's own text only the white space that lays out its
                // items is left out; a text of line breaks alone is kept.
                if (!util.isList(node.parentElement) || !/^[ \t\n\r\f\u200B]*$/.test(node.data)) returnHTML += core._writtenText(node);
                continue;
            }
            if (node.childNodes.length === 0) {
                returnHTML += (/^HR$/i.test(node.nodeName) ? brChar : '') + (/^PRE$/i.test(node.parentElement.nodeName) && /^BR$/i.test(node.nodeName) ? '' : elementIndent) + node.outerHTML + br;
                continue;
            }

            if (!node.outerHTML) { // IE
                returnHTML += new _w.XMLSerializer().serializeToString(node);
            } else {
                tag = node.nodeName.toLowerCase();
                tagIndent = elementIndent || nodeRegTest ? indent : '';
                // The opening tag ends at its own ">", not at one inside a
                // quoted value; a pre whose text begins with a line break
                // gets the one that reading takes away, as the engine writes it.
                returnHTML += (lineBR || (elementRegTest ? '' : br)) + tagIndent + node.outerHTML.match(wRegExp('<' + tag + '(?:[^>"]|"[^"]*")*>', 'i'))[0]
                    + (br || (/^(PRE|TEXTAREA|LISTING)$/.test(node.nodeName) && node.firstChild && node.firstChild.nodeType === 3 && node.firstChild.data.charAt(0) === '\n' ? '\n' : ''));
                // The content of a pre, and in the code view that of an element
                // whose style keeps its white space, is written as it stands:
                // indents and line breaks would become part of it on the way back.
                if (/^PRE$/i.test(node.nodeName) || (brChar && core._writtenAsItStands(node, element))) {
                    returnHTML += core._writtenPre(node);
                } else {
                    recursionFunc(node, indent + indentSize, '');
                    returnHTML += (/\n$/.test(returnHTML) ? tagIndent : '');
                }
                returnHTML += '</' + tag + '>' + (lineBR || br || elementRegTest || /^(TH|TD)$/i.test(node.nodeName) ? brChar : '');
            }
        }
    }(wDoc, ''));

    return returnHTML.trim() + brChar;
}`,
    },
    {
      name: 'saved-as-opened',
      why: 'getContents writes what opening the file again keeps, through _tidyForSave: no '
        + 'image numbers of the editor\'s own (renumbered on every opening), no mark of the link the '
        + 'caret stands in, no empty blocks that the image and table handling leave and the next '
        + 'opening removes, and text that an image split out of its paragraph in one again',
      file: 'lib/core.js',
      find: `                figcaptions[i].removeAttribute('contenteditable');
            }

            if (options.fullPage && !onlyContents) {`,
      replace: `                figcaptions[i].removeAttribute('contenteditable');
            }
            this._tidyForSave(renderHTML);

            if (options.fullPage && !onlyContents) {`,
    },
    {
      name: 'contents-as-written',
      why: 'the editor\'s getContents hands out the contents in the author\'s form (_savedForm: no '
        + 'component frames, media numbers or sizes of the editor\'s own), with addresses resolved '
        + 'against the editor\'s page as written (_writtenAddresses); the history and the change '
        + 'hook keep the editor\'s form',
      file: 'lib/core.js',
      function: 'functions.getContents',
      replace: `getContents: function (onlyContents) {
    return core._writtenAddresses(core._savedForm(core.getContents(onlyContents)));
}`,
    },
  ],
};
