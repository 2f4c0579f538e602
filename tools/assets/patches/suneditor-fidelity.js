// The page editor library loses parts of the pages it is given: it deletes
// every line break before reading markup (code loses its lines, words that
// only a line break separated run together), cuts everything between the
// first script or style element and the last one, moves or drops a list that
// stands before a table, ends a tag at a ">" inside a quoted attribute value,
// reads "data-file-name" as a name, removes every empty element (a link
// target, an icon with its title, the empty block that parted two lines),
// drops text that stands in a list outside its items, puts an element of the
// page's own that holds a block into a paragraph (which the block then broke
// out of) and makes the blank between two frames side by side a paragraph
// of its own. Each substitution below mends one of these where no option of
// the library reaches it.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object and `l` its
// options.
const ADDED_METHODS = {
  // Called with the parsed body of every text the editor loads, pastes or
  // inserts, before the library reads it as markup.
  _prepareContents(body) {
    // An annotation-xml of mathematics may hold any markup.
    for (const gone of body.querySelectorAll('script,style,template,noscript,annotation-xml')) gone.remove();
    if (!this._allowHTMLComments) {
      const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_COMMENT);
      const comments = [];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) comments.push(node);
      for (const comment of comments) comment.remove();
      body.normalize();
    }
    this._normaliseWhiteSpace(body);
    this._keepLeadingBreaks(body);
    return body;
  },

  // White space as a browser shows it: outside preformatted text a run that
  // holds a line break is one space, and white space beside a block or
  // inside a table or list is none. Inside pre every character counts.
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
          || preStyle.test(element.getAttribute('style') || '') || preserved(element.parentElement));
      }
      return known.get(element);
    };
    const edge = (sibling, parent) => (sibling
      ? sibling.nodeType === 1 && block.test(sibling.nodeName) : block.test(parent.nodeName));
    const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node);
    for (const text of texts) {
      if (preserved(text.parentElement)) continue;
      const parent = text.parentNode;
      if (blank.test(text.data) && (unshown.test(parent.nodeName)
          || edge(text.previousSibling, parent) || edge(text.nextSibling, parent))) {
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

  // An attribute as the library keeps it (with the white space before it)
  // whose address runs script. Browsers drop tabs, line breaks and other
  // control characters from addresses, so those hide nothing.
  _scriptAddress(attribute) {
    const address = /^\s*(?:href|src)\s*=\s*(.*)$/is.exec(attribute);
    return !!address && /^["']?javascript:/i.test(address[1].replace(/[\u0000-\u0020]/g, ''));
  },

  // Text or inline markup that, standing between blocks, goes into a
  // paragraph. A blank between two pictures or frames side by side stays
  // as it stands: in a paragraph of its own it would put them one under
  // the other.
  _looseNode(node) {
    if (node.nodeType === 3 && r.isMedia(node.previousSibling) && r.isMedia(node.nextSibling)
        && /^[ \t\n\r\f]+$/.test(node.data)) {
      return false;
    }
    return !r.isFormatElement(node) && !r.isComponent(node) && !r.isMedia(node)
      && !r._breaksParagraph(node);
  },

  // The saved copy of the content, made as opening it again would leave it.
  _tidyForSave(root) {
    for (const element of root.querySelectorAll('[data-index]')) element.removeAttribute('data-index');
    this._unmarkActive(root);
    // The cell a table's bar acts on is marked while the bar shows.
    for (const cell of root.querySelectorAll('.se-table-selected-cell')) {
      r.removeClass(cell, 'se-table-selected-cell');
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
    return [link, rule].filter((element) => element && r.hasClass(element, 'on'));
  },
  _unmarkActive(root) {
    for (const element of this._markedActive()) {
      const shown = this.context.element.wysiwyg.getElementsByTagName(element.nodeName);
      const copies = root.getElementsByTagName(element.nodeName);
      const index = Array.prototype.indexOf.call(shown, element);
      if (index >= 0 && shown.length === copies.length) r.removeClass(copies[index], 'on');
    }
  },

  // Empty blocks and text elements that opening removes.
  _dropEmptyBlocks(root) {
    const empty = [];
    for (const element of root.querySelectorAll('*')) {
      if (element.childNodes.length === 0 && !r._keptEmpty(element) && !r.isTable(element) && !r.isListCell(element)
          && !r.isAnchor(element) && (r.isFormatElement(element) || r.isRangeFormatElement(element)
          || r.isTextStyleElement(element)) && !r.getParentElement(element, r.isNotCheckingNode)) {
        empty.push(element);
      }
    }
    for (const element of empty) element.remove();
  },

  // Table cells hold their content in a line, as opening puts it.
  _lineCells(root) {
    for (const cell of root.querySelectorAll('td,th')) {
      const first = cell.firstElementChild;
      if (r.isFormatElement(first) || r.isRangeFormatElement(first) || r.isComponent(first)) continue;
      const line = r.createElement('DIV');
      if (cell.textContent.trim().length === 0 && cell.children.length === 0) {
        cell.textContent = '';
        line.appendChild(r.createElement('BR'));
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
        line = r.createElement(l.defaultTag);
        root.insertBefore(line, node);
      }
      line.appendChild(node);
    }
  },
};

// Methods added to the library's utility object, where `this` is that object.
const UTIL_METHODS = {
  // Elements that close an open paragraph, and those that hold such an
  // element outside a drawing or formula (a page's own element around a
  // block): a paragraph can never hold them.
  _breaksParagraph(node) {
    if (!node || node.nodeType !== 1) return false;
    const blocks = 'ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H1|H2|H3|H4|H5|H6|HEADER|HGROUP|HR|LI|LISTING|MAIN|MENU|NAV|OL|P|PLAINTEXT|PRE|SECTION|SUMMARY|TABLE|UL|XMP';
    if (!this._blockNames) {
      this._blockNames = { name: new RegExp('^(' + blocks + ')$'), selector: blocks.toLowerCase().replace(/\|/g, ',') };
    }
    if (this._blockNames.name.test(node.nodeName)) return true;
    if (!node.firstElementChild) return false;
    for (const inner of node.querySelectorAll(this._blockNames.selector)) {
      const foreign = inner.parentElement.closest('svg,math');
      if (!foreign || !node.contains(foreign)) return true;
    }
    return false;
  },

  // An empty element that the library would remove but a reader would miss:
  // one that carries an attribute of the page's (an id a link leads to, a
  // title, a class that draws an icon), or a block between text, which
  // parts it into lines. The editor's own leftovers carry only its own
  // classes and marks, or, on text, the style of its font and colour commands.
  // A block standing in a list outside its items would only become an empty
  // item of its own, without its attributes: it goes.
  _keptEmpty(element) {
    if (this.isList(element.parentNode) && this.isFormatElement(element)) return false;
    const own = (attribute) => !attribute.value || attribute.name === 'contenteditable'
      || attribute.name.startsWith('data-se-')
      || (attribute.name === 'style' && this.isTextStyleElement(element))
      || (attribute.name === 'class' && attribute.value.split(/\s+/).every((name) => !name || /^(__se__|se-)/.test(name)));
    if (Array.prototype.some.call(element.attributes, (attribute) => !own(attribute))) return true;
    if (!this._breaksParagraph(element)) return false;
    // Whether text or inline markup stands next to the element that way,
    // past white space and other empty blocks.
    const inlineBeside = (step) => {
      for (let node = element[step]; node; node = node[step]) {
        if (node.nodeType === 3 && /[^ \t\n\r\f]/.test(node.data)) return true;
        if (node.nodeType === 1 && !(this._breaksParagraph(node) && node.childNodes.length === 0)) {
          return !this._breaksParagraph(node);
        }
      }
      return false;
    };
    return inlineBeside('previousSibling') && inlineBeside('nextSibling');
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');
const UTIL = Object.values(UTIL_METHODS).map((method) => `${method},`).join('');

// A tag's attributes up to its ">": a quoted value may hold ">".
const ATTRIBUTES = String.raw`(?:[^>"]|"[^"]*")*`;

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'opening and saving a page keeps every word, line of code and structure it had',
  substitutions: [
    {
      why: 'line breaks: kept inside pre, elsewhere a space as a browser shows them; scripts and '
        + 'style sheets taken out as elements, one by one, not as one stretch of text',
      find: String.raw`_deleteDisallowedTags:function(e){return e.replace(/\n/g,"").replace(/<(script|style)[\s\S]*>[\s\S]*<\/(script|style)>/gi,"")`,
      replace: String.raw`_deleteDisallowedTags:function(e){return e`,
    },
    {
      why: 'loaded content is prepared as elements before the library reads it as text',
      find: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._parser.parseFromString(e,"text/html").body.innerHTML).replace(/(<[a-zA-Z0-9\-]+)[^>]*(?=>)/g,`,
      replace: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML).replace(/(<[a-zA-Z0-9\-]+)` + ATTRIBUTES + String.raw`(?=>)/g,`,
    },
    {
      why: 'pasted and inserted content is prepared the same way',
      find: String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._parser.parseFromString(e,"text/html").body.innerHTML).replace(/(<[a-zA-Z0-9\-]+)[^>]*(?=>)/g,`,
      replace: METHODS + String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML).replace(/(<[a-zA-Z0-9\-]+)` + ATTRIBUTES + String.raw`(?=>)/g,`,
    },
    {
      why: 'an id or name is read only as that attribute, not out of data-file-name or data-id, '
        + 'and an apostrophe inside its value does not end it',
      find: String.raw`t.match(/(?:(?:id|name)\s*=\s*(?:"|')[^"']*(?:"|'))/g)`,
      replace: String.raw`t.match(/(?<=\s)(?:id|name)\s*=\s*"[^"]*"/g)`,
    },
    {
      why: 'a style attribute holding an apostrophe (a quoted font name) is kept whole',
      find: String.raw`{const e=t.match(/style\s*=\s*(?:"|')[^"']*(?:"|')/);e&&(`,
      replace: String.raw`{const e=t.match(/(?<=\s)style\s*=\s*"[^"]*"/);e&&(`,
    },
    {
      why: 'an empty element stays when a reader would miss it: one with an id is where an '
        + 'in-page link leads, one with a title or class says or draws something, and an empty '
        + 'block between text parts it into lines (the words on both sides ran together)',
      find: String.raw`&&0===r.childNodes.length&&c)return s.push(r),!1;`,
      replace: String.raw`&&0===r.childNodes.length&&!this._keptEmpty(r)&&c)return s.push(r),!1;`,
    },
    {
      why: 'the methods on the utility object',
      find: '_consistencyCheckOfHTML:function(e,t,n,i){',
      replace: `${UTIL}_consistencyCheckOfHTML:function(e,t,n,i){`,
    },
    {
      why: 'a link or source whose address runs script is left out; the library\'s own test missed '
        + 'every attribute it keeps, because each begins with the white space before it',
      find: String.raw`(n+=" "+(/^(?:href|src)\s*=\s*('|"|\s)*javascript\s*\:/i.test(i[t])?"":i[t]))`,
      replace: String.raw`(n+=" "+(this._scriptAddress(i[t])?"":i[t]))`,
    },
    {
      why: 'kept attributes stay in the order the page wrote them (a kept style attribute of an '
        + 'image moved behind the others on every opening)',
      find: String.raw`if(i)for(let t=0,l=i.length;t<l;t++)e&&/^class="(?!(__se__|se-|katex))/.test(i[t])`,
      replace: String.raw`if(i){const _place=function(a){const at=t.indexOf(a);return at<0?1/0:at};i.sort(function(a,b){return _place(a)-_place(b)})}if(i)for(let t=0,l=i.length;t<l;t++)e&&/^class="(?!(__se__|se-|katex))/.test(i[t])`,
    },
    {
      why: 'loose text and inline markup between blocks go into a paragraph in their place; a '
        + 'list, table or section is never put into one (the list before a table moved or vanished)',
      find: String.raw`if(e=n[s],!r.isFormatElement(e)&&!r.isComponent(e)&&!r.isMedia(e)){if(t||(t=r.createElement(l.defaultTag)),t.appendChild(e),s--,n[s+1]&&!r.isFormatElement(n[s+1]))continue;`,
      replace: String.raw`if(e=n[s],this._looseNode(e)){if(t||(t=r.createElement(l.defaultTag)),t.appendChild(e),s--,n[s+1]&&this._looseNode(n[s+1]))continue;`,
    },
    {
      why: 'each time markup is written out to be read again, a pre whose text begins with a '
        + 'line break gets the extra line break that reading takes away',
      find: String.raw`_makeLine:function(e,t){const n=l.defaultTag;if(1===e.nodeType)return r._disallowedTags(e)`,
      replace: String.raw`_makeLine:function(e,t){const n=l.defaultTag;if(1===e.nodeType)return this._keepLeadingBreaks(e),r._disallowedTags(e)`,
    },
    {
      why: 'a blank between two pictures or frames stays where it stands, not a paragraph of its '
        + 'own between them',
      find: String.raw`if(3===e.nodeType){if(!t)return r._HTMLConvertor(e.textContent);`,
      replace: String.raw`if(3===e.nodeType){if(!t||!this._looseNode(e))return r._HTMLConvertor(e.textContent);`,
    },
    {
      why: 'block elements that a paragraph cannot hold are not wrapped in one',
      find: String.raw`!t||r.isFormatElement(e)||r.isRangeFormatElement(e)||r.isComponent(e)||r.isMedia(e)||`,
      replace: String.raw`!t||r.isFormatElement(e)||r.isRangeFormatElement(e)||r.isComponent(e)||r.isMedia(e)||r._breaksParagraph(e)||`,
    },
    {
      why: 'white space was normalised on the elements, where pre is known; the text-wide '
        + 'collapse would take line breaks out of code',
      find: String.raw`(i=r.htmlRemoveWhiteSpace(i),this._tagConvertor(i))`,
      replace: String.raw`(i=i.trim(),this._tagConvertor(i))`,
    },
    {
      why: 'the same for pasted and inserted content',
      find: String.raw`return s=r.htmlRemoveWhiteSpace(s),s?`,
      replace: String.raw`return s=s.trim(),s?`,
    },
    {
      why: 'a tag that the editor does not keep is taken out whole, even with ">" in a value',
      find: String.raw`createTagsWhitelist:function(e){return new RegExp("<\\/?\\b(?!\\b"+(e||"").replace(/\|/g,"\\b|\\b")+"\\b)[^>]*>","gi")}`,
      replace: String.raw`createTagsWhitelist:function(e){return new RegExp("<\\/?\\b(?!\\b"+(e||"").replace(/\|/g,"\\b|\\b")+"\\b)(?:[^>\"]|\"[^\"]*\")*>","gi")}`,
    },
    {
      why: 'the same for tags that are refused by name',
      find: String.raw`createTagsBlacklist:function(e){return new RegExp("<\\/?\\b(?:\\b"+(e||"^").replace(/\|/g,"\\b|\\b")+"\\b)[^>]*>","gi")}`,
      replace: String.raw`createTagsBlacklist:function(e){return new RegExp("<\\/?\\b(?:\\b"+(e||"^").replace(/\|/g,"\\b|\\b")+"\\b)(?:[^>\"]|\"[^\"]*\")*>","gi")}`,
    },
    {
      why: 'saving: an opening tag ends at its own ">", not at one inside a quoted value '
        + '(which put a stray "> into the text); a pre whose text begins with a line break gets '
        + 'the extra line break that reading takes away, as a browser writes it',
      find: String.raw`p.outerHTML.match(i("<"+b+"[^>]*>","i"))[0]+m`,
      replace: String.raw`p.outerHTML.match(i("<"+b+"(?:[^>\"]|\"[^\"]*\")*>","i"))[0]+(m||(/^(PRE|TEXTAREA|LISTING)$/.test(p.nodeName)&&p.firstChild&&3===p.firstChild.nodeType&&"\n"===p.firstChild.data.charAt(0)?"\n":""))`,
    },
    {
      why: 'saving: a text of line breaks alone (between two lines of highlighted code) is kept; '
        + 'loading leaves such text only inside pre',
      find: String.raw`r._HTMLConvertor(/^\n+$/.test(p.data)?"":p.data)`,
      replace: String.raw`r._HTMLConvertor(p.data)`,
    },
    {
      why: 'text standing in a list outside its items is kept where it stands, as a browser '
        + 'shows it; only the white space that lays out the items is left out (the words of a '
        + 'list\'s own text were dropped)',
      find: String.raw`r.isList(p.parentElement)||(n+=r._HTMLConvertor(p.data))`,
      replace: String.raw`r.isList(p.parentElement)&&/^[ \t\n\r\f\u200B]*$/.test(p.data)||(n+=r._HTMLConvertor(p.data))`,
    },
    {
      why: 'saving writes what opening the file again keeps: no editor-internal image numbers '
        + '(renumbered on every opening, so their place changed), no mark of the link the caret '
        + 'stands in, no empty blocks that the image and table handling leave and the next '
        + 'opening removes, and text that an image split out of its paragraph in one again',
      find: String.raw`for(let e=0,t=s.length;e<t;e++)s[e].removeAttribute("contenteditable");if(l.fullPage&&!t)`,
      replace: String.raw`for(let e=0,t=s.length;e<t;e++)s[e].removeAttribute("contenteditable");if(this._tidyForSave(i),l.fullPage&&!t)`,
    },
    {
      why: 'source view: the content of a pre is shown as it stands, without the indents and line '
        + 'breaks that lay out other markup (they became part of the code on the way back)',
      find: String.raw`,e(p,s+u),n+=(/\n$/.test(n)?v:"")+"</"+b+">"+(f||m||h||/^(TH|TD)$/i.test(p.nodeName)?d:"")`,
      replace: String.raw`,/^PRE$/i.test(p.nodeName)?n+=p.innerHTML:(e(p,s+u),n+=/\n$/.test(n)?v:""),n+="</"+b+">"+(f||m||h||/^(TH|TD)$/i.test(p.nodeName)?d:"")`,
    },
  ],
};
