// The zero-width spaces (U+200B) the library puts where the caret stands,
// to keep it in empty lines and beside inline elements.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the zero-width spaces the library puts where the caret stands stay out of the written '
    + 'page, the history, the code view and the clipboard; those the page itself holds, set, '
    + 'appended or taken back from the history, stay in it',
  changes: [
    {
      name: 'placeholders-told-apart',
      why: 'the library took its placeholders out only when something was typed into that very '
        + 'text, and took the page\'s own with them: the texts read from markup into the editing '
        + 'area are noted as the page\'s (_notePageSpaces), and the writer, the pre written as it '
        + 'stands and the clipboard leave out the others; a line that only a placeholder kept open '
        + 'is written with a line break, as the library writes an empty line',
      file: 'lib/core.js',
      object: 'core',
      merge: 'caret-placeholders.js',
      adds: ['_textsUnder', '_notePageSpaces', '_placeholderText', '_keepsLineOpen', '_writtenText',
        '_clearPlaceholders', '_withoutPlaceholders', '_writtenPre', '_textsIn', '_clipboardCopy',
        '_selectionText'],
    },
    {
      name: 'contents-set',
      why: 'setContents: the zero-width spaces of the contents set are the page\'s own; and it '
        + 'closes the bars (controllersOff) before it replaces the contents: a page set while the '
        + 'caret stood in a table kept that table\'s bars over the new page\'s lines',
      file: 'lib/core.js',
      function: 'core.setContents',
      replace: `setContents: function (html) {
    this.controllersOff();
    this.removeRange();

    const convertValue = (html === null || html === undefined) ? '' : this.convertContentsForEditor(html);
    this._resetComponents();

    if (!this._variable.isCodeView) {
        context.element.wysiwyg.innerHTML = convertValue;
        this._notePageSpaces(context.element.wysiwyg);
        // history stack
        this.history.push(false);
    } else {
        const value = this.convertHTMLForCodeView(convertValue, false);
        this._setCodeView(value);
    }
}`,
    },
    {
      name: 'contents-at-start',
      why: '_initWysiwygArea: so are those of the contents the editor starts with',
      file: 'lib/core.js',
      function: '_initWysiwygArea',
      replace: `_initWysiwygArea: function (reload, _initHTML) {
    context.element.wysiwyg.innerHTML = reload ? _initHTML : this.convertContentsForEditor(typeof _initHTML === 'string' ? _initHTML : context.element.originElement.value);
    this._notePageSpaces(context.element.wysiwyg);
}`,
    },
    {
      name: 'contents-from-the-history',
      why: 'and those of the contents undo and redo put back (setContentsFromStack), which were '
        + 'written without the library\'s',
      file: 'lib/history.js',
      find: `        editor.wysiwyg.innerHTML = item.contents;
`,
      replace: `        editor.wysiwyg.innerHTML = item.contents;
        core._notePageSpaces(editor.wysiwyg);
`,
    },
    {
      name: 'appended-spaces-kept',
      why: 'appendContents: the zero-width spaces of markup appended are the page\'s own',
      file: 'lib/core.js',
      find: `                temp.innerHTML = convertValue;
`,
      replace: `                temp.innerHTML = convertValue;
                core._notePageSpaces(temp);
`,
    },
  ],
};
