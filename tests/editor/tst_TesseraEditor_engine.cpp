// The rich page editor on its real page in the embedded engine.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorHistory.h"
#include "editor/TesseraEditorState.h"
#include "framework/Appearance.h"
#include "framework/MonotonicClock.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QImage>
#include <QPointer>
#include <QWebEngineView>

namespace {
// Shared by Show and Eval as their upper bound in milliseconds, so a page that never reports Ready
// or never answers a script fails its check after one minute instead of stalling the run.
constexpr int kLoadTimeoutMs = 60000;

// Wraps an expected literal in the same optional type that Eval returns, so QCOMPARE can set the
// two side by side; an empty result never equals an engaged one, so a failed evaluation fails the
// comparison.
std::optional<QString> text(const QString &value) { return value; }

// An editor as the main window makes it, with its events written down.
struct Fixture {
    TesseraEditor Editor;
    // Signal names in the order they arrived; tests clear it to look only at what a later step
    // raises, and search it by name or position.
    QStringList Events;

    // Connections are made here, before Show, so the Opening raised during start-up is recorded
    // too; each lambda captures this, and since Editor is a member and the sender, the connections
    // end with the fixture.
    Fixture()
    {
        // Later checks rely on this name: comesUpWithLanguagesAndToolbar looks up the element
        // '#TesseraEditor1_editor'.
        Editor.SetName(QStringLiteral("TesseraEditor1"));
        Editor.resize(800, 500);
        QObject::connect(&Editor, &TesseraEditor::opening, [this] { Events << "Opening"; });
        QObject::connect(&Editor, &TesseraEditor::changed, [this] { Events << "Changed"; });
        QObject::connect(&Editor, &TesseraEditor::viewChanged, [this] { Events << "ViewChanged"; });
        QObject::connect(&Editor, &TesseraEditor::ready, [this] { Events << "Ready"; });
    }

    // Returns false if no Ready is recorded within kLoadTimeoutMs, and every caller wraps the
    // result in QVERIFY.
    bool Show()
    {
        Editor.show();
        return QTest::qWaitFor([this] { return Events.contains("Ready"); }, kLoadTimeoutMs);
    }

    // Tests write their scripts to yield text, turning booleans into '1' or '0' with a ternary or
    // String(), so each result compares against a text() literal.
    std::optional<QString> Eval(const QString &script) { return EvaluateLater(Editor, script, kLoadTimeoutMs); }
};
} // namespace

// Each test builds its own Fixture, except the rows of htmlRoundTrip, which share the one editor
// held in mShared until cleanupTestCase frees it.
class TestTesseraEditorEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> mShared;

private slots:
    void cleanupTestCase() { mShared.reset(); }
    // Runs before every test function and data row, pinning the appearance to light so each test
    // starts from the same theme.
    void init()
    {
        TestDialogs::Install();
        Appearance::Instance().SetOverride(false);
    }
    // Clearing the override after each test keeps a dark setting made by forcedDarkAppearance,
    // stateGivenBeforeThePageHoldsAfterReady or screenshots from carrying into the next test.
    void cleanup() { Appearance::Instance().SetOverride(std::nullopt); }

    // The page must come up complete: nineteen language packs in this order, the editor's API
    // present, the toolbar drawn, and 16px padding when SetPadding was never called.
    void comesUpWithLanguagesAndToolbar()
    {
        Fixture f;
        QVERIFY(f.Show());
        QCOMPARE(f.Eval(QStringLiteral("Object.keys(SUNEDITOR_LANG).join(',')")),
                 text(QStringLiteral("da,de,en,es,fr,he,it,ja,ko,lv,nl,pl,pt_br,ro,ckb,ru,se,ua,zh_cn")));
        QCOMPARE(f.Eval(QStringLiteral("typeof editor.getContents")), text(QStringLiteral("function")));
        // The default toolbar's buttons are drawn.
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar button[data-command=\"bold\"]').length")),
                 text(QStringLiteral("1")));
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar button[data-command=\"codeView\"]').length")),
                 text(QStringLiteral("1")));
        QCOMPARE(f.Eval(QStringLiteral("$('#TesseraEditor1_editor').data('padding')")),
                 text(QStringLiteral("16px")));
    }

    void insertInOpeningLandsAfterStartUp()
    {
        Fixture f;
        // Run before the page's editor existed, the insertion would fail.
        QObject::connect(&f.Editor, &TesseraEditor::opening,
                         [&f] { f.Editor.Insert(QStringLiteral("<h1>Untitled</h1>")); });
        // This connection is made after the fixture's own, and Qt calls slots in connection order,
        // so Opening is recorded before the insertion runs.
        QVERIFY(f.Show());
        QVERIFY2(f.Editor.HTML().contains(QStringLiteral("<h1>Untitled</h1>")),
                 qPrintable(f.Editor.HTML()));
        // indexOf gives -1 when the name is missing, and -1 would pass the ordering check below,
        // so Changed is first checked to be present.
        const qsizetype changed = f.Events.indexOf("Changed");
        QVERIFY2(changed >= 0, qPrintable(f.Events.join(',')));
        QVERIFY(changed < f.Events.indexOf("Ready"));
        QCOMPARE(f.Events.first(), QStringLiteral("Opening"));
    }

    // Every row except the last expects its input back unchanged; the rows hold quotes,
    // backslashes, non-ASCII text, script end tags and template syntax, each of which must survive
    // the trip into the page and back.
    void htmlRoundTrip_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quotes") << "<p>He said \"it's\" here</p>" << "<p>He said \"it's\" here</p>";
        QTest::newRow("backslashes") << "<p>C:\\path\\file and \\n \\' \\\\</p>"
                                     << "<p>C:\\path\\file and \\n \\' \\\\</p>";
        QTest::newRow("non-ASCII") << "<p>Grüße, 東京, emoji 😀 and € sign</p>"
                                   << "<p>Grüße, 東京, emoji 😀 and € sign</p>";
        QTest::newRow("script-like text") << "<p>&lt;/script&gt; and ${x} and `tick`</p>"
                                          << "<p>&lt;/script&gt; and ${x} and `tick`</p>";
        // Line ends travel as carriage returns; between blocks the editor
        // drops them as it tidies the markup.
        QTest::newRow("line ends") << "<p>one</p>\r\n<p>two</p>\n<p>three</p>"
                                   << "<p>one</p><p>two</p><p>three</p>";
    }
    // The editor is made on the first row only, sparing a full page load per row; QTRY_COMPARE
    // polls until HTML() reports the new content, since SetHTML reaches the page later.
    void htmlRoundTrip()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        if (!mShared) {
            mShared = std::make_unique<Fixture>();
            QVERIFY(mShared->Show());
        }
        mShared->Editor.SetHTML(html);
        QTRY_COMPARE(mShared->Editor.HTML(), expected);
    }

    // Content the program gives the page raises no Changed, whatever its
    // page makes of it: the page reports the person's edits alone. Each
    // report, and the program's request after new content, hands over what
    // the page holds, which the editor keeps.
    void programsContentIsNoEdit()
    {
        Fixture f;
        QVERIFY(f.Show());
        // Waits until the start-up content has been handed over and kept, so the checks that
        // follow start from a settled baseline.
        QTRY_COMPARE(f.Editor.KeptContent(), f.Editor.HTML());
        f.Events.clear();
        f.Editor.SetHTML(QStringLiteral("<p>one</p>"));
        // The comparison is with an engaged true, so an empty result fails as well as false does.
        QCOMPARE(f.Editor.ReplaceHTML(QStringLiteral("<p>two</p>"), kLoadTimeoutMs),
                 std::optional<bool>(true));
        QTRY_COMPARE(f.Editor.KeptContent(), QStringLiteral("<p>two</p>"));
        // Index 0 shows that neither SetHTML nor ReplaceHTML left an entry in the page's undo
        // history.
        QCOMPARE(f.Eval(QStringLiteral("String(editor.core.history.getCurrentIndex())")),
                 text(QStringLiteral("0")));
        f.Editor.Insert(QStringLiteral("<p>three</p>"));
        QTRY_VERIFY(f.Events.contains(QStringLiteral("Changed")));
        // Exactly one Changed, from the insertion alone, shows that the two content loads above
        // raised none.
        QCOMPARE(f.Events, QStringList{QStringLiteral("Changed")});
        QVERIFY(f.Editor.HTML().contains(QStringLiteral("three")));
        QTRY_COMPARE(f.Editor.KeptContent(), f.Editor.HTML());
    }

    void viewSwitchRaisesViewChanged()
    {
        Fixture f;
        QVERIFY(f.Show());
        QCOMPARE(f.Editor.View(), TesseraEditor::Views::WYSIWYG);
        f.Events.clear();
        f.Editor.SetView(TesseraEditor::Views::Code);
        QTRY_VERIFY(f.Events.contains("ViewChanged"));
        QCOMPARE(f.Editor.View(), TesseraEditor::Views::Code);
        // The same view again sends nothing.
        f.Events.clear();
        f.Editor.SetView(TesseraEditor::Views::Code);
        // An absence has to be checked after the page has settled, because checked at once it
        // would pass even with the signal still on its way.
        QVERIFY(PageSettled::Wait(f.Editor, 0));
        QVERIFY(!f.Events.contains("ViewChanged"));
        f.Editor.SetView(TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY(f.Events.contains("ViewChanged"));
        QCOMPARE(f.Editor.View(), TesseraEditor::Views::WYSIWYG);
    }

    void forcedDarkAppearance()
    {
        Fixture f;
        QVERIFY(f.Show());
        const QString bodyDark = QStringLiteral("$('body').hasClass('dark-mode') ? '1' : '0'");
        const QString theme = QStringLiteral("editor.getContext().element.code.parentNode"
                                             ".querySelector('.CodeMirror').className");
        QCOMPARE(f.Eval(bodyDark), text(QStringLiteral("0")));
        // QTRY is needed here because the appearance change reaches the page asynchronously: the
        // body gains its dark class, and the code view switches to its dark theme.
        Appearance::Instance().SetOverride(true);
        QTRY_COMPARE(f.Eval(bodyDark), text(QStringLiteral("1")));
        // value_or turns a failed evaluation into empty text, which contains nothing, so the poll
        // keeps going until the theme class appears or the wait times out.
        QTRY_VERIFY(f.Eval(theme).value_or(QString()).contains(QStringLiteral("cm-s-lesser-dark")));
        Appearance::Instance().SetOverride(false);
        QTRY_COMPARE(f.Eval(bodyDark), text(QStringLiteral("0")));
        QTRY_VERIFY(f.Eval(theme).value_or(QString()).contains(QStringLiteral("cm-s-default")));
    }

    void readOnlyHoldsAfterReady()
    {
        Fixture f;
        f.Editor.SetReadOnly(true);
        QVERIFY(f.Show());
        const QString readOnly = QStringLiteral("editor.core.isReadOnly ? '1' : '0'");
        QCOMPARE(f.Eval(readOnly), text(QStringLiteral("1")));
        // Past the page's first resize pass, which its start-up set for
        // half a second on.
        QVERIFY(PageSettled::Wait(f.Editor, 500));
        QCOMPARE(f.Eval(readOnly), text(QStringLiteral("1")));
        // Typing changes nothing while read-only.
        const QString before = f.Editor.HTML();
        f.Editor.SetFocus();
        // Keys go to the view's focus proxy, the widget that receives keyboard input for a
        // QWebEngineView; SetFocus first puts the page's caret in the editor.
        QTest::keyClicks(f.Editor.WebView()->focusProxy(), QStringLiteral("xyz"));
        // Waits until the typed keys have been handled, so the comparison below cannot run ahead
        // of them.
        QVERIFY(PageSettled::AfterInput(f.Editor));
        QCOMPARE(f.Editor.HTML(), before);
        f.Editor.SetReadOnly(false);
        QTRY_COMPARE(f.Eval(readOnly), text(QStringLiteral("0")));
    }

    void settingsBeforeTheEditorExistsReachIt()
    {
        Fixture f;
        // An empty string becomes the editor's minimal content, one paragraph holding a line
        // break, as checked after Show.
        f.Editor.SetHTML(QString());
        f.Editor.SetLocale(TesseraEditor::Languages::German);
        f.Editor.SetCustomCSS(QStringLiteral(".sun-editor-editable p { color: rgb(1, 2, 3); }"));
        QVERIFY(f.Show());
        QCOMPARE(f.Editor.HTML(), QStringLiteral("<p><br></p>"));
        // The German toolbar label shows that the locale given before the page existed was applied
        // once the page was ready.
        QCOMPARE(f.Eval(QStringLiteral("editor.core.lang.toolbar.bold")),
                 text(QStringLiteral("Fett")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable p').css('color')")),
                 text(QStringLiteral("rgb(1, 2, 3)")));
    }

    void historyAndSavePoint()
    {
        Fixture f;
        int saves = 0;
        QObject::connect(&f.Editor, &TesseraEditor::saveButtonPressed, [&saves] { ++saves; });
        QVERIFY(f.Show());
        f.Events.clear();
        // Resetting the history clears undo and redo, and is itself reported as a change that
        // leaves the state dirty.
        f.Editor.History()->Reset();
        QTRY_VERIFY(f.Events.contains("Changed"));
        QVERIFY(!f.Editor.History()->CanUndo());
        QVERIFY(!f.Editor.History()->CanRedo());
        QVERIFY(f.Editor.State()->IsDirty());
        f.Editor.Insert(QStringLiteral("<p>added</p>"));
        QTRY_VERIFY(f.Editor.History()->CanUndo());
        QVERIFY(!f.Editor.History()->CanRedo());
        // After one undo, the inserted paragraph can be redone.
        f.Editor.History()->Undo();
        QTRY_VERIFY(f.Editor.History()->CanRedo());
        // A save point clears the changed flag. (Whether its echo counts as a
        // button press depends on the echo's time, tested with a fake clock.)
        f.Editor.State()->Reset();
        QTRY_VERIFY(!f.Editor.State()->IsDirty());
        // Its echo told, and the 10 ms after it in which a save report is
        // taken for its echo over.
        QVERIFY(PageSettled::Wait(f.Editor, 0));
        // lastReset and the clock are both in microseconds, so 10000.0 is the 10 ms window; the
        // poll returns once the save point is more than 10 ms old.
        QTRY_VERIFY(MonotonicClock::Microseconds() - double(f.Editor.State()->lastReset) > 10000.0);
        // Zeroing the count drops any press that the save point's echo may have produced, so the
        // comparison below counts only the page's own save.
        saves = 0;
        // The page's save command, long after the save point, is a press.
        f.Editor.ExecuteJavaScript(QStringLiteral("editor.core.actionCall('save');"));
        QTRY_COMPARE(saves, 1);
    }

    void stateGivenBeforeThePageHoldsAfterReady()
    {
        Fixture f;
        f.Editor.SetEnabled(false);
        f.Editor.SetRTL(true);
        f.Editor.SetSpellCheckLanguage(QStringLiteral("de_DE"));
        f.Editor.SetSpellCheck(false);
        // Read back below as a padding-left of 24px, both before and after the editing area is
        // rebuilt.
        f.Editor.SetPadding(24);
        QVERIFY(f.Show());
        // Past the page's first resize pass.
        QVERIFY(PageSettled::Wait(f.Editor, 500));
        QCOMPARE(f.Eval(QStringLiteral("editor.core.isDisabled ? '1' : '0'")), text(QStringLiteral("1")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').attr('contenteditable')")),
                 text(QStringLiteral("false")));
        QCOMPARE(f.Eval(QStringLiteral("$(editor.getContext().element.wysiwyg).attr('spellcheck')")),
                 text(QStringLiteral("false")));
        QCOMPARE(f.Eval(QStringLiteral("$(editor.getContext().element.wysiwyg).attr('lang')")),
                 text(QStringLiteral("de_DE")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').hasClass('se-rtl') ? '1' : '0'")),
                 text(QStringLiteral("1")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').css('padding-left')")),
                 text(QStringLiteral("24px")));
        // A later appearance switch rebuilds the editing area; the settings stay.
        Appearance::Instance().SetOverride(true);
        QTRY_COMPARE(f.Eval(QStringLiteral("$('body').hasClass('dark-mode') ? '1' : '0'")),
                     text(QStringLiteral("1")));
        QCOMPARE(f.Eval(QStringLiteral("$(editor.getContext().element.wysiwyg).attr('spellcheck')")),
                 text(QStringLiteral("false")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').css('padding-left')")),
                 text(QStringLiteral("24px")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').attr('contenteditable')")),
                 text(QStringLiteral("false")));
        // So does a change of the interface language.
        f.Editor.SetLocale(TesseraEditor::Languages::French);
        // The French label shows that the language switch took effect; the checks after it show
        // that it kept the disabled state and the padding.
        QTRY_COMPARE(f.Eval(QStringLiteral("editor.core.lang.toolbar.bold")), text(QStringLiteral("Gras")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').attr('contenteditable')")),
                 text(QStringLiteral("false")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').css('padding-left')")),
                 text(QStringLiteral("24px")));
        f.Editor.SetEnabled(true);
        // Re-enabling has to reach the page as well: the editing area becomes contenteditable
        // again.
        QTRY_COMPARE(f.Eval(QStringLiteral("editor.core.isDisabled ? '1' : '0'")), text(QStringLiteral("0")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable').attr('contenteditable')")),
                 text(QStringLiteral("true")));
    }

    // Runs only when the environment variable names a directory, saving one light and one dark
    // picture there.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("PAGELOOM_SCREENSHOT_DIR");
        if (dir.isEmpty()) {
            QSKIP("PAGELOOM_SCREENSHOT_DIR names where to save the pictures");
        }
        // The override is set before the Fixture, so each page starts in that appearance; the
        // fixture is scoped to the loop, so the first page is destroyed before the second is made.
        for (const bool dark : {false, true}) {
            Appearance::Instance().SetOverride(dark);
            Fixture f;
            f.Editor.SetHTML(QStringLiteral("<h1>Untitled</h1><p>Some <b>bold</b> and <i>italic</i> "
                                            "text.</p><ul><li>one</li><li>two</li></ul>"));
            QVERIFY(f.Show());
            QVERIFY(PageSettled::Wait(f.Editor, 500));
            const QImage shot = f.Editor.grab().toImage();
            // QImage::save returns false if the file cannot be written, which fails the test.
            QVERIFY(shot.save(dir + (dark ? QStringLiteral("/editor-dark.png")
                                          : QStringLiteral("/editor-light.png"))));
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorEngine)
#include "tst_TesseraEditor_engine.moc"
