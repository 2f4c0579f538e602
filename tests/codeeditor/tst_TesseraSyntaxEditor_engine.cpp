// The code editor on its real page in the embedded engine.
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/SyntaxEditorProbe.h"
#include "support/TestDialogs.h"

#include <QClipboard>
#include <QWebEngineView>
#include <functional>

using Modes = TesseraSyntaxEditor::Modes;
using Themes = TesseraSyntaxEditor::Themes;

namespace {
// Used both to wait for the page to load and as the limit for each script evaluation.
constexpr int kLoadTimeoutMs = 30000;

bool openAndWait(SyntaxEditorProbe &editor)
{
    editor.resize(500, 300);
    editor.show();
    // Returns false if the probe is not ready within the timeout; callers wrap the call in
    // QVERIFY.
    return QTest::qWaitFor([&] { return editor.isReady(); }, kLoadTimeoutMs);
}

QString eval(SyntaxEditorProbe &editor, const QString &script)
{
    return EvaluateLater(editor, script, kLoadTimeoutMs);
}

// Whether the page holds no change report back for a pause in typing: then
// none follows what it did so far.
bool noReportPending(SyntaxEditorProbe &editor)
{
    // String() makes the page return the text "true" or "false"; it is "true" only when
    // changeTimer is unset.
    return eval(editor, QStringLiteral("String(!window.changeTimer)")) == QLatin1String("true");
}

} // namespace

// Each test builds its own probe, so every test starts on a fresh page; init installs the dialogs
// again for each test.
class TestSyntaxEditorEngine : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestDialogs::Install(); }

    void opensWithStoredState()
    {
        // Every property below is set before the page opens, so the page must apply them from
        // stored state.
        SyntaxEditorProbe editor;
        const QString text = QStringLiteral("body {\n  color: red;\n}\n");
        editor.SetText(text);
        editor.SetMode(Modes::Css);
        editor.SetTheme(Themes::Kuroir);
        editor.SetEnabled(false);
        editor.SetFontSize(15);
        QVERIFY(openAndWait(editor));
        // The first event the probe records is Opening.
        QCOMPARE(editor.Events.first(), QStringLiteral("Opening"));

        // The start-up script ran to its end.
        QCOMPARE(eval(editor, QStringLiteral("typeof window.hideDropZone")), QStringLiteral("function"));
        QCOMPARE(eval(editor, QStringLiteral("typeof window.rangeToCharPos")), QStringLiteral("function"));
        // QTRY because the mode and theme modules load asynchronously.
        QTRY_COMPARE(eval(editor, QStringLiteral("window.editor.getSession().getMode().$id")),
                     QStringLiteral("ace/mode/css"));
        QTRY_COMPARE(eval(editor, QStringLiteral("window.editor.getTheme()")),
                     QStringLiteral("ace/theme/kuroir"));
        // Disabled maps to the page's read-only flag.
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getReadOnly()")), QStringLiteral("true"));
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getFontSize()")), QStringLiteral("15"));
        QCOMPARE(editor.Text(), text);
        QCOMPARE(editor.GetLine(1), QStringLiteral("  color: red;"));
        // The ready write is the host's own: no change report follows.
        QVERIFY(noReportPending(editor));
        QVERIFY(!editor.Events.contains(QStringLiteral("Change")));
        QCOMPARE(editor.Problems(), QStringList());
        QVERIFY(editor.Buffer().isEmpty());
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("multi-line") << "a {\n  b: c;\n}\n\n" << "a {\n  b: c;\n}\n\n";
        // The editor stores LF line ends, so CR LF and a bare CR read back as LF.
        QTest::newRow("CR LF in, LF out") << "a\r\nb\r\n" << "a\nb\n";
        QTest::newRow("bare CR in, LF out") << "a\rb" << "a\nb";
        QTest::newRow("non-ASCII") << "p::after { content: \"\u00e4\u20ac\U0001F600\"; }"
                                   << "p::after { content: \"\u00e4\u20ac\U0001F600\"; }";
        QTest::newRow("quotes and backslashes") << "a[title='x\\'y\"'] { content: \"\\\\\"; }"
                                                << "a[title='x\\'y\"'] { content: \"\\\\\"; }";
        // Text that looks like markup must stay text: window.hacked stays undefined, and the
        // closing div must not add or remove a #editor element.
        QTest::newRow("markup") << "</div><script>window.hacked=1</script>&amp;"
                                << "</div><script>window.hacked=1</script>&amp;";
    }
    void textRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        // Once through the page's first content, once through the setter.
        SyntaxEditorProbe editor;
        editor.SetText(text);
        QVERIFY(openAndWait(editor));
        QCOMPARE(editor.Text(), readBack);
        QCOMPARE(eval(editor, QStringLiteral("typeof window.hacked")), QStringLiteral("undefined"));
        QCOMPARE(eval(editor, QStringLiteral("$('#editor').length")), QStringLiteral("1"));

        // Setting "x" first makes the second SetText a real change and not a repeat of the current
        // text.
        editor.SetText(QStringLiteral("x"));
        QCOMPARE(editor.Text(), QStringLiteral("x"));
        editor.SetText(text);
        QCOMPARE(editor.Text(), readBack);
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getSession().getDocument()."
                                             "getNewLineCharacter() == '\\n'")),
                 QStringLiteral("true"));
        // The first line of readBack; for the multi-line row, this is "a {".
        QCOMPARE(editor.GetLine(0), readBack.section(QLatin1Char('\n'), 0, 0));
        QCOMPARE(editor.Problems(), QStringList());
    }

    void typingReportsOnceAfterPause()
    {
        SyntaxEditorProbe editor;
        editor.SetText(QStringLiteral("a"));
        QVERIFY(openAndWait(editor));
        // Cleared after opening, so the Opening events don't count.
        editor.Events.clear();
        // Five edits in one go, each a step of the history before the next
        // as keys are: the report waits for the pause after the last.
        QCOMPARE(eval(editor, QStringLiteral("var session = window.editor.getSession();"
                                             "for (var i = 0; i < 5; ++i) {"
                                             "  window.editor.navigateFileEnd();"
                                             "  window.editor.insert('b\\n');"
                                             "  session.$syncInformUndoManager();"
                                             "}"
                                             "session.getUndoManager().$undoStack.length + ' '"
                                             " + !!window.changeTimer;")),
                 QStringLiteral("5 true"));
        // One Change for all five edits.
        QTRY_COMPARE(editor.Events.count(QStringLiteral("Change")), 1);
        QVERIFY(noReportPending(editor));
        // Counted again once nothing is pending, which rules out a late second report.
        QCOMPARE(editor.Events.count(QStringLiteral("Change")), 1);
        // "a" plus five "b\n" gives "ab\nb\nb\nb\nb\n"; the trailing newline leaves row 5 empty.
        QCOMPARE(editor.GetLine(5), QString());
        QCOMPARE(editor.GetLine(4), QStringLiteral("b"));
        QCOMPARE(editor.Text(), QStringLiteral("ab\nb\nb\nb\nb\n"));
        QVERIFY(editor.IsDirty());
        QVERIFY(editor.mCanUndo);

        // Undo goes by the reported history; redo comes back.
        editor.Undo();
        // One Undo removes only the last "b\n".
        QTRY_COMPARE(editor.Text(), QStringLiteral("ab\nb\nb\nb\n"));
        QVERIFY(editor.CanRedo());
        editor.Redo();
        QTRY_COMPARE(editor.Text(), QStringLiteral("ab\nb\nb\nb\nb\n"));

        // An emptied editor reads as empty, not as the cached text.
        editor.ExecuteJavaScript(QStringLiteral("window.editor.setValue('');"));
        // After the page is emptied, Text() must read "" and not the cached text.
        QTRY_COMPARE(editor.Text(), QString());
        QCOMPARE(editor.Problems(), QStringList());
    }

    void keysTypedReportOnce()
    {
        SyntaxEditorProbe editor;
        QVERIFY(openAndWait(editor));
        editor.activateWindow();
        editor.WebView()->setFocus();
        editor.ExecuteJavaScript(QStringLiteral("window.editor.focus();"));
        QTRY_COMPARE(eval(editor, QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
        editor.Events.clear();
        // When the view has a focus proxy, key events go to the proxy.
        QWidget *target = editor.WebView()->focusProxy() ? editor.WebView()->focusProxy()
                                                         : editor.WebView();
        QTest::keyClicks(target, QStringLiteral("abc"));
        // Three keys typed quickly give one report.
        QTRY_COMPARE(editor.Events.count(QStringLiteral("Change")), 1);
        QCOMPARE(editor.Text(), QStringLiteral("abc"));
        QVERIFY(editor.IsDirty());
    }

    // The host's Undo goes by its flag, so the flag must follow the page's
    // history after every step of it.
    void undoFollowsHistory_data()
    {
        using Steps = std::function<void(SyntaxEditorProbe &)>;
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("undone"); // the text after one Undo
        // Types "!" with a real key at the end of the text, after waiting for the page to have
        // focus.
        const auto typeOne = [](SyntaxEditorProbe &e) {
            e.activateWindow();
            e.WebView()->setFocus();
            e.ExecuteJavaScript(QStringLiteral("window.editor.focus();"
                                               "window.editor.navigateFileEnd();"));
            QTRY_COMPARE(eval(e, QStringLiteral("window.editor.isFocused()")), QStringLiteral("true"));
            QWidget *view = e.WebView();
            QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view, QStringLiteral("!"));
            QTRY_COMPARE(e.Text(), QStringLiteral("a {}!"));
        };
        QTest::newRow("first edit after ClearHistory") << Steps([](SyntaxEditorProbe &e) {
            e.ClearHistory();
            // ClearHistory drops earlier steps, so one Undo removes only the 'x'.
            e.ExecuteJavaScript(QStringLiteral("window.editor.insert('x');"));
        }) << "a {}";
        QTest::newRow("one character typed after everything was undone")
            << Steps([typeOne](SyntaxEditorProbe &e) {
                   // markUndoGroup closes the insert as its own step before the page undoes it, so
                   // the history holds a redo when the real key is typed.
                   e.ExecuteJavaScript(QStringLiteral("window.editor.insert('x');"
                                                      "window.editor.session.markUndoGroup();"
                                                      "window.editor.undo();"));
                   QTRY_COMPARE(e.Text(), QStringLiteral("a {}"));
                   typeOne(e);
               })
            << "a {}";
        // The redo happens inside the page, so the host's flag must learn of it from the page's
        // report.
        QTest::newRow("redone in the page") << Steps([](SyntaxEditorProbe &e) {
            e.ExecuteJavaScript(QStringLiteral("window.editor.insert('x');"
                                               "window.editor.session.markUndoGroup();"
                                               "window.editor.undo();"
                                               "window.editor.redo();"));
        }) << "a {}";
    }
    void undoFollowsHistory()
    {
        QFETCH(std::function<void(SyntaxEditorProbe &)>, steps);
        QFETCH(QString, undone);
        SyntaxEditorProbe editor;
        editor.SetText(QStringLiteral("a {}"));
        QVERIFY(openAndWait(editor));
        // The text given before the page was ready starts the history.
        QCOMPARE(eval(editor, QStringLiteral("window.editor.session.markUndoGroup();"
                                             "window.editor.session.getUndoManager().hasUndo()")),
                 QStringLiteral("false"));
        steps(editor);
        // QTRY because the flags change only after the page reports.
        QTRY_VERIFY(editor.mCanUndo);
        editor.Undo();
        QTRY_COMPARE(editor.Text(), undone);
        // After one Undo, nothing is left to undo and the undone step can be redone.
        QTRY_VERIFY(!editor.mCanUndo);
        QVERIFY(editor.mCanRedo);
        QCOMPARE(editor.Problems(), QStringList());
    }

    void hostWriteCancelsPendingReport()
    {
        SyntaxEditorProbe editor;
        QVERIFY(openAndWait(editor));
        // The pause that sends the report lasts until the test is done:
        // whether the host's write comes before it is not left to time.
        eval(editor, QStringLiteral("(function (later) {"
                                    "  window.setTimeout = function (f, ms) {"
                                    "    return later.call(window, f, ms === 1000 ? 3600000 : ms);"
                                    "  };"
                                    "})(window.setTimeout);"));
        editor.Events.clear();
        editor.ExecuteJavaScript(QStringLiteral("window.editor.insert('typed');"));
        // The page's insert leaves a report pending.
        QVERIFY(!noReportPending(editor));
        // The host's write must cancel that pending report: afterwards nothing is pending and no
        // Change was ever recorded.
        editor.SetText(QStringLiteral("from host"));
        QCOMPARE(editor.Text(), QStringLiteral("from host"));
        QVERIFY(noReportPending(editor));
        QVERIFY(!editor.Events.contains(QStringLiteral("Change")));
    }

    void selectionAndCursor()
    {
        SyntaxEditorProbe editor;
        editor.SetText(QStringLiteral("ab\ncdef\n"));
        // Offset 4 in "ab\ncdef\n" is 'd' (a=0, b=1, newline=2, c=3), so a length of 2 selects
        // "de", at row 1, column 1.
        editor.SetSelStart(4);
        editor.SetSelLength(2);
        QVERIFY(openAndWait(editor));
        // The ready handler applied the stored selection.
        QCOMPARE(editor.SelStart(), 4);
        QCOMPARE(editor.SelLength(), 2);
        QCOMPARE(editor.SelText(), QStringLiteral("de"));
        QCOMPARE(editor.CurrentLine(), 1);
        QCOMPARE(editor.CurrentColumn(), 1);
        // The page reports the selection after its pause.
        editor.Events.clear();
        editor.ExecuteJavaScript(QStringLiteral("window.editor.selectAll();"));
        // selectAll produces two SelChange reports here; the count is compared exactly.
        QTRY_COMPARE(editor.Events.count(QStringLiteral("SelChange")), 2);
        QCOMPARE(editor.SelText(), QStringLiteral("ab\ncdef\n"));
        // Replaces the whole selection, including the final newline.
        editor.SetSelText(QStringLiteral("x\ny"));
        QCOMPARE(editor.Text(), QStringLiteral("x\ny"));
        editor.NavigateStart();
        QCOMPARE(editor.CurrentLine(), 0);
        QCOMPARE(editor.CurrentColumn(), 0);
        // Pasted lines keep the editor's line end.
        QApplication::clipboard()->setText(QStringLiteral("p\r\nq"));
        // The pasted CR LF becomes LF, and the text goes in at the caret before "x", which gives
        // "p\nqx\ny".
        editor.Paste();
        QCOMPARE(editor.Text(), QStringLiteral("p\nqx\ny"));
    }

    void modesAndThemesApply_data()
    {
        // The mode goes through the data table as qint64 and is converted back with Modes(mode).
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<QString>("module");
        QTest::newRow("css") << qint64(Modes::Css) << "ace/mode/css";
        QTest::newRow("html") << qint64(Modes::Html) << "ace/mode/html";
        // Names whose module is called otherwise reach it all the same.
        QTest::newRow("apacheconf") << qint64(Modes::Apacheconf) << "ace/mode/apache_conf";
        QTest::newRow("plaintext") << qint64(Modes::Plaintext) << "ace/mode/plain_text";
        // Host mode loads the plain text module.
        QTest::newRow("host") << qint64(Modes::Host) << "ace/mode/text";
        QTest::newRow("yaml") << qint64(Modes::Yaml) << "ace/mode/yaml";
    }
    void modesAndThemesApply()
    {
        QFETCH(qint64, mode);
        QFETCH(QString, module);
        SyntaxEditorProbe editor;
        QVERIFY(openAndWait(editor));
        editor.SetMode(Modes(mode));
        // Comparing the constructor with the module's own Mode shows the right module was loaded,
        // not just one with a similar id.
        QTRY_COMPARE(eval(editor, QStringLiteral("window.editor.getSession().getMode().constructor"
                                                 " === ace.require('%1').Mode")
                                      .arg(module)),
                     QStringLiteral("true"));
        editor.SetTheme(Themes::Clouds);
        QTRY_COMPARE(eval(editor, QStringLiteral("window.editor.getTheme()")),
                     QStringLiteral("ace/theme/clouds"));
        // The theme's CSS class on the editor element shows the theme was applied to the page, not
        // only set.
        QTRY_VERIFY(eval(editor, QStringLiteral("$('.ace_editor').hasClass('ace-clouds')"))
                    == QStringLiteral("true"));
        QCOMPARE(editor.Problems(), QStringList());
    }

    void disabledIsReadOnly()
    {
        SyntaxEditorProbe editor;
        editor.SetText(QStringLiteral("keep"));
        QVERIFY(openAndWait(editor));
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getReadOnly()")), QStringLiteral("false"));
        editor.SetEnabled(false);
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getReadOnly()")), QStringLiteral("true"));
        // Only the page goes read-only; the widget itself stays enabled.
        QVERIFY(editor.isEnabled());
        // Typing through the editor changes nothing.
        editor.ExecuteJavaScript(QStringLiteral("window.editor.onTextInput('typed');"));
        // Read after that script: the page runs the host's scripts in turn.
        QCOMPARE(editor.Text(), QStringLiteral("keep"));
        editor.SetEnabled(true);
        editor.ExecuteJavaScript(QStringLiteral("window.editor.navigateFileEnd();"
                                                "window.editor.onTextInput('!');"));
        // QTRY here because the text changes through the page's asynchronous reply.
        QTRY_COMPARE(editor.Text(), QStringLiteral("keep!"));
    }

    void hungPageDoesNotFreeze()
    {
        SyntaxEditorProbe editor;
        editor.SetText(QStringLiteral("cached"));
        QVERIFY(openAndWait(editor));
        // The page holds other text than the cache, then stops answering.
        editor.ExecuteJavaScript(QStringLiteral("window.settingValue = true;"
                                                "window.editor.setValue('page');"
                                                "window.settingValue = false;"));
        QCOMPARE(eval(editor, QStringLiteral("window.editor.getValue()")), QStringLiteral("page"));
        // A 9 s busy loop blocks the page's script thread, so the page cannot answer.
        editor.ExecuteJavaScript(QStringLiteral(
            "var until = Date.now() + 9000; while (Date.now() < until) {}"));
        // The read gives up and answers from the cache.
        QCOMPARE(editor.Text(), QStringLiteral("cached"));
        // Once the loop ends, the page answers again and Text() returns the page's text; 15 s
        // covers the rest of the loop.
        QTRY_COMPARE_WITH_TIMEOUT(editor.Text(), QStringLiteral("page"), 15000);
    }
};

PAGELOOM_APP_TEST_MAIN(TestSyntaxEditorEngine)
#include "tst_TesseraSyntaxEditor_engine.moc"
