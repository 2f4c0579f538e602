// The source view (the library's code view: toggleCodeView, with the text
// moved by _setEditorDataToCodeView and _setCodeDataToEditor).
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the code view takes the keys when it opens, leaves the editing area as it was when its '
    + 'text was not edited, and stays open, saying why, when its text cannot be read back',
  changes: [
    {
      name: 'takes-the-focus',
      why: 'toggleCodeView focused the code view\'s text area, which the code editor hides and '
        + 'types in no more, so the keys fell to the page\'s body: the code editor takes them',
      file: 'lib/core.js',
      find: `                this._variable._range = null;
                context.element.code.focus();`,
      replace: `                this._variable._range = null;
                if (options.codeMirrorEditor) options.codeMirrorEditor.focus();
                else context.element.code.focus();`,
    },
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
      name: 'read-when-edited',
      why: 'the code view lays its text out for reading (a nested list on a line of its own), so '
        + '_setCodeDataToEditor, reading it back unedited, changed the page: it reads only a text '
        + 'that differs from the one the editing area stands for',
      file: 'lib/core.js',
      find: `        _setCodeDataToEditor: function () {
            const code_html = this._getCodeView();`,
      replace: `        _setCodeDataToEditor: function () {
            const code_html = this._getCodeView();
            if (code_html === this._codeViewRead) return;`,
    },
    {
      name: 'read-text-kept',
      why: 'and once _setCodeDataToEditor has read the text, the editing area stands for it',
      file: 'lib/core.js',
      find: `                context.element.wysiwyg.innerHTML = code_html.length > 0 ? this.convertContentsForEditor(code_html) : '<' + options.defaultTag + '><br></' + options.defaultTag + '>';
            }
        },`,
      replace: `                context.element.wysiwyg.innerHTML = code_html.length > 0 ? this.convertContentsForEditor(code_html) : '<' + options.defaultTag + '><br></' + options.defaultTag + '>';
            }
            this._codeViewRead = code_html;
        },`,
    },
    {
      name: 'read-before-leaving',
      why: 'toggleCodeView enabled the toolbar before it read the text back, so a text that threw '
        + 'left the code view open under the editing area\'s toolbar, and every later press threw '
        + 'the same without a word: the text is read first, and a failure keeps the view as it '
        + 'was, with a notice',
      file: 'lib/core.js',
      object: 'core',
      merge: 'source-view.js',
      adds: ['_codeViewTaken'],
    },
    {
      name: 'read-first',
      why: 'toggleCodeView reads the text through _codeViewTaken before anything of the view changes',
      file: 'lib/core.js',
      find: `            const isCodeView = this._variable.isCodeView;
            this.controllersOff();
            util.setDisabledButtons(!isCodeView, this.codeViewDisabledButtons);

            if (isCodeView) {
                if (!util.isNonEditable(context.element.wysiwygFrame)) this._setCodeDataToEditor();`,
      replace: `            const isCodeView = this._variable.isCodeView;
            if (isCodeView && !this._codeViewTaken()) return;
            this.controllersOff();
            util.setDisabledButtons(!isCodeView, this.codeViewDisabledButtons);

            if (isCodeView) {`,
    },
  ],
};
