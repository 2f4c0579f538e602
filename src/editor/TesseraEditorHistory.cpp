/*
 * Asks the page editor whether undo or redo is possible by running a small condition script
 * synchronously, and sends undo, redo and reset commands without waiting for an answer. Both
 * private helpers do nothing once the parent editor is gone.
 */
#include "editor/TesseraEditorHistory.h"

#include "editor/TesseraEditor.h"

bool TesseraEditorHistory::ask(const QString &condition)
{
    if (!mParent) {
        return false;
    }
    // The prefix ends in a comma, so the condition must finish the same var statement by declaring
    // result; the last expression then yields '1' or '0'.
    const auto answer = mParent->ExecuteJavaScriptSync(
        QStringLiteral("var stackLength = editor.core.history.stack.length,"
                       "    stackPosition = editor.core.history.getCurrentIndex(),")
        + condition + QStringLiteral("result == true ? '1' : '0';"));
    // Only an answer of exactly "1" counts; a missing answer is false.
    return answer && *answer == QLatin1String("1");
}

void TesseraEditorHistory::run(const QString &script)
{
    if (mParent) {
        mParent->ExecuteJavaScript(script);
    }
}

bool TesseraEditorHistory::CanRedo()
{
    return ask(QStringLiteral(
        "    result = (stackLength > 0 && stackPosition < stackLength - 1);"));
}

bool TesseraEditorHistory::CanUndo()
{
    return ask(QStringLiteral("    result = (stackLength > 0 && stackPosition > 0);"));
}

void TesseraEditorHistory::Redo() { run(QStringLiteral("editor.core.history.redo();")); }
void TesseraEditorHistory::Reset() { run(QStringLiteral("editor.core.history.reset();")); }
void TesseraEditorHistory::Undo() { run(QStringLiteral("editor.core.history.undo();")); }
