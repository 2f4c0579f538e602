// The code editor's file drop zone: its settings, the watch that closes it
// and the dropped file's way to the owner.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/DialogService.h"

#include <QCursor>
#include <QTimer>

namespace {

// A part of the dropped file as the page sends it, in base64; nullopt for
// anything else.
std::optional<QByteArray> partBytes(const TesseraDesktopControl::JSON &item)
{
    if (!item.is_string()) {
        return std::nullopt;
    }
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(item.get<std::string>()),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(*decoded);
}

} // namespace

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

TextFileDecoder::Kind TesseraSyntaxEditor::droppedFileKind() const
{
    switch (mMode) {
    case Modes::Css:
    case Modes::Less:
    case Modes::Scss:
        return TextFileDecoder::Kind::StyleSheet;
    default:
        return TextFileDecoder::Kind::Page;
    }
}

void TesseraSyntaxEditor::dragTimer_Action()
{
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // Edges count as inside.
    const bool underPointer = isVisible() && pointer.x() >= 0 && pointer.x() <= width()
                              && pointer.y() >= 0 && pointer.y() <= height();
    if (!underPointer && !loadingFile) {
        ExecuteJS(QStringLiteral("hideDropZone();"), false);
        // Closed: nothing is left to watch until the next drag.
        stopDropWatch();
    }
}

void TesseraSyntaxEditor::stopDropWatch()
{
    if (dragTimer) {
        dragTimer->stop();
    }
}

void TesseraSyntaxEditor::dropPartArrived(const JSON &content)
{
    // A part out of order, or of an earlier drop, is not the file's.
    if (!content.is_array() || content.size() < 2
        || IntegerItem(content, 0) != droppedFile.Size()) {
        return;
    }
    const std::optional<QByteArray> bytes = partBytes(content[1]);
    if (!bytes || droppedFile.Size() + bytes->size() > TextFileDecoder::kLargestFile) {
        return;
    }
    // The first part tells the file's size.
    if (droppedFile.Size() == 0) {
        const std::optional<qint64> size = IntegerItem(content, 2);
        if (size && *size > 0 && *size <= TextFileDecoder::kLargestFile) {
            droppedFile.Reserve(*size);
        }
    }
    droppedFile.Append(*bytes);
    ExecuteJS(QStringLiteral("window.sendDropPart(") + QString::number(droppedFile.Size())
                  + QStringLiteral(");"),
              false);
}

void TesseraSyntaxEditor::dropArrived(const JSON &content)
{
    if (!content.is_array() || content.size() < 2) {
        return;
    }
    // A file sent whole has no offset.
    const std::optional<qint64> offset = content.size() > 2 ? IntegerItem(content, 2) : 0;
    const std::optional<QByteArray> bytes = partBytes(content[1]);
    if (offset != droppedFile.Size() || !bytes
        || droppedFile.Size() + bytes->size() > TextFileDecoder::kLargestFile) {
        return;
    }
    droppedFile.Append(*bytes);
    loadingFile = false;
    stopDropWatch();
    ExecuteJS(QStringLiteral("hideDropZone();"), false);
    // Read as File, Open reads a file, a style sheet as a browser reads
    // one: a file of another kind would arrive as garbage.
    const std::optional<QString> text = droppedFile.Finish(droppedFileKind());
    if (!text) {
        DialogService::Current().ShowMessage(TextFileDecoder::NotTextMessage());
        return;
    }
    const JSON &name = content[0];
    emit fileDropped(name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString(),
                     *text);
}
