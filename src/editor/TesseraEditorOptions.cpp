// Option lists sent to the live page editor again when they change.
#include "editor/TesseraEditor.h"

#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorLineHeights.h"
#include "editor/TesseraEditorStyle.h"
#include "editor/TesseraEditorStyles.h"
#include "editor/TesseraEditorTemplates.h"

QString TesseraEditor::sourceViewKeeper()
{
    // Leaving the source view puts its text into the editing area, and
    // coming back shows that area's markup, with the caret at the start and
    // no undo. Work that needs the area (a rebuild of the editor, which
    // keeps the area, or its padding) gets back the view as the person left
    // it: the text as typed, its caret, scroll, undo and focus.
    return QStringLiteral(
        "function keepingSourceView(work) {"
        "  var core = editor.core;"
        "  if (!core._variable.isCodeView) return work();"
        "  var mirror = core.options.codeMirrorEditor;"
        "  var kept = mirror && {text: mirror.getValue(), history: mirror.getHistory(),"
        "    selections: mirror.listSelections(), scroll: mirror.getScrollInfo(),"
        "    focused: mirror.hasFocus()};"
        "  core.toggleCodeView();"
        "  try { work(); } finally {"
        "    core.toggleCodeView();"
        "    mirror = core.options.codeMirrorEditor;"
        "    if (kept && mirror) {"
        "      if (mirror.getValue() !== kept.text) mirror.setValue(kept.text);"
        "      mirror.setHistory(kept.history);"
        "      mirror.setSelections(kept.selections);"
        "      mirror.scrollTo(kept.scroll.left, kept.scroll.top);"
        "      if (kept.focused) mirror.focus();"
        "    }"
        "  }"
        "}"
        "var rebuild = editor.setOptions;"
        "editor.setOptions = function (options) {"
        "  keepingSourceView(function () { rebuild.call(editor, options); });"
        "};");
}

void TesseraEditor::sendOption(const QString &key, const QString &value)
{
    ExecuteJS(QStringLiteral("editor.setOptions({") + key + QStringLiteral(": ") + value
              + QStringLiteral("});"));
    optionsSent();
}

// Lists go as compact JSON, which is also valid script.
void TesseraEditor::updateFonts()
{
    sendOption(QStringLiteral("font"), QString::fromStdString(mFonts->namesToJSON().dump()));
}

void TesseraEditor::updateFontSizes()
{
    sendOption(QStringLiteral("fontSize"), QString::fromStdString(mFonts->sizesToJSON().dump()));
}

void TesseraEditor::updateLineHeights()
{
    sendOption(QStringLiteral("lineHeights"),
               QString::fromStdString(mFonts->LineHeights()->toJSON().dump()));
}

void TesseraEditor::updateParagraphStyles()
{
    sendOption(QStringLiteral("paragraphStyles"),
               QString::fromStdString(
                   mStyles->toJSON(TesseraEditorStyle::Types::Paragraph).dump()));
}

void TesseraEditor::updateTemplates()
{
    sendOption(QStringLiteral("templates"), QString::fromStdString(mTemplates->toJSON().dump()));
}

void TesseraEditor::updateTextStyles()
{
    sendOption(QStringLiteral("textStyles"),
               QString::fromStdString(mStyles->toJSON(TesseraEditorStyle::Types::Text).dump()));
}
