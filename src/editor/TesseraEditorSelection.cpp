#include "editor/TesseraEditorSelection.h"

#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFormat.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// A whole offset from the page's answer; nullopt for null, text or a
// number that is no offset.
std::optional<qint64> offsetValue(const nlohmann::json &value)
{
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::abs(number) < 9.0e15) {
            return static_cast<qint64>(std::llround(number));
        }
    }
    return std::nullopt;
}

// No text reaches 2^53 units, the page's last exact whole number: an offset
// bounded by it still lands past the end of the text.
constexpr qint64 kOffsetBound = qint64(1) << 53;

// The text node and offset at a count of text units into root, as the read
// below counts them; the end of the last text node when the count runs past
// it, and the start of root when it holds no text.
const QString kTextPoint = QStringLiteral(
    "(function (root, offset) {"
    "  var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT), node, last = null;"
    "  while ((node = walker.nextNode())) {"
    "    if (offset <= node.length) return [node, offset];"
    "    offset -= node.length;"
    "    last = node;"
    "  }"
    "  return last ? [last, last.length] : [root, 0];"
    "})");

} // namespace

TesseraEditorSelection::TesseraEditorSelection() : mFormat(std::make_unique<TesseraEditorFormat>())
{
}

TesseraEditorSelection::~TesseraEditorSelection() = default;

void TesseraEditorSelection::Cut()
{
    Copy();
    Delete();
}

void TesseraEditorSelection::Delete()
{
    if (mParent) {
        mParent->ExecuteJavaScript(QStringLiteral("editor.core.removeNode();"));
    }
}

void TesseraEditorSelection::DeselectAll()
{
    if (mParent) {
        mParent->ExecuteJavaScript(QStringLiteral("if (window.getSelection) {"
                                                  "  window.getSelection().removeAllRanges();"
                                                  "} else if (document.selection) {"
                                                  "  document.selection.empty();"
                                                  "}"));
    }
}

void TesseraEditorSelection::SelectAll()
{
    if (mParent) {
        mParent->ExecuteJavaScript(QStringLiteral("editor.core.commandHandler(null, 'selectAll');"));
    }
}

std::optional<TesseraEditorSelectionRange> TesseraEditorSelection::Get()
{
    if (!mParent) {
        return std::nullopt;
    }
    // The page's own count, as its selection reports give it: the text
    // before each point in the editing area, so Set places the caret where
    // Get found it. A point outside the editing area keeps its own offset;
    // no point at all leaves "start" out of the answer.
    const QString answer =
        mParent
            ->ExecuteJavaScriptSync(QStringLiteral(
                "console.log('getting selection');"
                "typeof selectionOffsets == 'function' ? JSON.stringify(selectionOffsets()) : '';"))
            .value_or(QString());
    if (answer.isEmpty()) {
        return TesseraEditorSelectionRange(0, 0);
    }
    const auto parsed = nlohmann::json::parse(answer.toStdString(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("start") || !parsed.contains("length")) {
        return TesseraEditorSelectionRange(0, 0);
    }
    const auto start = offsetValue(parsed["start"]);
    const auto length = offsetValue(parsed["length"]);
    if (!start || !length) {
        return TesseraEditorSelectionRange(0, 0);
    }
    return TesseraEditorSelectionRange(*start, *length);
}

void TesseraEditorSelection::Set(const std::optional<TesseraEditorSelectionRange> &range)
{
    if (!mParent || !range) {
        return;
    }
    // Bounded before they are added, so the sum cannot overflow.
    const auto bounded = [](qint64 value) { return std::clamp(value, -kOffsetBound, kOffsetBound); };
    const qint64 start = std::clamp(range->Start, qint64(0), kOffsetBound);
    const qint64 end =
        std::clamp(bounded(range->Start) + bounded(range->Length), qint64(0), kOffsetBound);
    mParent->ExecuteJavaScript(InOwnScope(
        QStringLiteral("var range = document.createRange(),"
                       "    element = $('.se-wrapper-wysiwyg')[0],"
                       "    sel = window.getSelection();"
                       "range.setStart(...")
        + kTextPoint + QStringLiteral("(element, ") + QString::number(start)
        + QStringLiteral("));range.setEnd(...") + kTextPoint + QStringLiteral("(element, ")
        + QString::number(end)
        + QStringLiteral("));"
                         "range.collapse(true);"
                         "sel.removeAllRanges();"
                         "sel.addRange(range);"
                         // The page editor inserts and deletes at its own copy
                         // of the selection, which it takes only from the
                         // person's own moves.
                         "editor.core.setRange(range.startContainer, range.startOffset,"
                         " range.endContainer, range.endOffset);")));
}

QString TesseraEditorSelection::Text()
{
    if (!mParent) {
        return {};
    }
    return mParent->ExecuteJavaScriptSync(QStringLiteral("window.getSelection().toString();"))
        .value_or(QString());
}

void TesseraEditorSelection::SetText(const QString &value)
{
    if (!mParent) {
        return;
    }
    // One expression in both branches, of which one runs.
    const QString text = mParent->Quoted(value);
    mParent->ExecuteJavaScript(InOwnScope(
        QStringLiteral("if (document.queryCommandSupported('insertText')) {"
                       "  document.execCommand('insertText', false, ")
        + text
        + QStringLiteral(");"
                         "} else {"
                         "  var sel = window.getSelection();"
                         "  if (sel.rangeCount) {"
                         "    var range = sel.getRangeAt(0);"
                         "    range.deleteContents();"
                         "    range.insertNode(document.createTextNode(")
        + text + QStringLiteral("));  }}")));
}

QString TesseraEditorSelection::InOwnScope(const QString &script)
{
    return QStringLiteral("(function () {") + script + QStringLiteral("})();");
}
