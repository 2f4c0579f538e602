// The code editor's text, selection and cursor.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/EndOfLine.h"
#include "webhost/TesseraPacket.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The leading number of a text, 0 when there is none, truncated toward zero.
qint64 leadingInteger(const QString &text)
{
    // The pattern takes leading blanks, a sign, digits with an optional fraction or a bare
    // fraction, and an exponent. Only this leading part counts, so " 12abc" gives 12 and "abc"
    // gives 0.
    static const QRegularExpression sNumber(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = sNumber.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    // The match is read as a double first, so "1e3" gives 1000.
    return TesseraPacket::ClampToInteger(match.captured(1).toDouble());
}

// The page turns the selection range into a JSON pair of character positions, which readSelection
// then checks.
const QString kSelectionRead = QStringLiteral(
    "var selRange = window.editor.selection.getRange();"
    "JSON.stringify(window.rangeToCharPos(selRange));");

} // namespace

// Lines is refreshed only here; SetText assigns mContent directly and leaves Lines unchanged.
void TesseraSyntaxEditor::storeContent(const QString &text)
{
    mContent = text;
    Lines = mContent.split(EndOfLine::Native());
}

QString TesseraSyntaxEditor::Text()
{
    // Until the page reports ready it shows the text it was built with, not
    // one set since: the text held here is the one it will be given.
    if (!isReady()) {
        return mContent;
    }
    const std::optional<QString> answer =
        ExecuteJavaScriptSync(QStringLiteral("window.editor.getValue();"));
    // Only a missing answer falls back: an emptied editor reads as empty.
    if (!answer) {
        return mContent;
    }
    // The answer is turned to native line endings before it is stored, so the split on
    // EndOfLine::Native() finds every line.
    storeContent(EndOfLine::ToNative(*answer));
    return mContent;
}

void TesseraSyntaxEditor::SetText(const QString &value)
{
    // Both copies take the value even before the page is ready, and Text() returns it until then.
    mContent = value;
    mToldContent = value;
    if (!isReady()) {
        return;
    }
    // window.settingValue is set to true before setValue and back to false after it, all three in
    // one ExecuteJS call in that order.
    ExecuteJS(QStringList{QStringLiteral("window.settingValue = true;"),
                          QStringLiteral("window.editor.setValue(") + Quoted(value)
                              + QStringLiteral(");"),
                          QStringLiteral("window.settingValue = false;")});
}

void TesseraSyntaxEditor::LoadText(const QString &value)
{
    if (!isReady()) {
        return;
    }
    // Unlike SetText, nothing is stored here, and before the page is ready the text is dropped.
    ExecuteJS(QStringLiteral("window.editor.setValue(") + Quoted(value) + QStringLiteral(", -1);"),
              false);
}

bool TesseraSyntaxEditor::ReportChange(int timeoutMs)
{
    if (!isReady()) {
        // When the page is not ready, this counts as success without asking it anything.
        return true;
    }
    const std::optional<QString> answer =
        ExecuteJavaScriptSync(QStringLiteral("window.takeChange();"), timeoutMs);
    // The page sent them before this answer: the owner hears them first.
    HandleWaitingRequests();
    if (!answer) {
        // Only a missing answer gives false; an answer that does not parse still returns true and
        // fires no change event.
        return false;
    }
    if (const std::optional<JSON> report = TesseraPacket::Parse(answer->toStdString())) {
        ExecuteEvent(QStringLiteral("change"), *report);
    }
    return true;
}

std::optional<TesseraDesktopControl::JSON> TesseraSyntaxEditor::readSelection()
{
    const QString answer = ExecuteJavaScriptSync(kSelectionRead).value_or(QString());
    // An answer of two characters or fewer, such as "[]" or a missing answer, counts as no
    // selection.
    if (answer.size() <= 2) {
        return std::nullopt;
    }
    std::optional<JSON> parsed = TesseraPacket::Parse(answer.toStdString());
    if (!parsed || !parsed->is_array() || parsed->size() != 2) {
        return std::nullopt;
    }
    return parsed;
}

qint64 TesseraSyntaxEditor::SelStart()
{
    if (const auto range = readSelection()) {
        if (const auto start = IntegerItem(*range, 0)) {
            // When the answer cannot be used, the last known start is returned, which may be the
            // one last set through SetSelStart.
            mSelStart = *start;
        }
    }
    return mSelStart;
}

qint64 TesseraSyntaxEditor::SelLength()
{
    if (const auto range = readSelection()) {
        const auto start = IntegerItem(*range, 0);
        const auto end = IntegerItem(*range, 1);
        if (start && end) {
            // The length is end minus start, so [5, 12] gives 7.
            mSelLength = *end - *start;
        }
    }
    return mSelLength;
}

void TesseraSyntaxEditor::SetSelStart(qint64 value)
{
    mSelStart = value;
    // Setting either the start or the length re-applies both, keeping the start and measuring the
    // length from it.
    UpdateSelPos();
}

void TesseraSyntaxEditor::SetSelLength(qint64 value)
{
    mSelLength = value;
    UpdateSelPos();
}

void TesseraSyntaxEditor::UpdateSelPos()
{
    // Both ends are character indexes that the document turns into row and column; start 5 with
    // length 7 selects indexes 5 to 12.
    ExecuteWhenReady(QStringList{
        QStringLiteral("var rangeStart = window.editor.getSession().getDocument().indexToPosition(")
            + QString::number(mSelStart) + QStringLiteral(");"),
        QStringLiteral("var rangeEnd = window.editor.getSession().getDocument().indexToPosition(")
            + QString::number(mSelStart + mSelLength) + QStringLiteral(");"),
        QStringLiteral("window.editor.getSelection().setSelectionRange({start: {row: "
                       "rangeStart.row,column: rangeStart.column},end: {row: rangeEnd.row,column: "
                       "rangeEnd.column}});")});
}

QString TesseraSyntaxEditor::SelText()
{
    // A missing answer gives empty selected text.
    mSelText = EndOfLine::ToNative(
        ExecuteJavaScriptSync(QStringLiteral("window.editor.getSelectedText();")).value_or(QString()));
    return mSelText;
}

void TesseraSyntaxEditor::SetSelText(const QString &value)
{
    // The value is kept even before the page is ready, but the replacement reaches the editor only
    // once it is ready.
    mSelText = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().replace("
                             "window.editor.getSelection().getRange(), ")
                  + Quoted(value) + QStringLiteral(");"),
              false);
}

qint64 TesseraSyntaxEditor::CurrentLine()
{
    // The row comes back as a decimal string, and a missing answer parses to 0.
    return leadingInteger(ExecuteJavaScriptSync(
                              QStringLiteral("var selRange = window.editor.selection.getRange();"
                                             "selRange.start.row.toString(10);"))
                              .value_or(QString()));
}

qint64 TesseraSyntaxEditor::CurrentColumn()
{
    return leadingInteger(ExecuteJavaScriptSync(
                              QStringLiteral("var selRange = window.editor.selection.getRange();"
                                             "selRange.start.column.toString(10);"))
                              .value_or(QString()));
}

QString TesseraSyntaxEditor::GetLine(qint64 index) const
{
    // A negative index or one past the end gives an empty string.
    return index >= 0 && index < Lines.size() ? Lines.at(index) : QString();
}
