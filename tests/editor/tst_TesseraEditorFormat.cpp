// Formatting at the page editor's selection, with a recording script sink
// for the page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorSelection.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

#include <functional>

using Road = RecordingScriptSink::Road;
// Pointer to the sink's Line helper, which formats one road and script the way Describe lists
// them. It is used to build expected lines.
const auto line = &RecordingScriptSink::Line;
using Alignments = TesseraEditorFormat::Alignments;
using Blocks = TesseraEditorFormat::Blocks;
using Answer = std::optional<QString>;

namespace {

// Wraps a script in a function called at once, so its var declarations stay local to that call.
QString scoped(const QString &script)
{
    return QStringLiteral("(function () {") + script + QStringLiteral("})();");
}

// Builds the read for one toggle command. It yields '1' when the page reports the state as true,
// and '0' when it does not or when queryCommandState is missing.
QString stateScript(const QString &command)
{
    return QStringLiteral("var value = false;if (document.queryCommandState) {"
                          "  value = document.queryCommandState('")
           + command + QStringLiteral("');}value == true ? '1' : '0';");
}

// Checks left, center and right in turn, so a later match overrides an earlier one; when none
// matches, the result stays 'full'.
const QString kAlignmentScript = QStringLiteral(
    "var value = 'full';if (document.queryCommandState) {"
    "  if (document.queryCommandState('justifyLeft')) value = 'left';"
    "  if (document.queryCommandState('justifyCenter')) value = 'center';"
    "  if (document.queryCommandState('justifyRight')) value = 'right';}value;");
const QString kBlockScript = QStringLiteral(
    "var value = '';if (document.queryCommandValue) {"
    "  value = document.queryCommandValue('formatBlock');}value;");
const QString kFontColorScript = QStringLiteral(
    "var value = 'rgba(0,0,0)';if (document.queryCommandValue) {"
    "  value = document.queryCommandValue('foreColor');}value;");
// Unlike the other reads, the highlight read has no fallback. It takes the computed background
// colour of the parent of the selection's common ancestor.
const QString kHighlightScript = QStringLiteral(
    "var sel = window.getSelection();window.getComputedStyle(sel.getRangeAt(0)"
    ".commonAncestorContainer.parentNode)['background-color'];");
const QString kFontFaceScript = QStringLiteral(
    "var value = '';if (document.queryCommandValue) {"
    "  value = document.queryCommandValue('fontName');}value;");

// Builds the read of one computed style property at the selection, with 'px' removed, so a
// computed '16px' comes back as '16'.
QString computedScript(const QString &property)
{
    return QStringLiteral("var sel = window.getSelection();window.getComputedStyle(sel.getRangeAt(0)"
                          ".commonAncestorContainer.parentNode)['")
           + property + QStringLiteral("'].replaceAll('px', '').toString(10);");
}

// Getter and setter of one on/off format, held as member-function pointers, so one data-driven
// test covers all six toggles.
struct Toggle {
    std::function<bool(TesseraEditorFormat &)> Get;
    std::function<void(TesseraEditorFormat &, bool)> Set;
};

} // namespace

// These declarations let QTest carry the custom types in data columns and QFETCH.
Q_DECLARE_METATYPE(Toggle)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Alignments)
Q_DECLARE_METATYPE(Blocks)
Q_DECLARE_METATYPE(Color)

class TestEditorFormat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorFormat *mFormat = nullptr;

private slots:
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase()
    {
        mEditor.reset();
        RecordingScriptSink::Uninstall();
    }
    void init()
    {
        mEditor = std::make_unique<TesseraEditor>();
        mSink = RecordingScriptSink::Last();
        // The format under test belongs to the editor's selection, and its mParent is the editor,
        // which withoutEditor clears.
        mFormat = mEditor->Selection()->Format();
        mSink->Clear();
    }

    void toggles_data()
    {
        QTest::addColumn<Toggle>("toggle");
        QTest::addColumn<QString>("command");
        const auto add = [](const char *name, const char *command, Toggle toggle) {
            QTest::newRow(name) << toggle << QString::fromLatin1(command);
        };
        // Each row pairs a getter and setter with the exact command name that appears in both the
        // read and the flip scripts.
        add("bold", "bold", {&TesseraEditorFormat::Bold, &TesseraEditorFormat::SetBold});
        add("italic", "italic", {&TesseraEditorFormat::Italic, &TesseraEditorFormat::SetItalic});
        add("underline", "underline",
            {&TesseraEditorFormat::Underline, &TesseraEditorFormat::SetUnderline});
        add("strikethrough", "strikeThrough",
            {&TesseraEditorFormat::Strikethrough, &TesseraEditorFormat::SetStrikethrough});
        add("subscript", "subscript",
            {&TesseraEditorFormat::Subscript, &TesseraEditorFormat::SetSubscript});
        add("superscript", "superscript",
            {&TesseraEditorFormat::Superscript, &TesseraEditorFormat::SetSuperscript});
    }
    void toggles()
    {
        QFETCH(Toggle, toggle);
        QFETCH(QString, command);
        const QString read = stateScript(command);
        const QString flip = QStringLiteral("document.execCommand('") + command + QStringLiteral("');");

        // Only the one-character 1 reads as on.
        const QList<std::pair<Answer, bool>> answers = {
            {QStringLiteral("1"), true}, {QStringLiteral("0"), false}, {QStringLiteral("true"), false},
            {QString(), false},          {std::nullopt, false}};
        // Each read is one synchronous script, and AnswerAll sets the reply for every script.
        // Anything but "1", including an empty or missing reply, reads as off.
        for (const auto &[answer, state] : answers) {
            mSink->AnswerAll(answer);
            QCOMPARE(toggle.Get(*mFormat), state);
        }
        // Five reads give five identical synchronous scripts, and nothing is sent at once.
        QCOMPARE(mSink->Scripts(Road::Sync), QStringList(answers.size(), read));
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList());

        // The state is read first; the command, which flips it, goes only on a
        // difference.
        for (const bool current : {false, true}) {
            for (const bool wanted : {false, true}) {
                // The answer set here survives Clear, so the setter's read sees the wanted
                // starting state. Only when it differs is the flip sent at once: current false and
                // wanted true gives the read and then the execCommand.
                mSink->AnswerAll(current ? QStringLiteral("1") : QStringLiteral("0"));
                mSink->Clear();
                toggle.Set(*mFormat, wanted);
                QStringList expected{line(Road::Sync, read)};
                if (current != wanted) {
                    expected << line(Road::AtOnce, flip);
                }
                QCOMPARE(mSink->Describe(), expected);
            }
        }
    }

    void alignmentRead_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Alignments>("alignment");
        QTest::newRow("left") << Answer("left") << Alignments::Left;
        QTest::newRow("center") << Answer("center") << Alignments::Center;
        QTest::newRow("right") << Answer("right") << Alignments::Right;
        // The answer is matched without regard to case. Anything other than left, center or right,
        // including empty and missing, reads as Full.
        QTest::newRow("upper case") << Answer("RIGHT") << Alignments::Right;
        QTest::newRow("none of the three") << Answer("full") << Alignments::Full;
        QTest::newRow("other") << Answer("justify") << Alignments::Full;
        QTest::newRow("empty") << Answer("") << Alignments::Full;
        QTest::newRow("no answer") << Answer() << Alignments::Full;
    }
    void alignmentRead()
    {
        QFETCH(Answer, answer);
        QFETCH(Alignments, alignment);
        mSink->AnswerAll(answer);
        QCOMPARE(mFormat->Alignment(), alignment);
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Sync, kAlignmentScript)});
    }

    void alignmentSet_data()
    {
        QTest::addColumn<Alignments>("alignment");
        QTest::addColumn<QString>("command");
        QTest::newRow("full") << Alignments::Full << "justifyFull";
        QTest::newRow("left") << Alignments::Left << "justifyLeft";
        QTest::newRow("center") << Alignments::Center << "justifyCenter";
        QTest::newRow("right") << Alignments::Right << "justifyRight";
        // A value outside the enumeration falls back to the justifyFull command.
        QTest::newRow("out of range") << Alignments(7) << "justifyFull";
    }
    void alignmentSet()
    {
        QFETCH(Alignments, alignment);
        QFETCH(QString, command);
        mFormat->SetAlignment(alignment);
        // No comparison with the present alignment.
        QCOMPARE(mSink->Describe(), QStringList{line(Road::AtOnce, QStringLiteral("document.execCommand('")
                                                                       + command + QStringLiteral("');"))});
    }

    void blocks_data()
    {
        QTest::addColumn<Blocks>("block");
        QTest::addColumn<QString>("tag");
        QTest::newRow("paragraph") << Blocks::Paragraph << "p";
        QTest::newRow("blockquote") << Blocks::Blockquote << "blockquote";
        QTest::newRow("preformatted") << Blocks::Preformatted << "pre";
        QTest::newRow("h1") << Blocks::Heading1 << "h1";
        QTest::newRow("h2") << Blocks::Heading2 << "h2";
        QTest::newRow("h3") << Blocks::Heading3 << "h3";
        QTest::newRow("h4") << Blocks::Heading4 << "h4";
        QTest::newRow("h5") << Blocks::Heading5 << "h5";
        QTest::newRow("h6") << Blocks::Heading6 << "h6";
    }
    void blocks()
    {
        QFETCH(Blocks, block);
        QFETCH(QString, tag);
        // The block read accepts the tag in lower or upper case. SetBlock sends formatBlock at
        // once without reading first, so three entries are expected in all.
        mSink->AnswerAll(tag);
        QCOMPARE(mFormat->Block(), block);
        mSink->AnswerAll(tag.toUpper());
        QCOMPARE(mFormat->Block(), block);
        mFormat->SetBlock(block);
        QCOMPARE(mSink->Describe(),
                 (QStringList{line(Road::Sync, kBlockScript), line(Road::Sync, kBlockScript),
                              line(Road::AtOnce, QStringLiteral("if (document.execCommand) {"
                                                                "  document.execCommand('formatBlock', false, '")
                                                     + tag + QStringLiteral("');}"))}));
    }

    void blockOddCases()
    {
        // Tags with no block, such as div or h7, and empty and missing answers all read as
        // Paragraph.
        for (const Answer &answer : {Answer("div"), Answer("h7"), Answer(""), Answer()}) {
            mSink->AnswerAll(answer);
            QCOMPARE(mFormat->Block(), Blocks::Paragraph);
        }
        mSink->Clear();
        // An out-of-range block writes an empty tag into the formatBlock command.
        mFormat->SetBlock(Blocks(9));
        QCOMPARE(mSink->Scripts(Road::AtOnce),
                 QStringList{QStringLiteral("if (document.execCommand) {"
                                            "  document.execCommand('formatBlock', false, '');}")});
    }

    void colorsRead_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Color>("font");
        QTest::addColumn<Color>("highlight");
        // Color's fourth argument is transparency: 0 is opaque and 255 is fully clear. A failed
        // read gives opaque black for the font and opaque white for the highlight.
        const Color black(0, 0, 0, 0);
        const Color white(255, 255, 255, 0);
        QTest::newRow("rgb") << Answer("rgb(1, 2, 3)") << Color(1, 2, 3) << Color(1, 2, 3);
        // An rgba opacity of 0.5 gives transparency 127, and an opacity of 0 gives 255.
        QTest::newRow("rgba half") << Answer("rgba(1, 2, 3, 0.5)") << Color(1, 2, 3, 127)
                                   << Color(1, 2, 3, 127);
        QTest::newRow("transparent background")
            << Answer("rgba(0, 0, 0, 0)") << Color(0, 0, 0, 255) << Color(0, 0, 0, 255);
        QTest::newRow("hex") << Answer("#12AB34") << Color(0x12, 0xAB, 0x34) << Color(0x12, 0xAB, 0x34);
        // Three-digit hex doubles each digit, so #5a0 reads as 55 AA 00.
        QTest::newRow("short hex") << Answer("#5a0") << Color(0x55, 0xAA, 0) << Color(0x55, 0xAA, 0);
        // The page's last pair is the opacity: 0x80 is about half opaque.
        QTest::newRow("hex with opacity")
            << Answer("#12AB3480") << Color(0x12, 0xAB, 0x34, 0x7F) << Color(0x12, 0xAB, 0x34, 0x7F);
        // A colour name, an empty answer and a missing answer all take the defaults.
        QTest::newRow("name") << Answer("transparent") << black << white;
        QTest::newRow("empty") << Answer("") << black << white;
        QTest::newRow("no answer") << Answer() << black << white;
    }
    void colorsRead()
    {
        QFETCH(Answer, answer);
        QFETCH(Color, font);
        QFETCH(Color, highlight);
        mSink->AnswerAll(answer);
        // Reading both colours sends two synchronous scripts, font first.
        QCOMPARE(mFormat->FontColor().Value(), font.Value());
        QCOMPARE(mFormat->HighlightColor().Value(), highlight.Value());
        QCOMPARE(mSink->Describe(),
                 (QStringList{line(Road::Sync, kFontColorScript), line(Road::Sync, kHighlightScript)}));
    }

    void colorsSet_data()
    {
        QTest::addColumn<Color>("color");
        QTest::addColumn<QString>("fontText");
        QTest::addColumn<QString>("highlightText");
        // The font colour is hex, with a fourth pair only when not fully opaque: transparency 127
        // gives opacity 128, written 80, and transparency 1 gives 254, written FE. The highlight
        // is rgba with opacity over 255 to two places, so 254 shows as 1.00.
        QTest::newRow("opaque") << Color(0x12, 0xAB, 0x04) << "#12AB04" << "rgba(18,171,4,1.00)";
        QTest::newRow("half") << Color(255, 0, 0, 127) << "#FF000080" << "rgba(255,0,0,0.50)";
        QTest::newRow("nearly opaque") << Color(0, 0, 255, 1) << "#0000FFFE" << "rgba(0,0,255,1.00)";
        QTest::newRow("transparent") << Color(255, 255, 255, 255) << "#FFFFFF00" << "rgba(255,255,255,0.00)";
    }
    void colorsSet()
    {
        QFETCH(Color, color);
        QFETCH(QString, fontText);
        QFETCH(QString, highlightText);
        QCOMPARE(TesseraEditorFormat::CSSHex(color), fontText);
        // Sent each time, with no reading first.
        mFormat->SetFontColor(color);
        mFormat->SetFontColor(color);
        mFormat->SetHighlightColor(color);
        const QString font = line(
            Road::AtOnce, scoped(QStringLiteral("if (document.execCommand) {  var newValue = '") + fontText
                                 + QStringLiteral("';  document.execCommand('styleWithCSS', false, true);"
                                                  "  document.execCommand('foreColor', false, newValue);}")));
        const QString highlight = line(
            Road::AtOnce, scoped(QStringLiteral("if (document.execCommand) {  var newValue = '") + highlightText
                                 + QStringLiteral("';  document.execCommand('styleWithCSS', false, false);"
                                                  "  document.execCommand('hiliteColor', false, newValue);}")));
        QCOMPARE(mSink->Describe(), (QStringList{font, font, highlight}));
    }

    void fontFace_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("face");
        // Only double-quoted names are unquoted; single quotes are left as read.
        QTest::newRow("plain") << Answer("Arial") << "Arial";
        QTest::newRow("quoted list") << Answer("\"Times New Roman\", serif") << "Times New Roman, serif";
        QTest::newRow("single quotes stay") << Answer("'A B'") << "'A B'";
        // A quoted name reads as the name it quotes, escapes and all.
        QTest::newRow("escaped quote") << Answer("\"The \\\"Best\\\" Face\"") << "The \"Best\" Face";
        QTest::newRow("escaped backslash") << Answer("\"A\\\\B\"") << "A\\B";
        // A hex escape ends at a following blank, which is consumed, or after six digits. So \a
        // and a blank give a line end, \01F600x gives one code point then x, and a zero code point
        // gives the replacement character.
        QTest::newRow("hex escape with its space") << Answer("\"A\\a B\"") << "A\nB";
        QTest::newRow("hex escape of six digits") << Answer("\"\\01F600x\"") << "\U0001F600x";
        QTest::newRow("escape of nothing valid") << Answer("\"\\0 x\"") << "\uFFFDx";
        // An empty result, whether from quotes only, an empty answer or no answer, falls back to
        // the fonts' default face, set to Verdana here.
        QTest::newRow("only quotes") << Answer("\"\"") << "Verdana";
        QTest::newRow("empty") << Answer("") << "Verdana";
        QTest::newRow("no answer") << Answer() << "Verdana";
    }
    void fontFace()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, face);
        mEditor->Fonts()->SetDefaultFace(QStringLiteral("Verdana"));
        mSink->Clear();
        mSink->AnswerAll(answer);
        QCOMPARE(mFormat->FontFace(), face);
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Sync, kFontFaceScript)});
    }

    // One double-quoted CSS name, inside a quoted script string.
    void fontFaceSet()
    {
        // The face first becomes the CSS string "Bob's \"Sans\"". Then each double quote, single
        // quote and backslash gets a backslash for the single-quoted script string, so the CSS
        // escape \" ends up as \\\".
        mFormat->SetFontFace(QStringLiteral("Bob's \"Sans\""));
        QCOMPARE(mSink->Describe(),
                 QStringList{line(Road::AtOnce,
                                  scoped(QStringLiteral("if (document.execCommand) {"
                                                        "  var newValue = '\\\"Bob\\'s \\\\\\\"Sans\\\\\\\"\\\"';"
                                                        "  document.execCommand('styleWithCSS', false, true);"
                                                        "  document.execCommand('fontName', false, newValue);}")))});
    }

    // A face goes in as a family list: the families that CSS reads as
    // written stay so, any other becomes a quoted name.
    void cssFamilies_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("written");
        // A family stays as written when it is already quoted, or is words of letters in any
        // script, hyphens and digits joined by single blanks. The list is split on commas,
        // trimmed, and joined with ", ".
        QTest::newRow("generic") << "monospace" << "monospace";
        QTest::newRow("list") << "Courier New, monospace" << "Courier New, monospace";
        QTest::newRow("blanks around") << " Courier New\t,monospace " << "Courier New, monospace";
        QTest::newRow("quoted names stay") << "\"Courier New\", 'A, B', serif"
                                           << "\"Courier New\", 'A, B', serif";
        QTest::newRow("escaped quote in a quoted name") << "\"A\\\"B\", serif"
                                                        << "\"A\\\"B\", serif";
        QTest::newRow("hyphens and letters of any script")
            << "-apple-system, \u5fae\u8f6f\u96c5\u9ed1, Gr\u00fc\u00dfe b2"
            << "-apple-system, \u5fae\u8f6f\u96c5\u9ed1, Gr\u00fc\u00dfe b2";
        // Any other family is quoted, as with two blanks, a word of digits alone, the lone keyword
        // inherit, or a backslash. A line end, an open quote or text after a closing quote makes
        // the whole input one quoted name.
        QTest::newRow("two blanks within") << "Courier  New" << "\"Courier  New\"";
        QTest::newRow("a word of digits") << "Font 2, serif" << "\"Font 2\", serif";
        QTest::newRow("keyword") << "inherit" << "\"inherit\"";
        QTest::newRow("keyword among words") << "Inherit Sans" << "Inherit Sans";
        QTest::newRow("backslash") << "A\\B" << "\"A\\\\B\"";
        QTest::newRow("line end in a quoted name") << "\"A\nB\"" << "\"\\\"A\\a B\\\"\"";
        QTest::newRow("quote left open") << "\"Courier New, monospace"
                                         << "\"\\\"Courier New, monospace\"";
        QTest::newRow("declarations after a quote")
            << "x\"; color: red; font-family: \"y" << "\"x\\\"; color: red; font-family: \\\"y\"";
        // Empty entries between or after commas are dropped; an empty face gives the empty CSS
        // string.
        QTest::newRow("empty families left out") << "Arial,, monospace," << "Arial, monospace";
        QTest::newRow("nothing") << "" << "\"\"";
    }
    void cssFamilies()
    {
        QFETCH(QString, face);
        QFETCH(QString, written);
        QCOMPARE(TesseraEditorFormat::CSSFamilies(face), written);
    }

    // Any face, written as a CSS name and read back, is the face again.
    void cssNamesRoundTrip_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("written");
        // CSSString always double-quotes, escaping double quotes and backslashes. A line end
        // becomes \a and a blank, because the next B is itself a hex digit and would otherwise
        // join the escape; UnquotedFamilies must undo all of this exactly.
        QTest::newRow("plain") << "Arial" << "\"Arial\"";
        QTest::newRow("quotes") << "O'Neil \"X\"" << "\"O'Neil \\\"X\\\"\"";
        QTest::newRow("backslash before hex") << "A\\B" << "\"A\\\\B\"";
        QTest::newRow("angle brackets") << "<A>" << "\"<A>\"";
        QTest::newRow("line end") << "A\nB" << "\"A\\a B\"";
        QTest::newRow("non-ASCII") << "Gr\u00FC\u00DFe \U0001F600" << "\"Gr\u00FC\u00DFe \U0001F600\"";
        QTest::newRow("empty") << "" << "\"\"";
    }
    void cssNamesRoundTrip()
    {
        QFETCH(QString, face);
        QFETCH(QString, written);
        QCOMPARE(TesseraEditorFormat::CSSString(face), written);
        QCOMPARE(TesseraEditorFormat::UnquotedFamilies(written), face);
    }

    void fontSize_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("size");
        // The pixel size is rounded to the nearest whole number, so 13.5 becomes 14. A result of 0
        // (from 0 or 0.4), a non-number, an empty answer and a missing answer fall back to the
        // default size, 12 here.
        QTest::newRow("whole") << Answer("16") << qint64(16);
        QTest::newRow("fraction down") << Answer("13.3333") << qint64(13);
        QTest::newRow("fraction up") << Answer("13.5") << qint64(14);
        QTest::newRow("zero") << Answer("0") << qint64(12);
        QTest::newRow("below a half") << Answer("0.4") << qint64(12);
        QTest::newRow("no number") << Answer("large") << qint64(12);
        QTest::newRow("empty") << Answer("") << qint64(12);
        QTest::newRow("no answer") << Answer() << qint64(12);
    }
    void fontSize()
    {
        QFETCH(Answer, answer);
        QFETCH(qint64, size);
        mEditor->Fonts()->SetDefaultSize(12);
        mSink->Clear();
        mSink->AnswerAll(answer);
        QCOMPARE(mFormat->FontSize(), size);
        QCOMPARE(mSink->Describe(), QStringList{line(Road::Sync, computedScript(QStringLiteral("fontSize")))});
    }

    void sizeAndLineHeightSet_data()
    {
        QTest::addColumn<bool>("size");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("size") << true << 18.0 << "18px";
        QTest::newRow("negative size") << true << -3.0 << "-3px";
        QTest::newRow("factor") << false << 1.5 << "1.5";
        QTest::newRow("whole factor") << false << 2.0 << "2.0";
        QTest::newRow("two places") << false << 1.25 << "1.25";
    }
    void sizeAndLineHeightSet()
    {
        QFETCH(bool, size);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The size goes on a SPAN as pixels, the line height on a P as a bare factor, with whole
        // values written as 2.0. If the selection's parent already has that tag its css is set;
        // otherwise nodeChange wraps the selection first.
        const QString tag = size ? QStringLiteral("SPAN") : QStringLiteral("P");
        const QString property = size ? QStringLiteral("font-size") : QStringLiteral("line-height");
        const QString variable = size ? QStringLiteral("$span") : QStringLiteral("$para");
        if (size) {
            mFormat->SetFontSize(qint64(value));
        } else {
            mFormat->SetLineHeight(value);
        }
        const QString script = QStringLiteral(
            "var element = window.getSelection().getRangeAt(0).commonAncestorContainer.parentNode;"
            "if (element.tagName == '") + tag + QStringLiteral("') {  $(element).css('") + property
            + QStringLiteral("', '") + text + QStringLiteral("');} else {"
            "  var newNode = editor.util.createElement('") + tag
            + QStringLiteral("');  editor.core.nodeChange(newNode, ['") + property
            + QStringLiteral("'], null, null);  var ") + variable
            + QStringLiteral(" = $(window.getSelection().getRangeAt(0).commonAncestorContainer.parentNode);  ")
            + variable + QStringLiteral(".css('") + property + QStringLiteral("', '") + text
            + QStringLiteral("');}");
        QCOMPARE(mSink->Describe(), QStringList{line(Road::AtOnce, scoped(script))});
    }

    void lineHeight_data()
    {
        QTest::addColumn<Answer>("lineHeight");
        QTest::addColumn<Answer>("fontSize");
        QTest::addColumn<qint64>("defaultSize");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("reads");
        // The editor's default line height reads 1.2 from the page.
        QTest::newRow("pixels over size") << Answer("24") << Answer("16") << qint64(10) << 1.5 << 2;
        QTest::newRow("fractional size") << Answer("18.75") << Answer("12.5") << qint64(10) << 1.5 << 2;
        QTest::newRow("size falls back") << Answer("15") << Answer() << qint64(10) << 1.5 << 2;
        // A line height that is not a positive number takes the default line height read from the
        // page, 1.2 from the stub. With font size and default size both 0, nothing can divide, so
        // a third read fetches 1.2.
        QTest::newRow("normal") << Answer("normal") << Answer("16") << qint64(10) << 1.2 << 2;
        QTest::newRow("zero") << Answer("0") << Answer("16") << qint64(10) << 1.2 << 2;
        QTest::newRow("no number") << Answer("tall") << Answer("16") << qint64(10) << 1.2 << 2;
        QTest::newRow("no answer") << Answer() << Answer("16") << qint64(10) << 1.2 << 2;
        QTest::newRow("no size to divide by") << Answer("24") << Answer("0") << qint64(0) << 1.2 << 3;
    }
    void lineHeight()
    {
        QFETCH(Answer, lineHeight);
        QFETCH(Answer, fontSize);
        QFETCH(qint64, defaultSize);
        QFETCH(double, factor);
        QFETCH(int, reads);
        mEditor->Fonts()->SetDefaultSize(defaultSize);
        mSink->Clear();
        // The stub answers by matching the exact read scripts, and any other script gets 1.2. The
        // first read must always be the line height.
        mSink->Answer = [&](const QString &script) -> Answer {
            if (script == computedScript(QStringLiteral("lineHeight"))) {
                return lineHeight;
            }
            if (script == computedScript(QStringLiteral("fontSize"))) {
                return fontSize;
            }
            return QStringLiteral("1.2");
        };
        QCOMPARE(mFormat->LineHeight(), factor);
        QCOMPARE(mSink->Scripts(Road::Sync).size(), reads);
        QCOMPARE(mSink->Scripts(Road::Sync).first(), computedScript(QStringLiteral("lineHeight")));
    }

    void withoutEditor()
    {
        // With no editor, each getter returns a fixed default without reading, even though the
        // sink would answer "1". Each setter sends nothing.
        mFormat->mParent = nullptr;
        mSink->AnswerAll(QStringLiteral("1"));
        QCOMPARE(mFormat->Bold(), false);
        QCOMPARE(mFormat->Italic(), false);
        QCOMPARE(mFormat->Underline(), false);
        QCOMPARE(mFormat->Strikethrough(), false);
        QCOMPARE(mFormat->Subscript(), false);
        QCOMPARE(mFormat->Superscript(), false);
        QCOMPARE(mFormat->Alignment(), Alignments::Full);
        QCOMPARE(mFormat->Block(), Blocks::Paragraph);
        QCOMPARE(mFormat->FontColor().Value(), Color(255, 255, 255, 0).Value());
        QCOMPARE(mFormat->HighlightColor().Value(), Color(255, 255, 255, 0).Value());
        QCOMPARE(mFormat->FontFace(), QString());
        QCOMPARE(mFormat->FontSize(), 0);
        QCOMPARE(mFormat->LineHeight(), 1.0);
        mFormat->SetBold(true);
        mFormat->SetItalic(true);
        mFormat->SetUnderline(true);
        mFormat->SetStrikethrough(true);
        mFormat->SetSubscript(true);
        mFormat->SetSuperscript(true);
        mFormat->SetAlignment(Alignments::Center);
        mFormat->SetBlock(Blocks::Heading1);
        mFormat->SetFontColor(Color(1, 2, 3));
        mFormat->SetHighlightColor(Color(1, 2, 3));
        mFormat->SetFontFace(QStringLiteral("Arial"));
        mFormat->SetFontSize(12);
        mFormat->SetLineHeight(1.5);
        QCOMPARE(mSink->Describe(), QStringList());
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorFormat)
#include "tst_TesseraEditorFormat.moc"
