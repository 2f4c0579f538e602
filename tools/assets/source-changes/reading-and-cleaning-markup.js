// What the library keeps when it reads, cleans and writes markup.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the elements of a drawing are edited, pasted and dropped without the library throwing, and '
    + 'saving gives back addresses as the page wrote them',
  changes: [
    {
      name: 'drawing-classes',
      why: 'a drawing\'s elements have a class but no string className: util reads and writes it '
        + 'through the class attribute there',
      file: 'lib/util.js',
      object: 'util',
      merge: 'drawing-classes.js',
      adds: ['_classOf', '_setClass'],
    },
    {
      name: 'drawing-has-class',
      why: 'hasClass tested the pattern on className, which for a drawing\'s element reads '
        + '"[object SVGAnimatedString]"',
      file: 'lib/util.js',
      function: 'hasClass',
      replace: `hasClass: function (element, className) {
    if (!element) return;

    return (new this._w.RegExp(className)).test(this._classOf(element));
}`,
    },
    {
      name: 'drawing-add-class',
      why: 'addClass wrote a string over a drawing element\'s className, which throws (a paste '
        + 'ending in a link inside a drawing stopped halfway)',
      file: 'lib/util.js',
      function: 'addClass',
      replace: `addClass: function (element, className) {
    if (!element) return;

    const current = this._classOf(element);
    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    if (check.test(current)) return;

    this._setClass(element, current + (current.length > 0 ? ' ' : '') + className);
}`,
    },
    {
      name: 'drawing-remove-class',
      why: 'removeClass likewise',
      file: 'lib/util.js',
      function: 'removeClass',
      replace: `removeClass: function (element, className) {
    if (!element) return;

    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    this._setClass(element, this._classOf(element).replace(check, ' ').trim());

    if (!this._classOf(element).trim()) element.removeAttribute('class');
}`,
    },
    {
      name: 'drawing-toggle-class',
      why: 'toggleClass likewise',
      file: 'lib/util.js',
      function: 'toggleClass',
      replace: `toggleClass: function (element, className) {
    if (!element) return;
    let result = false;

    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    const current = this._classOf(element);
    if (check.test(current)) {
        this._setClass(element, current.replace(check, ' ').trim());
    } else {
        this._setClass(element, current + ' ' + className);
        result = true;
    }

    if (!this._classOf(element).trim()) element.removeAttribute('class');

    return result;
}`,
    },
    {
      name: 'written-addresses',
      why: 'whatever still resolves an address against the editor\'s page, saving (getContents) '
        + 'gives it back as written, through _writtenAddresses',
      file: 'lib/core.js',
      object: 'core',
      merge: 'written-addresses.js',
      adds: ['_writtenAddresses'],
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
