// The page editor's answers to the Edit menu. Each acts on what has the
// focus in the page: the editing area, whose history is the editor
// library's; the source view, whose history is its code editor's; or a
// field of a dialog, whose history is the engine's.
#include "editor/TesseraEditor.h"

#include "framework/MenuHandlers.h"
#include "framework/WebViewEditActions.h"

namespace {

// The source view's code editor while it is open, and the focused field of
// a dialog; null where they are not.
const QString kFocus = QStringLiteral(
    "var core = editor.core,"
    "    sourceView = core._variable.isCodeView ? core.options.codeMirrorEditor : null,"
    "    field = document.activeElement;"
    "if (!field || !/^(INPUT|TEXTAREA)$/.test(field.tagName)) field = null;");

} // namespace

void TesseraEditor::registerMenuHandlers()
{
    WebViewEditActions::RegisterPageCommands(this, [this] { return WebView(); });
    MenuHandlers::Register(this, QStringLiteral("EditUndo"), [this] {
        ExecuteJS(QStringLiteral("(function () {") + kFocus
                  + QStringLiteral("if (sourceView) sourceView.undo();"
                                   "else if (field) document.execCommand('undo');"
                                   "else core.history.undo();"
                                   "})();"));
        return true;
    });
    WebViewEditActions::RegisterDeleteKey(this, [this] { return WebView(); });
    MenuHandlers::RegisterAvailability(this, [this]() -> QSet<QString> {
        // The history takes what was typed a moment ago, as a pause in
        // typing would, so that Undo acts on it.
        std::optional<EditState> state = ReadEditState(
            QStringLiteral("(function () {") + kFocus
            + QStringLiteral(
                "if (sourceView) return JSON.stringify([!sourceView.getOption('readOnly'),"
                "  sourceView.somethingSelected(), sourceView.historySize().undo > 0]);"
                "if (field) return JSON.stringify([!field.readOnly && !field.disabled,"
                "  field.selectionStart !== field.selectionEnd,"
                "  document.queryCommandEnabled('undo')]);"
                "var s = window.getSelection();"
                "core.history.push(false);"
                "return JSON.stringify([!core.isReadOnly && !core.isDisabled,"
                "  s.rangeCount > 0 && !s.isCollapsed"
                "    && core.context.element.wysiwyg.contains(s.getRangeAt(0).commonAncestorContainer),"
                "  core.history.getCurrentIndex() > 0]);"
                "})();"));
        if (!state) {
            return {};
        }
        state->CanPaste = WebViewEditActions::ClipboardHasContent();
        return state->Items();
    });
}
