// The code editor's commands, search, panels and print page on one real page.
#include "framework/MenuHandlers.h"
#include "support/AppTestMain.h"
#include "support/PageSettled.h"
#include "support/PageScript.h"
#include "support/SyntaxEditorPageFixture.h"
#include "support/TestDialogs.h"

#include <QClipboard>
#include <QInputDialog>
#include <QTimer>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace {
// Two identical rule blocks, so a search for red finds one match on row 1 and one on row 4, each
// at column 9 after "  color: ". The closing newline leaves an empty seventh row.
const QString kRules = QStringLiteral("a {\n  color: red;\n}\nb {\n  color: red;\n}\n");
} // namespace

// Each test drives the single editor page that initTestCase builds and shows. Most tests call
// reset first, so a test does not depend on the text or caret that the one before it left.
// printPageShowsText and goToLinePrompt install their own dialog doubles before they run.
class TestSyntaxEditorCommandsEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<SyntaxEditorPageFixture> mPage;

    SyntaxEditorProbe &editor() { return mPage->Editor; }
    // Returns the script's result as a string, so checks compare against text such as "true" or
    // "1" rather than typed values.
    QString eval(const QString &script) { return mPage->Eval(script); }

    // The page's text with the caret back at the start, its history kept.
    void reset(const QString &text = kRules)
    {
        // The caret is moved to the start after the text is set, so every command row begins at
        // 0:0.
        editor().SetText(text);
        editor().NavigateStart();
        // Emptied so that messages raised by an earlier test are not still there when this test
        // checks.
        editor().Messages.clear();
    }

    // Formats the zero-based caret as "row:column". For example, GotoLine(4) reads back as "3:0".
    QString cursor()
    {
        return QString::number(editor().CurrentLine()) + QLatin1Char(':')
               + QString::number(editor().CurrentColumn());
    }

private slots:
    void initTestCase()
    {
        // Installed before the fixture exists, so any prompt raised while the page loads gets a
        // test answer instead of a real dialog.
        TestDialogs::Install();
        mPage = std::make_unique<SyntaxEditorPageFixture>();
        editor().SetText(kRules);
        // CSS mode decides the comment markers that the CommentToggle row expects.
        editor().SetMode(TesseraSyntaxEditor::Modes::Css);
        // The page must finish loading at 600x300. Every later test relies on that size, including
        // the page-down selection.
        QVERIFY(mPage->Show(QSize(600, 300)));
    }
    // Destroys the page once, after the last test.
    void cleanupTestCase() { mPage.reset(); }

    void commands_data()
    {
        using Act = std::function<void(SyntaxEditorProbe &)>;
        // Each row gives an action on the editor, the whole text expected afterwards, and the
        // expected caret.
        QTest::addColumn<Act>("act");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cursor");
        // NavigateTo takes zero-based row and column, so the caret lands exactly at 4:3.
        QTest::newRow("NavigateTo") << Act([](SyntaxEditorProbe &e) { e.NavigateTo(4, 3); })
                                    << kRules << "4:3";
        QTest::newRow("GotoLine counts from 1")
            << Act([](SyntaxEditorProbe &e) { e.GotoLine(4); }) << kRules << "3:0";
        QTest::newRow("NavigateDown, NavigateLineEnd") << Act([](SyntaxEditorProbe &e) {
            // Two rows down from 0:0 is the "}" row. Its end is column 1.
            e.NavigateDown(2);
            e.NavigateLineEnd();
        }) << kRules << "2:1";
        QTest::newRow("NavigateEnd, NavigateWordLeft") << Act([](SyntaxEditorProbe &e) {
            // The end is the empty row 6. Going up two reaches row 4 at column 0, so the word to
            // the left is the end of "b {" at 3:3.
            e.NavigateEnd();
            e.NavigateUp(2);
            e.NavigateWordLeft();
        }) << kRules << "3:3";
        QTest::newRow("InsertText") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(1, 2);
            // The quotes check that inserted text is passed literally. The caret ends after the
            // inserted "  " at 2:2.
            e.InsertText(QStringLiteral("top: '0';\n  "));
        }) << "a {\n  top: '0';\n  color: red;\n}\nb {\n  color: red;\n}\n"
                                    << "2:2";
        QTest::newRow("InsertLines at the selection's row") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(3, 1);
            e.InsertLines({QStringLiteral("/* it's */"), QString()});
        }) << "a {\n  color: red;\n}\n/* it's */\n\nb {\n  color: red;\n}\n"
                                                            << "5:1";
        QTest::newRow("InsertLines, texts of several lines") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(3, 0);
            e.InsertLines({QStringLiteral("/* q\r\nr */"), QStringLiteral("s\nt\r")});
        }) << "a {\n  color: red;\n}\n/* q\nr */\ns\nt\n\nb {\n  color: red;\n}\n"
                                                             << "8:0";
        QTest::newRow("SelectionDuplicate") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(1, 0);
            // With nothing selected, the whole caret row is duplicated and the caret stays on the
            // first copy.
            e.SelectionDuplicate();
        }) << "a {\n  color: red;\n  color: red;\n}\nb {\n  color: red;\n}\n"
                                            << "1:0";
        QTest::newRow("SelectionMoveLinesUp") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(2, 0);
            // Row 2 ("}") swaps with row 1, and the caret follows it up to 1:0.
            e.SelectionMoveLinesUp();
        }) << "a {\n}\n  color: red;\nb {\n  color: red;\n}\n"
                                              << "1:0";
        QTest::newRow("SelectLine, SelectionUppercase") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(1, 0);
            e.SelectLine();
            // Only the selected row 1 changes case. The other block keeps its lowercase text.
            e.SelectionUppercase();
        }) << "a {\n  COLOR: RED;\n}\nb {\n  color: red;\n}\n"
                                                        << "1:0";
        QTest::newRow("CommentToggle") << Act([](SyntaxEditorProbe &e) {
            e.NavigateTo(1, 0);
            // CSS mode wraps the line in block-comment markers with no spaces, and the leading
            // indent stays outside them.
            e.CommentToggle();
        }) << "a {\n  /*color: red;*/\n}\nb {\n  color: red;\n}\n"
                                       << "1:0";
        QTest::newRow("SelectionModifyNumber") << Act([](SyntaxEditorProbe &e) {
            // Run on the text "0\n" (see commands), with the caret just after the digit. Adding 5
            // gives "5", and the caret stays at column 1.
            e.NavigateTo(0, 1);
            e.SelectionModifyNumber(5);
        }) << "5\n" << "0:1";
        QTest::newRow("SelectPageDown selects to the end") << Act([](SyntaxEditorProbe &e) {
            // The whole text fits in one page, so the selection reaches the end. The text is
            // already lowercase, so lowercasing leaves it unchanged.
            e.SelectPageDown();
            e.SelectionLowercase();
        }) << "a {\n  color: red;\n}\nb {\n  color: red;\n}\n"
                                                           << "0:0";
        QTest::newRow("Indent, Outdent") << Act([](SyntaxEditorProbe &e) {
            // Two indents and one outdent leave a single four-space indent on row 0, and the caret
            // moves with it to column 4.
            e.Indent();
            e.Indent();
            e.Outdent();
        }) << "    a {\n  color: red;\n}\nb {\n  color: red;\n}\n"
                                         << "0:4";
    }
    void commands()
    {
        QFETCH(std::function<void(SyntaxEditorProbe &)>, act);
        QFETCH(QString, text);
        QFETCH(QString, cursor);
        // Only the SelectionModifyNumber row needs a number to work on. Every other row starts
        // from kRules.
        reset(QString(QTest::currentDataTag()) == QLatin1String("SelectionModifyNumber")
                  ? QStringLiteral("0\n")
                  : kRules);
        act(editor());
        // Text() must agree with the expected text, and the page's own row count must agree too.
        // For kRules, 6 newlines give 7 rows.
        QCOMPARE(editor().Text(), text);
        // Each line of the text is one row of the page's document.
        QCOMPARE(eval(QStringLiteral("window.editor.getSession().getLength()")),
                 QString::number(text.count(QLatin1Char('\n')) + 1));
        // this-> picks the member function, because the fetched QString named cursor hides it
        // here.
        QCOMPARE(this->cursor(), cursor);
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void findAndReplace()
    {
        reset();
        // The fourth argument false makes the search ignore case, so "RED" finds the first "red",
        // which starts at 1:9.
        editor().Find(QStringLiteral("RED"), false, true, false, false);
        QCOMPARE(cursor(), QStringLiteral("1:9"));
        QCOMPARE(editor().SelText(), QStringLiteral("red"));
        // FindNext and FindPrev reuse the last needle and options, moving to row 4 and back to row
        // 1.
        editor().FindNext();
        QCOMPARE(cursor(), QStringLiteral("4:9"));
        editor().FindPrev();
        QCOMPARE(cursor(), QStringLiteral("1:9"));
        // Replace changes only the current match in row 1. The red in row 4 stays.
        editor().Replace(QStringLiteral("blue"));
        QCOMPARE(editor().Text(), QStringLiteral("a {\n  color: blue;\n}\nb {\n  color: red;\n}\n"));
        // Case counts when asked: nothing matches, nothing changes.
        editor().Find(QStringLiteral("RED"), false, true, true, false);
        // The case-sensitive search above found no "RED", so ReplaceAll has nothing to change.
        editor().ReplaceAll(QStringLiteral("green"));
        QCOMPARE(editor().Text(), QStringLiteral("a {\n  color: blue;\n}\nb {\n  color: red;\n}\n"));
        // The fifth argument true limits matches to whole words. Quotes and the hyphen in the
        // replacement are inserted as written on both rows.
        editor().Find(QStringLiteral("color"), false, true, false, true);
        editor().ReplaceAll(QStringLiteral("border-'color'"));
        QCOMPARE(editor().Text(),
                 QStringLiteral("a {\n  border-'color': blue;\n}\nb {\n  border-'color': red;\n}\n"));
        // A search text is text, never a pattern.
        reset(QStringLiteral("a.b axb"));
        // If the dot were a pattern, "axb" would match too and two ranges would be selected. Only
        // the literal "a.b" is selected.
        editor().FindAll(QStringLiteral("a.b"));
        QCOMPARE(editor().SelText(), QStringLiteral("a.b"));
        QCOMPARE(eval(QStringLiteral("window.editor.selection.getAllRanges().length")),
                 QStringLiteral("1"));
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void replacementIsText_data()
    {
        // Each row pairs a needle with a replacement made of JavaScript replace tokens ($$, $&,
        // $', $`). The tokens must come out literally.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");    // by Replace, the first match
        QTest::addColumn<QString>("allReplaced"); // by ReplaceAll
        // "$$x" stays "$$x" and does not collapse to "$x". Replace changes only the first match,
        // and ReplaceAll changes both.
        QTest::newRow("variables") << "a: $x; b: $x;" << "$x" << "$$x" << "a: $$x; b: $x;"
                                   << "a: $$x; b: $$x;";
        // "$&" and "$'" must not expand to the match or to the text after it.
        QTest::newRow("match and after") << "p { color: red; }" << "red" << "$&-$'"
                                         << "p { color: $&-$'; }" << "p { color: $&-$'; }";
        // "$`" must not expand to the text before the match.
        QTest::newRow("before") << "p { color: red; }" << "red" << "$`red"
                                << "p { color: $`red; }" << "p { color: $`red; }";
        // The library hands this replacement back untouched.
        QTest::newRow("across lines") << "a {\n}\nb {\n}\n" << "{\n}" << "{ $& }"
                                      << "a { $& }\nb {\n}\n" << "a { $& }\nb { $& }\n";
    }
    // Each row is run twice from fresh text, once with Replace and once with ReplaceAll, so the
    // two results do not affect each other.
    void replacementIsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);
        QFETCH(QString, allReplaced);
        reset(text);
        // A case-insensitive search that is not limited to whole words, so only the replacement's
        // handling is under test.
        editor().Find(needle, false, true, false, false);
        editor().Replace(replacement);
        QCOMPARE(editor().Text(), replaced);
        reset(text);
        editor().Find(needle, false, true, false, false);
        editor().ReplaceAll(replacement);
        QCOMPARE(editor().Text(), allReplaced);
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void wholeWordsOfEveryScript_data()
    {
        // found is compared with SelStart, which counts UTF-16 units from the start of the text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<qint64>("found"); // where the first whole word starts, -1 for nowhere
        QTest::addColumn<QString>("allReplaced");
        // An accented letter counts as part of a word, so "caf" inside "café" is skipped. The
        // first whole "caf" starts at offset 5.
        QTest::newRow("accented letter after") << "caf\u00e9 caf" << "caf" << qint64(5)
                                               << "caf\u00e9 tea";
        // Likewise a leading accented letter joins the word, so the match is the standalone "cole"
        // at offset 6.
        QTest::newRow("accented letter before") << "\u00e9cole cole" << "cole" << qint64(6)
                                                << "\u00e9cole tea";
        // Cyrillic letters are word letters too. The five-letter word and a space put the whole
        // match at 6.
        QTest::newRow("Cyrillic") << "\u043a\u043e\u0442\u0438\u043a \u043a\u043e\u0442"
                                  << "\u043a\u043e\u0442" << qint64(6)
                                  << "\u043a\u043e\u0442\u0438\u043a tea";
        // The combining acute accent belongs to the word before it. "cafe" plus the mark is five
        // units, so the match starts at 6.
        QTest::newRow("combining mark") << "cafe\u0301 cafe" << "cafe" << qint64(6)
                                        << "cafe\u0301 tea";
        // The needle's own non-ASCII edges need letters to count. "étés " is five units, so the
        // match starts at 5.
        QTest::newRow("non-ASCII needle") << "\u00e9t\u00e9s \u00e9t\u00e9" << "\u00e9t\u00e9"
                                          << qint64(5) << "\u00e9t\u00e9s tea";
        // Neither occurrence stands alone, so nothing is selected (found -1) and the text is
        // unchanged.
        QTest::newRow("only a part of words") << "caf\u00e9 xcaf" << "caf" << qint64(-1)
                                              << "caf\u00e9 xcaf";
        // Offsets count UTF-16 units, as the page's do.
        QTest::newRow("letter beyond the BMP after") << "\u4e2d\U00020000 \u4e2d" << "\u4e2d"
                                                     << qint64(4) << "\u4e2d\U00020000 tea";
        // Here the two-unit letter comes before the first ideograph: 2 + 1 + 1 gives 4.
        QTest::newRow("letter beyond the BMP before") << "\U00020000\u4e2d \u4e2d" << "\u4e2d"
                                                      << qint64(4) << "\U00020000\u4e2d tea";
        // Each supplementary character is two units: 2 + 2 + 1 gives offset 5.
        QTest::newRow("needle beyond the BMP") << "\U00020000\U00020001 \U00020000"
                                               << "\U00020000" << qint64(5)
                                               << "\U00020000\U00020001 tea";
        // A digit outside the BMP also extends a word, so the first "x" is skipped and the match
        // starts at 4.
        QTest::newRow("digit beyond the BMP") << "x\U0001D7CE x" << "x" << qint64(4)
                                              << "x\U0001D7CE tea";
        // ASCII words end where they always did.
        QTest::newRow("ASCII") << "colors color_ color-x" << "color" << qint64(14)
                               << "colors color_ tea-x";
        // The needle's leading dot is punctuation and needs no boundary, so ".b" matches right
        // after "x" at offset 1. Both occurrences are then replaced.
        QTest::newRow("punctuation at the ends") << "x.b .b" << ".b" << qint64(1) << "xtea tea";
    }
    void wholeWordsOfEveryScript()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(qint64, found);
        QFETCH(QString, allReplaced);
        reset(text);
        // Case is ignored and only whole words match. ReplaceAll then reuses these options.
        editor().Find(needle, false, true, false, true);
        if (found < 0) {
            // No whole-word match leaves an empty selection.
            QCOMPARE(editor().SelLength(), 0);
        } else {
            QCOMPARE(editor().SelStart(), found);
            QCOMPARE(editor().SelText(), needle);
        }
        editor().ReplaceAll(QStringLiteral("tea"));
        QCOMPARE(editor().Text(), allReplaced);
        QCOMPARE(mPage->Problems(), QStringList());
    }

    // Each search finds by its own needle and case, however many came
    // before it.
    void wholeWordSearchesKeepTheirOptions()
    {
        reset(QStringLiteral("Color color colors"));
        // Case-sensitive whole-word search: only the lowercase "color" matches. "colors" is a
        // longer word.
        editor().Find(QStringLiteral("color"), false, true, true, true);
        editor().ReplaceAll(QStringLiteral("x"));
        QCOMPARE(editor().Text(), QStringLiteral("Color x colors"));
        // Ignoring case now, "Color" matches. The earlier case-sensitive setting must not carry
        // over.
        editor().Find(QStringLiteral("color"), false, true, false, true);
        editor().ReplaceAll(QStringLiteral("y"));
        QCOMPARE(editor().Text(), QStringLiteral("y x colors"));
        // A longer needle must match only itself, not what the earlier "color" needle matched.
        editor().Find(QStringLiteral("colors"), false, true, false, true);
        editor().ReplaceAll(QStringLiteral("z"));
        QCOMPARE(editor().Text(), QStringLiteral("y x z"));
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void goToLinePrompt()
    {
        reset();
        // The real question is the program's, answered as a person would.
        DialogService::Install(nullptr);
        QStringList shown; // title, then text
        // The dialog runs modally and blocks this code, so a timer polls every 50 ms, records the
        // title and label, and answers "4".
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                shown << dialog->windowTitle() << dialog->labelText();
                dialog->setTextValue(QStringLiteral("4"));
                dialog->accept();
            }
        });
        answerer.start(50);
        editor().ShowGotoLine(QStringLiteral("Enter line number: "));
        // The title and label are read from the dialog itself. The answer 4 counts from one and
        // lands on row 3.
        QTRY_COMPARE(shown, (QStringList{"Pageloom", "Enter line number: "}));
        QTRY_COMPARE(cursor(), QStringLiteral("3:0"));
        answerer.stop();

        // The menu's and the library's own Ctrl+L ask the same service.
        TestDialogs *dialogs = TestDialogs::Install();
        // The answers are used in order: text that is not a number, a cancel, and "2". The first
        // two must leave the caret where it is.
        dialogs->TextAnswers = {QStringLiteral("no number"), std::nullopt, QStringLiteral("2")};
        // The menu's go-to-line handler uses the same prompt service as ShowGotoLine, so each call
        // adds one entry to Prompts.
        QVERIFY(MenuHandlers::Dispatch(&editor(), QStringLiteral("EditGotoLine")));
        QTRY_COMPARE(dialogs->Prompts.size(), 1);
        editor().ShowGotoLine(QStringLiteral("Enter line number: "));
        QTRY_COMPARE(dialogs->Prompts.size(), 2);
        // Read after whatever the answers sent: the page runs the host's
        // scripts in turn.
        QCOMPARE(cursor(), QStringLiteral("3:0"));
        // The window, the view and the page's editor all need focus, or the Ctrl+L key press would
        // not reach the editor's own binding.
        editor().activateWindow();
        editor().WebView()->setFocus();
        editor().ExecuteJavaScript(QStringLiteral("window.editor.focus();"));
        QTRY_COMPARE(eval(QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
        // Ctrl+L is handled by the page's editor, and its prompt takes the third answer, "2",
        // which is row 1.
        QTest::keyClick(mPage->Input(), Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(dialogs->Prompts.size(), 3);
        QTRY_COMPARE(cursor(), QStringLiteral("1:0"));
        // The two prompts from the host use the label passed in or the menu's equal text.
        QCOMPARE(dialogs->Prompts.mid(0, 2),
                 (QStringList{"Enter line number: ", "Enter line number: "}));
    }

    void searchBoxReportsFocus()
    {
        reset();
        editor().activateWindow();
        editor().WebView()->setFocus();
        // The find box is checked for visibility before the click, so the click coordinates are
        // taken while the box is laid out.
        editor().ShowFind();
        QTRY_COMPARE(eval(QStringLiteral("$('.ace_search').is(':visible')")), QStringLiteral("true"));
        // The box opens with the focus in its field, before the field has
        // its report; a click there after one into the editor is reported.
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {},
                          mPage->Center(QStringLiteral("$('.ace_content')[0]")));
        QTRY_COMPARE(eval(QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
        QVERIFY(!editor().focusOnSearch);
        // The test library stamps its clicks apart enough not to make a
        // double click, and the engine counts clicks by those stamps.
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {},
                          mPage->Center(QStringLiteral("$('.ace_search_field')[0]")));
        // The host learns asynchronously that the field has focus, so this polls until the flag
        // follows.
        QTRY_VERIFY(editor().focusOnSearch);
        QCOMPARE(eval(QStringLiteral("document.activeElement.className")),
                 QStringLiteral("ace_search_field"));

        // Clipboard and history act on the field while it has the focus.
        editor().ExecuteJavaScript(QStringLiteral("$(document.activeElement).val('needle thread');"));
        editor().SelectAll();
        QCOMPARE(eval(QStringLiteral("document.activeElement.selectionEnd")), QStringLiteral("13"));
        // Characters 7 to 13 are "thread". Cutting them leaves "needle " and puts "thread" on the
        // clipboard.
        editor().ExecuteJavaScript(QStringLiteral("document.activeElement.setSelectionRange(7, 13);"));
        editor().Cut();
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("thread"));
        QCOMPARE(eval(QStringLiteral("document.activeElement.value")), QStringLiteral("needle "));
        QApplication::clipboard()->setText(QStringLiteral("pin"));
        // Paste inserts at the caret left by the cut, so the field ends as "needle pin".
        editor().Paste();
        QCOMPARE(eval(QStringLiteral("document.activeElement.value")), QStringLiteral("needle pin"));
        editor().ExecuteJavaScript(QStringLiteral("document.activeElement.setSelectionRange(0, 6);"));
        // Characters 0 to 6 are "needle", and copying must leave the field unchanged.
        editor().Copy();
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("needle"));
        // The editor's text was never touched.
        QCOMPARE(editor().Text(), kRules);

        // Back in the editor, the commands act there again.
        QTest::mouseClick(mPage->Input(), Qt::LeftButton, {},
                          mPage->Center(QStringLiteral("$('.ace_content')[0]")));
        // Once focus is back in the editor, the flag must clear before the next command.
        QTRY_VERIFY(!editor().focusOnSearch);
        editor().ShowReplace();
        // The replace row of the same box must become visible.
        QTRY_COMPARE(eval(QStringLiteral("$('.ace_search').hasClass('ace_search') && "
                                         "$('.ace_replace_form').is(':visible')")),
                     QStringLiteral("true"));
        // Closes the box so that later tests start without it open.
        editor().ExecuteJavaScript(QStringLiteral("$('.ace_search .ace_searchbtn_close').click();"));
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void panelsOpen()
    {
        editor().ShowSettingsMenu();
        QTRY_COMPARE(eval(QStringLiteral("$('#ace_settingsmenu').length")), QStringLiteral("1"));
        // Clicks the menu's parent overlay to close the settings menu before the shortcuts menu
        // opens.
        editor().ExecuteJavaScript(QStringLiteral("$('#ace_settingsmenu').parent().click();"));
        editor().ShowShortcutsMenu();
        QTRY_COMPARE(eval(QStringLiteral("$('#kbshortcutmenu').length")), QStringLiteral("1"));
        // The shortcuts list is filled from the editor's commands, so it should mention find.
        QVERIFY(eval(QStringLiteral("$('#kbshortcutmenu').text()")).contains(QStringLiteral("find")));
        QCOMPARE(mPage->Problems(), QStringList());
    }

    void printPageShowsText()
    {
        TestDialogs *dialogs = TestDialogs::Install();
        // The entity text and the non-ASCII letter check that the print page shows the text as
        // written, without decoding or loss.
        reset(QStringLiteral("a > b::after {\n  content: \"&lt; \u00e4\";\n}\n"));
        const QFileInfo file =
            editor().PrintDocument(QStringLiteral("Style sheet"), TesseraSyntaxEditor::Themes::Clouds, false);
        // PrintDocument writes a file and hands exactly that file's URL to the dialog service for
        // opening.
        QCOMPARE(dialogs->OpenedUrls, QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()});

        QWebEngineView view;
        bool loaded = false;
        // Records whether the load succeeded. A failed load leaves the flag false, and the wait
        // below fails.
        connect(&view, &QWebEngineView::loadFinished, this, [&loaded](bool ok) { loaded = ok; });
        view.resize(600, 300);
        view.show();
        view.load(QUrl::fromLocalFile(file.absoluteFilePath()));
        QVERIFY(QTest::qWaitFor([&loaded] { return loaded; }, SyntaxEditorPageFixture::kLoadTimeoutMs));
        QString lines;
        // The page's editor may not exist yet when the load finishes. The script returns an empty
        // string until it does, so this polls until the value starts with the text's first letter.
        QTRY_VERIFY_WITH_TIMEOUT(
            (lines = EvaluateOn(view.page(),
                                QStringLiteral("window.editor ? window.editor.getValue() + '|' + "
                                               "window.editor.getTheme() + '|' + "
                                               "window.editor.getReadOnly() : ''"),
                                5000))
                .startsWith(QStringLiteral("a")),
            10000);
        // The print page's text gains one more trailing newline than the source. Its theme is
        // clouds, and it is read-only.
        QCOMPARE(lines, QStringLiteral("a > b::after {\n  content: \"&lt; \u00e4\";\n}\n\n"
                                       "|ace/theme/clouds|true"));
        // A screenshot is saved only when this variable names a directory.
        const QString dir = qEnvironmentVariable("PAGELOOM_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // Waits for the page's timers to settle so the grab shows the finished page.
            QVERIFY(PageSettled::Timers(&view));
            QVERIFY(view.grab().toImage().save(dir + QStringLiteral("/print-page.png")));
        }
        // Removes the printed file this test created.
        QFile::remove(file.absoluteFilePath());
    }
};

PAGELOOM_APP_TEST_MAIN(TestSyntaxEditorCommandsEngine)
#include "tst_TesseraSyntaxEditorCommands_engine.moc"
