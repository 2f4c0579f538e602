// Keys and clicks on the page editor's real page, sent as a person sends
// them (EditingHarness waits after each until the page has handled it):
// selections stay as made, Undo right after a change takes it back and
// takes back typing up to the person's last pause, and nothing acts on a
// caret the page does not have.
#include "EditingHarness.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorHistory.h"
#include "editor/TesseraEditorSelection.h"
#include "framework/MenuHandlers.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageScript.h"
#include "support/TestDialogs.h"
#include "webhost/PageTextScheme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWebEngineView>

class TestTesseraEditorKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;
    std::unique_ptr<EditingHarness> mInput;

    TesseraEditor &editor() { return mPage->Editor; }
    QWidget *keys() { return editor().WebView()->focusProxy(); }
    QString contents() { return mPage->Eval(QStringLiteral("editor.getContents(true);")); }

    // A picture of one pixel shown at the given size, as the pages here hold one.
    static QString pictureOf(int width, int height)
    {
        return QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
                              "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"%1\" height=\"%2\">")
            .arg(width)
            .arg(height);
    }

    // The key over a selection (for Qt::Key_unknown, "ab" typed over it),
    // then "X" typed after it.
    bool keyThenX(Qt::Key key)
    {
        const bool keyed = key == Qt::Key_unknown ? mInput->Type(QStringLiteral("ab")) : mInput->Press(key);
        return keyed && mInput->Type(QStringLiteral("X"));
    }

    // The page as Open gives it: new content, a history that starts there;
    // open also holds that the editor kept the markup as given.
    void load(const QString &html)
    {
        QCOMPARE(editor().ReplaceHTML(html, EditorPageFixture::kLoadTimeoutMs), std::optional<bool>(true));
        editor().History()->Reset();
        QVERIFY(mInput->Settle());
    }
    void open(const QString &html)
    {
        load(html);
        QCOMPARE(contents(), html);
    }
    // A click on the left or right half of the index-th character of text.
    void clickOn(const QString &text, int index, bool rightHalf = false)
    {
        const QPoint at = mInput->PointAt(text, index, rightHalf);
        QVERIFY2(!at.isNull(), qPrintable(text));
        QVERIFY(mInput->Click(at));
    }

    // A click on the centre of the first element the selector finds that
    // shows, scrolled into its list's view first as a person scrolls to an
    // entry below the list's fold (a click there lands on what is beneath).
    void clickShown(const QString &selector)
    {
        const QString centre = mPage->Eval(
            QStringLiteral("(function (b) { if (!b) return ''; b.scrollIntoView({ block: 'nearest' });"
                           " var r = b.getBoundingClientRect();"
                           " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })"
                           "(Array.from(document.querySelectorAll(%1))"
                           ".filter(function (e) { return e.getBoundingClientRect().width > 0; })[0])")
                .arg(ScriptLiteral(selector)));
        QVERIFY2(!centre.isEmpty(), qPrintable(selector));
        QVERIFY2(mInput->Click(QPoint(centre.section(QLatin1Char(','), 0, 0).toInt(),
                                      centre.section(QLatin1Char(','), 1, 1).toInt())),
                 qPrintable(mInput->Problem));
    }
    // Markup or plain text on the clipboard, as another program hands it
    // over, then Ctrl+V, the Edit menu's Paste ("menu") or the editor's own
    // Paste, which inserts it through the program ("program").
    void paste(const QString &html, const QString &text, const QString &route = QStringLiteral("keys"))
    {
        auto *data = new QMimeData;
        if (!html.isEmpty()) {
            data->setHtml(html);
        }
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
        if (route == QLatin1String("menu")) {
            // The engine hands the page the paste apart from the keys: the
            // sentinel key may come first.
            const QString before = contents();
            QVERIFY(MenuHandlers::Dispatch(keys(), QStringLiteral("EditPaste")));
            QTRY_VERIFY(contents() != before);
            QVERIFY(mInput->Settle());
        } else if (route == QLatin1String("program")) {
            editor().Selection()->Paste();
            QVERIFY(mInput->Settle());
        } else {
            QVERIFY(mInput->Press(Qt::Key_V, Qt::ControlModifier));
        }
    }
    // The toolbar's button of the command, then the entry of the list it
    // opens (a selector of the entry's button) when given.
    void pressButton(const QString &command, const QString &entry = QString())
    {
        clickShown(QStringLiteral(".se-toolbar button[data-command=\"%1\"]").arg(command));
        if (!entry.isEmpty()) {
            clickShown(QStringLiteral(".se-list-layer button") + entry);
        }
    }

    // Three presses of the button right after one another at the point, as
    // a person makes a triple click: the engine counts them as one click of
    // three (QTest's clicks are always far apart).
    void tripleClick(const QPoint &at)
    {
        int time = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
        for (int press = 0; press < 3; ++press) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, keys()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                event.setTimestamp(time += 20);
                QCoreApplication::sendEvent(keys(), &event);
            }
        }
        QTest::lastMouseTimestamp = time + QTest::mouseDoubleClickInterval;
        QVERIFY(mInput->Settle());
    }

    // The page's next key press holds the page until the host drops the
    // text kept under the name answered: the keys sent meanwhile wait in
    // line, as on a page that takes long over each, and the page handles
    // them one right after the other once it goes on.
    QString holdAtTheNextKey()
    {
        const QString hold = PageTextScheme::Keep(QStringLiteral("hold"));
        mPage->Eval(QStringLiteral("window.addEventListener('keydown', function hold() {"
                                   "  window.removeEventListener('keydown', hold, true);"
                                   "  for (;;) { try { %1; } catch (e) { break; } }"
                                   "}, true); true")
                        .arg(PageTextScheme::Reading(hold)));
        return hold;
    }

    // A page editor of its own, as the program starts one: none of its
    // parts has been set up by what earlier tests did.
    void freshPage()
    {
        mInput.reset();
        mPage = std::make_unique<EditorPageFixture>();
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
        mInput = std::make_unique<EditingHarness>(editor(), QStringLiteral(PAGELOOM_EDITING_CASES));
        QVERIFY2(mInput->Load(), qPrintable(mInput->Problem));
    }

private slots:

    void initTestCase()
    {
        TestDialogs::Install();
        freshPage();
    }
    // Backspace at the start of a list's first item takes that item out of
    // the list and leaves the others in it, also where the item's line is
    // a paragraph in the item (the whole list went); the lists the item
    // holds stay in the list at their depth (they went out with it).
    void backspaceAtAListsStart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        const QString left = QStringLiteral("<p>Xone</p><ul><li>two</li><li><code>three</code></li></ul><p>end</p>");
        QTest::newRow("an item of text")
            << QStringLiteral("<ul><li>one</li><li>two</li><li><code>three</code></li></ul><p>end</p>") << left;
        QTest::newRow("an item holding a paragraph")
            << QStringLiteral("<ul><li><p>one</p></li><li>two</li><li><code>three</code></li></ul><p>end</p>") << left;
        QTest::newRow("an item holding a nested list")
            << QStringLiteral("<ol><li>one<ul><li>two</li></ul></li><li>three</li></ol><p>end</p>")
            << QStringLiteral("<p>Xone</p><ol><li><ul><li>two</li></ul></li><li>three</li></ol><p>end</p>");
        QTest::newRow("an item holding a paragraph and a nested list")
            << QStringLiteral("<ol><li><p>one</p><ul><li>two</li></ul></li><li>three</li></ol><p>end</p>")
            << QStringLiteral("<p>Xone</p><ol><li><ul><li>two</li></ul></li><li>three</li></ol><p>end</p>");
    }
    void backspaceAtAListsStart()
    {
        QFETCH(QString, page);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("end"), 1);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Backspace));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    void cleanupTestCase()
    {
        mInput.reset();
        mPage.reset();
    }

    // Ctrl+Z at once after a change, before the history's pause has passed,
    // takes back that change and only that; Ctrl+Y gives it back.
    void undoRightAfterAChange_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("changed");
        QTest::newRow("typing") << Qt::Key_S << "<p>one twos</p><p>three</p>";
        QTest::newRow("Backspace") << Qt::Key_Backspace << "<p>one tw</p><p>three</p>";
        QTest::newRow("Enter") << Qt::Key_Return << "<p>one two</p><p><br></p><p>three</p>";
    }
    void undoRightAfterAChange()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, changed);
        const QString page = QStringLiteral("<p>one two</p><p>three</p>");
        open(page);
        clickOn(QStringLiteral("one two"), 6, true);
        // The change and Ctrl+Z in one burst, as quick hands press them.
        QTest::keyClick(keys(), key);
        QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(mInput->Settle());
        QCOMPARE(contents(), page);
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(contents(), changed);
    }

    // Redo puts the caret back in a line where the change left it: after a
    // paste that ends with a list, at the end of its item, where a
    // Shift+click then selects from (the step held the caret among the
    // list's items, as the paste left it before the next key moved it).
    // A paste with no key let go after it leaves the same caret.
    void caretAfterRedoOfAPasteEndingInAList_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Ctrl+V") << "keys";
        QTest::newRow("the menu's Paste") << "menu";
        QTest::newRow("the program's Paste") << "program";
    }
    void caretAfterRedoOfAPasteEndingInAList()
    {
        QFETCH(QString, route);
        open(QStringLiteral("<p>one two</p>"));
        clickOn(QStringLiteral("one two"), 4);
        paste(QStringLiteral("<p>four</p><ol><li>five six</li></ol>"), QStringLiteral("four\nfive six"), route);
        const EditingHarness::Reading pasted = mInput->Read();
        QCOMPARE(pasted.Text, QStringLiteral("one\nfour\nfive six\ntwo"));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        const EditingHarness::Reading redone = mInput->Read();
        QCOMPARE(redone.Text, pasted.Text);
        QCOMPARE(redone.Focus, pasted.Focus);
        QVERIFY(mInput->Click(mInput->PointAt(QStringLiteral("one"), 0), Qt::ShiftModifier));
        const EditingHarness::Reading selected = mInput->Read();
        QCOMPARE(selected.Anchor, redone.Focus);
        QCOMPARE(selected.Focus, 0);
    }

    // Keys that wait in line while the page is busy, as on a large page:
    // the history still ends a step where the person paused, and each
    // Ctrl+Z takes back one stretch of typing.
    void undoTakesBackTypingUpToAPause()
    {
        open(QStringLiteral("<p>one</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        const int pause = mPage->Eval(QStringLiteral("editor.core.options.historyStackDelayTime")).toInt();
        QVERIFY(pause > 0);
        const QString hold = holdAtTheNextKey();
        QTest::keyClicks(keys(), QStringLiteral("two"));
        // The person's pause. The engine stamps a key with the time this
        // sends it, so the pause stands in the keys whatever the page does.
        QTest::qWait(2 * pause);
        QTest::keyClicks(keys(), QStringLiteral("three"));
        QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
        PageTextScheme::Drop({hold});
        QVERIFY(mInput->Settle());
        QCOMPARE(contents(), QStringLiteral("<p>onetwo</p>"));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), QStringLiteral("<p>one</p>"));
    }

    // After Undo and a new change there is nothing to redo: the history's
    // list of steps the page editor reads says so.
    void nothingToRedoAfterANewChange()
    {
        open(QStringLiteral("<p>one</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        for (const QString &text : {QStringLiteral("a"), QStringLiteral("b")}) {
            QVERIFY(mInput->Type(text));
            QCOMPARE(editor().TakeChange(), std::optional<bool>(true));
        }
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), QStringLiteral("<p>one</p>"));
        QVERIFY(editor().History()->CanRedo());
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Type(QStringLiteral("c")));
        QCOMPARE(editor().TakeChange(), std::optional<bool>(true));
        QVERIFY(!editor().History()->CanRedo());
        QVERIFY(editor().History()->CanUndo());
    }

    // Ctrl+Y at once after a change that follows an Undo, before the
    // history's pause has passed, finds nothing to redo: the change stays.
    void redoRightAfterAChangeFindsNothing()
    {
        open(QStringLiteral("<p>one</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Type(QStringLiteral("a")));
        QCOMPARE(editor().TakeChange(), std::optional<bool>(true));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), QStringLiteral("<p>one</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        // The change and Ctrl+Y in one burst, as quick hands press them.
        QTest::keyClick(keys(), Qt::Key_B);
        QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(mInput->Settle());
        QCOMPARE(contents(), QStringLiteral("<p>oneb</p>"));
        QVERIFY(!editor().History()->CanRedo());
    }

    // Content replaced whole (a page opened, Undo, Redo) leaves the engine
    // none of its own undo steps: they held the nodes of the content before
    // and, step after step, a day's worth of pages. The caret stays where
    // the history put it, and typing goes on there; a page opened keeps
    // the focus.
    void noEngineStepsOfContentReplaced_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typedAfter");
        QTest::newRow("a page opened") << "open" << "<p>four</p>" << "<p>fourx</p>";
        // Undo back to the page as opened puts the caret at its start.
        QTest::newRow("Undo") << "undo" << "<p>one</p>" << "<p>xone</p>";
        QTest::newRow("Redo") << "redo" << "<p>onetwo</p>" << "<p>onetwox</p>";
    }
    void noEngineStepsOfContentReplaced()
    {
        QFETCH(QString, replacement);
        QFETCH(QString, shown);
        QFETCH(QString, typedAfter);
        open(QStringLiteral("<p>one</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Type(QStringLiteral("two")));
        QCOMPARE(editor().TakeChange(), std::optional<bool>(true));
        const QString engineCanUndo = QStringLiteral("String(document.queryCommandEnabled('undo'))");
        QCOMPARE(mPage->Eval(engineCanUndo), QStringLiteral("true"));
        if (replacement == QLatin1String("open")) {
            // The area keeps the focus the click gave it: Ctrl+End finds it.
            open(QStringLiteral("<p>four</p>"));
            QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier));
        } else {
            QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
            if (replacement == QLatin1String("redo")) {
                QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
            }
        }
        QCOMPARE(contents(), shown);
        QCOMPARE(mPage->Eval(engineCanUndo), QStringLiteral("false"));
        QVERIFY(mInput->Type(QStringLiteral("x")));
        QCOMPARE(contents(), typedAfter);
    }

    // A selection made with Shift and the caret keys keeps its end and its
    // direction: what is typed replaces what it shows (the page's text as a
    // reader sees it). Shift+Home on an empty line keeps the selection (it
    // went to the page's start).
    void selectionsMadeWithKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Shift+Up from the start of a line")
            << "<p>one two</p><p>three</p>" << "three" << "Shift+Up" << "Xthree";
        QTest::newRow("Ctrl+Shift+Home from the start of a line")
            << "<p>one</p><p>two</p><p>three</p>" << "three" << "Ctrl+Shift+Home" << "Xthree";
        QTest::newRow("Shift+Down twice from the start of a list item")
            << "<ul><li>one</li><li>two</li><li>three</li></ul>" << "one" << "Shift+Down Shift+Down" << "Xthree";
        QTest::newRow("Shift+Home on an empty last line")
            << "<p>one</p><p>two</p><p><br></p>" << "two" << "Ctrl+Shift+End Shift+Home" << "one\nX";
    }
    void selectionsMadeWithKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        open(page);
        clickOn(from, 0);
        for (const QString &key : keys.split(QLatin1Char(' '))) {
            const Qt::KeyboardModifiers modifiers =
                Qt::ShiftModifier | (key.startsWith(QLatin1String("Ctrl+")) ? Qt::ControlModifier : Qt::NoModifier);
            const Qt::Key pressed = key.endsWith(QLatin1String("Up"))     ? Qt::Key_Up
                                    : key.endsWith(QLatin1String("Down")) ? Qt::Key_Down
                                    : key.endsWith(QLatin1String("End"))  ? Qt::Key_End
                                                                          : Qt::Key_Home;
            QVERIFY(mInput->Press(pressed, modifiers));
        }
        const EditingHarness::Reading selected = mInput->Read();
        QCOMPARE(selected.Anchor, static_cast<int>(selected.Text.indexOf(from)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Up and Down reach the next line, also the last line of a code block
    // whose text ends in a line feed (the engine went past the block), and
    // from the focus after a table that ends the page Home and Up stay by
    // the table (Home went to the page's start, Up past the table); Home
    // from the focus between a rule and a table stays on the table's line;
    // past a rule they reach the line beyond it (they stopped beside the
    // rule, on no line, where Backspace erased in the line before).
    void linesReachedByKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("atLineStart");
        const QString codeBlock = QStringLiteral("<p>one</p><pre>two\nthree\n</pre><p>four</p>");
        const QString tableLast = QStringLiteral(
            "<p>one two</p><table><tbody><tr><td><div>three</div></td></tr><tr><td><div>five six</div></td></tr></tbody></table>");
        QTest::newRow("Up to a code block's last line") << codeBlock << "four" << "Up" << "three" << false;
        QTest::newRow("Shift+Up to a code block's last line") << codeBlock << "four" << "Shift+Up" << "three" << false;
        QTest::newRow("Up to a code block's last line from a list item")
            << "<pre><code>one\ntwo</code></pre><pre>three\nfour\n</pre><ul><li>five</li></ul>" << "five" << "Up"
            << "four" << false;
        QTest::newRow("Shift+Home after Ctrl+Shift+End before a table's end")
            << tableLast << "two" << "Ctrl+Shift+End Shift+Home" << "five six" << true;
        QTest::newRow("Up after Ctrl+End before a table's end") << tableLast << "two" << "Ctrl+End Up" << "three" << false;
        // The rule has no line: the caret goes on past it (a selection
        // stops beside it, selectionUpToARuleLeavesIt).
        const QString ruled = QStringLiteral("<div class=\"section\"><dl><dt>one</dt><dd>two</dd></dl></div><hr><p>three four</p>");
        QTest::newRow("Down to the line past a rule") << ruled << "two" << "Down" << "three four" << true;
        QTest::newRow("Up to the line past a rule") << ruled << "three four" << "Up" << "two" << false;
        QTest::newRow("Down past rules between paragraphs")
            << "<p>one two</p><hr><hr><p>three</p>" << "one two" << "Down" << "three" << true;
        QTest::newRow("Home after Up from a table after a rule that starts the page")
            << "<hr><table><tbody><tr><td><div>one two</div></td><td><div>three</div></td></tr></tbody></table>" << "two"
            << "Up Home" << "one two" << true;
    }
    void linesReachedByKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, line);
        QFETCH(bool, atLineStart);
        open(page);
        clickOn(from, 0);
        const QHash<QString, Qt::Key> named = {
            {QStringLiteral("Up"), Qt::Key_Up}, {QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Home"), Qt::Key_Home},
            {QStringLiteral("End"), Qt::Key_End}};
        for (const QString &key : keys.split(QLatin1Char(' '))) {
            Qt::KeyboardModifiers modifiers;
            if (key.contains(QLatin1String("Ctrl+"))) modifiers |= Qt::ControlModifier;
            if (key.contains(QLatin1String("Shift+"))) modifiers |= Qt::ShiftModifier;
            QVERIFY(mInput->Press(named.value(key.section(QLatin1Char('+'), -1)), modifiers));
        }
        const EditingHarness::Reading reached = mInput->Read();
        const int start = static_cast<int>(reached.Text.indexOf(line));
        QVERIFY2(atLineStart ? reached.Focus == start : reached.Focus >= start && reached.Focus <= start + line.size(),
                 qPrintable(QStringLiteral("focus at %1 in %2").arg(reached.Focus).arg(reached.Text)));
        QCOMPARE(reached.Anchor, keys.contains(QLatin1String("Shift+")) ? static_cast<int>(reached.Text.indexOf(from))
                                                                       : reached.Focus);
    }

    // From the focus after a table that ends the page or a division (where
    // Ctrl+End leaves it, in no line) the caret keys start at the end of the
    // table's last line, where a reader sees the caret: Left and Shift+Left
    // did nothing in a division, and Home went to the page's start.
    void keysAfterATableAtTheEnd_data()
    {
        const QString table = QStringLiteral("<table><tbody><tr><td><div>five six</div></td></tr></tbody></table>");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        const QString division = "<p>one</p><div class=\"body\">" + table + "</div>";
        QTest::newRow("Left, in a division") << division << int(Qt::Key_Left) << int(Qt::NoModifier)
                                             << QStringLiteral("one\nfive siXx");
        QTest::newRow("Shift+Left, in a division") << division << int(Qt::Key_Left) << int(Qt::ShiftModifier)
                                                   << QStringLiteral("one\nfive siX");
        QTest::newRow("Home, in a division") << division << int(Qt::Key_Home) << int(Qt::NoModifier)
                                             << QStringLiteral("one\nXfive six");
        QTest::newRow("Shift+Left, on the page") << "<p>one</p>" + table << int(Qt::Key_Left) << int(Qt::ShiftModifier)
                                                 << QStringLiteral("one\nfive siX");
    }
    void keysAfterATableAtTheEnd()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one"), 0);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Home and End on the empty row Shift+Enter makes at a line's end stay
    // on it: what is typed next goes there (Home went to the page's start).
    void homeAndEndOnARowAfterABreak_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier);
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << int(Qt::ShiftModifier);
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier);
    }
    void homeAndEndOnARowAfterABreak()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        open(QStringLiteral("<p>zero</p><p>two three</p>"));
        clickOn(QStringLiteral("three"), 4, true);
        QVERIFY(mInput->Press(Qt::Key_Return, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("zero\ntwo three\nX"));
    }

    // Shift+Down right after typing, on a page just started, selects to
    // the next line: the lines typing held laid out were let go just before
    // the key, and the key took the lines after them for laid out, though
    // the engine skipped them, and selected to the page's end.
    void shiftDownRightAfterTyping()
    {
        freshPage();
        open(QStringLiteral("<p>one</p><p>two</p><p>end</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Type(QStringLiteral("ab")));
        QVERIFY(mInput->Press(Qt::Key_Down, Qt::ShiftModifier));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("oneabX\nend"));
    }

    // Shift and a click extends the selection to where it lands, on a
    // link's text too (the engine took that for a plain click): what is
    // typed replaces what it shows.
    void shiftClickExtendsTheSelection_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::newRow("on text") << "<p>one two three</p><p>four five</p>" << "one two tXfive";
        QTest::newRow("on a link's text") << "<p>one <a href=\"#u\">two three</a></p><p>four five</p>" << "one two tXfive";
    }
    void shiftClickExtendsTheSelection()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("five"), 0);
        const QPoint at = mInput->PointAt(QStringLiteral("three"), 1);
        QVERIFY(!at.isNull());
        QVERIFY(mInput->Click(at, Qt::ShiftModifier));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A triple click selects its whole line, however many pieces of text
    // make it up, and no more: what is typed replaces the line.
    void tripleClickSelectsItsLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "<p>one two</p><p>three</p>" << "two" << "X\nthree";
        QTest::newRow("with bold text in it") << "<p>one <b>two</b> three</p><p>four</p>" << "two" << "X\nfour";
        QTest::newRow("a list item with a link in it")
            << "<ul><li><a href=\"#a\">one</a> two</li><li>three</li></ul>" << "two" << "X\nthree";
    }
    void tripleClickSelectsItsLine()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(QString, typed);
        open(page);
        const QPoint at = mInput->PointAt(clicked, 1);
        QVERIFY2(!at.isNull(), qPrintable(clicked));
        tripleClick(at);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Ctrl+A selects the page as it is, a picture or a rule at its end
    // too, and changes nothing: what is typed then replaces all of it.
    void selectAllAsItIs_data()
    {
        const QString picture = pictureOf(30, 20);
        QTest::addColumn<QString>("page");
        QTest::newRow("ending with a picture") << "<p>one</p><p>" + picture + "</p>";
        QTest::newRow("ending with a figure") << "<p>one</p><figure>" + picture + "</figure>";
        QTest::newRow("ending with a rule") << "<p>one</p><hr>";
        QTest::newRow("ending with a rule in a division") << "<div><p>one</p><hr></div>";
    }
    void selectAllAsItIs()
    {
        QFETCH(QString, page);
        open(page);
        const QString shown = contents();
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        QCOMPARE(contents(), shown);
        const EditingHarness::Reading selected = mInput->Read();
        QCOMPARE(qMin(selected.Anchor, selected.Focus), 0);
        QCOMPARE(qMax(selected.Anchor, selected.Focus), static_cast<int>(selected.Text.size()));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("X"));
    }

    // Shift pressed in a table cell on a page where no click has reached a
    // table yet: the keys and clicks after it still edit the page, and a
    // click in another cell puts the caret there.
    void shiftInACellBeforeAnyClickInATable()
    {
        freshPage();
        open(QStringLiteral("<table><tbody><tr><td><div>left cell</div></td><td><div>right cell</div></td></tr></tbody></table>"
                           "<p>below</p>"));
        clickOn(QStringLiteral("below"), 1);
        QVERIFY(mInput->Press(Qt::Key_Up));
        QVERIFY(mInput->Press(Qt::Key_Left, Qt::ShiftModifier));
        clickOn(QStringLiteral("left cell"), 0);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("Xleft cell\nright cell\nbelow"));
    }

    // Select all, then a command of the toolbar, on pages built as
    // documentation pages are: the page answers and keeps its text, and
    // Undo gives back the page as it was.
    void commandsOnEverything_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quotation of a nested list whose item holds a paragraph")
            << "<ol><li>one<ol><li>two<ol><li><p>three</p></li></ol></li><li>four</li></ol></li></ol>"
            << "blockquote" << QString()
            << "<blockquote><ol><li>one<ol><li>two<ol><li><p>three</p></li></ol></li><li>four</li></ol></li></ol>"
               "</blockquote>";
        // A list item that holds a paragraph is quoted whole, with its
        // nested list, as an item of text is; no empty item stays behind.
        QTest::newRow("quotation of a list whose item holds a paragraph and a nested list")
            << "<ul><li><p>one</p><ul><li>two</li></ul></li><li>three</li></ul>" << "blockquote" << QString()
            << "<blockquote><ul><li><p>one</p><ul><li>two</li></ul></li><li>three</li></ul></blockquote>";
        QTest::newRow("quotation of a line and a list whose item holds a paragraph and a nested list")
            << "<p>one</p><ol><li>two</li><li><p>three</p><p>four</p><ul><li>five</li></ul></li><li>six</li></ol>"
            << "blockquote" << QString()
            << "<blockquote><p>one</p><ol><li>two</li><li><p>three</p><p>four</p><ul><li>five</li></ul></li><li>six</li>"
               "</ol></blockquote>";
        QTest::newRow("paragraph of a code block")
            << "<pre>one\ntwo</pre>" << "formatBlock" << "[data-value=p]" << "<p>one<br>two</p>";
        QTest::newRow("paragraph of a code block with runs of spaces")
            << "<pre>one   two\n<b>three  four</b>\nfive six</pre>" << "formatBlock" << "[data-value=p]"
            << "<p><span style=\"white-space: pre-wrap;\">one   two</span><br><b><span style=\"white-space: pre-wrap;\">three  "
               "four</span></b><br>five six</p>";
        QTest::newRow("heading of a code block")
            << "<pre>one\ntwo\n</pre>" << "formatBlock" << "[data-value=h2]" << "<h2>one<br>two<br></h2>";
        QTest::newRow("list of a code block")
            << "<pre id=\"c\">one\ntwo</pre>" << "list" << "[data-command=UL]" << "<ul><li id=\"c\">one<br>two</li></ul>";
        QTest::newRow("code over a code block")
            << "<p>one</p><pre>two\nthree</pre>" << "formatBlock" << "[data-value=pre]" << "<pre>one<br>two\nthree</pre>";
        // Tables and rules are no lines: they stay where they stand, and the
        // lines on either side become code there, a division's in it.
        QTest::newRow("code of a table and the lines after it")
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><p>two</p><hr><p>three</p>"
            << "formatBlock" << "[data-value=pre]"
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><pre>two</pre><hr><pre>three</pre>";
        QTest::newRow("code of a division with a rule among its lines")
            << "<p>zero</p><div><p>one</p><ol><li>two</li><li>three</li></ol><hr><p>four</p></div>" << "formatBlock"
            << "[data-value=pre]" << "<pre>zero</pre><div><pre>one<br>two<br>three</pre><hr><pre>four</pre></div>";
        QTest::newRow("code of a division whose list item holds a rule")
            << "<div class=\"section\"><p>one</p><ul><li>two<hr>three</li><li><p>four</p></li></ul><pre>five</pre></div>"
               "<h1>six</h1>"
            << "formatBlock" << "[data-value=pre]"
            << "<div class=\"section\"><pre>one<br>two</pre><hr><pre>three<br>four<br>five</pre></div><pre>six</pre>";
        QTest::newRow("code of a list whose item holds a paragraph")
            << "<ul><li>one</li><li>two</li><li><p>three</p></li></ul><p>four</p>" << "formatBlock" << "[data-value=pre]"
            << "<pre>one<br>two<br>three<br>four</pre>";
        // Code shows the spaces of the lines as they showed them.
        QTest::newRow("code of lines with spaces they do not show")
            << "<p>one  two <b>three </b> four<br> five </p><p> six </p>" << "formatBlock" << "[data-value=pre]"
            << "<pre>one two <b>three </b>four<br>five<br>six</pre>";
        // A line feed or a line break that ends a line shows no line of its
        // own: no empty line comes after it.
        QTest::newRow("code of a code block ending in a line feed and a line")
            << "<p>one</p><pre>two\n</pre><p>three</p>" << "formatBlock" << "[data-value=pre]"
            << "<pre>one<br>two\nthree</pre>";
        QTest::newRow("code of code blocks, the first ending in a line feed within its code")
            << "<p>one</p><pre><code>two\n</code></pre><pre>three</pre>" << "formatBlock" << "[data-value=pre]"
            << "<pre>one<br><code>two\n</code>three</pre>";
        QTest::newRow("code of an empty bold line between lines")
            << "<p>one</p><p><b><br></b></p><p>three</p>" << "formatBlock" << "[data-value=pre]"
            << "<pre>one<br><b><br></b>three</pre>";
        QTest::newRow("heading of lines with ids")
            << "<p id=\"intro\" lang=\"en\">one</p><p id=\"usage\" title=\"Usage\">two</p>" << "formatBlock"
            << "[data-value=h2]" << "<h2 id=\"intro\" lang=\"en\">one</h2><h2 id=\"usage\" title=\"Usage\">two</h2>";
        QTest::newRow("code of a heading with an id")
            << "<h4 id=\"usage\" title=\"Usage\">one</h4>" << "formatBlock" << "[data-value=pre]"
            << "<pre id=\"usage\" title=\"Usage\">one</pre>";
        // A division or a cell that holds lines is no line of its own: its
        // lines change, it stays.
        QTest::newRow("list of lines in nested divisions")
            << "<div><div><p>one</p><p>two</p></div><div><p>three</p></div></div>" << "list" << "[data-command=UL]"
            << "<div><div><ul><li>one</li><li>two</li></ul></div><div><ul><li>three</li></ul></div></div>";
        QTest::newRow("paragraph of a division holding a definition list")
            << "<div><p>one</p><dl><dt>two</dt><dd>three</dd></dl></div>" << "formatBlock" << "[data-value=p]"
            << "<div><p>one</p><dl><dt>two</dt><dd>three</dd></dl></div>";
        // Lines with a block between that is no line become lists where they
        // stand, in the page's order.
        QTest::newRow("list of lines with a definition list between")
            << "<p>one</p><dl><dt>two</dt><dd>three</dd></dl><p>four</p>" << "list" << "[data-command=UL]"
            << "<ul><li>one</li></ul><dl><dt>two</dt><dd>three</dd></dl><ul><li>four</li></ul>";
        QTest::newRow("list of lines with a table and a rule between")
            << "<p>one</p><table><tbody><tr><td><div>two</div></td></tr></tbody></table><p>three</p><hr><p>four</p>"
            << "list" << "[data-command=UL]"
            << "<ul><li>one</li></ul><table><tbody><tr><td><div>two</div></td></tr></tbody></table><ul><li>three</li></ul>"
               "<hr><ul><li>four</li></ul>";
        // With no line selected outside them, they stay as they are.
        QTest::newRow("list of a rule and a table")
            << "<hr><table><tbody><tr><td><div>one</div></td></tr></tbody></table>" << "list" << "[data-command=UL]"
            << "<hr><table><tbody><tr><td><div>one</div></td></tr></tbody></table>";
        QTest::newRow("quotation of code ending in an empty line")
            << "<p>one</p><pre><code>two<br><br></code></pre>" << "blockquote" << QString()
            << "<blockquote><p>one</p><pre><code>two<br><br></code></pre></blockquote>";
        // So do quotations, and their divisions stay with their ids.
        QTest::newRow("quotation of a line and a division")
            << "<p>one</p><div id=\"s1\"><p>two</p></div>" << "blockquote" << QString()
            << "<blockquote><p>one</p></blockquote><div id=\"s1\"><blockquote><p>two</p></blockquote></div>";
        QTest::newRow("quotation of lines in nested divisions with ids")
            << "<div id=\"s1\" class=\"section\"><p id=\"p1\">one</p><div id=\"s2\"><div id=\"s3\"><h2 id=\"h1\">two</h2>"
               "</div><ul><li>three</li></ul></div><p>four</p></div>"
            << "blockquote" << QString()
            << "<div id=\"s1\" class=\"section\"><blockquote><p id=\"p1\">one</p></blockquote><div id=\"s2\"><div id=\"s3\">"
               "<blockquote><h2 id=\"h1\">two</h2></blockquote></div><blockquote><ul><li>three</li></ul></blockquote></div>"
               "<blockquote><p>four</p></blockquote></div>";
        QTest::newRow("quotation of lines with a definition list between")
            << "<p>one</p><dl><dt>two</dt><dd>three</dd></dl><p>four</p>" << "blockquote" << QString()
            << "<blockquote><p>one</p></blockquote><dl><dt>two</dt><dd>three</dd></dl><blockquote><p>four</p></blockquote>";
        // Every line of nested lists becomes a line of the new kind, in
        // order, with its anchors and ids; no list or line stays empty.
        QTest::newRow("paragraph of nested lists")
            << "<ul><li>one x<ul><li>two <a name=\"n2\"></a>y</li></ul></li><li>three</li></ul>" << "formatBlock"
            << "[data-value=p]" << "<p>one x</p><p>two <a name=\"n2\"></a>y</p><p>three</p>";
        QTest::newRow("code of nested lists")
            << "<ul><li>one x<ul><li>two <a name=\"n2\"></a>y</li></ul></li><li>three</li></ul>" << "formatBlock"
            << "[data-value=pre]" << "<pre>one x<br>two <a name=\"n2\"></a>y<br>three</pre>";
        QTest::newRow("paragraph of lists nested twice with ids")
            << "<ol><li id=\"i1\">one<ol><li id=\"i2\">two<ol><li id=\"i3\">three</li></ol></li><li>four</li></ol>"
               "</li><li>five</li></ol>"
            << "formatBlock" << "[data-value=p]"
            << "<p id=\"i1\">one</p><p id=\"i2\">two</p><p id=\"i3\">three</p><p>four</p><p>five</p>";
        // An item's paragraph becomes the heading, in no line of its own.
        QTest::newRow("heading of a line and an item holding a paragraph")
            << "<p>one</p><ol><li><p>two</p></li></ol>" << "formatBlock" << "[data-value=h2]" << "<h2>one</h2><h2>two</h2>";
        QTest::newRow("heading of a nested item holding a paragraph")
            << "<ol><li>one<ol><li><p>two</p></li></ol></li></ol><p>three</p>" << "formatBlock" << "[data-value=h2]"
            << "<h2>one</h2><h2>two</h2><h2>three</h2>";
        // The lines taken out of a list all change, the item's paragraph
        // too.
        QTest::newRow("heading of a list")
            << "<ol><li>one</li><li>two</li></ol>" << "formatBlock" << "[data-value=h2]" << "<h2>one</h2><h2>two</h2>";
        QTest::newRow("heading of a list whose second item holds a paragraph")
            << "<ol><li>one</li><li><p>two</p></li></ol>" << "formatBlock" << "[data-value=h2]" << "<h2>one</h2><h2>two</h2>";
        // A description holding a paragraph is styled in its paragraph,
        // which stays whole.
        QTest::newRow("bold of a definition list whose last description holds a paragraph")
            << "<dl><dt>one</dt><dd><p><a href=\"#top\">two</a> three</p></dd></dl>" << "bold" << QString()
            << "<dl><dt><strong>one</strong></dt><dd><p><a href=\"#top\"><strong>two</strong></a><strong> three</strong></p></dd></dl>";
        // An empty line at the page's start, in a bold element, stays.
        QTest::newRow("bold of a line beginning with a line break in a bold element")
            << "<p><b><br>one</b> <a name=\"n1\">two</a></p><p>three</p>" << "bold" << QString()
            << "<p><strong><b><br>one</b> </strong><a name=\"n1\"><strong>two</strong></a></p><p><strong>three</strong></p>";
        QTest::newRow("paragraph of a list item with text after its nested list")
            << "<ul><li>one<ul><li>two</li></ul>three</li><li>four</li></ul>" << "formatBlock" << "[data-value=p]"
            << "<p>one</p><p>two</p><p>three</p><p>four</p>";
        // Items already in a list stay where they are: a numbered list
        // whose items are all selected becomes a bulleted one in place, and
        // the other lines become items around them.
        QTest::newRow("list of lines and nested lists of both kinds")
            << "<ul><li>one<ol><li>two<ul><li>three</li></ul></li><li>four</li></ol></li></ul><p>five</p>" << "list"
            << "[data-command=UL]"
            << "<ul><li>one<ul><li>two<ul><li>three</li></ul></li><li>four</li></ul></li><li>five</li></ul>";
        QTest::newRow("list of a nested item holding a paragraph and a list")
            << "<ul><li>one<ol><li><p>two</p><ul><li>three</li></ul></li><li>four</li></ol></li></ul><p>five</p>"
            << "list" << "[data-command=UL]"
            << "<ul><li>one<ul><li><p>two</p><ul><li>three</li></ul></li><li>four</li></ul></li><li>five</li></ul>";
        QTest::newRow("list of lines before a numbered list")
            << "<p>one</p><p>two</p><ol><li>three</li></ol>" << "list" << "[data-command=UL]"
            << "<ul><li>one</li><li>two</li><li>three</li></ul>";
        QTest::newRow("paragraph of a quoted line and a list")
            << "<blockquote><p>one</p></blockquote><ol><li>two <b>three</b></li></ol>" << "formatBlock" << "[data-value=p]"
            << "<blockquote><p>one</p></blockquote><p>two <b>three</b></p>";
        QTest::newRow("code of a line and a list")
            << "<p>one</p><ul><li>two</li></ul>" << "formatBlock" << "[data-value=pre]" << "<pre>one<br>two</pre>";
        // An end after a picture that ends the selection stood on its line,
        // which went once the picture moved into the item.
        QTest::newRow("list of a line and a picture's line")
            << "<p>one</p><p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
               "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></p>"
            << "list" << "[data-command=UL]"
            << "<ul><li>one</li><li><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
               "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></li></ul>";
        // A definition list's lines become no items: a table selected with
        // them is not selected alone, and stays as it stands.
        QTest::newRow("numbered list of a table and a definition list")
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><dl><dt>two</dt><dd>three</dd></dl>"
            << "list" << "[data-command=OL]"
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><dl><dt>two</dt><dd>three</dd></dl>";
        QTest::newRow("quotation of two lists with lines between")
            << "<ul><li>one<ol><li>two</li><li>three</li></ol></li></ul><p>four</p><h4>five</h4><ul><li>six</li></ul>"
            << "blockquote" << QString()
            << "<blockquote><ul><li>one<ol><li>two</li><li>three</li></ol></li></ul><p>four</p><h4>five</h4><ul><li>six</li></ul></blockquote>";
        QTest::newRow("paragraph of a list with a picture's item")
            << "<ol><li>one</li><li><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
               "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></li><li>three</li></ol>"
            << "formatBlock" << "[data-value=p]"
            << "<p>one</p><p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
               "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></p><p>three</p>";
        QTest::newRow("quotation of two code blocks")
            << "<pre>one</pre><pre>two\nthree</pre>" << "blockquote" << QString()
            << "<blockquote><pre>one</pre><pre>two\nthree</pre></blockquote>";
        QTest::newRow("list of a line with an id, and back")
            << "<p id=\"intro\">one</p>" << "list" << "[data-command=UL]" << "<ul><li id=\"intro\">one</li></ul>";
    }
    void commandsOnEverything()
    {
        QFETCH(QString, page);
        QFETCH(QString, command);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("one"), 0);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        pressButton(command, entry);
        QCOMPARE(contents(), expected);
        // The selection stays in the page, where the keys go on.
        const EditingHarness::Reading read = mInput->Read();
        QVERIFY2(read.Anchor >= 0 && read.Focus >= 0, qPrintable(read.Text));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(contents(), expected);
        if (QByteArray(QTest::currentDataTag()).endsWith("and back")) {
            pressButton(command, entry);
            QCOMPARE(contents(), page);
        }
    }

    // A page that is one captioned figure holds no line of its own: a
    // command over all of it leaves it as it is, with no empty line made for
    // the command before the figure.
    void commandsOverAFigureAlone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::newRow("code") << "formatBlock" << "[data-value=pre]";
        QTest::newRow("quotation") << "blockquote" << QString();
        QTest::newRow("bulleted list") << "list" << "[data-command=UL]";
    }
    void commandsOverAFigureAlone()
    {
        QFETCH(QString, command);
        QFETCH(QString, entry);
        open(QStringLiteral("<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
                            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"><figcaption>one</figcaption>"
                            "</figure>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        const QString page = contents();
        pressButton(command, entry);
        QVERIFY(mInput->Settle());
        QCOMPARE(contents(), page);
        QCOMPARE(mInput->Read().Text, QStringLiteral("\uFFFC\none"));
    }

    // Keys that select past a picture that was clicked (Ctrl+A) leave it
    // no longer selected: Delete, as Enter or a typed key, then acts on the
    // selection, where it took the picture alone away.
    void keysOverEverythingAfterAClickOnAPicture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << QString();
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\n";
        QTest::newRow("typed") << 0 << "Z";
    }
    void keysOverEverythingAfterAClickOnAPicture()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        open(QStringLiteral("<p>one</p><figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
                            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure><p>two</p>"));
        clickShown(QStringLiteral(".se-wrapper-wysiwyg img"));
        QVERIFY(mInput->Settle());
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        if (key) {
            QVERIFY(mInput->Press(Qt::Key(key)));
        } else {
            QVERIFY(mInput->Type(text));
        }
        QCOMPARE(mInput->Read().Text, text);
    }

    // A command over everything that begins with a picture's line leaves
    // the selection's start inside the picture: the key over the selection
    // takes the picture along with the rest (it kept it, the line's first).
    void keysOverEverythingACommandLeftInAPicture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << QString();
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString();
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\n";
        QTest::newRow("typed") << 0 << "Z";
    }
    void keysOverEverythingACommandLeftInAPicture()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        // The lines go into two lists, the division between them.
        open(QStringLiteral("<p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
                            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></p><div><p>one</p></div>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        pressButton(QStringLiteral("list"), QStringLiteral("[data-command=UL]"));
        if (key) {
            QVERIFY(mInput->Press(Qt::Key(key)));
        } else {
            QVERIFY(mInput->Type(text));
        }
        QCOMPARE(mInput->Read().Text, text);
    }

    // A text style or a command over lines, over everything on a page that
    // begins or ends with a figure, changes the lines and leaves the figure
    // as it is: its picture gets no line made for it. A text style leaves a
    // line's picture be.
    void commandsBesidePictures_data()
    {
        const QString picture = pictureOf(30, 20);
        const QString figure = "<figure>" + picture + "</figure>";
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold, a figure last") << "<p>one</p><p>two</p>" + figure << "bold" << QString()
                                             << "<p><strong>one</strong></p><p><strong>two</strong></p>" + figure;
        QTest::newRow("italic, a list and a figure last")
            << "<ul><li>one</li></ul>" + figure << "italic" << QString()
            << "<ul><li style=\"font-style: italic;\"><em>one</em></li></ul>" + figure;
        QTest::newRow("bold, an empty anchor and a figure last")
            << "<p>one <a id=\"a1\"></a>two</p>" + figure << "bold" << QString()
            << "<p><strong>one </strong><a id=\"a1\"></a><strong>two</strong></p>" + figure;
        QTest::newRow("bold, a figure first") << figure + "<p>one</p>" << "bold" << QString()
                                              << figure + "<p><strong>one</strong></p>";
        QTest::newRow("bold, a picture's line first and a rule last")
            << "<p>" + picture + "</p><p>one</p><hr>" << "bold" << QString()
            << "<p>" + picture + "</p><p><strong>one</strong></p><hr>";
        QTest::newRow("size, a figure last") << "<p>one</p>" + figure << "fontSize" << "[data-value=\"20px\"]"
                                             << "<p><span style=\"font-size: 20px;\">one</span></p>" + figure;
        QTest::newRow("heading, a figure last")
            << "<p>one</p>" + figure << "formatBlock" << "[data-value=h2]" << "<h2>one</h2>" + figure;
        QTest::newRow("bulleted list, a figure last")
            << "<p>one</p>" + figure << "list" << "[data-command=UL]" << "<ul><li>one</li></ul>" + figure;
        QTest::newRow("quotation, a figure last")
            << "<p>one</p>" + figure << "blockquote" << QString() << "<blockquote><p>one</p></blockquote>" + figure;
    }
    void commandsBesidePictures()
    {
        QFETCH(QString, page);
        QFETCH(QString, command);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        pressButton(command, entry);
        QCOMPARE(contents(), expected);
    }

    // The source view opened and closed with its text unedited leaves the
    // caret where it stood: what is typed next goes there, not into a new
    // line at the page's start before a table.
    void caretKeptAcrossTheSourceView_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in a cell's division")
            << "<table><tbody><tr><td><div>one</div></td><td><div>two</div></td></tr></tbody></table><hr>" << "two"
            << "<table><tbody><tr><td><div>one</div></td><td><div>twXo</div></td></tr></tbody></table><hr>";
        QTest::newRow("in a line after a table")
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><p>two</p>" << "two"
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><p>twXo</p>";
    }
    void caretKeptAcrossTheSourceView()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(QString, expected);
        open(page);
        clickOn(clicked, 1, true);
        pressButton(QStringLiteral("codeView"));
        QVERIFY(mPage->Eval(QStringLiteral("editor.core._variable.isCodeView")) == QStringLiteral("true"));
        pressButton(QStringLiteral("codeView"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // What is typed after pasting goes after what was pasted, a rule too.
    void typedAfterPasting_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a rule in a list item")
            << "<ul><li>one two</li></ul>" << "<hr>" << "-" << QStringLiteral("one\n\u2015\nXtwo");
        QTest::newRow("a rule in a paragraph")
            << "<p>one two</p>" << "<hr>" << "-" << QStringLiteral("one\n\u2015\nXtwo");
        // A rule ending a division stands on its own line before the rest
        // of the item's text.
        QTest::newRow("a division ending in a rule in a list item")
            << "<ul><li>one two</li></ul>" << "<div class=\"body\"><hr></div>" << "-" << QStringLiteral("one\n\u2015\nXtwo");
        // The text's white space is kept as written, which where it goes
        // the page shows already.
        QTest::newRow("text with tabs into text that keeps its spacing")
            << "<p><span style=\"white-space: pre-wrap;\">one\ttwo</span></p>" << QString() << "a\tb"
            << "one\ta\tbXtwo";
        // Each pasted line ends in one line break in a code block.
        QTest::newRow("a quotation into a code block")
            << "<pre>one two</pre>" << "<blockquote><p>three</p></blockquote>" << "three" << QStringLiteral("one three\nXtwo");
        QTest::newRow("a line ending in a break and an empty line into a code block")
            << "<pre>one two</pre>" << "<p>three<br></p><p><br></p>" << "three\n\n"
            << QStringLiteral("one three\n\nXtwo");
        // A rule or a table is a line of its own in a code block, with no
        // line break after it.
        QTest::newRow("a division of a rule and a line into a code block")
            << "<pre>one two</pre>" << "<div class=\"content\"><hr><p>three</p></div>" << "three"
            << QStringLiteral("one \n\u2015\nthree\nXtwo");
        QTest::newRow("a division of a figure and a line into a code block")
            << "<pre>one two</pre>"
            << "<div class=\"content\"><figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42"
               "mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure><p>three</p></div>"
            << "three" << QStringLiteral("one \n\uFFFC\nthree\nXtwo");
        QTest::newRow("a division ending in a table and a rule into a code block")
            << "<pre>one two</pre>" << "<div><p>three</p><table><tbody><tr><td>four</td></tr></tbody></table><hr></div>"
            << "three\nfour" << QStringLiteral("one three\nfour\n\u2015\nXtwo");
        QTest::newRow("a code block ending in a new line into a code block")
            << "<pre>one two</pre>" << "<pre>three\nfour\n</pre>" << "three\nfour\n" << QStringLiteral("one three\nfour\nXtwo");
        // What is typed goes after a line break that ends what was pasted.
        QTest::newRow("text ending in a line break into a paragraph")
            << "<p>one two</p>" << "three<br>" << "three\n" << QStringLiteral("one three\nXtwo");
        QTest::newRow("lines ending in a line break into a paragraph")
            << "<p>one two</p>" << "three<br>four<br>" << "three\nfour\n" << QStringLiteral("one three\nfour\nXtwo");
        // After a line that ends in a picture, and after the last line of a
        // list pasted into a table's cell.
        const QString picture = pictureOf(30, 20);
        QTest::newRow("a line of a picture into a paragraph")
            << "<p>one two</p>" << "<p>" + picture + "</p>" << "x" << QStringLiteral("one\n\uFFFCX\ntwo");
        QTest::newRow("a line of a picture into a table's cell")
            << "<table><tbody><tr><td><div>one two</div></td></tr></tbody></table>" << "<p>" + picture + "</p>" << "x"
            << QStringLiteral("one\n\uFFFCX\ntwo");
        QTest::newRow("a definition list into a table's cell")
            << "<table><tbody><tr><td><div>one two</div></td></tr></tbody></table>"
            << "<dl><dt>three</dt><dd><em>four</em> five</dd></dl>" << "three\nfour five"
            << QStringLiteral("one\nthree\nfour fiveX\ntwo");
        // Empty lines pasted between others stay, as a cut of such lines
        // hands them over.
        QTest::newRow("lines with an empty one between into a paragraph")
            << "<p>one two</p>" << "<p>three</p><p><br></p><p>four</p>" << "three\n\nfour"
            << QStringLiteral("one\nthree\n\nfourX\ntwo");
        QTest::newRow("an empty line and a line into a paragraph")
            << "<p>one two</p>" << "<p><br></p><p><br></p><p>four</p>" << "\n\nfour" << QStringLiteral("one\n\n\nfourX\ntwo");
        QTest::newRow("a line, a division of empty lines and a line into a paragraph")
            << "<p>one two</p>" << "<p>three</p><div class=\"section\"><p><br></p><p><br></p></div><p>four</p>"
            << "three\n\n\nfour" << QStringLiteral("one\nthree\n\n\nfourX\ntwo");
        // An empty line kept for its id, as a cut that ends at a heading's
        // start hands it over, is a line the caret stands in.
        QTest::newRow("a line and an empty heading with an id into a paragraph")
            << "<p>one two</p>" << "<p>three</p><h6 id=\"h1\"></h6>" << "three\n" << QStringLiteral("one\nthree\nX\ntwo");
        QTest::newRow("a heading, an empty line, a table and a line into a paragraph")
            << "<p>one two</p>" << "<h5>three</h5><p><br></p><table><tbody><tr><td>x</td></tr></tbody></table><p>four</p>"
            << "three\n\nx\nfour" << QStringLiteral("one\nthree\n\nx\nfourX\ntwo");
        // A list item's nested list and paragraph start lines of their own.
        QTest::newRow("a list item with a nested list into a code block")
            << "<pre>one two</pre>" << "<ul><li><b>three</b> four<ol><li><p>five</p></li><li>six</li></ol></li></ul>"
            << "three four\nfive\nsix" << QStringLiteral("one three four\nfive\nsix\nXtwo");
        QTest::newRow("a list item with a paragraph into a code block")
            << "<pre>one two</pre>" << "<ol><li>three<p>four</p></li></ol>" << "three\nfour"
            << QStringLiteral("one three\nfour\nXtwo");
        // A cut ending at the start of an item that holds a paragraph hands
        // over that item with the paragraph empty: no line of its own, as
        // an empty paragraph is none (the caret went into the item).
        QTest::newRow("a list ending in an item of an empty paragraph into a paragraph")
            << "<p>one two</p>" << "<ul><li>three</li><li><p></p></li></ul>" << "three\n" << QStringLiteral("one\nthreeX\ntwo");
    }
    void typedAfterPasting()
    {
        QFETCH(QString, page);
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 0);
        paste(html, text);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A block pasted after a line break made at a line's start goes between
    // the empty line the break ends and the line's text: the empty line
    // stays a line of its own kind.
    void pastedAfterABreakAtALinesStart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a code block into a paragraph")
            << "<p>one</p><p>two</p>" << "<pre>three</pre>" << QStringLiteral("one\n\nthreeX\ntwo");
        QTest::newRow("a paragraph into a paragraph")
            << "<p>one</p><p>two</p>" << "<p>three</p>" << QStringLiteral("one\n\nthreeX\ntwo");
        QTest::newRow("a code block into a list item")
            << "<ul><li>one</li><li>two</li></ul>" << "<pre>three</pre>" << QStringLiteral("one\n\nthreeX\ntwo");
    }
    void pastedAfterABreakAtALinesStart()
    {
        QFETCH(QString, page);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_Return, Qt::ShiftModifier));
        paste(html, QStringLiteral("three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Enter at the end of a line's first part leaves the caret on an empty
    // line its break ends, before the rest of the line: a block pasted there
    // takes that empty line's place, as on any empty line, not a place
    // after the whole line.
    void pastedOnAnEmptyLineBeforeALinesText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::newRow("an empty line") << "<p><br></p>" << "\n" << QStringLiteral("one \nX\nthree\nfour");
        QTest::newRow("a line") << "<p>five</p>" << "five" << QStringLiteral("one \nfiveX\nthree\nfour");
    }
    void pastedOnAnEmptyLineBeforeALinesText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        open(QStringLiteral("<p>one two<br>three</p><p>four</p>"));
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Return));
        paste(html, text);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Ctrl+Z after a paste takes the whole paste back at once: the styles
    // the paste drops where they show anyway (the kept spacing of text
    // pasted into text that keeps it) go within the paste's step, not in a
    // step of their own that Undo went back to first.
    void undoTakesBackAPasteWhole_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("text with tabs") << QString() << "a\tb\nc";
        QTest::newRow("markup that keeps its spacing") << "<span style=\"white-space: pre-wrap;\">a\tb</span>" << "a\tb";
    }
    void undoTakesBackAPasteWhole()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        const QString page = QStringLiteral("<p><span style=\"white-space: pre-wrap;\">one\ttwo</span></p>");
        open(page);
        clickOn(QStringLiteral("two"), 0);
        paste(html, text);
        QVERIFY(mInput->Read().Text.contains(QStringLiteral("a\tb")));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
    }

    // A rule pasted over the end of a list item's text leaves an empty line
    // after it, where the caret stands; Undo and Redo give back the page as
    // the paste left it, with that line.
    void rulePastedAtTheEndOfAListItem_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("plain text") << "<ul><li>one</li><li>two three</li><li>four</li></ul>";
        QTest::newRow("emphasised text") << "<ul><li>one</li><li>two <em>three</em></li><li>four</li></ul>";
    }
    void rulePastedAtTheEndOfAListItem()
    {
        QFETCH(QString, page);
        open(page);
        clickOn(QStringLiteral("three"), 4, true);
        QVERIFY(mInput->Press(Qt::Key_Left, Qt::ShiftModifier));
        paste(QStringLiteral("<hr>"), QString());
        const EditingHarness::Reading pasted = mInput->Read();
        QCOMPARE(pasted.Text, QStringLiteral("one\ntwo thre\n\u2015\n\nfour"));
        QCOMPARE(pasted.Focus, 15);
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(mInput->Read().Text, pasted.Text);
    }

    // Tab after text pasted into styled text puts its space after what was
    // pasted, where the caret stands at the end of the styled run.
    void tabAfterPasting()
    {
        open(QStringLiteral("<p><code>one</code></p><p>five</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        paste(QString(), QStringLiteral("two   three\nfour"));
        paste(QString(), QStringLiteral("six\tseven"));
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("onetwo   three\nfoursix\tseven    X\nfive"));
    }

    // Pasted lines that end in an element with text leave the caret past
    // that element: Tab there puts its space after the text, and in a cell
    // goes to the next cell, a row added past the last; the caret was taken
    // for a selection of the element's text, and the space replaced it.
    void tabAfterPastedLines_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::newRow("in a paragraph") << "<p>one</p><p>five</p>" << "one\nzero\ndelta nectar    X\nfive";
        QTest::newRow("in a cell before another")
            << "<table><tbody><tr><td><div>one</div></td><td><div>five</div></td></tr></tbody></table>"
            << "one\nzero\ndelta nectar\nXfive";
        QTest::newRow("in the last cell")
            << "<table><tbody><tr><td><div>one</div></td></tr></tbody></table><p>five</p>"
            << "one\nzero\ndelta nectar\nX\nfive";
    }
    void tabAfterPastedLines()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        paste(QStringLiteral("<p>zero</p><p>delta <code>nectar</code></p>"), QStringLiteral("zero\ndelta nectar"));
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Text typed and text pasted side by side in a cell's line are texts of
    // their own: Tab between them is in the line's middle and puts its
    // space there, where the end of the typed text was taken for the
    // line's and Tab went to the next cell.
    void tabBetweenTypedAndPastedTextInACell()
    {
        open(QStringLiteral("<table><tbody><tr><td><div>one two</div></td><td><div>five</div></td></tr></tbody></table>"));
        clickOn(QStringLiteral("one two"), 0);
        QVERIFY(mInput->Type(QStringLiteral("ab")));
        paste(QStringLiteral("cd"), QStringLiteral("cd"));
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("abcd    Xone two\nfive"));
    }

    // Tab with the caret beside a picture where no text stands (reached by
    // arrow keys, or left by Backspace at a caption's start) puts its space
    // at the caret: it put none, as a caret in a figure held no line, or put
    // it in a new line at the page's start, as the caret was taken into the
    // picture itself.
    void tabBesideAPicture_data()
    {
        const QString picture = pictureOf(30, 20);
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("down from code onto a figure")
            << "<pre>int a = 1;\n</pre><figure>" + picture + "</figure><p>two</p>" << "int a" << "Home Down"
            << QStringLiteral("int a = 1;\n    X\uFFFC\ntwo");
        QTest::newRow("down onto a captioned figure")
            << "<p>one two</p><figure>" + picture + "<figcaption>cedar</figcaption></figure><p>x</p>" << "one two"
            << "End Down" << QStringLiteral("one two\n    X\uFFFC\ncedar\nx");
        QTest::newRow("Backspace at a caption's start")
            << "<p>one</p><figure>" + picture + "<figcaption>cedar</figcaption></figure><p>x</p>" << "cedar"
            << "Backspace" << QStringLiteral("one\n\uFFFC    Xcedar\nx");
    }
    void tabBesideAPicture()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        open(page);
        clickOn(clicked, 0);
        for (const QString &key : keys.split(QLatin1Char(' '))) {
            QVERIFY(mInput->Press(key == QLatin1String("Home")   ? Qt::Key_Home
                                  : key == QLatin1String("End")  ? Qt::Key_End
                                  : key == QLatin1String("Down") ? Qt::Key_Down
                                                                 : Qt::Key_Backspace));
        }
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Tab at a cell's edge goes to the next cell of the cell's own table: a
    // table nested in a cell has cells of its own, and Tab from the outer
    // cell passes them by.
    void tabGoesToTheNextCellOfItsTable_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("expected");
        const QString page = QStringLiteral(
            "<table><tbody><tr><td><div>one</div><table><tbody><tr><td><div>two</div></td><td><div>three</div></td></tr>"
            "</tbody></table><div>four</div></td><td><div>%1five</div></td></tr></tbody></table>");
        QTest::newRow("from the end of a cell holding a table") << "four" << page.arg(QStringLiteral("X"));
        QTest::newRow("from the end of a line before the table in the cell") << "one" << page.arg(QStringLiteral("X"));
        QTest::newRow("in the nested table") << "two"
                                             << QString(page.arg(QString())).replace(QStringLiteral("three"),
                                                                                     QStringLiteral("Xthree"));
    }
    void tabGoesToTheNextCellOfItsTable()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, expected);
        open(QStringLiteral("<table><tbody><tr><td><div>one</div><table><tbody><tr><td><div>two</div></td><td><div>three</div>"
                            "</td></tr></tbody></table><div>four</div></td><td><div>five</div></td></tr></tbody></table>"));
        clickOn(clicked, clicked.size() - 1, true);
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // Tab and Shift+Tab in a list item take it a level in or out and leave
    // the caret where it was in it: what is typed next goes in there. Also
    // where the item joins the list under the item before (the two lists
    // become one), and where its text was typed over a selection reaching
    // the page's end ("retyped": the caret stands after an empty text).
    void tabInAListItemKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("retyped");
        QTest::newRow("Tab") << "<ol><li>one</li><li>two three</li></ol>" << Qt::KeyboardModifiers()
                             << "<ol><li>one<ol><li>two threeX</li></ol></li></ol>" << false;
        QTest::newRow("Tab, into the list under the item before")
            << "<ol><li>one<ol><li>two</li></ol></li><li><i>kettle</i> three</li><li>four</li></ol>"
            << Qt::KeyboardModifiers() << "<ol><li>one<ol><li>two</li><li><i>kettle</i> threeX</li></ol></li><li>four</li></ol>"
            << false;
        QTest::newRow("Tab, the item's text typed over a selection")
            << "<ul><li>one</li><li>two</li></ul><p>four</p>" << Qt::KeyboardModifiers()
            << "<ul><li>one<ul><li>threeX</li></ul></li></ul>" << true;
        QTest::newRow("Tab, the item ending in bold")
            << "<ol><li>one</li><li>two <b>three</b></li></ol>" << Qt::KeyboardModifiers()
            << "<ol><li>one<ol><li>two <b>threeX</b></li></ol></li></ol>" << false;
        QTest::newRow("Tab, the item beginning with an anchor")
            << "<ol><li>one</li><li><a name=\"n1\"></a>two three</li></ol>" << Qt::KeyboardModifiers()
            << "<ol><li>one<ol><li><a name=\"n1\"></a>two threeX</li></ol></li></ol>" << false;
        QTest::newRow("Tab, the list in a table cell")
            << "<table><tbody><tr><td><ol><li>one</li><li>two three</li></ol></td><td><div>next</div></td></tr></tbody></table>"
            << Qt::KeyboardModifiers()
            << "<table><tbody><tr><td><ol><li>one<ol><li>two threeX</li></ol></li></ol></td><td><div>next</div></td></tr>"
               "</tbody></table>"
            << false;
        QTest::newRow("Shift+Tab") << "<ol><li>one<ol><li>two three</li></ol></li></ol>" << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                   << "<ol><li>one</li><li>two threeX</li></ol>" << false;
    }
    void tabInAListItemKeepsTheCaret()
    {
        QFETCH(QString, page);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, expected);
        QFETCH(bool, retyped);
        open(page);
        if (retyped) {
            clickOn(QStringLiteral("two"), 0);
            QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
            QVERIFY(mInput->Type(QStringLiteral("three")));
        } else {
            clickOn(QStringLiteral("three"), 4, true);
        }
        const EditingHarness::Reading clicked = mInput->Read();
        QVERIFY(mInput->Press(Qt::Key_Tab, modifiers));
        const EditingHarness::Reading tabbed = mInput->Read();
        QCOMPARE(tabbed.Anchor, clicked.Focus);
        QCOMPARE(tabbed.Focus, clicked.Focus);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // Markup pasted at the start of a line that holds a picture goes before
    // the picture, in its order, and the saved page reads as shown: the
    // picture is neither the place it goes into nor removed with the line.
    void pastedBeforeAPicture_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        const QString picture = pictureOf(30, 20);
        QTest::newRow("text") << "three <b>four</b>" << QStringLiteral("one\nthree fourX\uFFFC");
        QTest::newRow("a figure, a quotation and a line")
            << "<figure>" + picture + "</figure><blockquote><p>three</p></blockquote><p>four</p>"
            << QStringLiteral("one\n\uFFFC\nthree\nfourX\n\uFFFC");
        QTest::newRow("lines") << "<p>three</p><p>four</p>" << QStringLiteral("one\nthree\nfourX\n\uFFFC");
        QTest::newRow("a heading") << "<h2>three</h2>" << QStringLiteral("one\nthreeX\n\uFFFC");
        QTest::newRow("a rule") << "<hr>" << QStringLiteral("one\n\u2015\nX\uFFFC");
    }
    void pastedBeforeAPicture()
    {
        QFETCH(QString, html);
        QFETCH(QString, typed);
        open(QStringLiteral("<p>one</p><p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
                            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></p>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_Down));
        paste(html, QStringLiteral("three four"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
        open(contents());
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Markup pasted with the caret before a rule at the page's start goes
    // before the rule, which stays (it was taken for a line the paste had
    // emptied, and removed), with no empty line before it: what is typed
    // next starts a line there.
    void pastedBeforeARule_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a table") << "<table><tbody><tr><td>two</td><td><p>three</p></td></tr></tbody></table>"
                                 << QStringLiteral("two\nthree\n\u2015\none") << QStringLiteral("two\nthree\nX\n\u2015\none");
        QTest::newRow("lines") << "<p>two</p><h2>three</h2>" << QStringLiteral("two\nthree\n\u2015\none")
                               << QStringLiteral("two\nthreeX\n\u2015\none");
        QTest::newRow("a rule") << "<hr>" << QStringLiteral("\u2015\n\u2015\none")
                                << QStringLiteral("\u2015\nX\n\u2015\none");
    }
    void pastedBeforeARule()
    {
        QFETCH(QString, html);
        QFETCH(QString, pasted);
        QFETCH(QString, typed);
        open(QStringLiteral("<hr><p>one</p>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        paste(html, QStringLiteral("two three"));
        QCOMPARE(mInput->Read().Text, pasted);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A block of the page that no line holds (a figure, a section), pasted
    // into a line's text, splits the line there as the editor's own blocks
    // do: it went into the line's text, and the blocks after it with it,
    // and the caret after the last went into an empty line made at the
    // line's end.
    void pastedBlocksSplitTheLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        const QString figure = QStringLiteral(
            "<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
            "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure>");
        QTest::newRow("a figure in a paragraph") << "<p>one two</p>" << figure + "<p>three</p>"
                                                 << QStringLiteral("one t\n\uFFFC\nthreeX\nwo");
        // The caret after the table stands before the rest of the line.
        QTest::newRow("a figure and a table in a cell's line")
            << "<table><tbody><tr><td><div>one two</div></td></tr></tbody></table>"
            << figure + "<table><tbody><tr><td>three</td></tr></tbody></table>"
            << QStringLiteral("one t\n\uFFFC\nthree\nXwo");
    }
    void pastedBlocksSplitTheLine()
    {
        QFETCH(QString, page);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 0, true);
        paste(html, QStringLiteral("three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Markup pasted with the caret after a table or a rule that ends the
    // page (where Ctrl+End puts it) goes there: the page's first node was
    // taken for the place, a block going into the first code block or
    // figure, and text into a line made at the page's start.
    void pastedAfterTheLastComponent_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a heading after a rule")
            << "<pre>one\ntwo</pre><hr>" << "two" << "<h6>three</h6>" << QStringLiteral("one\ntwo\n\u2015\nthreeX");
        QTest::newRow("a code block after a table")
            << "<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
               "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"><figcaption>one</figcaption></figure>"
               "<table><tbody><tr><td><div>two</div></td></tr></tbody></table>"
            << "two" << "<pre>three\nfour</pre>" << QStringLiteral("\uFFFC\none\ntwo\nthree\nfourX");
        QTest::newRow("text after a rule")
            << "<p>one two</p><hr>" << "two" << "<b>three</b>" << QStringLiteral("one two\n\u2015\nthreeX");
    }
    void pastedAfterTheLastComponent()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        load(page);
        clickOn(clicked, 1);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier));
        paste(html, QStringLiteral("three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // On a page that is one table, Ctrl+Home and Ctrl+Shift+End select the
    // table whole from outside it: markup pasted over it takes its place
    // (it went into the table, before its rows, which stayed).
    void pastedOverAWholeTable()
    {
        load(QStringLiteral("<table><tbody><tr><td>one two</td><td><div>three</div></td></tr></tbody></table>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        paste(QStringLiteral("<p>four</p><ul><li>five</li></ul>"), QStringLiteral("four\nfive"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), QStringLiteral("<p>four</p><ul><li>fiveX</li></ul>"));
    }

    // The caret after pasted markup that ends in a table, or in a figure
    // with no caption, stands before the rest of the line the paste split,
    // as after a table pasted among the lines: it went into a line made
    // after the table, in nested divisions into the text of the line before
    // the table, and after a figure into the figure, where typing went. At
    // a line's end the line's empty rest is the line it goes to, not the
    // start of the next line.
    void caretAfterPastedBlocksEndingInATableOrAFigure_data()
    {
        QTest::addColumn<bool>("atTheEnd");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        const QString figure = QStringLiteral(
            "<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
            "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure>");
        const QString table = QStringLiteral("<table><tbody><tr><td>four</td></tr></tbody></table>");
        QTest::newRow("in a division") << false << "<div class=\"body\"><p>three</p>" + table + "</div>"
                                       << QStringLiteral("one\nthree\nfour\nXtwo");
        QTest::newRow("in nested divisions")
            << false
            << "<div class=\"body\"><p>three</p><div class=\"section\"><p>four</p><table><tbody><tr><td>five</td></tr></tbody></table></div></div>"
            << QStringLiteral("one\nthree\nfour\nfive\nXtwo");
        QTest::newRow("a figure") << false << "<p>three</p>" + figure << QStringLiteral("one\nthree\n\uFFFC\nXtwo");
        QTest::newRow("a figure in a division")
            << false << "<div class=\"section\"><p>three</p></div><div class=\"content\">" + figure + "</div>"
            << QStringLiteral("one\nthree\n\uFFFC\nXtwo");
        QTest::newRow("a figure at a line's end") << true << "<p>three</p>" + figure << QStringLiteral("one\nthree\n\uFFFC\nX\ntwo");
        QTest::newRow("a figure in a division at a line's end")
            << true << "<div class=\"section\"><p>three</p></div><div class=\"content\">" + figure + "</div>"
            << QStringLiteral("one\nthree\n\uFFFC\nX\ntwo");
        QTest::newRow("a table in a division at a line's end")
            << true << "<div class=\"body\"><p>three</p>" + table + "</div>" << QStringLiteral("one\nthree\nfour\nX\ntwo");
    }
    void caretAfterPastedBlocksEndingInATableOrAFigure()
    {
        QFETCH(bool, atTheEnd);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        load(QStringLiteral("<p>one</p><div class=\"content\"><p>two</p></div>"));
        if (atTheEnd) {
            clickOn(QStringLiteral("one"), 2, true);
        } else {
            clickOn(QStringLiteral("two"), 0);
        }
        paste(html, QStringLiteral("three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Blocks pasted at the end of a code block's text become its lines
    // there, as anywhere else in it: they went after the code block, their
    // lines taken out of them onto the page, text loose between blocks.
    // What is typed next goes after them.
    void pastedAtTheEndOfACodeBlock_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        QTest::newRow("lines") << "<pre>one</pre><p>two</p>" << "<p>three</p><p>four</p>"
                               << QStringLiteral("onethree\nfourX\ntwo");
        QTest::newRow("a division and a line") << "<pre>one</pre><p>two</p>"
                                               << "<div class=\"section\"><p>three</p></div><p>four</p>"
                                               << QStringLiteral("onethree\nfourX\ntwo");
        QTest::newRow("lines, the code in a code element")
            << "<pre><code>one</code></pre><p>two</p>" << "<p>three</p><p>four</p>" << QStringLiteral("onethree\nfourX\ntwo");
        QTest::newRow("lines, the code block in a table's cell")
            << "<table><tbody><tr><td><pre>one</pre></td></tr></tbody></table><p>two</p>" << "<p>three</p><p>four</p>"
            << QStringLiteral("onethree\nfourX\ntwo");
        // After a figure pasted last the code block's next line is where the
        // caret goes (the engine put it into the figure).
        QTest::newRow("a line and a figure")
            << "<pre>one</pre><p>two</p>"
            << "<p>three</p><figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8"
               "BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure>"
            << QStringLiteral("onethree\n\uFFFC\nX\ntwo");
    }
    void pastedAtTheEndOfACodeBlock()
    {
        QFETCH(QString, page);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        paste(html, QStringLiteral("three\nfour"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Shift+Left at the start of a table's first cell selects from before
    // the table, which holds no text: markup pasted over it goes at the
    // cell's start, before its text (which went, or was passed over to the
    // line's end, before an empty anchor there).
    void pastedOverNothingBeforeATable_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("text") << "one two";
        QTest::newRow("an empty anchor and text") << "<a id=\"a1\"></a>one two";
    }
    void pastedOverNothingBeforeATable()
    {
        QFETCH(QString, cell);
        load("<table><tbody><tr><td><div>" + cell + "</div></td></tr></tbody></table><p>four</p>");
        clickOn(QStringLiteral("one"), 0, true);
        QVERIFY(mInput->Press(Qt::Key_Home));
        QVERIFY(mInput->Press(Qt::Key_Left, Qt::ShiftModifier));
        paste(QStringLiteral("<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
                             "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure><pre>three</pre>"),
              QStringLiteral("three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\uFFFC\nthreeX\none two\nfour"));
    }

    // Enter at the start of a line with the item's own text before it in
    // its list item makes an empty line right before it, the caret staying
    // at its start: the engine made an item before the whole item, with a
    // copy of the line and its id.
    void enterAtALineStartInAListItem_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::newRow("the first item")
            << "<ul><li>one<p id=\"p1\">two three</p></li></ul>" << "<ul><li>one<p><br></p><p id=\"p1\">Xtwo three</p></li></ul>";
        QTest::newRow("a later item")
            << "<ul><li>zero</li><li>one<p id=\"p1\">two three</p></li></ul>"
            << "<ul><li>zero</li><li>one<p><br></p><p id=\"p1\">Xtwo three</p></li></ul>";
    }
    void enterAtALineStartInAListItem()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), typed);
    }

    // Lines pasted into a list item's text, at its end before a nested
    // list, or over a selection in it, go in there whole and in their
    // order, with no empty line between them; what is typed next goes
    // after the last of them.
    void linesPastedInAListItem_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("typed");
        QTest::newRow("into the text")
            << "<ul><li>one two</li></ul>" << 0 << false << 0 << "<p>three</p><p>four</p>"
            << "one\nthree\nfourX\ntwo";
        QTest::newRow("at the end of the text, before a nested list")
            << "<ul><li>one two<ol><li>five</li></ol></li></ul>" << 2 << true << 0 << "<p>three</p><p>four</p>"
            << "one two\nthree\nfourX\nfive";
        QTest::newRow("over a selection")
            << "<ol><li>zero</li><li>one two six</li></ol>" << 0 << false << 4 << "<h2>three</h2><pre>four</pre>"
            << "zero\none\nthree\nfourX\nsix";
        // Nothing is left of the text the selection ends in: the lines go
        // after what is left of the text it began in, not before it, the
        // space before the selection too, as typing over it keeps it.
        QTest::newRow("over a selection to the item's end, past a named anchor")
            << "<ol><li>zero</li><li>one two <a name=\"n1\">six</a> ten</li></ol>" << 0 << false << 11
            << "<ol><li>three</li></ol><p>four</p>" << "zero\none \nthree\nfourX";
    }
    void linesPastedInAListItem()
    {
        QFETCH(QString, page);
        QFETCH(int, index);
        QFETCH(bool, rightHalf);
        QFETCH(int, selected);
        QFETCH(QString, html);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), index, rightHalf);
        for (int i = 0; i < selected; ++i) {
            QVERIFY(mInput->Press(Qt::Key_Right, Qt::ShiftModifier));
        }
        paste(html, QStringLiteral("three four"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Plain text pasted over a selection replaces it where it began: the
    // lines it covered go, those after it stay, and the text keeps its
    // spacing for the line it lands on (a selection that ended in a code
    // block wrote it for the code block).
    void textPastedOverASelection_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("Ctrl+Shift+End from a line into a code block")
            << "<p>one two</p><pre>three</pre>" << "two" << 1 << "Ctrl+Shift+End" << "  four   five"
            << "one t  four   five";
        QTest::newRow("Ctrl+A over a line and a code block")
            << "<p>one</p><pre>two</pre>" << "two" << 1 << "Ctrl+A" << "four   five" << "four   five";
        QTest::newRow("Ctrl+Shift+Home to a code block's line")
            << "<p>one</p><pre>two</pre><p>three</p>" << "two" << 0 << "Ctrl+Shift+Home" << "four\n  five"
            << "four\n  fivetwo\nthree";
        // A font over everything keeps the last line selected, where select
        // all began in a rule; the text replaces the lines it styled.
        QTest::newRow("Ctrl+A and a font over a rule, an item's paragraph and a heading")
            << "<hr><ol><li><p>one</p></li></ol><h4>two three</h4>" << "two" << 1 << "Ctrl+A, font"
            << "four   five" << QStringLiteral("\u2015\nfour   five");
        QTest::newRow("Shift+Down in a table's last cell in a quotation")
            << "<blockquote><p>one</p><table><tbody><tr><td><div>two three</div></td></tr></tbody></table></blockquote>"
            << "two" << 1 << "Shift+Down" << "four\nfive" << "one\ntfour\nfive";
    }
    void textPastedOverASelection()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(int, index);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, pasted);
        open(page);
        if (index < from.size()) {
            clickOn(from, index);
        } else {
            clickOn(from, index - 1, true);
        }
        const Qt::KeyboardModifiers ctrl = keys.startsWith(QLatin1String("Ctrl+")) ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::Key key = keys.startsWith(QLatin1String("Ctrl+A")) ? Qt::Key_A
                            : keys.endsWith(QLatin1String("Up"))   ? Qt::Key_Up
                            : keys.endsWith(QLatin1String("Down")) ? Qt::Key_Down
                            : keys.endsWith(QLatin1String("Home")) ? Qt::Key_Home
                                                                   : Qt::Key_End;
        QVERIFY(mInput->Press(key, key == Qt::Key_A ? ctrl : ctrl | Qt::ShiftModifier));
        if (keys.endsWith(QLatin1String(", font"))) {
            pressButton(QStringLiteral("font"), QStringLiteral("[data-txt]"));
        }
        paste(QString(), text);
        QCOMPARE(mInput->Read().Text, pasted);
    }

    // Lines cut from a line's end, pasted into a code block's line, go in
    // there as lines of the code block, the end of the line the cut began
    // at too (the paste went nowhere).
    void cutLinesPastedIntoACodeBlock()
    {
        open(QStringLiteral("<pre>one two</pre><p>three <b>six</b></p><p>four <b>five</b></p>"));
        clickOn(QStringLiteral("six"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one two\nthree six"));
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_V, Qt::ControlModifier));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one \nfour five\nXtwo\nthree six"));
    }

    // Lines of one list item cut from its nested list into another, pasted
    // into a paragraph: the item's own text stays a line of an item.
    void cutLinesOfAnItemPastedIntoAParagraph()
    {
        open(QStringLiteral("<ul><li>one<ul><li>two</li></ul>three<ol><li>four</li></ol></li></ul><p>five six</p>"));
        clickOn(QStringLiteral("two"), 2, true);
        QVERIFY(mInput->Click(mInput->PointAt(QStringLiteral("four"), 1, true), Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        clickOn(QStringLiteral("six"), 0);
        QVERIFY(mInput->Press(Qt::Key_V, Qt::ControlModifier));
        const QString pasted = contents();
        QVERIFY2(pasted.contains(QStringLiteral("<p>five </p><ul><li>"))
                     && pasted.endsWith(QStringLiteral("three<ol><li>fo</li></ol></li></ul><p>six</p>")),
                 qPrintable(pasted));
    }

    // A cut of a selection that runs out of a cell, pasted, shows no line
    // that Undo after the next change would not give back: a cell the cut
    // held nothing of gets its line as the saved page gives it (pasted
    // bare, it showed none), and the break between two cells alone goes
    // out as a line break (its cells, empty, pasted as a table of their own).
    void cutOutOfACellPasted_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the break between two cells")
            << "<table><tbody><tr><td><div>one two</div></td><td><div>three</div></td></tr>"
               "<tr><td><div>four</div></td><td><div>five</div></td></tr></tbody></table>"
            << "two" << Qt::Key_Right << "one\ntwo\nthree\nfour\nfive";
        QTest::newRow("from a quotation's line into a header cell")
            << "<blockquote><p>one two</p><p>three <b>cedar</b></p></blockquote><table><thead><tr><th><div>four</div></th>"
               "<th><p>six</p></th></tr></thead></table>"
            << "six" << Qt::Key_Up << "one\n\nfour\n\ntwo\nthree cedar\n\nsix";
    }
    void cutOutOfACellPasted()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        QFETCH(QString, shown);
        open(page);
        if (key == Qt::Key_Right) {
            clickOn(from, from.size() - 1, true);
        } else {
            clickOn(from, 0);
            QVERIFY(mInput->Press(Qt::Key_Left, Qt::ShiftModifier));
        }
        QVERIFY(mInput->Press(key, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(mInput->Read().Text, shown);
        const QString pasted = contents();
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(mInput->Read().Text, shown);
        QCOMPARE(contents(), pasted);
    }

    // A click in text that stands in no line of its own leaves the caret
    // where it was clicked, though the editor makes the text a line: what
    // is typed next goes there.
    void clicksInTextOfNoLine_data()
    {
        const QString picture = pictureOf(30, 20);
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a caption, left half") << "<figure>" + picture + "<figcaption>one two</figcaption></figure>"
                                             << false << QStringLiteral("\uFFFC\none tXwo");
        QTest::newRow("a caption after a link, right half")
            << "<figure>" + picture + "<figcaption><a href=\"#top\">zero</a> one two</figcaption></figure>" << true
            << QStringLiteral("\uFFFC\nzero one twXo");
    }
    void clicksInTextOfNoLine()
    {
        QFETCH(QString, page);
        QFETCH(bool, rightHalf);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 1, rightHalf);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A click right of the end of a list item's text puts the caret at that
    // end, also where a nested list follows the text in the item: what is
    // typed next goes there.
    void clicksRightOfAListItemsText_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("text before a nested list") << "<ul><li>one</li><li>two three<ol><li>four</li></ol></li></ul>";
        QTest::newRow("styled text before a nested list, after an item holding a paragraph")
            << "<ul><li><p>one</p></li><li><i>two</i> three<ol><li>four</li></ol></li></ul>";
    }
    void clicksRightOfAListItemsText()
    {
        QFETCH(QString, page);
        open(page);
        const QPoint end = mInput->PointAt(QStringLiteral("three"), 4, true);
        QVERIFY2(!end.isNull(), "three");
        QVERIFY(mInput->Click(end + QPoint(12, 0)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one\ntwo threeX\nfour"));
    }

    // So does a click right of an earlier screen line of such text that
    // wraps: the caret goes to that line's end, as in an item without a
    // nested list.
    void clicksRightOfAWrappedListItemsLine_data()
    {
        QTest::addColumn<QString>("page");
        const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen"
                                             " fourteen fifteen sixteen seventeen eighteen nineteen twenty");
        QTest::newRow("text") << "<ul><li>" + words + " " + words + "<ol><li>end</li></ol></li></ul>";
        QTest::newRow("styled text") << "<ol><li><b>" + words + "</b> " + words + "<ul><li>end</li></ul></li></ol>";
    }
    void clicksRightOfAWrappedListItemsLine()
    {
        QFETCH(QString, page);
        open(page);
        const QString text = mInput->Read().Text.section(QLatin1Char('\n'), 0, 0);
        // The last letter on the item's first screen line.
        const QPoint first = mInput->PointAt(text, 0);
        int last = -1;
        QPoint lineEnd;
        for (int i = 0; i < text.size(); ++i) {
            const QPoint at = mInput->PointAt(text, i, true);
            if (text[i] != QLatin1Char(' ') && at.y() == first.y()) {
                last = i;
                lineEnd = at;
            }
        }
        QVERIFY2(last > 0 && mInput->PointAt(text, text.size() - 1).y() > first.y(), "the item's text wraps");
        QVERIFY(mInput->Click(lineEnd + QPoint(16, 0)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QString(text).insert(last + 1, QLatin1Char('X')) + QStringLiteral("\nend"));
    }

    // A command of the toolbar at the caret changes the kind of its line
    // and leaves the caret where it stood: what is typed next goes there.
    void commandsAtTheCaret_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::newRow("quotation of a paragraph")
            << "<p>one two</p><p>three</p>" << "blockquote" << QString() << "one Xtwo\nthree";
        QTest::newRow("quotation of a definition term")
            << "<dl><dt>four</dt><dd>five</dd><dt>one two</dt><dd>three</dd></dl>" << "blockquote" << QString()
            << "four\nfive\none Xtwo\nthree";
        // An item taken out of the middle of its list stays between the
        // items around it.
        QTest::newRow("quotation of a list's middle item")
            << "<ul><li>three</li><li>one two</li><li>four</li></ul><p>five</p>" << "blockquote" << QString()
            << "three\none Xtwo\nfour\nfive";
        // An old page's dir list is a list: its item made a bulleted list
        // stays where it stood, after the items before it.
        QTest::newRow("bulleted list of a dir list's last item")
            << "<dir><li>three</li><li>one two</li></dir><p>four</p>" << "list" << "[data-command=UL]"
            << "three\none Xtwo\nfour";
        // A nested item taken out into the list around it keeps its own
        // nested list.
        QTest::newRow("list taken off a nested item holding a paragraph and a list")
            << "<ol><li>three<ul><li><p>one two</p><ol><li>four</li></ol></li><li>five</li></ul></li></ol>" << "list"
            << "[data-command=UL]" << "three\none Xtwo\nfour\nfive";
        QTest::newRow("quotation taken off")
            << "<blockquote><p>three</p><p>one two</p></blockquote>" << "blockquote" << QString() << "three\none Xtwo";
        // The new item goes into the list after it, the caret with it.
        QTest::newRow("list of a line before a list")
            << "<p>one two</p><ul><li>three</li></ul>" << "list" << "[data-command=UL]" << "one Xtwo\nthree";
        QTest::newRow("heading of a code block's second line")
            << "<pre>three\none two\nfour\n</pre>" << "formatBlock" << "[data-value=h2]" << "three\none Xtwo\nfour";
        QTest::newRow("paragraph of a code block's last line")
            << "<pre>three\nfour\none two</pre>" << "formatBlock" << "[data-value=p]" << "three\nfour\none Xtwo";
        // A code block joined to one whose text ends in a line feed shows
        // no empty line between them.
        QTest::newRow("code of a line after code ending in a line feed")
            << "<pre><code>three\nfour\n</code></pre><p>one two</p><p>five</p>" << "formatBlock" << "[data-value=pre]"
            << "three\nfour\none Xtwo\nfive";
        // The bar of a table that begins the page leaves the toolbar free.
        QTest::newRow("numbered list in a table at the page's top")
            << "<table><tbody><tr><td><div>one two</div></td></tr></tbody></table><p>three</p>" << "list"
            << "[data-command=OL]" << "one Xtwo\nthree";
        // The code block's line feeds become line breaks in the item.
        QTest::newRow("bulleted list of a code block's second line")
            << "<pre>three\none two\nfour</pre>" << "list" << "[data-command=UL]" << "three\none Xtwo\nfour";
    }
    void commandsAtTheCaret()
    {
        QFETCH(QString, page);
        QFETCH(QString, command);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one two"), 4);
        pressButton(command, entry);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Code made of a line keeps the spaces of text pasted into it as they
    // showed, every one: it took them for spaces that collapse.
    void codeKeepsPastedSpaces()
    {
        open(QStringLiteral("<p>one</p><p>two</p>"));
        clickOn(QStringLiteral("one"), 2, true);
        paste(QString(), QStringLiteral("    three  four"));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one    three  four\ntwo"));
        pressButton(QStringLiteral("formatBlock"), QStringLiteral("[data-value=pre]"));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one    three  four\ntwo"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one    three  fourX\ntwo"));
    }

    // So does a command at the end of a line that ends in a picture: the
    // caret stays after the picture, not before it.
    void commandsAfterAPicture_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        const QString picture = pictureOf(30, 20);
        QTest::newRow("code of a picture's line") << "<p>" + picture + "</p>" << "formatBlock" << "[data-value=pre]";
        QTest::newRow("heading of a picture's line") << "<p>" + picture + "</p>" << "formatBlock" << "[data-value=h2]";
        QTest::newRow("code of a line of text and a picture")
            << "<p>two " + picture + "</p>" << "formatBlock" << "[data-value=pre]";
    }
    void commandsAfterAPicture()
    {
        QFETCH(QString, line);
        QFETCH(QString, command);
        QFETCH(QString, entry);
        open("<p>one</p>" + line);
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier));
        const QString text = mInput->Read().Text;
        pressButton(command, entry);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, text + QLatin1Char('X'));
    }

    // Enter on an empty line between two lines of a list or a quotation
    // takes it out there: what is typed next stands between them.
    void enterOnAnEmptyLineBetweenOthers_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("list") << "<ol><li>one</li><li>two</li></ol>";
        QTest::newRow("quotation") << "<blockquote><p>one</p><p>two</p></blockquote>";
    }
    void enterOnAnEmptyLineBetweenOthers()
    {
        QFETCH(QString, page);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one\nX\ntwo"));
    }

    // A list item holding only a picture is no empty item: Enter or
    // Shift+Enter before the picture keeps it in its item, with the new line
    // before it.
    void enterBeforeAPictureInAnItem_data()
    {
        const QString picture = pictureOf(30, 20);
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Enter") << "<ul><li>" + picture + "</li><li>one</li></ul>" << int(Qt::NoModifier)
                               << "<ul><li><br></li><li>X" + picture + "</li><li>one</li></ul>";
        QTest::newRow("Shift+Enter") << "<ul><li>" + picture + "</li><li>one</li></ul>" << int(Qt::ShiftModifier)
                                     << "<ul><li><br>X" + picture + "</li><li>one</li></ul>";
    }
    void enterBeforeAPictureInAnItem()
    {
        QFETCH(QString, page);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("one"), 0);
        QVERIFY(mInput->Press(Qt::Key_Up));
        QVERIFY(mInput->Press(Qt::Key_Return, Qt::KeyboardModifiers(modifiers)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // At the page's start before a rule that opens it, Enter puts an empty
    // line before the rule, and a command of the toolbar makes no line:
    // what is typed next goes before the rule.
    void keysBeforeAFirstRule_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Enter") << QString() << QString() << "\nX\n\u2015\none";
        QTest::newRow("paragraph") << "formatBlock" << "[data-value=p]" << "X\n\u2015\none";
        QTest::newRow("bulleted list") << "list" << "[data-command=UL]" << "X\n\u2015\none";
        QTest::newRow("quotation") << "blockquote" << QString() << "X\n\u2015\none";
    }
    void keysBeforeAFirstRule()
    {
        QFETCH(QString, command);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        open(QStringLiteral("<hr><p>one</p>"));
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        if (command.isEmpty()) {
            QVERIFY(mInput->Press(Qt::Key_Return));
            QCOMPARE(mInput->Read().Text, QStringLiteral("\n\u2015\none"));
            QCOMPARE(mInput->Read().Focus, 1);
        } else {
            pressButton(command, entry);
            QCOMPARE(mInput->Read().Text, QStringLiteral("\u2015\none"));
        }
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Enter with the caret between blocks, in no line (where Ctrl+Home and
    // Ctrl+End leave it beside a rule or a table, and Right after a rule
    // that starts the page), makes a line of its own there, not a bare
    // break, and the caret stays before what follows, or goes into the new
    // line at the end; Undo takes the line back.
    void enterBetweenBlocks_data()
    {
        const QString table = QStringLiteral("<table><tbody><tr><td><div>cell</div></td></tr></tbody></table>");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<int>("focus");
        QTest::newRow("before a rule in a division") << "<div class=\"body\"><hr></div><p>one</p>" << "start"
                                                     << "<div class=\"body\"><p><br></p><hr></div><p>one</p>" << 1;
        QTest::newRow("after a rule, before a line") << "<hr><p>one</p>" << "start, Right" << "<hr><p><br></p><p>one</p>" << 3;
        QTest::newRow("before a table that starts the page")
            << table + "<p>one</p>" << "start" << "<p><br></p>" + table + "<p>one</p>" << 1;
        QTest::newRow("after a table that ends the page")
            << "<p>one</p>" + table << "end" << "<p>one</p>" + table + "<p><br></p>" << 9;
        QTest::newRow("after a rule that ends a division")
            << "<p>one</p><div class=\"body\"><p>two</p><hr></div>" << "end"
            << "<p>one</p><div class=\"body\"><p>two</p><hr><p><br></p></div>" << 10;
    }
    void enterBetweenBlocks()
    {
        QFETCH(QString, page);
        QFETCH(QString, keys);
        QFETCH(QString, entered);
        QFETCH(int, focus);
        open(page);
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(keys == QLatin1String("end") ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier));
        if (keys.endsWith(QLatin1String("Right"))) {
            QVERIFY(mInput->Press(Qt::Key_Right));
        }
        QVERIFY(mInput->Press(Qt::Key_Return));
        QCOMPARE(contents(), entered);
        QCOMPARE(mInput->Read().Focus, focus);
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
    }

    // Delete at the end of a line before a table, or Backspace at the start
    // of a line after one, leaves the table and its anchors be, as a table
    // does not merge with a line; a rule beside the line goes.
    void eraseBesideATable_data()
    {
        const QString table = QStringLiteral(
            "<table><tbody><tr><td><div><a name=\"n\">two</a></div></td><td><div>three</div></td></tr></tbody></table>");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Delete before a table")
            << "<p>one</p>" + table + "<p>four</p>" << "one" << int(Qt::Key_Delete) << "<p>one</p>" + table + "<p>four</p>";
        QTest::newRow("Backspace after a table")
            << "<p>one</p>" + table + "<p>four</p>" << "four" << int(Qt::Key_Backspace) << "<p>one</p>" + table + "<p>four</p>";
        QTest::newRow("Delete before a rule") << "<p>one</p><hr><p>four</p>" << "one" << int(Qt::Key_Delete) << "<p>one</p><p>four</p>";
    }
    void eraseBesideATable()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(int, key);
        QFETCH(QString, expected);
        open(page);
        if (key == Qt::Key_Delete) {
            clickOn(clicked, clicked.size() - 1, true);
        } else {
            clickOn(clicked, 0);
        }
        QVERIFY(mInput->Press(Qt::Key(key)));
        QCOMPARE(contents(), expected);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QVERIFY2(contents().contains(key == Qt::Key_Delete ? QLatin1String("oneX") : QLatin1String("Xfour")), qPrintable(contents()));
    }

    // Backspace on an empty line after a table takes the line away and goes
    // on at the end of the table's last cell; the table stays.
    void backspaceOnAnEmptyLineAfterATable()
    {
        const QString table = QStringLiteral(
            "<table><tbody><tr><td><div>one</div></td><td><div>two</div></td></tr></tbody></table>");
        open(table + QStringLiteral("<p><br></p><p>three</p>"));
        clickOn(QStringLiteral("three"), 0);
        QVERIFY(mInput->Press(Qt::Key_Up));
        QVERIFY(mInput->Press(Qt::Key_Backspace));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), QString(table).replace(QStringLiteral("two"), QStringLiteral("twoX"))
                                 + QStringLiteral("<p>three</p>"));
    }

    // Delete after Ctrl+Home on a page that starts with a table, Backspace
    // after Ctrl+End on one that ends with a table, erase in the table's
    // first or last line (they erased nothing, or the whole table).
    void eraseAfterCtrlHomeOrEndBesideATable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        const QString first = QStringLiteral("<table><tbody><tr><td><div>delta basil</div></td></tr></tbody></table>");
        const QString last = QStringLiteral(
            "<table><tbody><tr><td><div>one</div></td><td><div>two three</div></td></tr></tbody></table>");
        QTest::newRow("Ctrl+Home Delete") << first + "<p>end</p>" << "end" << "Ctrl+Home Delete"
                                          << "<table><tbody><tr><td><div>Xelta basil</div></td></tr></tbody></table><p>end</p>";
        QTest::newRow("Ctrl+End Backspace") << "<p>four</p>" + last << "four" << "Ctrl+End Backspace"
                                            << "<p>four</p><table><tbody><tr><td><div>one</div></td><td><div>two threX</div></td></tr></tbody></table>";
    }
    void eraseAfterCtrlHomeOrEndBesideATable()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        open(page);
        clickOn(from, 1);
        const QHash<QString, Qt::Key> named = {{QStringLiteral("Home"), Qt::Key_Home},
                                               {QStringLiteral("End"), Qt::Key_End},
                                               {QStringLiteral("Delete"), Qt::Key_Delete},
                                               {QStringLiteral("Backspace"), Qt::Key_Backspace}};
        for (const QString &key : keys.split(QLatin1Char(' '))) {
            const Qt::KeyboardModifiers modifiers =
                key.startsWith(QLatin1String("Ctrl+")) ? Qt::ControlModifier : Qt::NoModifier;
            QVERIFY(mInput->Press(named.value(key.section(QLatin1Char('+'), -1)), modifiers));
        }
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // A selection made with Shift and an arrow from a line into a rule
    // beside it ends between the two, leaving the rule out: a cut, Delete,
    // typing or a paste over it keeps the rule, which the engine's
    // deletion took along.
    void selectionUpToARuleLeavesIt_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("changed");
        struct Case {
            const char *name, *page, *word;
            Qt::Key arrow;
            const char *deleted, *typed;
        };
        const Case cases[] = {
            {"up to a rule starting the page", "<hr><p>one two</p>", "two", Qt::Key_Up, "<hr><p>wo</p>", "<hr><p>Zwo</p>"},
            {"up to a rule between lines", "<p>one</p><hr><p>two three</p>", "three", Qt::Key_Up,
             "<p>one</p><hr><p>hree</p>", "<p>one</p><hr><p>Zhree</p>"},
            {"down to a rule ending the page", "<p>one two</p><hr>", "two", Qt::Key_Down, "<p>one t</p><hr>",
             "<p>one tZ</p><hr>"},
            {"down to a rule between lines", "<p>one two</p><hr><p>three</p>", "two", Qt::Key_Down,
             "<p>one t</p><hr><p>three</p>", "<p>one tZ</p><hr><p>three</p>"},
        };
        for (const Case &c : cases) {
            for (const char *change : {"cut", "Delete", "type", "paste"}) {
                const bool deletes = qstrcmp(change, "cut") == 0 || qstrcmp(change, "Delete") == 0;
                QTest::addRow("%s, %s", c.name, change) << QString::fromUtf8(c.page) << QString::fromUtf8(c.word)
                                                        << int(c.arrow) << QString::fromUtf8(change)
                                                        << QString::fromUtf8(deletes ? c.deleted : c.typed);
            }
        }
    }
    void selectionUpToARuleLeavesIt()
    {
        QFETCH(QString, page);
        QFETCH(QString, word);
        QFETCH(int, arrow);
        QFETCH(QString, change);
        QFETCH(QString, changed);
        open(page);
        clickOn(word, 1);
        QVERIFY(mInput->Press(Qt::Key(arrow), Qt::ShiftModifier));
        if (change == QLatin1String("cut")) {
            QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        } else if (change == QLatin1String("Delete")) {
            QVERIFY(mInput->Press(Qt::Key_Delete));
        } else if (change == QLatin1String("type")) {
            QVERIFY(mInput->Type(QStringLiteral("Z")));
        } else {
            paste(QString(), QStringLiteral("Z"));
        }
        QCOMPARE(contents(), changed);
    }

    // Backspace or Delete over a selection from a line's start to the page's
    // end leaves that line empty, and shown: the engine left it ending in
    // the line break before it, or with nothing, neither of which shows a
    // line. What is typed next goes on it.
    void erasedToThePageEnd_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("erased");
        QTest::addColumn<QString>("typed");
        struct Case {
            const char *name, *page, *clicked, *erased, *typed;
        };
        const Case cases[] = {
            {"after a line break in a paragraph", "<p>one</p><p>two<br>three four</p><p>five</p>", "three",
             "one\ntwo\n", "one\ntwo\nX"},
            {"after a line break in a nested item",
             "<ol><li>one<ul><li><b>two</b> <i>three<br>four</i></li></ul></li></ol>", "four", "one\ntwo three\n",
             "one\ntwo three\nX"},
            {"after a line break in a division",
             "<div class=\"document\"><p>one<br>two three</p><p><br></p><ol><li>four</li></ol></div>", "two", "one\n",
             "one\nX"},
            {"from a description's start to a rule ending the page",
             "<dl><dt>one</dt><dd><i>two</i> three</dd></dl><p>four</p><hr>", "two", "one\n", "one\nX"},
            {"from a description's start in a division to a rule ending the page",
             "<div class=\"body\"><dl><dt>one</dt><dd><i>two</i> three</dd></dl></div><p>four</p><hr>", "two", "one\n",
             "one\nX"},
        };
        for (const Case &c : cases) {
            for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
                QTest::addRow("%s, %s", c.name, key == Qt::Key_Delete ? "Delete" : "Backspace")
                    << QString::fromUtf8(c.page) << QString::fromUtf8(c.clicked) << int(key)
                    << QString::fromUtf8(c.erased) << QString::fromUtf8(c.typed);
            }
        }
    }
    void erasedToThePageEnd()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(int, key);
        QFETCH(QString, erased);
        QFETCH(QString, typed);
        open(page);
        clickOn(clicked, 0);
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key(key)));
        const EditingHarness::Reading reading = mInput->Read();
        QCOMPARE(reading.Text, erased);
        QCOMPARE(reading.Focus, erased.size());
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // Backspace or Delete over a selection from the page's start to the
    // start of a line of another block takes the first lines whole: the
    // line after takes their place, and what is typed next goes before its
    // text, where no empty line stands before it.
    void erasedUpToALinesStart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        const QString quoted = QStringLiteral(
            "<div class=\"document\"><blockquote><p><a name=\"n1\"></a>one two</p></blockquote></div>"
            "<dl><dt>three</dt><dd><i>four</i></dd></dl>");
        QTest::newRow("out of a quotation in a division, Backspace") << quoted << int(Qt::Key_Backspace);
        QTest::newRow("out of a quotation in a division, Delete") << quoted << int(Qt::Key_Delete);
    }
    void erasedUpToALinesStart()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        open(page);
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        const QPoint end = mInput->PointAt(QStringLiteral("four"), 0);
        QVERIFY(!end.isNull());
        QVERIFY(mInput->Click(end, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key(key)));
        const EditingHarness::Reading reading = mInput->Read();
        QCOMPARE(reading.Text, QStringLiteral("four"));
        QCOMPARE(reading.Focus, 0);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("Xfour"));
    }

    // A selection made with keys up over a picture at the page's start,
    // then an arrow that leaves a caret before it: Backspace there has
    // nothing before it to take, and the picture stays.
    void backspaceAtThePageStartAfterSelectingAPicture()
    {
        open(QStringLiteral(
            "<p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"64\" height=\"47\"></p>"
            "<div class=\"document\"><p>one two</p><blockquote><p>three<br>four five</p></blockquote></div>"));
        clickOn(QStringLiteral("four"), 2);
        QVERIFY(mInput->Press(Qt::Key_Down, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_PageUp, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Up));
        const QString before = mInput->Read().Text;
        QVERIFY(mInput->Press(Qt::Key_Backspace));
        QCOMPARE(mInput->Read().Text, before);
    }

    // Backspace or Delete over a selection from a line's start up to a rule
    // (Shift+Down from the start of the line before it) takes the line
    // whole, as shown selected, and leaves the rule; what is typed next goes
    // on the line after the rule.
    void wholeLinesUpToARuleErased_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        struct Case {
            const char *name, *page, *typed;
        };
        const Case cases[] = {
            {"the page's first line", "<p>one two</p><hr><h1>three</h1>", "<hr><h1>Xthree</h1>"},
            {"a line after another", "<p>zero</p><p><b>one</b> two</p><hr><p>three</p>", "<p>zero</p><hr><p>Xthree</p>"},
        };
        for (const Case &c : cases) {
            for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
                QTest::addRow("%s, %s", c.name, key == Qt::Key_Delete ? "Delete" : "Backspace")
                    << QString::fromUtf8(c.page) << int(key) << QString::fromUtf8(c.typed);
            }
        }
    }
    void wholeLinesUpToARuleErased()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one"), 0);
        QVERIFY(mInput->Press(Qt::Key_Down, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key(key)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), typed);
    }

    // Text typed over a selection from the start of a line after a line
    // break out of its block (into the next cell, the next paragraph, to the
    // page's end) goes on that line: the engine left the break last in the
    // block, where it shows no line, and put the text before it, on the line
    // above.
    void typedOverALineAfterABreak_data()
    {
        const QString cells = QStringLiteral("<table><thead><tr><th><div>one</div></th><th><div>two<br>%1</div></th>"
                                             "<th><div>five</div></th></tr></thead></table><p>six</p>");
        QTest::addColumn<QString>("page");
        // Shift+Down, or Shift+Down and Shift+Home, or Ctrl+Shift+End.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("into the next cell") << cells.arg("three four") << "down" << "one\ntwo\nX\nfive\nsix";
        QTest::newRow("bold text into the next cell") << cells.arg("<b>three</b> four") << "down"
                                                      << "one\ntwo\nX\nfive\nsix";
        QTest::newRow("into the next paragraph") << "<p>two<br>three four</p><p>five</p><p>six</p>" << "down home"
                                                 << "two\nXfive\nsix";
        QTest::newRow("a list item's line to the page's end")
            << "<ul><li>two<br>three four</li></ul><p>five</p>" << "end" << "two\nX";
        QTest::newRow("a description's line to the page's end, where the engine keeps the line")
            << "<dl><dt>one</dt><dd>two<br>three four</dd><dt>five</dt><dd><p>six</p></dd></dl>" << "end" << "one\ntwo\nX";
    }
    void typedOverALineAfterABreak()
    {
        QFETCH(QString, page);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("three"), 0);
        if (keys == QLatin1String("end")) {
            QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        } else {
            QVERIFY(mInput->Press(Qt::Key_Down, Qt::ShiftModifier));
        }
        if (keys.endsWith(QLatin1String("home"))) {
            QVERIFY(mInput->Press(Qt::Key_Home, Qt::ShiftModifier));
        }
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, expected);
    }

    // A selection from the start of a line after a line break (a break, or
    // a line feed in a code block) out of the line's block: typed text goes
    // on that line, and Delete leaves the rest of the selection's last line
    // there. The engine left the break last in its block, where it shows no
    // line, and put both on the line above.
    void selectionFromALineAfterABreakOutOfItsBlock_data()
    {
        const QString picture = pictureOf(30, 20);
        const QString code = QStringLiteral(
            "<pre>one\ntwo</pre><table><tbody><tr><td><div>three four</div></td></tr></tbody></table><p>five</p>");
        const QString caption = "<figure>" + picture + "<figcaption>one<br>two</figcaption></figure><p>three four</p>";
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("changed");
        QTest::newRow("code block into a cell, typed") << code << "X" << "one\nX\nour\nfive";
        QTest::newRow("code block into a cell, Delete") << code << "Delete" << "one\n\nour\nfive";
        QTest::newRow("caption into a line, typed") << caption << "X" << "\uFFFC\none\nXour";
        QTest::newRow("caption into a line, Delete") << caption << "Delete" << "\uFFFC\none\nour";
        QTest::newRow("caption into a line, cut") << caption << "cut" << "\uFFFC\none\nour";
        // With nothing left on the last line the engine kept the line itself.
        QTest::newRow("caption to the page's end, typed") << caption << "X end" << "\uFFFC\none\nX";
        // From an item's line to a line at another depth, which the lines'
        // join deletes: the line a space ends before its break stays as it
        // showed.
        const QString item = QStringLiteral("<ul><li>one <br>two<ol><li>five</li></ol></li></ul><p>three four</p>");
        QTest::newRow("item into a line after the list, typed") << item << "X" << "one\nXour";
        QTest::newRow("item to the page's end, typed") << item << "X end" << "one\nX";
    }
    void selectionFromALineAfterABreakOutOfItsBlock()
    {
        QFETCH(QString, page);
        QFETCH(QString, key);
        QFETCH(QString, changed);
        open(page);
        clickOn(QStringLiteral("two"), 0);
        if (key.endsWith(QLatin1String(" end"))) {
            key.chop(4);
            QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        } else {
            QVERIFY(mInput->Click(mInput->PointAt(QStringLiteral("four"), 1), Qt::ShiftModifier));
        }
        if (key == QLatin1String("Delete")) {
            QVERIFY(mInput->Press(Qt::Key_Delete));
        } else if (key == QLatin1String("cut")) {
            QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        } else {
            QVERIFY(mInput->Type(key));
        }
        QCOMPARE(mInput->Read().Text, changed);
    }

    // Text typed over a selection from a caption's line, reached with Shift
    // and keys from the line after the figure, into that line takes no
    // styles: the engine wrote the look of the line's rest into the caption,
    // whose text stands in no line of its own.
    void typedOverASelectionFromACaptionAddsNoStyle()
    {
        const QString figure = QStringLiteral(
            "<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
            "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"><figcaption>%1</figcaption></figure>");
        open(figure.arg(QStringLiteral("one<br>two")) + QStringLiteral("<p>three <b>four</b></p><p>five</p>"));
        clickOn(QStringLiteral("three"), 2);
        QVERIFY(mInput->Press(Qt::Key_Up, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ShiftModifier));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\uFFFC\none\nXree four\nfive"));
        QCOMPARE(contents(), figure.arg(QStringLiteral("<div>one<br>Xree <b>four</b><br></div>")) + QStringLiteral("<p>five</p>"));
    }

    // Blocks pasted in a line before a space leave the caret at the start of
    // the line's rest, in a placeholder: a selection from a cell of the
    // pasted table to there, deleted or typed over, joins the rest with the
    // one space the cell's text ends in, where the space after the
    // placeholder showed as a second one.
    void selectionToTheRestOfALineBlocksWerePastedIn_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("changed");
        QTest::newRow("Delete") << "Delete" << "one two\nfour three";
        QTest::newRow("typed") << "X" << "one two\nfour Xthree";
    }
    void selectionToTheRestOfALineBlocksWerePastedIn()
    {
        QFETCH(QString, key);
        QFETCH(QString, changed);
        open(QStringLiteral("<p>one <span class=\"note\">two</span> three</p>"));
        clickOn(QStringLiteral("two"), 2, true);
        paste(QStringLiteral("<table><tbody><tr><td><div>four five</div></td></tr></tbody></table>"), QStringLiteral("four five"));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one two\nfour five\nthree"));
        QVERIFY(mInput->Click(mInput->PointAt(QStringLiteral("five"), 0), Qt::ShiftModifier));
        if (key == QLatin1String("Delete")) {
            QVERIFY(mInput->Press(Qt::Key_Delete));
        } else {
            QVERIFY(mInput->Type(key));
        }
        QCOMPARE(mInput->Read().Text, changed);
    }

    // Tab on an empty line (made by Enter before a table, then Undo and
    // Redo, which leave the caret at the line's break) leaves the caret after
    // its spaces: what is typed next follows them, not the first of them.
    void tabAfterRedoOfALineBeforeATable()
    {
        open(QStringLiteral("<table><tbody><tr><td><div>one</div></td><td><div>two three</div></td></tr></tbody></table><hr>"));
        clickOn(QStringLiteral("three"), 2);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Return));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\none\ntwo three\n\u2015"));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Tab));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("    X\none\ntwo three\n\u2015"));
    }

    // Enter over everything takes it away, headings too (at a heading's end
    // only a caret makes a line after it): two empty lines, the caret on the
    // second.
    void enterOverEverything_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("headings") << "<h2>one</h2><h2>two</h2>";
        QTest::newRow("a line and a heading") << "<p>one</p><h3>two</h3>";
    }
    void enterOverEverything()
    {
        QFETCH(QString, page);
        open(page);
        clickOn(QStringLiteral("one"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\nX"));
    }

    // Enter where Undo and Redo left the selection or the caret makes one
    // new line: over everything made a list (the selection given back began
    // on the editing area itself), in an emptied code block (the caret
    // given back stood inside its only break), and at the end of a link's
    // text in a code block with more after the link (taken for the block's
    // end). Steps: Ctrl+A "all", a toolbar command "command=entry",
    // "Backspace", "paste" (a link), "undo", "redo".
    void enterWhereUndoAndRedoLeaveIt_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("typed");
        QTest::newRow("over everything made a list")
            << "<ul><li>one</li><li>two<ul><li>three</li></ul></li></ul><p>four</p>" << "three"
            << QStringList{"all", "list=[data-command=OL]", "undo", "redo"} << "\nX";
        QTest::newRow("in an emptied code block")
            << "<p>one</p><pre>two</pre>" << "two"
            << QStringList{"all", "formatBlock=[data-value=pre]", "Backspace", "undo", "redo"} << "\nX";
        QTest::newRow("after a link's text in a code block")
            << "<pre>one three</pre>" << "three"
            << QStringList{"paste", "undo", "redo"} << "one two\nXthree";
    }
    void enterWhereUndoAndRedoLeaveIt()
    {
        QFETCH(QString, page);
        QFETCH(QString, click);
        QFETCH(QStringList, steps);
        QFETCH(QString, typed);
        open(page);
        clickOn(click, 0);
        for (const QString &step : steps) {
            if (step == QLatin1String("all")) {
                QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
            } else if (step.contains(QLatin1Char('='))) {
                pressButton(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
            } else if (step == QLatin1String("Backspace")) {
                QVERIFY(mInput->Press(Qt::Key_Backspace));
            } else if (step == QLatin1String("paste")) {
                paste(QStringLiteral("<a href=\"#u\">two</a>"), QStringLiteral("two"));
            } else {
                QVERIFY(mInput->Press(step == QLatin1String("undo") ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier));
            }
        }
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A key over everything after a size leaves the styles of the first
    // line's text emptied, one in another: the page as read then is what
    // Redo gives back (the history keeps the page as read, and reading it
    // again dropped the outer style, left empty once the inner one went).
    void redoGivesBackTheKeysPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "<ul><li style=\"font-size: 20px;\"><br></li><li><br></li></ul>";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "<ul><li style=\"font-size: 20px;\"><br></li></ul>";
    }
    void redoGivesBackTheKeysPage()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        open(QStringLiteral("<ul><li><em>one</em> two</li></ul><h4>three</h4>"));
        clickOn(QStringLiteral("two"), 1);
        QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        pressButton(QStringLiteral("fontSize"), QStringLiteral("[data-value=\"20px\"]"));
        QVERIFY(mInput->Press(Qt::Key(key)));
        QCOMPARE(contents(), expected);
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(contents(), expected);
    }

    // Enter in the middle of a line carries the rest of it to a new line
    // as it stands, with no space before it (the engine's editing took a
    // block it had just made, not yet laid out, for one that shows nothing):
    // what is typed next goes at the new line's start.
    void enterSplitsTheLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a paragraph") << "<p>one</p><p>two three</p>" << "one\ntwo t\nXhree";
        QTest::newRow("bold text") << "<p>one</p><p>two <b>three</b></p>" << "one\ntwo t\nXhree";
        QTest::newRow("a named anchor's text") << "<p><a name=\"n1\">two three</a></p>" << "two t\nXhree";
        // The engine's split copied the line's id to the new line.
        QTest::newRow("a paragraph with an id") << "<p>one</p><p id=\"p1\">two three</p>" << "one\ntwo t\nXhree";
        QTest::newRow("a heading with an id") << "<h2 id=\"h1\">two three</h2><p>four</p>" << "two t\nXhree\nfour";
        QTest::newRow("a list item with an id") << "<ul><li id=\"i1\">two three</li></ul>" << "two t\nXhree";
        // In a list item or description with more after the line, the rest
        // stays in it, before what follows; the engine moved it past that
        // into an item of its own.
        QTest::newRow("a list item's paragraph before a nested list")
            << "<ol><li><p>two three</p><ul><li>four</li></ul></li></ol>" << "two t\nXhree\nfour";
        QTest::newRow("a description's first paragraph")
            << "<dl><dt>one</dt><dd><p>two <b>three</b></p><p>four</p></dd></dl>" << "one\ntwo t\nXhree\nfour";
        QTest::newRow("a named anchor's text before a nested list")
            << "<ul><li><p>one <a name=\"n1\">two three</a></p><ul><li>four</li></ul></li></ul>"
            << "one two t\nXhree\nfour";
        // The rest keeps the line's look, not its id.
        QTest::newRow("a centred paragraph with an id before another")
            << "<ul><li><p id=\"p1\" style=\"text-align: center;\">two three</p><p>four</p></li></ul>"
            << "two t\nXhree\nfour";
    }
    void enterSplitsTheLine()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        open(page);
        // Undo takes the split back whole.
        clickOn(QStringLiteral("three"), 1);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
        clickOn(QStringLiteral("three"), 1);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
        // Both parts keep the line's look; its id stays with the first.
        const QString centred = QStringLiteral("text-align: center");
        QCOMPARE(contents().count(centred), 2 * page.count(centred));
        QCOMPARE(contents().count(QStringLiteral(" id=")), page.count(QStringLiteral(" id=")));
        QVERIFY(contents().lastIndexOf(QStringLiteral(" id=")) < contents().indexOf(QStringLiteral("Xhree")));
    }

    // Enter or Shift+Enter before a space carries that one space to the new
    // line, where it shows as one: the engine put a fixed space before a space
    // that stands alone between elements (two showed), or lost it.
    void enterBeforeASpace_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("a space before bold text") << "<p>one two <b>three</b></p>" << int(Qt::NoModifier);
        QTest::newRow("two spaces before bold text") << "<p>one two  <b>three</b></p>" << int(Qt::NoModifier);
        QTest::newRow("a space between elements")
            << "<p>one <b>two</b> <i>three</i></p>" << int(Qt::NoModifier);
        QTest::newRow("a space before a named anchor in a list item")
            << "<ul><li>one two <a name=\"n1\">three</a></li></ul>" << int(Qt::NoModifier);
        QTest::newRow("Shift+Enter, a space before bold text") << "<p>one two <b>three</b></p>" << int(Qt::ShiftModifier);
    }
    void enterBeforeASpace()
    {
        QFETCH(QString, page);
        QFETCH(int, modifiers);
        open(page);
        clickOn(QStringLiteral("two"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_Return, Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one two\n three"));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one two\nX three"));
    }

    // Enter at the end of a line with more after it in its list item or
    // description starts the new line right after it; the engine put it in
    // an item of its own after the whole item, past the lines that follow.
    // At the end of an item's last line Enter still starts a new item.
    void enterAtTheEndOfALineInAnItem_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a description's first paragraph")
            << "<dl><dt>zero</dt><dd><p>one two</p><p>three</p></dd></dl>" << "zero\none two\nX\nthree";
        QTest::newRow("a list item's first paragraph")
            << "<ul><li><p>one two</p><p>three</p></li></ul>" << "one two\nX\nthree";
        QTest::newRow("a paragraph before a nested list")
            << "<ol><li><p>one two</p><ul><li>three</li></ul></li></ol>" << "one two\nX\nthree";
        QTest::newRow("a list item's last paragraph")
            << "<ul><li><p>zero</p><p>one two</p></li><li>three</li></ul>" << "zero\none two\nX\nthree";
    }
    void enterAtTheEndOfALineInAnItem()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("two"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
    }

    // A second Enter at the end of a line in a list item whose lines are
    // paragraphs takes the new, empty line out of the list where it stood,
    // in the middle of an item too, splitting the list there; the engine put
    // the line before the whole list and left an emptied item. Shift+Enter
    // there adds a line break in the item instead.
    void enterOnAnEmptyItemLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        const QString last = QStringLiteral("<ol><li><p>one</p></li></ol><p>two</p>");
        QTest::newRow("Enter") << last << int(Qt::NoModifier) << "<ol><li><p>one</p></li></ol><p>X</p><p>two</p>";
        QTest::newRow("Shift+Enter")
            << last << int(Qt::ShiftModifier) << "<ol><li><p>one</p></li><li><p><br>X</p></li></ol><p>two</p>";
        QTest::newRow("Enter in the middle of an item")
            << "<ol><li id=\"i1\"><p>one</p><p>two</p></li><li>three</li></ol>" << int(Qt::NoModifier)
            << "<ol><li id=\"i1\"><p>one</p></li></ol><p>X</p><ol><li><p>two</p></li><li>three</li></ol>";
    }
    void enterOnAnEmptyItemLine()
    {
        QFETCH(QString, page);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_Return));
        QVERIFY(mInput->Press(Qt::Key_Return, Qt::KeyboardModifiers(modifiers)));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), typed);
    }

    // A selection from a list item to a line at another depth of lists, cut
    // or replaced by a key: what it covers goes, the rest of its last line
    // joins its first line where the caret then stands, and the items after
    // keep their depth (the engine left an emptied item holding a line break
    // and the deeper list; Backspace and Delete pulled the next item into
    // the line, Delete one letter more). Enter over a selection in a list
    // starts a new line even where nothing is left of the item, rather than
    // taking it out of its list as on an item that was empty.
    void selectionReplacedAcrossListDepths_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("toIndex");
        QTest::addColumn<bool>("toRight");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("typed");
        const QString deeper = QStringLiteral("<ol><li>one two<ol><li>three</li><li>four<ol><li>five<br>six seven</li>"
                                              "<li>eight</li></ol></li><li>nine</li></ol></li></ol>");
        const QString joined = QStringLiteral("one two\nXven\neight\nnine");
        QTest::newRow("Ctrl+X") << deeper << "three" << "seven" << 2 << false << Qt::Key_X << joined;
        QTest::newRow("Backspace") << deeper << "three" << "seven" << 2 << false << Qt::Key_Backspace << joined;
        QTest::newRow("Delete") << deeper << "three" << "seven" << 2 << false << Qt::Key_Delete << joined;
        QTest::newRow("typing") << deeper << "three" << "seven" << 2 << false << Qt::Key_unknown << joined;
        // A space left at the joined line's start still shows: what is typed
        // next stands before it, not run into the word after it.
        const QString spaced = QStringLiteral("one two\nX seven\neight\nnine");
        QTest::newRow("typing, the rest starting with a space")
            << deeper << "three" << "six" << 2 << true << Qt::Key_unknown << spaced;
        QTest::newRow("Backspace, the rest starting with a space")
            << deeper << "three" << "six" << 2 << true << Qt::Key_Backspace << spaced;
        // A space that ends the line once the selection is gone still shows:
        // what is typed next stands after it.
        QTest::newRow("typing, the line left ending in a space")
            << deeper << "two" << "seven" << 4 << true << Qt::Key_unknown << "one X\neight\nnine";
        QTest::newRow("Backspace, the line left ending in a space")
            << deeper << "two" << "seven" << 4 << true << Qt::Key_Backspace << "one X\neight\nnine";
        QTest::newRow("Enter, the item emptied")
            << "<ol><li>one<ol><li>two<ul><li>three four</li><li>five</li></ul></li></ol></li></ol><p>six</p><p>seven</p>"
            << "three" << "six" << 2 << true << Qt::Key_Return << "one\ntwo\n\nX\nseven";
        QTest::newRow("Enter over a nested item's text")
            << "<ol><li>one<ol><li>two</li><li>three</li></ol></li></ol>"
            << "three" << "three" << 4 << true << Qt::Key_Return << "one\ntwo\n\nX";
        QTest::newRow("Enter, the item left with only a named anchor")
            << "<ol><li>one<ol><li>two</li><li><a name=\"n1\"></a>three</li></ol></li></ol>"
            << "three" << "three" << 4 << true << Qt::Key_Return << "one\ntwo\n\nX";
        // So does a term or a quotation's line that the deletion into a list
        // emptied, also where its text stood in an inline element: it is not
        // taken for an empty line that Enter takes out.
        QTest::newRow("Enter, a term emptied")
            << "<dl><dt>one</dt><dd>two</dd><dt><em>three</em></dt><dd>four</dd></dl><ul><li><p>five six</p></li></ul>"
            << "three" << "six" << 2 << true << Qt::Key_Return << "one\ntwo\n\nX";
        QTest::newRow("Enter, a quotation's line emptied")
            << "<blockquote><p>one</p><p><b>two</b></p></blockquote><ul><li>three four</li></ul>"
            << "two" << "four" << 3 << true << Qt::Key_Return << "one\n\nX";
    }
    void selectionReplacedAcrossListDepths()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, toIndex);
        QFETCH(bool, toRight);
        QFETCH(Qt::Key, key);
        QFETCH(QString, typed);
        open(page);
        clickOn(to, toIndex, toRight);
        const QPoint at = mInput->PointAt(from, 0);
        QVERIFY(!at.isNull());
        QVERIFY(mInput->Click(at, Qt::ShiftModifier));
        if (key != Qt::Key_unknown) {
            QVERIFY(mInput->Press(key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier));
        }
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, typed);
        QVERIFY2(!contents().contains(QStringLiteral("&nbsp;")), qPrintable(contents()));
    }

    // Delete at the end of a list item's line and Backspace at its start
    // join it with the line next to it, and only there: a text that ends an
    // inline element with more of the line after it is no line end (the next
    // item was pulled in), nor one that starts an inline element after a line
    // break (the whole item joined the one before); Backspace joins the text to the last line before,
    // also a paragraph ending the item before or an empty item (it kept a
    // line of its own); and a selection deleted from a line into a deeper
    // item, or into an item of another list, takes along only the rest of
    // that line up to its break, the lines after the break staying in the
    // item.
    void listLinesJoinedByKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<QString>("shiftTo");
        QTest::addColumn<bool>("breakFirst");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("joined");
        QTest::newRow("Delete after a named anchor")
            << "<ol><li>one<ul><li><a name=\"n1\">two</a> three</li><li>four<ul><li>five</li></ul></li></ul></li></ol>"
            << "two" << 2 << true << QString() << false << Qt::Key_Delete
            << "<ol><li>one<ul><li><a name=\"n1\">twoX</a>three</li><li>four<ul><li>five</li></ul></li></ul></li></ol>";
        QTest::newRow("Backspace after a line break before a link")
            << "<ul><li>one</li><li>two <a href=\"#top\">three</a></li></ul>"
            << "two" << 3 << true << QString() << true << Qt::Key_Backspace
            << "<ul><li>one</li><li>twoX<a href=\"#top\">three</a></li></ul>";
        QTest::newRow("Backspace after an item holding a paragraph")
            << "<ul><li>one<ul><li><p>two</p></li><li>three</li></ul></li></ul>"
            << "three" << 0 << false << QString() << false << Qt::Key_Backspace
            << "<ul><li>one<ul><li><p>twoXthree</p></li></ul></li></ul>";
        QTest::newRow("Backspace into an item's own paragraph")
            << "<ul><li><p>one</p><ul><li>two</li></ul></li></ul>"
            << "two" << 0 << false << QString() << false << Qt::Key_Backspace
            << "<ul><li><p>oneXtwo</p></li></ul>";
        QTest::newRow("Backspace after an empty item")
            << "<ul><li>one<ul><li><br></li><li>two</li></ul></li></ul>"
            << "two" << 0 << false << QString() << false << Qt::Key_Backspace
            << "<ul><li>one<ul><li>Xtwo</li></ul></li></ul>";
        QTest::newRow("Delete from a line into a deeper item with a break")
            << "<p>one</p><ul><li>two<ol><li>three four<br>five</li></ol></li></ul>"
            << "four" << 2 << false << "one" << false << Qt::Key_Delete
            << "<p>oXur</p><ul><li><ol><li>five</li></ol></li></ul>";
        QTest::newRow("Delete from an item of one list into another's")
            << "<ul><li>one two</li></ul><p>three</p><ul><li>four</li><li>five six</li></ul>"
            << "six" << 1 << false << "two" << false << Qt::Key_Delete
            << "<ul><li>one tXix</li></ul>";
        QTest::newRow("Delete from an item over a figure into another list's")
            << "<ul><li>one two</li></ul><figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
               "GAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"></figure><ul><li>four</li><li>five six</li></ul>"
            << "six" << 1 << false << "two" << false << Qt::Key_Delete
            << "<ul><li>one tXix</li></ul>";
        QTest::newRow("Delete from an item's last text into the next item")
            << "<ol><li><em>one</em> two three</li><li><code>four</code> five six</li></ol>"
            << "six" << 1 << false << "three" << false << Qt::Key_Delete
            << "<ol><li><em>one</em> two tXix</li></ol>";
    }
    void listLinesJoinedByKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, at);
        QFETCH(int, index);
        QFETCH(bool, rightHalf);
        QFETCH(QString, shiftTo);
        QFETCH(bool, breakFirst);
        QFETCH(Qt::Key, key);
        QFETCH(QString, joined);
        open(page);
        clickOn(at, index, rightHalf);
        if (!shiftTo.isEmpty()) {
            const QPoint to = mInput->PointAt(shiftTo, 1);
            QVERIFY(!to.isNull());
            QVERIFY(mInput->Click(to, Qt::ShiftModifier));
        }
        if (breakFirst) {
            QVERIFY(mInput->Press(Qt::Key_Return, Qt::ShiftModifier));
        }
        QVERIFY(mInput->Press(key));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), joined);
    }

    // A click below a picture's figure that ends the page puts the caret in
    // a new line after it: what is typed goes there, not into the figure
    // before its picture, where the engine would put it; also when the caret
    // stood in a code block before the click (the node the library asked
    // for was still the old caret's, and a code block's new line is a line
    // break: what was typed went to the code block's start).
    void typedBelowAFinalFigure_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("clickedFirst");
        QTest::newRow("no caret before") << "<p>one</p>" << false;
        QTest::newRow("the caret in a code block before") << "<pre>one</pre>" << true;
    }
    void typedBelowAFinalFigure()
    {
        QFETCH(QString, first);
        QFETCH(bool, clickedFirst);
        open(first + QStringLiteral("<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAA"
                                    "DUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"54\" height=\"28\"></figure>"));
        if (clickedFirst) {
            clickOn(QStringLiteral("one"), 1);
        }
        const QStringList below = mPage->Eval(QStringLiteral(
            "(function (r) { return Math.round(r.left + 20) + ',' + Math.round(r.bottom + 12); })"
            "(editor.core.context.element.wysiwyg.lastElementChild.getBoundingClientRect())")).split(QLatin1Char(','));
        QCOMPARE(below.size(), 2);
        QVERIFY(mInput->Click(QPoint(below[0].toInt(), below[1].toInt())));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one\n\uFFFC\nX"));
    }

    // A click below a rule that ends the page, also as the last block of a
    // division or a quotation there, puts the caret after the rule: what is
    // typed goes to a line of its own below it, not to the line above.
    void typedBelowAFinalRule_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("on its own") << "<p>one</p><hr>";
        QTest::newRow("ending a division") << "<div class=\"section\"><p>one</p><hr></div>";
        QTest::newRow("ending a quotation") << "<blockquote><p>one</p><hr></blockquote>";
    }
    void typedBelowAFinalRule()
    {
        QFETCH(QString, html);
        open(html);
        const QStringList below = mPage->Eval(QStringLiteral(
            "(function (r) { return Math.round(r.left + 20) + ',' + Math.round(r.bottom + 12); })"
            "(editor.core.context.element.wysiwyg.lastElementChild.getBoundingClientRect())")).split(QLatin1Char(','));
        QCOMPARE(below.size(), 2);
        QVERIFY(mInput->Click(QPoint(below[0].toInt(), below[1].toInt())));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("one\n\u2015\nX"));
    }

    // What the page holds after a paste at the end of "one", or after
    // select all and a command, is saved as it shows: no mark of the
    // editor's own, every anchor kept where it stood.
    void savedAsShown_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold over anchors of lines between the first and the last")
            << "<p>one</p><ul><li>two <a id=\"a\"></a>three<ul><li><a name=\"b\"></a>four</li></ul></li></ul><p>five</p>"
            << QString() << "bold"
            << "<p><strong>one</strong></p><ul><li><strong>two </strong><a id=\"a\"></a><strong>three</strong><ul><li>"
               "<a name=\"b\"></a><strong>four</strong></li></ul></li></ul><p><strong>five</strong></p>";
        QTest::newRow("bold over a line already bold")
            << "<p>one</p><p><strong>two</strong></p><p>three</p>" << QString() << "bold"
            << "<p><strong>one</strong></p><p><strong>two</strong></p><p><strong>three</strong></p>";
        QTest::newRow("a rule pasted") << "<ul><li>one two</li></ul>" << "<hr>" << QString() << "<ul><li>one<hr> two</li></ul>";
    }
    void savedAsShown()
    {
        QFETCH(QString, page);
        QFETCH(QString, pasted);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        if (!pasted.isEmpty()) {
            paste(pasted, pasted);
        }
        if (!command.isEmpty()) {
            QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
            pressButton(command);
        }
        QCOMPARE(contents(), expected);
    }

    // Backspace on a selection that runs into a table's last cell deletes
    // what it holds and keeps the rest of that cell and what follows.
    void deletingIntoATable()
    {
        open(QStringLiteral("<div><p>one two</p><table><tbody><tr><td><div>three</div></td><td><div>four five</div></td></tr></tbody>"
                            "</table></div><p>six</p>"));
        clickOn(QStringLiteral("one"), 0, true);
        const QPoint end = mInput->PointAt(QStringLiteral("five"), 2);
        QVERIFY(mInput->Click(end, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Backspace));
        const QString text = mInput->Read().Text;
        QVERIFY2(text.startsWith(QLatin1Char('o')) && text.endsWith(QStringLiteral("ve\nsix")), qPrintable(text));
    }

    // A selection from a cell's text that Shift and arrows end at the start
    // of an empty cell further on holds nothing of that cell: typing, Delete
    // or a cut over it keeps every row, where the engine's deletion took
    // that cell's whole row along.
    void selectionEndingAtAnEmptyCellsStart_data()
    {
        const QString empty = QStringLiteral("<td><div><br></div></td>");
        const QString rows = "<tbody><tr>" + empty + empty + "</tr><tr>" + empty + "<td><div>two</div></td></tr></tbody></table>";
        const QString headed = "<table><thead><tr><th><div>%1</div></th><th><div><br></div></th></tr></thead>" + rows;
        const QString bare = "<table><tbody><tr><td><div>%1</div></td><td><div><br></div></td></tr>" + rows.mid(7);
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("changed");
        QTest::newRow("typed, from a header cell") << headed.arg("one") << "Z" << headed.arg("oneZ");
        QTest::newRow("Delete, from a header cell") << headed.arg("one") << "Delete" << headed.arg("one");
        QTest::newRow("cut, from a header cell") << headed.arg("one") << "cut" << headed.arg("one");
        QTest::newRow("typed, from a body cell") << bare.arg("one") << "Z" << bare.arg("oneZ");
    }
    void selectionEndingAtAnEmptyCellsStart()
    {
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QString, changed);
        open(page);
        clickOn(QStringLiteral("one"), 2, true);
        QVERIFY(mInput->Press(Qt::Key_Right, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Down, Qt::ShiftModifier));
        QCOMPARE(mInput->Read().Focus, 5);
        if (change == QLatin1String("Delete")) {
            QVERIFY(mInput->Press(Qt::Key_Delete));
        } else if (change == QLatin1String("cut")) {
            QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        } else {
            QVERIFY(mInput->Type(change));
        }
        QCOMPARE(contents(), changed);
    }

    // A selection across table cells that the engine deletes, typed over,
    // cut or deleted, leaves each cell it empties with a line, as the page
    // is saved: Undo gives back the page before, and Redo the page as it
    // showed after, with no more empty lines.
    void selectionAcrossCellsUndoneAndRedone_data()
    {
        const QString headed = QStringLiteral(
            "<p>one two</p><table><thead><tr><th><div>three</div></th><th><div>four</div></th></tr></thead><tbody><tr><td><p>five six</p>"
            "</td><td><p>seven</p></td></tr></tbody></table>");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("changed");
        QTest::newRow("Delete from a line into a cell")
            << headed << "five" << "Delete"
            << "<p>o</p><table><thead><tr><th><div><br></div></th><th><div><br></div></th></tr></thead><tbody><tr><td><p>ve six</p>"
               "</td><td><p>seven</p></td></tr></tbody></table>";
        QTest::newRow("Ctrl+X from a line into a cell")
            << headed << "five" << "cut"
            << "<p>o</p><table><thead><tr><th><div><br></div></th><th><div><br></div></th></tr></thead><tbody><tr><td><p>ve six</p>"
               "</td><td><p>seven</p></td></tr></tbody></table>";
        QTest::newRow("typed over everything from a cell")
            << "<table><thead><tr><th><div>one</div></th><th><div>two</div></th></tr></thead><tbody><tr><td><div>three</div></td>"
               "<td><div>four</div></td></tr></tbody></table><p>five</p>"
            << QString() << "x"
            << "<table><thead><tr><th><div>x</div></th><th><div><br></div></th></tr></thead><tbody><tr><td><div><br></div></td>"
               "<td><div><br></div></td></tr></tbody></table>";
    }
    void selectionAcrossCellsUndoneAndRedone()
    {
        QFETCH(QString, page);
        QFETCH(QString, to);
        QFETCH(QString, change);
        QFETCH(QString, changed);
        open(page);
        clickOn(QStringLiteral("one"), 1);
        if (to.isEmpty()) {
            QVERIFY(mInput->Press(Qt::Key_A, Qt::ControlModifier));
        } else {
            QVERIFY(mInput->Click(mInput->PointAt(to, 2), Qt::ShiftModifier));
        }
        if (change == QLatin1String("Delete")) {
            QVERIFY(mInput->Press(Qt::Key_Delete));
        } else if (change == QLatin1String("cut")) {
            QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        } else {
            QVERIFY(mInput->Type(change));
        }
        QCOMPARE(contents(), changed);
        const QString shown = mInput->Read().Text;
        QVERIFY(mInput->Press(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(contents(), page);
        QVERIFY(mInput->Press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(contents(), changed);
        QCOMPARE(mInput->Read().Text, shown);
    }

    // Keys that edit a selection from a cell's line to after the table
    // that ends the page (where Ctrl+Shift+End leaves its focus) edit the
    // text the selection shows, in the cell: the engine put typed text
    // after the table, with the caret before it.
    void editedOverASelectionToAfterAFinalTable_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed") << "X" << "one\ntwo\nX";
        QTest::newRow("Enter") << "Enter" << "one\ntwo\n\n";
        QTest::newRow("Backspace") << "Backspace" << "one\ntwo\n";
    }
    void editedOverASelectionToAfterAFinalTable()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        open(QStringLiteral("<p>one</p><table><tbody><tr><td><div>two</div></td><td><div><em>three</em> four</div></td></tr></tbody></table>"));
        clickOn(QStringLiteral("four"), 1);
        QVERIFY(mInput->Press(Qt::Key_Home));
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        if (change == QLatin1String("Enter")) {
            QVERIFY(mInput->Press(Qt::Key_Return));
        } else if (change == QLatin1String("Backspace")) {
            QVERIFY(mInput->Press(Qt::Key_Backspace));
        } else {
            QVERIFY(mInput->Type(change));
        }
        // Nothing after the table: the cell's lines are the page's last.
        QVERIFY2(contents().endsWith(QLatin1String("</td></tr></tbody></table>")), qPrintable(contents()));
        const EditingHarness::Reading edited = mInput->Read();
        QCOMPARE(edited.Text, shown);
        QCOMPARE(edited.Focus, static_cast<int>(shown.size()));
    }

    // Text typed over a selection across lines stands in one line made of
    // the two, with the page's own styles alone: the engine's deletion keeps
    // the look of the moved text, and of the selection's start for what is
    // typed, by writing styles and font elements into the page.
    // A cut from a figure's caption into a nested list item joins the rest
    // of the item's line where the caption stood, and leaves no empty line.
    void cutFromACaptionIntoANestedItem()
    {
        const QString picture = pictureOf(30, 20);
        open("<figure>" + picture + "<figcaption><code>one</code></figcaption></figure><ol><li>two<ol><li>three"
             "<ol><li><a href=\"#i\">four five</a></li></ol></li></ol></li></ol><p>six</p>");
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        QVERIFY(mInput->Press(Qt::Key_PageUp, Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_Right));
        QVERIFY(mInput->Click(mInput->PointAt(QStringLiteral("five"), 2), Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\uFFFC\nve\nsix"));
        QVERIFY(mInput->Type(QStringLiteral("x")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("\uFFFC\nxve\nsix"));
    }

    void typedOverLinesAddsNoStyle_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("cut");
        QTest::newRow("from a heading into a heading in a division")
            << "<h2>one two</h2><div><h2><a name=\"n\">three</a> four</h2></div>" << 1 << "three"
            << "<h2>ox<a name=\"n\">ree</a> four</h2>" << false;
        QTest::newRow("from a line into a heading") << "<p>one two</p><h2>three four</h2>" << 1 << "three"
                                                     << "<p>oxree four</p>" << false;
        QTest::newRow("cut from a line into a heading, then typed") << "<p>one two</p><h2>three four</h2>" << 1 << "three"
                                                                     << "<p>oxree four</p>" << true;
        QTest::newRow("from a heading's start to a named anchor")
            << "<h2>one</h2><h2><a name=\"n\">three</a> four</h2>" << 0 << "three" << "<h2><a name=\"n\">xree</a> four<br></h2>" << false;
        QTest::newRow("from a line's start into text in a division after a table")
            << "<p>one</p><div><table><tbody><tr><td><div>two</div></td></tr></tbody></table><h2><a name=\"n\">three</a> four</h2></div>" << 0 << "three"
            << "<p><a name=\"n\">xree</a> four<br></p>" << false;
        QTest::newRow("the page's own styles stay")
            << "<p>one <span style=\"color: red;\">two</span></p><h2>three <span style=\"color: blue;\">four</span></h2>" << 1
            << "three" << "<p>oxree <span style=\"color: blue;\">four</span></p>" << false;
        QTest::newRow("typed over a coloured word, in its colour")
            << "<p><span style=\"color: red;\">one</span> two</p><p>three four</p>" << 0 << "three"
            << "<p><font color=\"#ff0000\">x</font>ree four<br></p>" << false;
    }
    void typedOverLinesAddsNoStyle()
    {
        QFETCH(QString, page);
        QFETCH(int, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        QFETCH(bool, cut);
        open(page);
        clickOn(QStringLiteral("one"), from);
        QVERIFY(mInput->Click(mInput->PointAt(to, 2), Qt::ShiftModifier));
        if (cut) {
            QVERIFY(mInput->Press(Qt::Key_X, Qt::ControlModifier));
        }
        QVERIFY(mInput->Type(QStringLiteral("x")));
        QCOMPARE(contents(), expected);
        QVERIFY(mInput->Type(QStringLiteral("y")));
        QVERIFY(contents().contains(QLatin1String("xy")));
    }

    // Text typed over a selection from the page's start goes on where the
    // first letter went, and what stands first there but outside the
    // selection stays: the engine left the letter in a figure, standing in
    // no line, and the line made for it kept the keys; and it took a rule
    // before a selection that began after it, into a table. From before a
    // first rule (the selection's start on the editing area itself) the
    // engine left the caret before the first letter, and the next ones went
    // in ahead of it.
    void typedOverASelectionFromThePageStart_data()
    {
        const QString picture = pictureOf(30, 20);
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("atItsEnd");
        QTest::addColumn<bool>("pastTheFirst");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from after a picture into a caption")
            << "<figure>" + picture + "</figure><p>one</p><figure>" + picture + "<figcaption>two</figcaption></figure>"
            << "two" << true << true << "\uFFFCxyz";
        QTest::newRow("from before a captioned picture into a term")
            << "<figure>" + picture + "<figcaption>one</figcaption></figure><dl><dt>two three</dt><dd>four</dd></dl>"
            << "two" << false << false << "xyztwo three\nfour";
        QTest::newRow("from after a rule into a table")
            << "<hr><table><tbody><tr><td><div>one</div></td><td><div>two</div></td></tr></tbody></table><p>three</p>"
            << "two" << false << true << "\u2015\nxyz\ntwo\nthree";
        QTest::newRow("from before a rule into a paragraph")
            << "<hr><p>one two</p>" << "two" << false << false << "xyztwo";
        QTest::newRow("from before a rule into a code block")
            << "<hr><pre>one\ntwo three</pre>" << "three" << false << false << "xyzthree";
    }
    void typedOverASelectionFromThePageStart()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(bool, atItsEnd);
        QFETCH(bool, pastTheFirst);
        QFETCH(QString, expected);
        load(page);
        clickOn(clicked, atItsEnd ? clicked.size() - 1 : 0, atItsEnd);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier));
        if (pastTheFirst) {
            QVERIFY(mInput->Press(Qt::Key_Right, Qt::ShiftModifier));
        }
        QVERIFY(mInput->Type(QStringLiteral("xyz")));
        QCOMPARE(mInput->Read().Text, expected);
    }

    // A selection from the page's start, before a figure's picture, into a
    // line past the figure, cut or deleted, takes the figure whole, and the
    // rest of the line stays a line a click places the caret in: the engine
    // left that rest in the emptied figure, in no line.
    void deletedFromBeforeAFigure_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    }
    void deletedFromBeforeAFigure()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QString picture = pictureOf(30, 20);
        load("<figure>" + picture + "<figcaption><i>one</i> two</figcaption></figure><p>three</p>"
             "<p id=\"p1\">four five</p><p>six</p>");
        clickOn(QStringLiteral("five"), 0);
        QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(mInput->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(mInput->Read().Text, QStringLiteral("five\nsix"));
        QVERIFY(!contents().contains(QLatin1String("<figure")));
        clickOn(QStringLiteral("five"), 1, true);
        QCOMPARE(mInput->Read().Focus, 2);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(mInput->Read().Text, QStringLiteral("fiXve\nsix"));
    }

    // A selection from beside a figure's picture (Up from its caption) to
    // the page's end holds the whole figure: Delete, typing or Enter over it
    // takes the figure away and leaves a line of the page's own where it
    // stood, not the emptied figure the engine kept for the caret.
    void keysOverAFigureFromBesideItsPicture_data()
    {
        const QString figure = QStringLiteral(
            "<figure><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42m"
            "P8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\" width=\"30\" height=\"20\"><figcaption>two three</figcaption></figure>");
        QTest::addColumn<QString>("page");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("expected");
        const QString last = "<p>one</p>" + figure;
        QTest::newRow("Delete, the figure last") << last << Qt::Key_Delete << "<p>one</p><p>X</p>";
        QTest::newRow("typing, the figure last") << last << Qt::Key_unknown << "<p>one</p><p>abX</p>";
        QTest::newRow("Enter, the figure last") << last << Qt::Key_Return << "<p>one</p><p><br></p><p>X</p>";
        const QString before = "<p>one</p>" + figure + "<p>four</p>";
        QTest::newRow("Delete, a line after") << before << Qt::Key_Delete << "<p>one</p><p>X</p>";
        QTest::newRow("typing, a line after") << before << Qt::Key_unknown << "<p>one</p><p>abX</p>";
        QTest::newRow("Delete, the figure in a division")
            << "<div class=\"section\"><p>one</p>" + figure + "</div><p>four</p>" << Qt::Key_Delete
            << "<div class=\"section\"><p>one</p><p>X</p></div>";
    }
    void keysOverAFigureFromBesideItsPicture()
    {
        QFETCH(QString, page);
        QFETCH(Qt::Key, key);
        QFETCH(QString, expected);
        load(page);
        clickOn(QStringLiteral("three"), 0);
        QVERIFY(mInput->Press(Qt::Key_Up));
        QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(keyThenX(key));
        QCOMPARE(contents(), expected);
    }

    // Enter over a selection from the start of a caption's line to the
    // page's end leaves the emptied line in the caption and starts a new one
    // there: the engine took the line away and split the caption in two,
    // and in a list item the deletion joined the item's lines and made the
    // caption an item of its own. Typing over it keeps one caption too, and
    // Backspace there, to the page's end or over the caption's text alone
    // (Shift+End), deletes as Delete does: the caption's text, standing in no
    // line of its own, was taken for the item's line or for a tag to take
    // out with the figure.
    void keysOverASelectionFromACaptionsStart_data()
    {
        const QString picture = pictureOf(30, 20);
        const QString figure = "<figure>" + picture + "<figcaption>two three</figcaption></figure>";
        const QString split = "<figure>" + picture + "<figcaption><div><br></div><div>X</div></figcaption></figure>";
        QTest::addColumn<QString>("page");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("textAlone");
        QTest::newRow("Enter, the figure last") << "<p>one</p>" + figure << Qt::Key_Return << "<p>one</p>" + split << false;
        QTest::newRow("Enter, a line after") << "<p>one</p>" + figure + "<p>four</p>" << Qt::Key_Return
                                             << "<p>one</p>" + split << false;
        QTest::newRow("Enter, a list after") << "<p>one</p>" + figure + "<ul><li>four</li></ul>" << Qt::Key_Return
                                             << "<p>one</p>" + split << false;
        QTest::newRow("Enter, in a division") << "<div class=\"section\"><p>one</p>" + figure + "</div><p>four</p>"
                                              << Qt::Key_Return << "<div class=\"section\"><p>one</p>" + split + "</div>" << false;
        QTest::newRow("Enter, in a list item") << "<ul><li>one</li><li>" + figure + "</li></ul><p>four</p>"
                                               << Qt::Key_Return << "<ul><li>one</li><li>" + split + "</li></ul>" << false;
        QTest::newRow("Backspace, in a list item")
            << "<ul><li>one</li><li>" + figure + "</li></ul><p>four</p>" << Qt::Key_Backspace
            << "<ul><li>one</li><li><figure>" + picture + "<figcaption>X</figcaption></figure></li></ul>" << false;
        QTest::newRow("Backspace over the caption's text, in a list item")
            << "<ul><li>one</li><li>" + figure + "</li></ul><p>four</p>" << Qt::Key_Backspace
            << "<ul><li>one</li><li><figure>" + picture + "<figcaption>X</figcaption></figure></li></ul><p>four</p>" << true;
        QTest::newRow("typing, in a list item")
            << "<ul><li>one</li><li>" + figure + "</li></ul><p>four</p>" << Qt::Key_unknown
            << "<ul><li>one</li><li><figure>" + picture + "<figcaption>abX</figcaption></figure></li></ul>" << false;
    }
    void keysOverASelectionFromACaptionsStart()
    {
        QFETCH(QString, page);
        QFETCH(Qt::Key, key);
        QFETCH(QString, expected);
        QFETCH(bool, textAlone);
        load(page);
        clickOn(QStringLiteral("two"), 0);
        QVERIFY(mInput->Press(Qt::Key_End, textAlone ? Qt::ShiftModifier : Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(keyThenX(key));
        QCOMPARE(contents(), expected);
    }

    // Backspace at the start of a division's first line takes the line
    // break before it, as on any line, and the division stays: at the
    // page's very start (Ctrl+Home) there is nothing before it to take, and
    // the page stays as it is. What is typed next goes where the caret was.
    void backspaceAtADivisionsStart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the page's start, in a division with an id")
            << "<div id=\"s1\"><p>one</p><p>two</p></div>" << QString() << "<div id=\"s1\"><p>Xone</p><p>two</p></div>";
        QTest::newRow("the page's start, in nested divisions")
            << "<div id=\"s1\" class=\"section\"><div id=\"s2\"><h2 id=\"h1\">one</h2></div><p>two</p></div><p>three</p>"
            << QString()
            << "<div id=\"s1\" class=\"section\"><div id=\"s2\"><h2 id=\"h1\">Xone</h2></div><p>two</p></div><p>three</p>";
        QTest::newRow("a division after a line")
            << "<p>one</p><div id=\"s1\"><p>two</p><p>three</p></div>" << "two"
            << "<p>oneXtwo</p><div id=\"s1\"><p>three</p></div>";
    }
    void backspaceAtADivisionsStart()
    {
        QFETCH(QString, page);
        QFETCH(QString, clicked);
        QFETCH(QString, expected);
        open(page);
        if (clicked.isEmpty()) {
            clickOn(QStringLiteral("two"), 1);
            QVERIFY(mInput->Press(Qt::Key_Home, Qt::ControlModifier));
        } else {
            clickOn(clicked, 0);
        }
        QVERIFY(mInput->Press(Qt::Key_Backspace));
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), expected);
    }

    // A move by a page, or to the page's start, leaves the caret in sight,
    // not on the line just below or above the view.
    void pageMovesKeepTheCaretInSight_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QString lines;
        for (int i = 0; i < 60; ++i) {
            lines += i % 7 == 3 ? QStringLiteral("<h3>heading %1</h3>").arg(i)
                     : i % 5 == 1 ? QStringLiteral("<pre>code %1\nline</pre>").arg(i)
                                  : QStringLiteral("<p>line %1 of the page</p>").arg(i);
        }
        QTest::newRow("PageDown") << "<p>first</p>" + lines << int(Qt::Key_PageDown) << int(Qt::NoModifier);
        QTest::newRow("Shift+PageDown") << "<p>first</p>" + lines << int(Qt::Key_PageDown) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Home before a rule") << "<hr><p>first</p>" + lines << int(Qt::Key_Home)
                                                 << int(Qt::ControlModifier);
    }
    void pageMovesKeepTheCaretInSight()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        open(page);
        mPage->Eval(QStringLiteral("editor.core.context.element.wysiwyg.scrollTop = 0; true"));
        QVERIFY(mInput->Settle());
        clickOn(QStringLiteral("first"), 1);
        const QString inSight = QStringLiteral(
            "(function () { try {"
            "  var selection = getSelection(), range = document.createRange();"
            "  range.setStart(selection.focusNode, selection.focusOffset);"
            "  var box = range.getClientRects()[0];"
            "  if (!box) {"
            "    var node = selection.focusNode, element = node.nodeType === 1 ? node : node.parentElement;"
            "    var child = element.childNodes[selection.focusOffset];"
            "    box = (child && child.nodeType === 1 ? child : element).getBoundingClientRect();"
            "  }"
            "  var view = editor.core.context.element.wysiwyg.getBoundingClientRect();"
            "  return box.top >= view.top - 1 && box.bottom <= view.bottom + 1"
            "    ? 'in sight' : Math.round(box.top) + ' outside ' + Math.round(view.top) + '-' + Math.round(view.bottom);"
            "} catch (e) { return String(e); } })()");
        if (key == Qt::Key_Home) {
            QVERIFY(mInput->Press(Qt::Key_End, Qt::ControlModifier));
        }
        for (int move = 0; move < (key == Qt::Key_Home ? 1 : 8); ++move) {
            QVERIFY(mInput->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
            QCOMPARE(mPage->Eval(inSight), QStringLiteral("in sight"));
        }
    }

    // A page opened shows no bar: none beside a link at its start, none
    // left from a table the caret stood in on the page before. A click on
    // its lines reaches them and leaves the link be.
    void noBarBeforeTheCaret_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("page");
        QTest::newRow("a link at the page's start")
            << "<p>first</p>"
            << "<p><a href=\"https://example.org/\">site</a> text</p><p>second line of text</p><p>third line of text</p>";
        QTest::newRow("after a caret in a table")
            << "<table><tbody><tr><td><div>first</div></td><td><div>cell</div></td></tr></tbody></table>"
            << "<p>second line of text</p><p>third line of text</p>";
    }
    void noBarBeforeTheCaret()
    {
        QFETCH(QString, before);
        QFETCH(QString, page);
        open(before);
        clickOn(QStringLiteral("first"), 0);
        open(page);
        QCOMPARE(mPage->Count(QStringLiteral(".se-controller:visible")), QStringLiteral("0"));
        clickOn(QStringLiteral("second"), 0);
        QVERIFY(mInput->Type(QStringLiteral("X")));
        QCOMPARE(contents(), QString(page).replace(QStringLiteral("second"), QStringLiteral("Xsecond")));
    }

    // Once an arrow has moved the caret and the page has reported where it
    // stands, the toolbar shows the size and weight of the text there. The
    // size's caption is already in that form when the key has been let go,
    // not in the library's for a frame: each change of a caption lays out
    // the whole editing area again.
    void toolbarFollowsArrows()
    {
        open(QStringLiteral("<p>plain one</p><p>plain two</p>"
                            "<p><span style=\"font-size: 20px;\"><strong>big bold</strong></span></p>"));
        mPage->Eval(QStringLiteral(
            "window.reports = 0; window.sizeAtKeyUp = '';"
            "if (!window.sendToHost) {"
            "  window.sendToHost = triggerServerEvent;"
            "  window.triggerServerEvent = function (name, content) {"
            "    if (name === 'onSelChange') reports++;"
            "    return sendToHost(name, content);"
            "  };"
            "  window.addEventListener('keyup', function () {"
            "    sizeAtKeyUp = editor.getContext().element.toolbar"
            "      .querySelector('button[data-command=fontSize] .txt').textContent;"
            "  });"
            "}"));
        const QString shown = QStringLiteral(
            "(function (toolbar) {"
            "  return toolbar.querySelector('button[data-command=fontSize] .txt').textContent + ' '"
            "    + toolbar.querySelector('button[data-command=bold]').classList.contains('active');"
            "})(editor.getContext().element.toolbar)");
        // The key handled and the caret's new place reported.
        const auto moved = [this](Qt::Key key) {
            mPage->Eval(QStringLiteral("reports = 0;"));
            return mInput->Press(key)
                   && QTest::qWaitFor([this] { return mPage->Eval(QStringLiteral("reports")).toInt() > 0; });
        };
        clickOn(QStringLiteral("plain one"), 3);
        QTRY_VERIFY(mPage->Eval(QStringLiteral("reports")).toInt() > 0);
        const QString plain = mPage->Eval(shown);
        QVERIFY2(plain.endsWith(QStringLiteral(" false")) && !plain.startsWith(QStringLiteral("20")),
                 qPrintable(plain));
        const struct {
            Qt::Key Key;
            QString Shown;
        } moves[] = {{Qt::Key_Down, plain}, {Qt::Key_Down, QStringLiteral("20 true")}, {Qt::Key_Up, plain}};
        for (const auto &move : moves) {
            QVERIFY(moved(move.Key));
            QCOMPARE(mPage->Eval(QStringLiteral("sizeAtKeyUp")), move.Shown.section(QLatin1Char(' '), 0, 0));
            QCOMPARE(mPage->Eval(shown), move.Shown);
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorKeys)
#include "tst_TesseraEditorKeys_engine.moc"
