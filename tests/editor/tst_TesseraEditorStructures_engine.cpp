// Editing inside the structures real pages have (definition lists, named
// anchors, divisions, code blocks, tables, pasted text), with real clicks
// and keys on the real page: what the person does lands where the caret
// is, and nothing else changes.
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/EditorPageInput.h"
#include "support/TestDialogs.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

const QString kDefinitions = QStringLiteral(
    "<dl><dt>Term one</dt><dd>Desc one</dd><dt>Term two</dt><dd>Desc two</dd></dl>");

} // namespace

class TestTesseraEditorStructures : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;
    std::unique_ptr<EditorPageInput> mInput;

    TesseraEditor &editor() { return mPage->Editor; }
    EditorPageInput &input() { return *mInput; }
    QString contents() { return input().Contents(); }
    void setPage(const QString &page)
    {
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
    }
    void verifyMatches(const QString &pattern)
    {
        const QString now = contents();
        QVERIFY2(QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(now).hasMatch(),
                 qPrintable(now));
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        mInput = std::make_unique<EditorPageInput>(*mPage);
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanupTestCase()
    {
        mInput.reset();
        mPage.reset();
    }

    // A term or a description of a definition list takes what is typed
    // there and stays what it was, also after keys that type nothing.
    void typingInADefinitionList_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        const QString first = QStringLiteral("<p>First</p>") + kDefinitions;
        QTest::newRow("a term clicked") << first << "dt:eq(1)" << 0
                                        << "<p>First</p><dl><dt>Term one</dt><dd>Desc one</dd>"
                                           "<dt>Term twoXY</dt><dd>Desc two</dd></dl>";
        QTest::newRow("a description clicked") << first << "dd:eq(0)" << 0
                                               << "<p>First</p><dl><dt>Term one</dt><dd>Desc oneXY</dd>"
                                                  "<dt>Term two</dt><dd>Desc two</dd></dl>";
        QTest::newRow("Shift alone, then a term clicked")
            << first << "dt:eq(1)" << int(Qt::Key_Shift)
            << "<p>First</p><dl><dt>Term one</dt><dd>Desc one</dd><dt>Term twoXY</dt><dd>Desc two</dd></dl>";
        // The caret the editor starts with stands in the page's first line.
        QTest::newRow("Shift alone on a page that starts with a term")
            << kDefinitions << QString() << int(Qt::Key_Shift)
            << "<dl><dt>XYTerm one</dt><dd>Desc one</dd><dt>Term two</dt><dd>Desc two</dd></dl>";
        QTest::newRow("Escape alone on a page that starts with a term")
            << kDefinitions << QString() << int(Qt::Key_Escape)
            << "<dl><dt>XYTerm one</dt><dd>Desc one</dd><dt>Term two</dt><dd>Desc two</dd></dl>";
    }
    void typingInADefinitionList()
    {
        QFETCH(QString, page);
        QFETCH(QString, line);
        QFETCH(int, key);
        QFETCH(QString, expected);
        setPage(page);
        if (line.isEmpty()) {
            editor().SetFocus();
            QTRY_COMPARE(mPage->Eval(QStringLiteral("String(document.activeElement === editor.core.context.element.wysiwyg)")),
                         QStringLiteral("true"));
        } else {
            input().ClickToEndOf(QStringLiteral(".sun-editor-editable ") + line);
        }
        if (key != 0) {
            input().Key(Qt::Key(key));
        }
        input().Type(QStringLiteral("XY"));
        QCOMPARE(contents(), expected);
    }

    // Shift+Down from a term selects on into the description and the next
    // term; the selection is not cut back to the line it started in.
    void selectingDownFromADefinitionTerm()
    {
        setPage(QStringLiteral("<p>First</p>") + kDefinitions);
        input().ClickIn(QStringLiteral(".sun-editor-editable dt:first"));
        input().Key(Qt::Key_Home);
        for (int i = 0; i < 3; ++i) {
            input().Key(Qt::Key_Down, Qt::ShiftModifier);
        }
        QTRY_COMPARE(mPage->Eval(QStringLiteral("getSelection().toString().replace(/\\s+/g, ' ').trim()")),
                     QStringLiteral("Term one Desc one Term two"));
    }

    // Select all, then a text command: every line takes it, and every
    // empty named anchor a link of the page leads to stays where it was.
    void namedAnchorsStayThroughFormatting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Ctrl+B") << "keys" << QString();
        QTest::newRow("Bold button") << "bold" << QString();
        QTest::newRow("a font") << "font" << ":eq(1)";
        QTest::newRow("a size") << "fontSize" << "[data-value='12px']";
    }
    void namedAnchorsStayThroughFormatting()
    {
        QFETCH(QString, command);
        QFETCH(QString, entry);
        setPage(QStringLiteral("<p><a name=\"x1\"></a>Intro text</p><h2><a name=\"x2\"></a>Heading</h2>"
                               "<p>Some <a name=\"x3\"></a>middle <a href=\"#x1\">link</a></p>"
                               "<ul><li><a name=\"x4\"></a>item</li></ul>"));
        input().ClickIn(QStringLiteral(".sun-editor-editable h2"));
        input().Key(Qt::Key_A, Qt::ControlModifier);
        const QString before = contents();
        if (command == QLatin1String("keys")) {
            input().Key(Qt::Key_B, Qt::ControlModifier);
        } else {
            input().PressButton(command, entry);
        }
        QTRY_VERIFY(contents() != before);
        // The style reaches every line, the last one too, which begins with
        // an anchor; and whatever the command wrote around them, the
        // anchors stand before the same words.
        const QString formatted = contents();
        QCOMPARE(mPage->Eval(QStringLiteral(
                     "var walker = document.createTreeWalker($('.sun-editor-editable')[0], NodeFilter.SHOW_TEXT),"
                     " plain = [];"
                     "for (var t = walker.nextNode(); t; t = walker.nextNode())"
                     "  if (t.data.trim() && !t.parentNode.closest('strong, span[style]')) plain.push(t.data);"
                     "plain.join('|');")),
                 QString());
        for (const auto &[name, next] :
             {std::pair{"x1", "Intro"}, {"x2", "Heading"}, {"x3", "middle"}, {"x4", "item"}}) {
            QVERIFY2(QRegularExpression(QStringLiteral("<a name=\"%1\"></a>(<[^>]*>)*%2").arg(name, next))
                         .match(formatted)
                         .hasMatch(),
                     qPrintable(formatted));
        }
        // The history's step holds them too: Undo, then Redo, gives the
        // styled page back with its anchors.
        input().Key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(contents(), before);
        input().Key(Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(contents(), formatted);
    }

    // Blocks pasted at a line's end go in after that line, inside whatever
    // holds it, in their order, and the caret stands at the end of what was
    // pasted, or in a line after a table pasted last; no empty line is left
    // behind. A key that types nothing, pressed first, changes none of it:
    // the caret is in a line, not between the lines of a quotation or list,
    // which the editor would wrap into a line of their own.
    void pastingBlocksWhereTheCaretIs_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        const QString blocks = QStringLiteral("<h3>Head</h3><p>Para</p><table><tbody><tr><td><div>cell</div></td>"
                                              "</tr></tbody></table><p>Tail</p>");
        QTest::newRow("into nested divisions")
            << "<p>top</p><div class=\"main\"><div class=\"part\"><h2>Title</h2><p>First</p><p>Second</p></div>"
               "<p>outer</p></div><p>bottom</p>"
            << ".part p:first" << blocks << 0
            << "<p>top</p><div class=\"main\"><div class=\"part\"><h2>Title</h2><p>First</p>" + blocks.chopped(8)
                   + "Tail!</p><p>Second</p></div><p>outer</p></div><p>bottom</p>";
        QTest::newRow("a table last into a division")
            << "<div class=\"part\"><p>First</p><p>Second</p></div>" << ".part p:first"
            << "<p>Para</p><table><tbody><tr><td><div>Tail</div></td></tr></tbody></table>" << 0
            << "<div class=\"part\"><p>First</p><p>Para</p><table><tbody><tr><td><div>Tail</div></td></tr>"
               "</tbody></table><p>!</p><p>Second</p></div>";
        QTest::newRow("into a section")
            << "<section><p>First</p><p>Second</p></section>"
            << "section p:first" << "<p>Para</p><p>Tail</p>" << 0
            << "<section><p>First</p><p>Para</p><p>Tail!</p><p>Second</p></section>";
        QTest::newRow("between lines of the page")
            << "<p>First</p><p>Second</p>" << "p:first" << "<p>Para</p><p>Tail</p>" << 0
            << "<p>First</p><p>Para</p><p>Tail!</p><p>Second</p>";
        QTest::newRow("a definition list after the last line")
            << "<p>First</p>" << "p:first" << "<dl><dt>Term</dt><dd>Tail</dd></dl>" << 0
            << "<p>First</p><dl><dt>Term</dt><dd>Tail!</dd></dl>";
        QTest::newRow("a definition list after the last line, then Shift")
            << "<p>First</p>" << "p:first" << "<dl><dt>Term</dt><dd>Tail</dd></dl>" << int(Qt::Key_Shift)
            << "<p>First</p><dl><dt>Term</dt><dd>Tail!</dd></dl>";
        QTest::newRow("a quotation between lines, then Shift")
            << "<p>First</p><p>Second</p>" << "p:first" << "<blockquote><p>Para</p><p>Tail</p></blockquote>"
            << int(Qt::Key_Shift) << "<p>First</p><blockquote><p>Para</p><p>Tail!</p></blockquote><p>Second</p>";
        QTest::newRow("a quotation into a quotation, then Escape")
            << "<blockquote><p>First</p><p>Second</p></blockquote>" << "blockquote p:first"
            << "<blockquote><p>Para</p><p>Tail</p></blockquote>" << int(Qt::Key_Escape)
            << "<blockquote><p>First</p><blockquote><p>Para</p><p>Tail!</p></blockquote><p>Second</p></blockquote>";
    }
    void pastingBlocksWhereTheCaretIs()
    {
        QFETCH(QString, page);
        QFETCH(QString, line);
        QFETCH(QString, pasted);
        QFETCH(int, key);
        QFETCH(QString, expected);
        setPage(page);
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable ") + line);
        input().Paste(pasted, QString(), QStringLiteral("Tail"));
        if (key != 0) {
            input().Key(Qt::Key(key));
        }
        input().Type(QStringLiteral("!"));
        QCOMPARE(contents(), expected);
    }

    // A rule put into a list item from the toolbar has the rest of the item
    // as a line after it, and a later paste elsewhere leaves that line be:
    // what is typed there goes after the rule.
    void lineAfterARuleInAListItemStaysThroughAPaste()
    {
        setPage(QStringLiteral("<ul><li>abc</li></ul><p>def</p>"));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable li"));
        input().PressButton(QStringLiteral("horizontalRule"), QStringLiteral(":first"));
        QTRY_VERIFY(contents().contains(QStringLiteral("<hr")));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable p:last"));
        input().Paste(QString(), QStringLiteral("xyz"), QStringLiteral("xyz"));
        input().Click(input().PointAt(QStringLiteral(".sun-editor-editable li"), 10, -4, true));
        input().Type(QStringLiteral("X"));
        QCOMPARE(contents(), QStringLiteral("<ul><li>abc<hr class=\"__se__solid\">X</li></ul><p>defxyz</p>"));
    }

    // A definition list's entries cut and pasted elsewhere are terms and
    // descriptions there too.
    void cutAndPasteOfDefinitions()
    {
        setPage(QStringLiteral("<p>First</p>") + kDefinitions + QStringLiteral("<p>last</p>"));
        input().ClickIn(QStringLiteral(".sun-editor-editable dt:first"));
        input().Key(Qt::Key_Home);
        input().Key(Qt::Key_Down, Qt::ShiftModifier);
        input().Key(Qt::Key_Down, Qt::ShiftModifier);
        QTRY_VERIFY(mPage->Eval(QStringLiteral("getSelection().toString()")).contains(QStringLiteral("Desc one")));
        input().Key(Qt::Key_X, Qt::ControlModifier);
        QTRY_VERIFY(!contents().contains(QStringLiteral("Desc one")));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable p:last"));
        input().Key(Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(contents().contains(QStringLiteral("Desc one")));
        input().Type(QStringLiteral("!"));
        verifyMatches(QStringLiteral("<p>First</p><dl><dt>Term two(<br>)?</dt><dd>Desc two</dd></dl><p>last</p>"
                                     "<dl><dt>Term one</dt><dd>Desc one!</dd></dl>"));
    }

    // Formats, Code keeps the caret, or the selection, where it stood in
    // the text.
    void codeFormatKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("caret at the end") << "" << "<p>first</p><pre>abcX</pre><p>def</p>";
        QTest::newRow("caret inside") << "left" << "<p>first</p><pre>abXc</pre><p>def</p>";
        QTest::newRow("two lines selected") << "select down" << "<p>first</p><pre>X</pre>";
    }
    void codeFormatKeepsTheCaret()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        setPage(QStringLiteral("<p>first</p><p>abc</p><p>def</p>"));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable p:eq(1)"));
        if (keys == QLatin1String("left")) {
            input().Key(Qt::Key_Left);
        } else if (keys == QLatin1String("select down")) {
            input().Key(Qt::Key_Home);
            input().Key(Qt::Key_Down, Qt::ShiftModifier);
            input().Key(Qt::Key_End, Qt::ShiftModifier);
            QTRY_COMPARE(mPage->Eval(QStringLiteral("getSelection().toString()")), QStringLiteral("abc\n\ndef"));
        }
        input().PressButton(QStringLiteral("formatBlock"), QStringLiteral("[data-value='pre']"));
        QTRY_VERIFY(contents().contains(QStringLiteral("<pre>")));
        input().Type(QStringLiteral("X"));
        QCOMPARE(contents(), expected);
    }

    // Pasted plain text keeps its tabs and runs of spaces, shown and saved;
    // text whose spacing a page shows as written goes in as it is.
    void pastedTextKeepsItsSpacing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString kept = QStringLiteral("<p>First<span style=\"white-space: pre-wrap;\">%1</span></p>");
        QTest::newRow("columns parted by tabs")
            << "<p>First</p>" << "a\tb\tc" << kept.arg(QStringLiteral("a\tb\tc"));
        QTest::newRow("an indented line")
            << "<p>First</p>" << "x\n    indented" << kept.arg(QStringLiteral("x<br>    indented"));
        QTest::newRow("a run of spaces") << "<p>First</p>" << "a  b" << kept.arg(QStringLiteral("a  b"));
        QTest::newRow("single spaces") << "<p>First</p>" << "two words" << "<p>Firsttwo words</p>";
        QTest::newRow("into a code block") << "<pre>First</pre>" << "a\tb" << "<pre>Firsta\tb</pre>";
    }
    void pastedTextKeepsItsSpacing()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        setPage(page);
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable > :first"));
        input().Paste(QString(), text, text.section(QLatin1Char('\n'), -1).trimmed());
        QCOMPARE(editor().HTML(), expected);
        // Shown as written: the rendered text of the line holds the text.
        QVERIFY(mPage->Eval(QStringLiteral("$('.sun-editor-editable > :first')[0].innerText"))
                    .contains(text.section(QLatin1Char('\n'), -1)));
    }

    // Tab in a table's last cell adds a row and goes into its first cell;
    // the next Tab goes on to the second.
    void tabInATable_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("row"); // a pattern
        QTest::newRow("once") << 1 << "<tr><td><div>X(<br>)?</div></td><td><div><br></div></td></tr>";
        QTest::newRow("twice") << 2 << "<tr><td><div><br></div></td><td><div>X(<br>)?</div></td></tr>";
    }
    void tabInATable()
    {
        QFETCH(int, tabs);
        QFETCH(QString, row);
        setPage(QStringLiteral("<table><tbody><tr><td><div>a</div></td><td><div>b</div></td></tr></tbody></table>"
                               "<p>after</p>"));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable td:last div"));
        for (int i = 0; i < tabs; ++i) {
            input().Key(Qt::Key_Tab);
        }
        input().Type(QStringLiteral("X"));
        verifyMatches(QStringLiteral("<table><tbody><tr><td><div>a</div></td><td><div>b</div></td></tr>")
                      + row + QStringLiteral("</tbody></table><p>after</p>"));
    }

    // The source view turned on and off with no edit leaves the page as it
    // was and reports no change, and focusing the editor afterwards (as the
    // window does when a question is answered) adds nothing.
    void sourceViewWithoutAnEdit()
    {
        const QString page =
            QStringLiteral("<ul><li>one<ul><li>nested</li></ul></li><li>two</li></ul><p>end</p>");
        setPage(page);
        input().ClickIn(QStringLiteral(".sun-editor-editable p"));
        QCOMPARE(editor().TakeChange(), std::optional<bool>(false));
        input().PressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")), QStringLiteral("true"));
        input().PressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")), QStringLiteral("false"));
        QCOMPARE(contents(), page);
        QCOMPARE(editor().TakeChange(), std::optional<bool>(false));
        editor().SetFocus();
        QCOMPARE(contents(), page);
    }

    // Pasted markup keeps attribute values that hold "<" and ">" whole, as
    // an anchor named for a constructor does.
    void pastedValuesHoldingTags()
    {
        setPage(QStringLiteral("<p>start</p>"));
        input().ClickToEndOf(QStringLiteral(".sun-editor-editable > :first"));
        input().Paste(QStringLiteral("<h3 id=\"<init>(int)\">Foo(int)</h3>"
                                     "<p><a href=\"#<init>(int)\" title=\"a<b>c\">the constructor</a></p>"),
                      QStringLiteral("Foo(int)\nthe constructor"), QStringLiteral("the constructor"));
        const QString html = editor().HTML();
        QVERIFY2(html.contains(QStringLiteral("<h3 id=\"<init>(int)\">Foo(int)</h3>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<a href=\"#<init>(int)\" title=\"a<b>c\">the constructor</a>")),
                 qPrintable(html));
    }

    // Leaving the source view when its text cannot be read into the editor
    // keeps the view as it was, its toolbar too, and says why; once the
    // text can be read, the button leaves it.
    void sourceViewThatCannotBeLeft()
    {
        setPage(QStringLiteral("<p>kept</p>"));
        input().PressButton(QStringLiteral("codeView"));
        const QString inCodeView = QStringLiteral("String(editor.core._variable.isCodeView)");
        const QString boldDisabled =
            QStringLiteral("String($('.se-toolbar button[data-command=\\'bold\\']')[0].disabled)");
        QTRY_COMPARE(mPage->Eval(inCodeView), QStringLiteral("true"));
        QCOMPARE(mPage->Eval(boldDisabled), QStringLiteral("true"));
        // A stand-in for text the editor cannot take.
        mPage->Eval(QStringLiteral("window.readIntoEditor = editor.core._setCodeDataToEditor;"
                                   "editor.core._setCodeDataToEditor = function () {"
                                   "  throw new Error('unreadable');"
                                   "};"));
        input().PressButton(QStringLiteral("codeView"));
        QTRY_VERIFY(mPage->Eval(QStringLiteral("$('.se-notice:visible').text()")).contains(QStringLiteral("unreadable")));
        QCOMPARE(mPage->Eval(inCodeView), QStringLiteral("true"));
        QCOMPARE(mPage->Eval(boldDisabled), QStringLiteral("true"));

        mPage->Eval(QStringLiteral("editor.core._setCodeDataToEditor = readIntoEditor;"));
        input().PressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(inCodeView), QStringLiteral("false"));
        QCOMPARE(mPage->Eval(boldDisabled), QStringLiteral("false"));
        QCOMPARE(contents(), QStringLiteral("<p>kept</p>"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorStructures)
#include "tst_TesseraEditorStructures_engine.moc"
