// The source view (the library's code view: toggleCodeView, with the text
// moved by _setEditorDataToCodeView and _setCodeDataToEditor).
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the code view takes the keys when it opens, leaves the editing area as it was, with the '
    + 'caret where it stood, when its text was not edited, and stays open, saying why, when its '
    + 'text cannot be read back',
  changes: [
    {
      name: 'shown-text-kept',
      why: '_setEditorDataToCodeView notes the text the code view shows',
      file: 'lib/core.js',
      find: `            this._setCodeView(codeValue);
        },`,
      replace: `            this._setCodeView(codeValue);
            this._codeViewRead = this._getCodeView();
        },`,
    },
    {
      name: 'read-before-leaving',
      why: 'what toggleCodeView reads the code view\'s text back with before anything of the view '
        + 'changes (_codeViewTaken): false, with a notice saying why, when the text cannot be read; and '
        + 'what notes the caret as the view opens and puts it back as it closes',
      file: 'lib/core.js',
      object: 'core',
      merge: 'source-view.js',
      adds: ['_codeViewTaken', '_keepCaretForCodeView', '_caretBackFromCodeView'],
    },
    {
      name: 'code-view-toggled',
      why: 'toggleCodeView focused the code view\'s text area, which the code editor hides and '
        + 'types in no more, so the keys fell to the page\'s body: the code editor takes them; and '
        + 'it enabled the toolbar before it read the text back, so a text that threw left the code '
        + 'view open under the editing area\'s toolbar, and every later press threw the same '
        + 'without a word: the text is read first (_codeViewTaken), and a failure keeps the view as '
        + 'it was, with a notice',
      file: 'lib/core.js',
      function: 'toggleCodeView',
      replace: String.raw`toggleCodeView: function () {
    const isCodeView = this._variable.isCodeView;
    // The text is read back before anything of the view changes; a text
    // that cannot be read keeps the view as it was.
    if (isCodeView && !this._codeViewTaken()) return;
    this.controllersOff();
    util.setDisabledButtons(!isCodeView, this.codeViewDisabledButtons);

    if (isCodeView) {
        context.element.wysiwygFrame.scrollTop = 0;
        context.element.code.style.display = 'none';
        context.element.wysiwygFrame.style.display = 'block';

        this._variable._codeOriginCssText = this._variable._codeOriginCssText.replace(/(\s?display(\s+)?:(\s+)?)[a-zA-Z]+(?=;)/, 'display: none');
        this._variable._wysiwygOriginCssText = this._variable._wysiwygOriginCssText.replace(/(\s?display(\s+)?:(\s+)?)[a-zA-Z]+(?=;)/, 'display: block');

        if (options.height === 'auto' && !options.codeMirrorEditor) context.element.code.style.height = '0px';

        this._variable.isCodeView = false;

        if (!this._variable.isFullScreen) {
            this._notHideToolbar = false;
            if (/balloon|balloon-always/i.test(options.mode)) {
                context.element._arrow.style.display = '';
                this._isInline = false;
                this._isBalloon = true;
                event._hideToolbar();
            }
        }

        this.nativeFocus();
        util.removeClass(this._styleCommandMap.codeView, 'active');

        // history stack
        if (!util.isNonEditable(context.element.wysiwygFrame)) {
            this.history.push(false);
            this.history._resetCachingButton();
        }
    } else {
        this._setEditorDataToCodeView();
        this._variable._codeOriginCssText = this._variable._codeOriginCssText.replace(/(\s?display(\s+)?:(\s+)?)[a-zA-Z]+(?=;)/, 'display: block');
        this._variable._wysiwygOriginCssText = this._variable._wysiwygOriginCssText.replace(/(\s?display(\s+)?:(\s+)?)[a-zA-Z]+(?=;)/, 'display: none');

        if (this._variable.isFullScreen) context.element.code.style.height = '100%';
        else if (options.height === 'auto' && !options.codeMirrorEditor) context.element.code.style.height = context.element.code.scrollHeight > 0 ? (context.element.code.scrollHeight + 'px') : 'auto';

        if (options.codeMirrorEditor) options.codeMirrorEditor.refresh();

        this._variable.isCodeView = true;

        if (!this._variable.isFullScreen) {
            this._notHideToolbar = true;
            if (this._isBalloon) {
                context.element._arrow.style.display = 'none';
                context.element.toolbar.style.left = '';
                this._isInline = true;
                this._isBalloon = false;
                event._showToolbarInline();
            }
        }

        this._variable._range = null;
        // The code editor hides the text area and types in it no more.
        if (options.codeMirrorEditor) options.codeMirrorEditor.focus();
        else context.element.code.focus();
        util.addClass(this._styleCommandMap.codeView, 'active');
    }

    this._checkPlaceholder();
    if (this.isReadOnly) util.setDisabledButtons(true, this.resizingDisabledButtons);

    // user event
    if (typeof functions.toggleCodeView === 'function') functions.toggleCodeView(this._variable.isCodeView, this);
}`,
    },
    {
      name: 'caret-kept-across-the-view',
      why: 'toggleCodeView left the caret where the engine\'s focus puts it, at the editing area\'s '
        + 'start, before a table that begins the page, where typing made a new line above the table, '
        + 'wherever the caret stood before: with the view\'s text unedited, the caret or selection '
        + 'goes back where it stood (_keepCaretForCodeView, _caretBackFromCodeView)',
      file: 'lib/core.js',
      find: `                util.removeClass(this._styleCommandMap.codeView, 'active');

                // history stack`,
      replace: `                util.removeClass(this._styleCommandMap.codeView, 'active');
                this._caretBackFromCodeView();

                // history stack`,
    },
    {
      name: 'caret-kept-for-the-view',
      why: 'toggleCodeView notes the caret before the code view takes the selection',
      file: 'lib/core.js',
      find: `            } else {
                this._setEditorDataToCodeView();`,
      replace: `            } else {
                this._keepCaretForCodeView();
                this._setEditorDataToCodeView();`,
    },
    {
      name: 'code-read-back',
      why: '_setCodeDataToEditor: the code view lays its text out for reading (a nested list on a '
        + 'line of its own), so reading it back unedited changed the page: it reads only a text that '
        + 'differs from the one the editing area stands for, and once it has read one the area '
        + 'stands for it; the zero-width spaces of the text read are the page\'s own',
      file: 'lib/core.js',
      function: '_setCodeDataToEditor',
      replace: String.raw`_setCodeDataToEditor: function () {
    const code_html = this._getCodeView();
    // The view lays its text out for reading (a nested list on a line of
    // its own): read back unedited, it would change the page.
    if (code_html === this._codeViewRead) return;

    if (options.fullPage) {
        const parseDocument = this._parser.parseFromString(code_html, 'text/html');
        const headChildren = parseDocument.head.children;

        for (let i = 0, len = headChildren.length; i < len; i++) {
            if (/^script$/i.test(headChildren[i].tagName)) {
                parseDocument.head.removeChild(headChildren[i]);
                i--, len--;
            }
        }

        let headers = parseDocument.head.innerHTML;
        if (!parseDocument.head.querySelector('link[rel="stylesheet"]') || (this.options.height === 'auto' && !parseDocument.head.querySelector('style'))) {
            headers += util._setIframeCssTags(this.options);
        }

        this._wd.head.innerHTML = headers;
        this._wd.body.innerHTML = this.convertContentsForEditor(parseDocument.body.innerHTML);

        const attrs = parseDocument.body.attributes;
        for (let i = 0, len = attrs.length; i < len; i++) {
            if (attrs[i].name === 'contenteditable') continue;
            this._wd.body.setAttribute(attrs[i].name, attrs[i].value);
        }
        if (!util.hasClass(this._wd.body, 'sun-editor-editable')) {
            const editableClasses = options._editableClass.split(' ');
            for (let i = 0; i < editableClasses.length; i++) {
                util.addClass(this._wd.body, options._editableClass[i]);
            }
        }
    } else {
        context.element.wysiwyg.innerHTML = code_html.length > 0 ? this.convertContentsForEditor(code_html) : '<' + options.defaultTag + '><br></' + options.defaultTag + '>';
        this._notePageSpaces(context.element.wysiwyg);
    }
    this._codeViewRead = code_html;
}`,
    },
  ],
};
