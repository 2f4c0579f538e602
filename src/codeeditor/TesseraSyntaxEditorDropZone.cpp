// The code editor's file drop zone: its settings and the watch that closes it.
#include "codeeditor/TesseraSyntaxEditor.h"

#include <QCursor>

void TesseraSyntaxEditor::SetFileDropAllowed(bool value)
{
    mAllowFileDrop = value;
    sendSetting(QStringLiteral("window.allowFileDrop = "), BooleanText(mAllowFileDrop),
                QStringLiteral(";"));
}

void TesseraSyntaxEditor::SetFileDropCaption(const QString &value)
{
    mFIleDropCaption = value;
    sendSetting(QStringLiteral("window.fdCaption = '"), EscapeString(mFIleDropCaption),
                QStringLiteral("';"));
}

void TesseraSyntaxEditor::SetFileDropCaptionWorking(const QString &value)
{
    mFileDropCaptionWorking = value;
    sendSetting(QStringLiteral("window.fdWorking = '"), EscapeString(mFileDropCaptionWorking),
                QStringLiteral("';"));
}

void TesseraSyntaxEditor::dragTimer_Action()
{
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // Edges count as inside.
    const bool underPointer = isVisible() && pointer.x() >= 0 && pointer.x() <= width()
                              && pointer.y() >= 0 && pointer.y() <= height();
    if (!underPointer && !loadingFile) {
        ExecuteJS(QStringLiteral("hideDropZone();"), false);
    }
}
