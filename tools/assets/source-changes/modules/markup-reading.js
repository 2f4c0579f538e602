// What reading and cleaning markup adds to the library's core object: the
// markup the editor loads, pastes or inserts is read as elements (white
// space as a browser shows it, media as the page wrote them, nothing that
// runs script) before the library reads it as text, and the copy it saves
// is tidied as opening it again would leave it.
export default {
    // Called with the parsed body of every text the editor loads, pastes or
    // inserts, before the library reads it as markup. An annotation-xml of
    // mathematics may hold any markup.
    _prepareContents(body) {
        for (const gone of body.querySelectorAll('script,style,template,noscript,annotation-xml')) gone.remove();
        if (!this._allowHTMLComments) {
            const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_COMMENT);
            const comments = [];
            for (let node = walker.nextNode(); node; node = walker.nextNode()) comments.push(node);
            for (const comment of comments) comment.remove();
            body.normalize();
        }
        this._keepMedia(body);
        this._normaliseWhiteSpace(body);
        this._keepLeadingBreaks(body);
        return body;
    },

    // Media outside the editor's own frames are embedded, which the
    // library's media handling passes by: rebuilt as if inserted with the
    // picture or video dialog, a picture lost its link and its place, and
    // its sizes were rewritten as pixels.
    _keepMedia(body) {
        for (const media of body.querySelectorAll('img,iframe,video,audio')) {
            if (!media.closest('.se-component')) media.setAttribute('data-se-embed', 'true');
        }
    },

    // White space as a browser shows it: outside preformatted text a run that
    // holds a line break is one space, and white space at a block's edge or
    // inside a table or list is none. Inside pre, and where a style attribute
    // or the page's style sheet keeps white space, every character counts.
    _normaliseWhiteSpace(root) {
        const block = /^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|BODY|CAPTION|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HGROUP|HR|LEGEND|LI|LISTING|MAIN|MENU|NAV|OL|P|PLAINTEXT|PRE|SECTION|SUMMARY|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL|XMP)$/;
        const unshown = /^(TABLE|THEAD|TBODY|TFOOT|TR|COLGROUP|SELECT|OPTGROUP|DATALIST|UL|OL|DIR|MENU|DL)$/;
        const preformatted = /^(PRE|TEXTAREA|LISTING|XMP|PLAINTEXT)$/;
        const preStyle = /white-space\s*:\s*(pre|break-spaces)/i;
        const blank = /^[ \t\n\r\f]*$/;
        const known = new Map();
        const preserved = (element) => {
            if (!element || element === root.parentElement) return false;
            if (!known.has(element)) {
                known.set(element, preformatted.test(element.nodeName)
                    || preStyle.test(element.getAttribute('style') || '') || this._styledWhiteSpace(element, root)
                    || preserved(element.parentElement));
            }
            return known.get(element);
        };
        // An element is at a block edge when it is a block, or its first (or
        // last) child past white space is at one: white space beside a link
        // written around a block shows nothing either.
        const blockEdge = (element, last) => {
            for (let node = element; node && node.nodeType === 1;) {
                if (block.test(node.nodeName)) return true;
                let child = last ? node.lastChild : node.firstChild;
                while (child && child.nodeType === 3 && blank.test(child.data)) {
                    child = last ? child.previousSibling : child.nextSibling;
                }
                node = child;
            }
            return false;
        };
        // Text faces the end of the element before it and the start of the
        // one after.
        const edge = (sibling, parent, last) => (sibling
            ? blockEdge(sibling, last) : block.test(parent.nodeName));
        const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        const texts = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node);
        for (const text of texts) {
            if (preserved(text.parentElement)) continue;
            const parent = text.parentNode;
            if (blank.test(text.data) && (unshown.test(parent.nodeName)
                || edge(text.previousSibling, parent, true) || edge(text.nextSibling, parent, false))) {
                text.remove();
            } else if (/[\n\r]/.test(text.data)) {
                text.data = text.data.replace(/[ \t\n\r\f]*[\n\r][ \t\n\r\f]*/g, ' ');
            }
        }
    },

    // Reading markup takes away a line break right after <pre>; where the
    // text begins with one, written markup needs another.
    _keepLeadingBreaks(root) {
        const keep = (element) => {
            const first = element.firstChild;
            if (first && first.nodeType === 3 && first.data.charAt(0) === '\n') first.data = '\n' + first.data;
        };
        if (/^(PRE|TEXTAREA|LISTING)$/.test(root.nodeName)) keep(root);
        for (const element of root.querySelectorAll('pre,textarea,listing')) keep(element);
    },

    // The markup of a parsed body, as reading it again gives the body back.
    _markupOf(body) {
        this._keepLeadingBreaks(body);
        return body.innerHTML;
    },

    // Whether an attribute as _cleanTags keeps it (with the white space
    // before it) holds an address that runs script. Browsers drop tabs,
    // line breaks and other control characters from addresses, so those
    // hide nothing.
    _scriptAddress(attribute) {
        const address = /^\s*(?:href|src)\s*=\s*(.*)$/is.exec(attribute);
        return !!address && /^["']?javascript:/i.test(address[1].replace(/[\u0000-\u0020]/g, ''));
    },

    // Text or inline markup that, standing between blocks, goes into a
    // paragraph. A blank between two pictures or frames side by side stays
    // as it stands: in a paragraph of its own it would put them one under
    // the other.
    _looseNode(node) {
        const util = this.util;
        if (node.nodeType === 3 && util.isMedia(node.previousSibling) && util.isMedia(node.nextSibling)
            && /^[ \t\n\r\f]+$/.test(node.data)) {
            return false;
        }
        return !util.isFormatElement(node) && !util.isComponent(node) && !util.isMedia(node)
            && !util._breaksParagraph(node);
    },

    // The saved copy of the content, made as opening it again would leave it.
    _tidyForSave(root) {
        for (const element of root.querySelectorAll('[data-index]')) element.removeAttribute('data-index');
        this._unmarkActive(root);
        // The cell a table's bar acts on is marked while the bar shows.
        for (const cell of root.querySelectorAll('.se-table-selected-cell')) {
            this.util.removeClass(cell, 'se-table-selected-cell');
        }
        this._dropEmptyBlocks(root);
        this._lineCells(root);
        this._normaliseWhiteSpace(root);
        this._wrapLoose(root);
        this._keepLeadingBreaks(root);
    },

    // The link or rule the caret stands on carries the class "on" while its
    // bar shows: the elements of the area that carry it so.
    _markedActive() {
        const link = this.context.link && this.context.link._linkAnchor;
        const rule = this.context.horizontalRule && this.context.horizontalRule.currentHR;
        return [link, rule].filter((element) => element && this.util.hasClass(element, 'on'));
    },

    // Their copies under root, unmarked.
    _unmarkActive(root) {
        for (const element of this._markedActive()) {
            const shown = this.context.element.wysiwyg.getElementsByTagName(element.nodeName);
            const copies = root.getElementsByTagName(element.nodeName);
            const index = Array.prototype.indexOf.call(shown, element);
            if (index >= 0 && shown.length === copies.length) this.util.removeClass(copies[index], 'on');
        }
    },

    // Empty blocks and text elements that opening removes, and those that
    // stand empty once they are gone (opening the saved page removes them).
    _dropEmptyBlocks(root) {
        const util = this.util;
        const goes = (element) => !util.isTable(element) && !util.isListCell(element) && !util.isAnchor(element)
            && (util.isFormatElement(element) || util.isRangeFormatElement(element) || util.isTextStyleElement(element))
            && !util.getParentElement(element, util.isNotCheckingNode);
        const empty = [];
        for (const element of root.querySelectorAll('*')) {
            if (element.childNodes.length === 0 && !util._keptEmpty(element) && goes(element)) {
                empty.push(element);
            }
        }
        // One left empty once its empty children went goes too (a style
        // around an emptied one): reading the copy again must give the same
        // copy, or the history, which keeps it, gives back another page.
        for (const element of empty) {
            let parent = element.parentNode;
            element.remove();
            while (parent && parent !== root && parent.childNodes.length === 0 && !util._keptEmpty(parent) && goes(parent)) {
                const gone = parent;
                parent = parent.parentNode;
                gone.remove();
            }
        }
    },

    // Table cells hold their content in a line, as opening puts it. A cell
    // of non-breaking spaces keeps them: only markup's white space, which a
    // browser collapses, counts as empty.
    _lineCells(root) {
        const util = this.util;
        for (const cell of root.querySelectorAll('td,th')) {
            const first = cell.firstElementChild;
            if (util.isFormatElement(first) || util.isRangeFormatElement(first) || util.isComponent(first)) continue;
            const line = util.createElement('DIV');
            if (/^[ \t\n\r\f]*$/.test(cell.textContent) && cell.children.length === 0) {
                cell.textContent = '';
                line.appendChild(util.createElement('BR'));
            } else {
                while (cell.firstChild) line.appendChild(cell.firstChild);
            }
            cell.appendChild(line);
        }
    },

    // Loose text between blocks goes into a paragraph, as opening puts it.
    _wrapLoose(root) {
        let line = null;
        for (const node of Array.prototype.slice.call(root.childNodes)) {
            if (!this._looseNode(node)) {
                line = null;
                continue;
            }
            if (!line) {
                line = this.util.createElement(this.options.defaultTag);
                root.insertBefore(line, node);
            }
            line.appendChild(node);
        }
    },

    // The contents as saved: the editor's frames give way to what they hold,
    // and the attributes it keeps for its own work are left out. Contents that
    // name none of them are handed out as they are.
    _savedForm(html) {
        if (!/se-component|contenteditable|data-se-embed|data-index|data-file-name|data-file-size|data-origin|data-size|data-proportion|data-align|data-rotate|data-percentage|origin-size|data-image-link|__se__(?:solid|dashed|dotted)/.test(html)) return html;
        const body = this._parser.parseFromString(html, 'text/html').body;
        for (const frame of body.querySelectorAll('.se-component')) {
            // Sizes and alignment the library clears leave their style empty.
            for (const element of frame.querySelectorAll('[style=""]')) element.removeAttribute('style');
            frame.replaceWith(...frame.childNodes);
        }
        for (const element of body.querySelectorAll('[contenteditable]')) element.removeAttribute('contenteditable');
        for (const media of body.querySelectorAll('img,iframe,video,audio')) {
            for (const name of ['data-se-embed', 'data-index', 'data-file-name', 'data-file-size', 'data-origin',
                'data-size', 'data-proportion', 'data-align', 'data-rotate', 'data-rotatex', 'data-rotatey',
                'data-percentage', 'origin-size', 'data-image-link']) media.removeAttribute(name);
        }
        for (const link of body.querySelectorAll('a[data-image-link]')) link.removeAttribute('data-image-link');
        // The rule styles are classes of the editor's own style sheet.
        for (const rule of body.querySelectorAll('hr[class]')) {
            rule.classList.remove('__se__solid', '__se__dashed', '__se__dotted');
            if (!rule.classList.length) rule.removeAttribute('class');
        }
        return this._markupOf(body);
    },

    // The rules of the page's cleaning of outside markup
    // (assets/editor/outside-markup.js, loaded before the library), from
    // the lists the library itself keeps by: its tag list, its attribute
    // lists (with the style, id and name attributes that it keeps by rules
    // of its own) and the option keptAddressSchemes. Made again when the
    // options are set anew.
    _outsideRules() {
        const tags = this._htmlCheckWhitelistRegExp;
        const attributes = this._attributesWhitelistRegExp;
        const kept = this._outsideRulesKept;
        if (kept && kept.tags === tags && kept.attributes === attributes) return kept.rules;
        const core = this;
        const matches = function (expression, text) {
            expression.lastIndex = 0;
            const found = expression.test(text);
            expression.lastIndex = 0;
            return found;
        };
        const schemes = new Set(String(this.options.keptAddressSchemes || '').toLowerCase().split('|'));
        // Answers by name: a large page asks about the same few thousands of times.
        const knownTags = new Map();
        const known = new Map();
        const rules = {
            element(name) {
                let keep = knownTags.get(name);
                if (keep === undefined) {
                    keep = tags.test(name) && !core._htmlCheckBlacklistRegExp.test(name);
                    knownTags.set(name, keep);
                }
                return keep;
            },
            attribute(tag, name) {
                const key = tag + ' ' + name;
                let keep = known.get(key);
                if (keep === undefined) {
                    const text = ' ' + name + '=""';
                    const refused = core._attributesTagsBlacklist[tag] || core._attributesBlacklistRegExp;
                    const allowed = core._attributesTagsWhitelist[tag] || attributes;
                    keep = !matches(refused, text) && (matches(allowed, text) || /^(?:style|id|name)$/.test(name));
                    known.set(key, keep);
                }
                return keep;
            },
            scheme(name) {
                return schemes.has(name);
            },
            comments: !!this._allowHTMLComments,
        };
        this._outsideRulesKept = { tags, attributes, rules };
        return rules;
    },

    // Outside markup as the library reads it for the editing area: cleaned,
    // prepared, written out.
    _outsideContents(html) {
        return OutsideMarkup.write(this._prepareContents(OutsideMarkup.body(html, this._outsideRules())));
    },

    // Outside markup inserted as it stands, cleaned, written so that reading
    // it keeps the line break that begins a preformatted text.
    _outsideMarkup(html) {
        const body = OutsideMarkup.body(html, this._outsideRules());
        this._keepLeadingBreaks(body);
        return OutsideMarkup.write(body);
    },
};
