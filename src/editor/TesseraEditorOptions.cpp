// Option lists sent to the live page editor again when they change.
#include "editor/TesseraEditor.h"

#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorLineHeights.h"
#include "editor/TesseraEditorStyle.h"
#include "editor/TesseraEditorStyles.h"
#include "editor/TesseraEditorTemplates.h"

QString TesseraEditor::sourceViewKeeper()
{
    // Leaving the source view puts its text into the editing area, which the
    // rebuild keeps; coming back shows the source view as the user left it.
    return QStringLiteral(
        "var rebuild = editor.setOptions;"
        "editor.setOptions = function (options) {"
        "  var codeView = editor.core._variable.isCodeView;"
        "  if (codeView) editor.core.toggleCodeView();"
        "  rebuild.call(editor, options);"
        "  if (codeView) editor.core.toggleCodeView();"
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
