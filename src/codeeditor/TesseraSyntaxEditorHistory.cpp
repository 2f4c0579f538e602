// The code editor's undo history.
#include "codeeditor/TesseraSyntaxEditor.h"

bool TesseraSyntaxEditor::CanUndo()
{
    // The page's boolean comes back as text; a query that gives no answer compares unequal to
    // "true", so it reads as false.
    return ExecuteJavaScriptSync(
               QStringLiteral("window.editor.getSession().getUndoManager().hasUndo();"))
           == QStringLiteral("true");
}

bool TesseraSyntaxEditor::CanRedo()
{
    return ExecuteJavaScriptSync(
               QStringLiteral("window.editor.getSession().getUndoManager().hasRedo();"))
           == QStringLiteral("true");
}

bool TesseraSyntaxEditor::IsDirty()
{
    // Dirtiness follows the undo manager alone: any step that can be undone counts as an unsaved
    // change, so clearing the history is what marks the text clean.
    return CanUndo();
}

void TesseraSyntaxEditor::SetIsDirty(bool value)
{
    Q_UNUSED(value);
}

namespace {
QStringList searchFieldHistory(const QString &step)
{
    // The script acts only while a search field has focus, and then undoes or redoes inside that
    // field's own input history, leaving the document's history alone.
    return {QStringLiteral("var focusedEl = document.activeElement;"),
            QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
            QStringLiteral("document.execCommand('") + step + QStringLiteral("', false);"),
            QStringLiteral("}")};
}
} // namespace

void TesseraSyntaxEditor::Undo()
{
    if (!isReady()) {
        return;
    }
    // While the search box has focus the document's history is never touched; the cached flag is
    // checked only for the document.
    if (!focusOnSearch && mCanUndo) {
        ExecuteJS(QStringLiteral("window.editor.getSession().getUndoManager().undo(true);"), false);
        // An undone step can always be redone, so the flag is set without asking the page.
        mCanRedo = true;
    } else if (focusOnSearch) {
        ExecuteJS(searchFieldHistory(QStringLiteral("undo")));
    }
}

void TesseraSyntaxEditor::Redo()
{
    if (!isReady()) {
        return;
    }
    if (!focusOnSearch) {
        ExecuteJS(QStringLiteral("window.editor.getSession().getUndoManager().redo(true);"), false);
        // A redone step can be undone again, so the flag is set without asking the page.
        mCanUndo = true;
    } else {
        ExecuteJS(searchFieldHistory(QStringLiteral("redo")));
    }
}

QString TesseraSyntaxEditor::historyReset()
{
    // Changes the session has not yet handed to its undo manager (a text
    // set just before) would come back after the reset: attaching the
    // manager again drops them, as the library's own setValue does.
    return QStringLiteral("var session = window.editor.getSession();"
                          "session.setUndoManager(session.getUndoManager());"
                          "session.getUndoManager().reset();");
}

void TesseraSyntaxEditor::ClearHistory()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(historyReset(), false);
    // The cached flags are cleared at once rather than waiting for the page's next history report.
    mCanUndo = false;
    mCanRedo = false;
}
