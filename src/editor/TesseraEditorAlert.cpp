/*
 * Opens and closes the page editor's notice bar by running script in the owning editor's page, and
 * does nothing while no editor is attached or once it is gone.
 */
#include "editor/TesseraEditorAlert.h"

#include "editor/TesseraEditor.h"

void TesseraEditorAlert::Hide()
{
    if (mParent) {
        mParent->ExecuteJavaScript(QStringLiteral("editor.noticeClose();"));
    }
}

void TesseraEditorAlert::Show(const QString &message)
{
    if (mParent) {
        mParent->ExecuteJavaScript(QStringLiteral("editor.noticeOpen('")
                                   + TesseraDesktopControl::EscapeString(message)
                                   + QStringLiteral("');"));
    }
}
