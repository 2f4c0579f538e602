/*
 * Reads and changes the formatting at the page editor's caret by running scripts in the parent
 * editor's page. ask waits for the page's answer, while run sends a script without waiting.
 * Character toggles first read the command state and then run the command, because running it
 * flips the state. A single table ties each block kind to its tag and serves both reading and
 * setting. ask and run use mParent without checking it, so every public method tests mParent
 * first.
 */
#include "editor/TesseraEditorFormat.h"

#include "editor/TesseraEditor.h"

namespace {

// One block kind and the lower-case tag name that formatBlock takes for it.
struct BlockTag {
    TesseraEditorFormat::Blocks Block;
    const char *Tag;
};

// Each block kind appears once, so both lookups find a single entry.
const BlockTag kBlockTags[] = {
    {TesseraEditorFormat::Blocks::Paragraph, "p"},
    {TesseraEditorFormat::Blocks::Blockquote, "blockquote"},
    {TesseraEditorFormat::Blocks::Preformatted, "pre"},
    {TesseraEditorFormat::Blocks::Heading1, "h1"},
    {TesseraEditorFormat::Blocks::Heading2, "h2"},
    {TesseraEditorFormat::Blocks::Heading3, "h3"},
    {TesseraEditorFormat::Blocks::Heading4, "h4"},
    {TesseraEditorFormat::Blocks::Heading5, "h5"},
    {TesseraEditorFormat::Blocks::Heading6, "h6"},
};

} // namespace

QString TesseraEditorFormat::ask(const QString &script)
{
    // Any missing answer, whether from a failed or timed-out script, becomes empty text, which
    // callers treat as their default.
    return mParent->ExecuteJavaScriptSync(script).value_or(QString());
}

void TesseraEditorFormat::run(const QString &script)
{
    mParent->ExecuteJavaScript(script);
}

bool TesseraEditorFormat::queryCommandState(const QString &command)
{
    if (!mParent) {
        return false;
    }
    // The command goes into a single-quoted script string as it stands. The callers here pass only
    // fixed command names. The page answers '1' or '0', and any other text, including no answer,
    // reads as false.
    return ask(QStringLiteral("var value = false;"
                              "if (document.queryCommandState) {"
                              "  value = document.queryCommandState('")
               + command
               + QStringLiteral("');"
                                "}"
                                "value == true ? '1' : '0';"))
           == QLatin1String("1");
}

void TesseraEditorFormat::setToggle(const QString &command, bool value)
{
    // Because execCommand toggles, SetBold(true) on text that is already bold must do nothing
    // rather than clear the bold.
    if (!mParent || queryCommandState(command) == value) {
        return;
    }
    run(QStringLiteral("document.execCommand('") + command + QStringLiteral("');"));
}

// Each getter and setter pair names the same page command. Strikethrough's command is spelled
// "strikeThrough".
bool TesseraEditorFormat::Bold() { return queryCommandState(QStringLiteral("bold")); }
void TesseraEditorFormat::SetBold(bool value) { setToggle(QStringLiteral("bold"), value); }
bool TesseraEditorFormat::Italic() { return queryCommandState(QStringLiteral("italic")); }
void TesseraEditorFormat::SetItalic(bool value) { setToggle(QStringLiteral("italic"), value); }
bool TesseraEditorFormat::Strikethrough()
{
    return queryCommandState(QStringLiteral("strikeThrough"));
}
void TesseraEditorFormat::SetStrikethrough(bool value)
{
    setToggle(QStringLiteral("strikeThrough"), value);
}
bool TesseraEditorFormat::Subscript() { return queryCommandState(QStringLiteral("subscript")); }
void TesseraEditorFormat::SetSubscript(bool value) { setToggle(QStringLiteral("subscript"), value); }
bool TesseraEditorFormat::Superscript() { return queryCommandState(QStringLiteral("superscript")); }
void TesseraEditorFormat::SetSuperscript(bool value)
{
    setToggle(QStringLiteral("superscript"), value);
}
bool TesseraEditorFormat::Underline() { return queryCommandState(QStringLiteral("underline")); }
void TesseraEditorFormat::SetUnderline(bool value) { setToggle(QStringLiteral("underline"), value); }

TesseraEditorFormat::Alignments TesseraEditorFormat::Alignment()
{
    if (!mParent) {
        return Alignments::Full;
    }
    // The page tests the three in turn, so a later true state wins.
    const QString answer =
        ask(QStringLiteral("var value = 'full';"
                           "if (document.queryCommandState) {"
                           "  if (document.queryCommandState('justifyLeft')) value = 'left';"
                           "  if (document.queryCommandState('justifyCenter')) value = 'center';"
                           "  if (document.queryCommandState('justifyRight')) value = 'right';"
                           "}"
                           "value;"));
    // Matching ignores case, and any answer that is not one of the three names, including empty
    // text, gives Full.
    if (answer.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) {
        return Alignments::Left;
    }
    if (answer.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) {
        return Alignments::Right;
    }
    if (answer.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0) {
        return Alignments::Center;
    }
    return Alignments::Full;
}

void TesseraEditorFormat::SetAlignment(Alignments value)
{
    if (!mParent) {
        return;
    }
    QString command;
    // Full and any value outside the enum both send justifyFull.
    switch (value) {
    case Alignments::Center:
        command = QStringLiteral("justifyCenter");
        break;
    case Alignments::Left:
        command = QStringLiteral("justifyLeft");
        break;
    case Alignments::Right:
        command = QStringLiteral("justifyRight");
        break;
    default:
        command = QStringLiteral("justifyFull");
        break;
    }
    run(QStringLiteral("document.execCommand('") + command + QStringLiteral("');"));
}

TesseraEditorFormat::Blocks TesseraEditorFormat::Block()
{
    if (!mParent) {
        return Blocks::Paragraph;
    }
    // For example, an answer of "h2" or "H2" gives Heading2, while "div" or empty text falls
    // through to Paragraph.
    const QString answer = ask(QStringLiteral("var value = '';"
                                              "if (document.queryCommandValue) {"
                                              "  value = document.queryCommandValue('formatBlock');"
                                              "}"
                                              "value;"));
    for (const BlockTag &entry : kBlockTags) {
        if (answer.compare(QLatin1String(entry.Tag), Qt::CaseInsensitive) == 0) {
            return entry.Block;
        }
    }
    return Blocks::Paragraph;
}

void TesseraEditorFormat::SetBlock(Blocks value)
{
    if (!mParent) {
        return;
    }
    QString tag;
    for (const BlockTag &entry : kBlockTags) {
        if (entry.Block == value) {
            tag = QLatin1String(entry.Tag);
        }
    }
    // For example, Heading3 sends formatBlock with 'h3'.
    run(QStringLiteral("if (document.execCommand) {"
                       "  document.execCommand('formatBlock', false, '")
        + tag + QStringLiteral("');}"));
}
