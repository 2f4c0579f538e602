// The library keeps the caret in empty lines and beside inline elements by
// putting a zero-width space (U+200B) there, and takes it out again only
// when something is typed into that very text. The rest stayed in the
// editing area and went into the saved page, the history, the source view
// and the clipboard: after a quotation, a paste, a list or a code block made
// on an empty line. A page may hold the same character on purpose, which
// typing took out as well. The library's own are told apart by where a text
// came from: the texts read from markup into the editing area (opening,
// pasting, inserting, leaving the source view, undo) keep theirs; in every
// other text the character is the library's, and the written page and the
// clipboard leave it out. A line that only such a character kept open is
// written with a line break, as the library writes an empty line.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written; there `r` is the library's utility object.
const ADDED_METHODS = {
  // The texts under root, in order.
  _textsUnder(root) {
    const walker = (root.ownerDocument || root).createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node);
    return texts;
  },

  // Notes the texts under root that hold U+200B as the page's own; root is
  // what markup was just read into. Returns root.
  _notePageSpaces(root) {
    if (root.textContent.indexOf('\u200B') < 0) return root;
    const own = this._pageSpaces || (this._pageSpaces = new WeakSet());
    for (const node of this._textsUnder(root)) {
      if (node.data.indexOf('\u200B') >= 0) own.add(node);
    }
    return root;
  },

  // Whether the text holds U+200B that the library put there.
  _placeholderText(node) {
    return node.data.indexOf('\u200B') >= 0 && !(this._pageSpaces && this._pageSpaces.has(node));
  },

  // Whether node, a text of placeholders alone, is the first of them in a
  // line that shows nothing else: no other text, no line break or picture.
  // Written without them the line would close, so a line break stands in
  // for it, as the library writes an empty line.
  _keepsLineOpen(node) {
    const line = r.getFormatElement(node, null);
    if (!line) return false;
    const shows = /^(?:BR|IMG|HR|INPUT|IFRAME|VIDEO|AUDIO|CANVAS|EMBED|OBJECT|SELECT|TEXTAREA|SVG|MATH)$/i;
    const walker = line.ownerDocument.createTreeWalker(line,
      NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    let first = null;
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (n.nodeType === 1) {
        if (shows.test(n.nodeName)) return false;
      } else if (!this._placeholderText(n)) {
        if (n.data.length > 0) return false;
      } else if (n.data.replace(/\u200B/g, '').length > 0) {
        return false;
      } else if (!first) {
        first = n;
      }
    }
    return first === node;
  },

  // The markup written for a text of the editing area.
  _writtenText(node) {
    if (!this._placeholderText(node)) return r._HTMLConvertor(node.data);
    const kept = node.data.replace(/\u200B/g, '');
    return kept.length > 0 || !this._keepsLineOpen(node) ? r._HTMLConvertor(kept) : '<br>';
  },

  // Takes the library's placeholders out of copies, copies of the texts in
  // the same order, as the written page leaves them out. Should the two not
  // pair up, every U+200B of the copies goes.
  _clearPlaceholders(texts, copies) {
    const paired = texts.length === copies.length;
    copies.forEach((copy, index) => {
      if (paired && !this._placeholderText(texts[index])) return;
      const kept = copy.data.replace(/\u200B/g, '');
      if (kept.length > 0 || !paired || !this._keepsLineOpen(texts[index])) copy.data = kept;
      else copy.parentNode.replaceChild(copy.ownerDocument.createElement('BR'), copy);
    });
  },

  // copy, a deep copy of original made after it, without the library's
  // placeholders. Returns copy.
  _withoutPlaceholders(original, copy) {
    if (original.textContent.indexOf('\u200B') >= 0) {
      this._clearPlaceholders(this._textsUnder(original), this._textsUnder(copy));
    }
    return copy;
  },

  // The markup written for the content of a pre, which is written as the
  // engine writes it.
  _writtenPre(pre) {
    if (pre.textContent.indexOf('\u200B') < 0) return pre.innerHTML;
    return this._withoutPlaceholders(pre, pre.cloneNode(true)).innerHTML;
  },

  // The texts a range touches, in order.
  _textsIn(range) {
    const root = range.commonAncestorContainer;
    if (root.nodeType === 3) return [root];
    return this._textsUnder(root).filter((node) => range.intersectsNode(node));
  },

  // A copy of a range's content without the library's placeholders. The
  // copy holds a text for each text the range touches, in the same order.
  _clipboardCopy(range) {
    const copy = range.cloneContents();
    const texts = this._textsIn(range);
    if (texts.some((node) => this._placeholderText(node))) {
      this._clearPlaceholders(texts, this._textsUnder(copy));
    }
    return copy;
  },

  // The selection's text without the library's placeholders: of the U+200B
  // it holds, the page's own stay; should the text not hold them in the
  // order of the texts selected, none of them does.
  _selectionText(selection) {
    const text = selection.toString();
    const range = selection.getRangeAt(0);
    const texts = this._textsIn(range);
    if (!texts.some((node) => this._placeholderText(node))) return text;
    // Whether each U+200B selected, in order, is the library's.
    const library = [];
    for (const node of texts) {
      const from = node === range.startContainer ? range.startOffset : 0;
      const to = node === range.endContainer ? range.endOffset : node.data.length;
      const placeholder = this._placeholderText(node);
      for (let at = node.data.indexOf('\u200B', from); at >= 0 && at < to;
        at = node.data.indexOf('\u200B', at + 1)) library.push(placeholder);
    }
    const paired = (text.match(/\u200B/g) || []).length === library.length;
    let index = 0;
    return text.replace(/\u200B/g, (space) => (paired && !library[index++] ? space : ''));
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the zero-width spaces the library puts where the caret stands stay out of the written '
    + 'page; those the page itself holds stay in it',
  substitutions: [
    {
      why: 'the writer can reach the core object',
      find: 'c=function(e){return this.isFormatElement(e)||this.isComponent(e)}.bind(r),d=t?"":"\\n";',
      replace: 'c=function(e){return this.isFormatElement(e)||this.isComponent(e)}.bind(r),'
        + 'editorCore=this,d=t?"":"\\n";',
    },
    {
      why: 'a pre is written without placeholders',
      find: '/^PRE$/i.test(p.nodeName)?n+=p.innerHTML:',
      replace: '/^PRE$/i.test(p.nodeName)?n+=editorCore._writtenPre(p):',
    },
    {
      why: 'a text is written without placeholders',
      find: '(n+=r._HTMLConvertor(p.data))',
      replace: '(n+=editorCore._writtenText(p))',
    },
    {
      why: 'contents set are the page\'s own',
      find: 'else e.element.wysiwyg.innerHTML=n,this.history.push(!1)}',
      replace: 'else e.element.wysiwyg.innerHTML=n,this._notePageSpaces(e.element.wysiwyg),'
        + 'this.history.push(!1)}',
    },
    {
      why: 'so are contents taken back from the source view',
      find: '"<"+l.defaultTag+"><br></"+l.defaultTag+">"},_setEditorDataToCodeView:',
      replace: '"<"+l.defaultTag+"><br></"+l.defaultTag+">",this._notePageSpaces(e.element.wysiwyg)},'
        + '_setEditorDataToCodeView:',
    },
    {
      why: 'and the contents the editor starts with',
      find: '_initWysiwygArea:function(t,n){e.element.wysiwyg.innerHTML=t?n:this.convertContentsForEditor('
        + '"string"==typeof n?n:e.element.originElement.value)}',
      replace: '_initWysiwygArea:function(t,n){e.element.wysiwyg.innerHTML=t?n:this.convertContentsForEditor('
        + '"string"==typeof n?n:e.element.originElement.value),this._notePageSpaces(e.element.wysiwyg)}',
    },
    {
      why: 'and the contents undo and redo put back, which were written without placeholders',
      find: 'wysiwyg.innerHTML=n.contents,e.setRange(',
      replace: 'wysiwyg.innerHTML=n.contents,e._notePageSpaces(s.wysiwyg),e.setRange(',
    },
    {
      why: 'and markup pasted, dropped or inserted',
      find: 'const t=o.createRange().createContextualFragment(e).childNodes;',
      replace: 'const t=d._notePageSpaces(o.createRange().createContextualFragment(e)).childNodes;',
    },
    {
      why: 'and markup appended',
      find: 'const t=r.createElement("DIV");t.innerHTML=n;const i=e.element.wysiwyg,l=t.children;',
      replace: 'const t=r.createElement("DIV");t.innerHTML=n,d._notePageSpaces(t);'
        + 'const i=e.element.wysiwyg,l=t.children;',
    },
    {
      why: 'typing takes the placeholders out of the text typed into, and keeps the page\'s own',
      find: '3===o.nodeType&&r.zeroWidthRegExp.test(o.textContent)&&!(void 0!==e.isComposing',
      replace: '3===o.nodeType&&d._placeholderText(o)&&r.zeroWidthRegExp.test(o.textContent)'
        + '&&!(void 0!==e.isComposing',
    },
    {
      why: 'the methods above, on the core object',
      find: '_resetRangeToTextNode:function(){',
      replace: `${METHODS}_resetRangeToTextNode:function(){`,
    },
  ],
};
