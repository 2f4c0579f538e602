// The code editor's page reports: caches, the owner's events and the drop zone.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/ClipboardService.h"
#include "framework/DialogService.h"
#include "framework/EndOfLine.h"
#include "webhost/TesseraPacket.h"

#include <QTimer>
#include <cmath>

namespace {

// Base64 of UTF-8 bytes, as the page sends any text, with native line ends.
QString decodeText(const TesseraDesktopControl::JSON &item)
{
    // A non-string gives an empty string, which a "change" report still compares against
    // mToldContent.
    if (!item.is_string()) {
        return {};
    }
    // Without an abort flag, undecodable characters do not fail the call as they do for the drop
    // parts.
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(item.get<std::string>()));
    return EndOfLine::ToNative(QString::fromUtf8(bytes));
}

QString plainText(const TesseraDesktopControl::JSON &item)
{
    // Unlike decodeText, this does no base64 decoding and no line-end conversion.
    return item.is_string() ? QString::fromStdString(item.get<std::string>()) : QString();
}

std::optional<bool> boolItem(const TesseraDesktopControl::JSON &content, size_t index)
{
    // Only a real boolean counts, so a number such as 1 gives nullopt. This does not check for an
    // array itself; its callers check isArray first.
    if (index >= content.size() || !content[index].is_boolean()) {
        return std::nullopt;
    }
    return content[index].get<bool>();
}

} // namespace

std::optional<qint64> TesseraSyntaxEditor::IntegerItem(const JSON &content, size_t index)
{
    // A non-array or an index past the end gives nullopt. Any other value is left for
    // TesseraPacket::Integer to convert or refuse.
    if (!content.is_array() || index >= content.size()) {
        return std::nullopt;
    }
    return TesseraPacket::Integer(content[index]);
}

std::optional<qint64> TesseraSyntaxEditor::IntegerMember(const JSON &object, const char *key)
{
    // The key is checked first so that the const lookup below reads only a member that is present.
    if (!object.is_object() || !object.contains(key)) {
        return std::nullopt;
    }
    return TesseraPacket::Integer(object[key]);
}

void TesseraSyntaxEditor::ExecuteEvent(const QString &name, const JSON &content)
{
    const bool isArray = content.is_array();
    // Reports are dispatched by name, and any name not listed here is ignored.
    if (name == QLatin1String("change")) {
        if (!isArray || content.empty()) {
            return;
        }
        // Against what was last told, not last read: a read of the text
        // before its report came must not swallow the report.
        const QString text = decodeText(content[0]);
        if (text == mToldContent) {
            return;
        }
        // mToldContent is set before storeContent and the signal, so a handler that reacts to
        // change already sees the new report counted.
        mToldContent = text;
        storeContent(text);
        emit change();
    } else if (name == QLatin1String("historystate")) {
        const auto undo = isArray ? boolItem(content, 0) : std::nullopt;
        const auto redo = isArray ? boolItem(content, 1) : std::nullopt;
        // Both flags must be present. A report missing either one leaves both cached flags as they
        // were.
        if (!undo || !redo) {
            return;
        }
        mCanUndo = *undo;
        mCanRedo = *redo;
    } else if (name == QLatin1String("selectionstate")) {
        // Selection reports are ignored while isCheckingFold is set.
        if (isCheckingFold || !isArray) {
            return;
        }
        const auto start = IntegerItem(content, 0);
        const auto end = IntegerItem(content, 1);
        if (!start || !end) {
            return;
        }
        // The length is end minus start, so start 10 and end 14 give 4. selChange is emitted only
        // when the start or the length differs from the cache.
        const qint64 length = *end - *start;
        if (*start != mSelStart || length != mSelLength) {
            mSelStart = *start;
            mSelLength = length;
            emit selChange();
        }
    } else if (name == QLatin1String("seltextchange")) {
        if (isCheckingFold || !isArray || content.empty()) {
            return;
        }
        const QString text = decodeText(content[0]);
        // The same selChange signal serves both the range report and the text report.
        if (text != mSelText) {
            mSelText = text;
            emit selChange();
        }
    } else if (name == QLatin1String("focus")) {
        hasFocus = true;
        emit focusReceived();
    } else if (name == QLatin1String("blur")) {
        // focusLost is emitted only if focus was held, so repeated blur reports emit it once,
        // while every focus report emits focusReceived.
        const bool had = hasFocus;
        hasFocus = false;
        if (had) {
            emit focusLost();
        }
    } else if (name == QLatin1String("focusShift")) {
        // A report without a boolean leaves focusOnSearch unchanged.
        if (const auto onSearch = isArray ? boolItem(content, 0) : std::nullopt) {
            focusOnSearch = *onSearch;
        }
    } else if (name == QLatin1String("forCopy")) {
        if (!isArray || content.empty() || !content[0].is_string()) {
            return;
        }
        // This is the page's answer to Copy and Cut when the search field has focus. Its text
        // arrives plain, not in base64.
        ClipboardService::Current().WriteText(EndOfLine::ToNative(plainText(content[0])));
    } else if (name == QLatin1String("changeFold")) {
        if (!isArray || content.size() < 2) {
            return;
        }
        // A range the page cannot describe, or a failing handler, is dropped.
        try {
            const QString action = plainText(content[0]);
            if (!content[1].is_string()) {
                return;
            }
            // The range arrives as JSON text inside a string and is parsed a second time here.
            const std::optional<JSON> parsed = TesseraPacket::Parse(content[1].get<std::string>());
            if (!parsed || !parsed->is_object()) {
                return;
            }
            const JSON &range = *parsed;
            const auto startRow = IntegerMember(range.value("start", JSON()), "row");
            const auto endRow = IntegerMember(range.value("end", JSON()), "row");
            if (!startRow || !endRow) {
                return;
            }
            // Any action other than "add", including an empty one, is treated as a removal.
            if (action == QLatin1String("add")) {
                emit foldAdded(*startRow, *endRow);
            } else {
                emit foldRemoved(*startRow, *endRow);
            }
        } catch (...) {
        }
    } else if (name == QLatin1String("addBreakpoint")) {
        if (const auto row = isArray ? IntegerItem(content, 0) : std::nullopt) {
            // The page already shows this breakpoint, so only the local list is updated. Its guard
            // skips a row that is already there.
            InternalAddBreakpoint(*row);
            emit breakpointAdded(*row);
        }
    } else if (name == QLatin1String("clearBreakpoint")) {
        if (const auto row = isArray ? IntegerItem(content, 0) : std::nullopt) {
            InternalRemoveBreakpoint(*row);
            emit breakpointRemoved(*row);
        }
    } else if (name == QLatin1String("dragenter")) {
        // The timer is created on the first drag, parented to the editor, and reused for later
        // drags. Every 100 ms, dragTimer_Action checks whether the pointer has left.
        if (!dragTimer) {
            dragTimer = new QTimer(this);
            dragTimer->setInterval(100);
            connect(dragTimer, &QTimer::timeout, this, &TesseraSyntaxEditor::dragTimer_Action);
        }
        // A new drag: the watch may hide the zone again.
        loadingFile = false;
        dragTimer->start();
    } else if (name == QLatin1String("loadingfile")) {
        // loadingFile stops the watch from hiding the zone. droppedFile is reset so that the first
        // part of the new file must arrive at offset 0.
        loadingFile = true;
        // What came of an earlier drop is done with.
        droppedFile = TextFileDecoder();
        stopDropWatch();
    } else if (name == QLatin1String("dropzoneclosed")) {
        stopDropWatch();
    } else if (name == QLatin1String("fileDropPart")) {
        dropPartArrived(content);
    } else if (name == QLatin1String("fileDrop")) {
        dropArrived(content);
    } else if (name == QLatin1String("fileTooLarge")) {
        // This clears loadingFile but neither restarts the watch nor hides the zone.
        loadingFile = false;
        DialogService::Current().ShowMessage(TextFileDecoder::TooLargeMessage());
    }
}
