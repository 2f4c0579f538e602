/*
 * Asks the page editor synchronously whether its content changed since the last save point, and on
 * Reset runs its save command; both do nothing without an editor.
 */
#include "editor/TesseraEditorState.h"

#include "editor/TesseraEditor.h"
#include "framework/MonotonicClock.h"

bool TesseraEditorState::IsDirty()
{
    if (!mParent) {
        return false;
    }
    const auto answer = mParent->ExecuteJavaScriptSync(
        QStringLiteral("console.log('getting state');"
                       "editor.core._variable.isChanged == true ? '1' : '0';"));
    return answer && *answer == QLatin1String("1");
}

void TesseraEditorState::Reset()
{
    if (!mParent) {
        return;
    }
    // Stamped before the command runs, so any save report the command causes comes after this
    // reading.
    lastReset = static_cast<qint64>(MonotonicClock::Microseconds());
    mParent->ExecuteJavaScript(QStringLiteral("editor.core.actionCall('save');"));
}
