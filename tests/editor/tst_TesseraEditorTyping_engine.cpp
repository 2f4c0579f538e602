// Typing into the page editor as a person does, with real clicks and keys
// on the real page: the text goes where the caret stands.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QWebEngineView>

namespace {

const QString kTable = QStringLiteral(
    "<table><tbody><tr><td><div>a</div></td><td><div>b</div></td></tr></tbody></table>");

} // namespace

class TestTesseraEditorTyping : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;

    TesseraEditor &editor() { return mPage->Editor; }
    QWidget *keys() { return editor().WebView()->focusProxy(); }
    // The editing area's content as the editor holds it, its own marks and
    // all (the content handed out for saving leaves them out).
    QString contents() { return mPage->Eval(QStringLiteral("editor.core.getContents(true);")); }

    // The point in the view of an element's box, by the jQuery selector:
    // its left edge plus dx, and its top (or bottom) plus dy.
    QPoint pointAt(const QString &selector, int dx, int dy, bool fromBottom = false)
    {
        const QJsonArray box = QJsonDocument::fromJson(
                                   mPage->Eval(QStringLiteral("(function (r) {"
                                                              "  return JSON.stringify([r.left, r.top, r.bottom]);"
                                                              "})($('")
                                               + selector + QStringLiteral("')[0].getBoundingClientRect());"))
                                       .toUtf8())
                                   .array();
        return QPoint(qRound(box.at(0).toDouble()) + dx,
                      qRound(box.at(fromBottom ? 2 : 1).toDouble()) + dy);
    }
    void click(const QPoint &at) { QTest::mouseClick(keys(), Qt::LeftButton, {}, at); }
    // A click just inside the start of an element, by the jQuery selector.
    void clickIn(const QString &selector) { click(pointAt(selector, 1, 8)); }
    // A button of the toolbar, then one of the list it opens when given.
    void pressButton(const QString &command, const QString &entry = QString())
    {
        click(pointAt(QStringLiteral(".se-toolbar button[data-command=\\'") + command
                          + QStringLiteral("\\']"),
                      8, 8));
        if (entry.isEmpty()) {
            return;
        }
        const QString shown = QStringLiteral(".se-list-layer:visible button") + entry;
        QTRY_COMPARE(mPage->Count(shown), QStringLiteral("1"));
        click(pointAt(shown, 8, 8));
    }
    // The number of U+200B in the editing area as it stands.
    int spacesInPage()
    {
        return mPage->Eval(QStringLiteral("($('.sun-editor-editable').html().match(/\\u200b/g) || []).length"))
            .toInt();
    }

    // A click into a line, by the jQuery selector, then End, as a person
    // starts typing at its end: once the page has taken both, and what they
    // set off, the caret stands there. On a busy machine End comes before
    // the editor's late work on the click: the page holds that work back
    // until End is in, so the test meets that order on any machine.
    void clickEndOf(const QString &line)
    {
        mPage->Eval(QStringLiteral(
            "window.heldWork = []; window.inputsIn = [];"
            "window.realSetTimeout = window.realSetTimeout || window.setTimeout;"
            "window.setTimeout = function (callback) {"
            "  if (typeof callback !== 'function') return realSetTimeout.apply(window, arguments);"
            "  heldWork.push(callback);"
            "  return 0;"
            "};"
            "if (!window.notingInputs) {"
            "  window.notingInputs = true;"
            "  ['click', 'keyup'].forEach(function (type) {"
            "    document.addEventListener(type, function (e) { inputsIn.push(type); }, true);"
            "  });"
            "}"));
        click(pointAt(line, 5, 8));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("inputsIn.join()")), QStringLiteral("click"));
        QTest::keyClick(keys(), Qt::Key_End);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("inputsIn.join()")), QStringLiteral("click,keyup"));
        mPage->Eval(QStringLiteral("window.setTimeout = realSetTimeout;"
                                   "heldWork.splice(0).forEach(function (work) { work(); });"));
        QVERIFY(PageSettled::AfterInput(editor()));
        QCOMPARE(mPage->Eval(QStringLiteral("var s = window.getSelection(), line = $('") + line
                             + QStringLiteral("')[0];"
                                              "String(document.activeElement.contains(line)"
                                              " && line.contains(s.focusNode)"
                                              " && s.focusOffset === s.focusNode.length);")),
                 QStringLiteral("true"));
    }
    void clickEndOfFirstLine() { clickEndOf(QStringLiteral(".sun-editor-editable p:first")); }

    // Whether the page editor's history took a step after the last input
    // in the editing area, as it does after a pause in typing. The page
    // notes the order of both from the first call on.
    bool historyHoldsInput()
    {
        return mPage->Eval(QStringLiteral(
                   "if (!window.inputOrder) {"
                   "  window.inputOrder = {count: 0, input: 0, step: 0};"
                   "  document.addEventListener('input', function (e) {"
                   "    if (editor.core.context.element.wysiwyg.contains(e.target))"
                   "      inputOrder.input = ++inputOrder.count;"
                   "  }, true);"
                   "  var told = editor.onChange;"
                   "  editor.onChange = function () {"
                   "    inputOrder.step = ++inputOrder.count;"
                   "    return told.apply(this, arguments);"
                   "  };"
                   "}"
                   "String(inputOrder.step >= inputOrder.input);"))
               == QLatin1String("true");
    }

    // Waits until what was typed has reached the page and its history.
    void type(const QString &text)
    {
        QTest::keyClicks(keys(), text, Qt::NoModifier, 30);
        QTRY_VERIFY(contents().contains(text.right(1)));
        QTRY_VERIFY(historyHoldsInput());
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
        QVERIFY(historyHoldsInput());
    }
    void cleanupTestCase() { mPage.reset(); }

    // What is typed after a table or a rule that ends the page goes into a
    // new line after it, whichever way the caret got there.
    void typingAfterAFinalTableOrRule_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("how");
        const QString line = QStringLiteral("<p>First line</p>");
        QTest::newRow("click below a final table") << line + kTable << "click below";
        QTest::newRow("click below a final rule")
            << line + QStringLiteral("<hr class=\"__se__solid\">") << "click below";
        QTest::newRow("down from the last cell") << line + kTable << "down from the last cell";
        QTest::newRow("right after a rule is inserted") << line << "insert a rule";
        QTest::newRow("right after a table is inserted") << line << "insert a table";
    }
    void typingAfterAFinalTableOrRule()
    {
        QFETCH(QString, page);
        QFETCH(QString, how);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        if (how == QLatin1String("click below")) {
            click(pointAt(QStringLiteral(".sun-editor-editable > :last"), 40, 25, true));
        } else if (how == QLatin1String("down from the last cell")) {
            click(pointAt(QStringLiteral(".sun-editor-editable td:last div"), 3, 8));
            QTest::keyClick(keys(), Qt::Key_End);
            QTest::keyClick(keys(), Qt::Key_Down);
        } else if (how == QLatin1String("insert a rule")) {
            clickEndOfFirstLine();
            editor().InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Solid);
        } else if (how == QLatin1String("insert a table")) {
            clickEndOfFirstLine();
            editor().InsertTable(1, 2, false);
        }
        type(QStringLiteral("xyz"));
        const QString typed = contents();
        static const QRegularExpression expected(QStringLiteral(
            "^<p>First line</p>(<table>.*</table>|<hr[^>]*>)<p>xyz(<br>)?</p>$"));
        QVERIFY2(expected.match(typed).hasMatch(), qPrintable(typed));
    }

    // The open link dialog's text field filled in, then Enter in it.
    void submitLinkDialog(const QString &text)
    {
        QTRY_COMPARE(mPage->Eval(QStringLiteral("$('.se-dialog-form:visible .se-input-url').length")),
                     QStringLiteral("1"));
        mPage->Eval(QStringLiteral(
                        "var form = $('.se-dialog-form:visible');"
                        "form.find('.se-input-url').val('https://example.org/')[0]"
                        ".dispatchEvent(new Event('input'));"
                        "form.find('._se_anchor_text').val(%1)[0].dispatchEvent(new Event('input'));"
                        "form.find('._se_anchor_text').focus();")
                        .arg(ScriptLiteral(text)));
        QTRY_VERIFY(mPage->Eval(QStringLiteral("document.activeElement.className"))
                        .contains(QStringLiteral("_se_anchor_text")));
        QTest::keyClick(keys(), Qt::Key_Return);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("$('.se-dialog-form:visible').length")),
                     QStringLiteral("0"));
    }

    // Text and inline elements inserted between blocks stand in a line, the
    // pieces after them in the same one, and what is inserted next goes
    // after them: never into a drawing the caret was left in.
    void insertingAfterPiecesBetweenBlocks_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drawing after a picture")
            << "<p>safe</p><img src=\"missing.png\"><svg><use></use></svg>"
            << "</div><p>\u200B?<svg><use></use></svg>\u200B?Y\u200B?</p>";
        QTest::newRow("text and a bold word after a paragraph")
            << "<p>safe</p>tail <b>bold</b>"
            << "<p>safe</p><p>tail <b>bold(</b>\u200B?Y|Y</b>)\u200B?</p>";
    }
    void insertingAfterPiecesBetweenBlocks()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        editor().SetHTML(QStringLiteral("<p>First line</p>"));
        QTRY_COMPARE(contents(), QStringLiteral("<p>First line</p>"));
        clickEndOfFirstLine();
        editor().Insert(inserted);
        QTRY_VERIFY(contents().contains(QStringLiteral("safe")));
        editor().Insert(QStringLiteral("Y"));
        QTRY_VERIFY(contents().contains(QLatin1Char('Y')));
        const QString area = mPage->Eval(QStringLiteral("editor.core.context.element.wysiwyg.innerHTML"));
        QVERIFY2(QRegularExpression(expected).match(area).hasMatch(), qPrintable(area));
    }

    // After the link dialog is submitted with Enter, for a new link or an
    // edited one, the caret stands after the link: the next key does not
    // replace the link's text.
    void typingAfterTheLinkDialog()
    {
        editor().SetHTML(QStringLiteral("<p>Hello</p>"));
        QTRY_COMPARE(contents(), QStringLiteral("<p>Hello</p>"));
        clickEndOfFirstLine();
        click(pointAt(QStringLiteral(".se-toolbar button[data-command=\\'link\\']"), 8, 8));
        submitLinkDialog(QStringLiteral("site"));
        type(QStringLiteral("!"));
        QString typed = contents();
        QVERIFY2(typed.contains(QStringLiteral("Hello<a href=\"https://example.org/\"")), qPrintable(typed));
        QVERIFY2(typed.contains(QStringLiteral(">site</a>!")), qPrintable(typed));

        // The link edited from the bar its click shows.
        click(pointAt(QStringLiteral(".sun-editor-editable a"), 8, 8));
        const QString edit = QStringLiteral(".se-controller-link:visible button[data-command=\\'update\\']");
        QTRY_COMPARE(mPage->Count(edit), QStringLiteral("1"));
        click(pointAt(edit, 6, 6));
        submitLinkDialog(QStringLiteral("place"));
        type(QStringLiteral("?"));
        typed = contents();
        QVERIFY2(typed.contains(QStringLiteral(">place</a>?!")), qPrintable(typed));
    }

    // The first key typed on the line that Enter makes after a list stands
    // before the keys typed after it. The editor had put the caret before
    // the new line's break, where the engine typed each key but left the
    // caret before it: "after" came out "ftera".
    void firstKeysAfterLeavingAList()
    {
        const QString page = QStringLiteral("<ul><li>one</li></ul><p>end</p>");
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        clickEndOf(QStringLiteral(".sun-editor-editable li:first"));
        QTest::keyClick(keys(), Qt::Key_Return);
        QTest::keyClick(keys(), Qt::Key_Return);
        type(QStringLiteral("after"));
        const QString typed = contents();
        static const QRegularExpression expected(
            QStringLiteral("^<ul><li>one</li></ul><p>after(<br>)?</p><p>end</p>$"));
        QVERIFY2(expected.match(typed).hasMatch(), qPrintable(typed));
    }

    // An old page's dir and menu lists are lists: Enter at the end of an
    // item starts the next item in the same list, and Enter in an empty
    // last item leaves the list for a new paragraph.
    void typingInOldLists()
    {
        const QString page = QStringLiteral("<dir><li>one</li></dir><menu><li>three</li></menu>");
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        click(pointAt(QStringLiteral(".sun-editor-editable dir li:first"), 5, 8));
        QTest::keyClick(keys(), Qt::Key_End);
        QTest::keyClick(keys(), Qt::Key_Return);
        type(QStringLiteral("two"));
        QTest::keyClick(keys(), Qt::Key_Return);
        QTest::keyClick(keys(), Qt::Key_Return);
        type(QStringLiteral("after"));
        const QString typed = contents();
        static const QRegularExpression expected(QStringLiteral(
            "^<dir><li>one</li><li>two</li></dir><p>after(<br>)?</p><menu><li>three</li></menu>$"));
        QVERIFY2(expected.match(typed).hasMatch(), qPrintable(typed));
    }

    // A list made on an empty line, or ended on an empty item, takes what is
    // typed next; the caret does not go to the top of the page.
    void typingAfterAListCommandOnAnEmptyLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numbered list on a new last line")
            << "<p>First line</p>" << QString() << "[data-command=\\'OL\\']"
            << "^<p>First line</p><ol><li>item(<br>)?</li></ol>$";
        QTest::newRow("bulleted list between two lines")
            << "<p>First line</p><p><br></p><p>last</p>" << ".sun-editor-editable p:eq(1)"
            << "[data-command=\\'UL\\']" << "^<p>First line</p><ul><li>item(<br>)?</li></ul><p>last</p>$";
        QTest::newRow("list ended on an empty item")
            << "<p>First line</p><ul><li>a</li><li><br></li><li>b</li></ul>"
            << ".sun-editor-editable li:eq(1)" << "[data-command=\\'UL\\']"
            << "^<p>First line</p><ul><li>a</li></ul><p>item(<br>)?</p><ul><li>b</li></ul>$";
    }
    void typingAfterAListCommandOnAnEmptyLine()
    {
        QFETCH(QString, page);
        QFETCH(QString, line);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        if (line.isEmpty()) {
            clickEndOfFirstLine();
            QTest::keyClick(keys(), Qt::Key_Return);
        } else {
            clickIn(line);
        }
        pressButton(QStringLiteral("list"), entry);
        type(QStringLiteral("item"));
        const QString typed = contents();
        QVERIFY2(QRegularExpression(expected).match(typed).hasMatch(), qPrintable(typed));
    }

    // Enter on the empty last line of a code block leaves it: what is typed
    // next goes into a line after the block, whichever way the caret got to
    // its end.
    void leavingACodeBlockWithEnter_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code made on a new last line")
            << "<p>First line</p>" << "code on a new line"
            << "^<p>First line</p><pre>code a(<br>)?</pre><p>X(<br>)?</p>$";
        QTest::newRow("code made in the middle of the page")
            << "<p>top</p><p><br></p><p>bottom</p>" << "code on the second line"
            << "^<p>top</p><pre>code a(<br>)?</pre><p>X(<br>)?</p><p>bottom</p>$";
        QTest::newRow("page that ends with code, from Ctrl+End")
            << "<p>paragraph 0</p><p>paragraph 1</p><pre>int main() { return 0; }</pre>" << "ctrl+end"
            << "^<p>paragraph 0</p><p>paragraph 1</p><pre>int main\\(\\) \\{ return 0; \\}(<br>)?</pre>"
               "<p>X(<br>)?</p>$";
        QTest::newRow("page that ends with code and a line feed, from Ctrl+End")
            << "<p>paragraph 0</p><pre>int main() {\n  return 0;\n}\n</pre>" << "ctrl+end"
            << "^<p>paragraph 0</p><pre>int main\\(\\) \\{\n  return 0;\n\\}(<br>)?</pre><p>X(<br>)?</p>$";
        // The window handed the focus back puts the caret where it was.
        QTest::newRow("page that ends with an empty code line, from Ctrl+End and back to the window")
            << "<p>paragraph 0</p><pre>ab<br><br></pre>" << "ctrl+end, away and back"
            << "^<p>paragraph 0</p><pre>ab(<br>)?</pre><p>X(<br>)?</p>$";
    }
    void leavingACodeBlockWithEnter()
    {
        QFETCH(QString, page);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        int enters = 2;
        if (how.startsWith(QLatin1String("code"))) {
            if (how == QLatin1String("code on a new line")) {
                clickEndOfFirstLine();
                QTest::keyClick(keys(), Qt::Key_Return);
            } else {
                clickIn(QStringLiteral(".sun-editor-editable p:eq(1)"));
            }
            pressButton(QStringLiteral("formatBlock"), QStringLiteral("[data-value=\\'pre\\']"));
            type(QStringLiteral("code a"));
        } else {
            clickIn(QStringLiteral(".sun-editor-editable p:first"));
            QTest::keyClick(keys(), Qt::Key_End, Qt::ControlModifier);
            if (how.endsWith(QLatin1String("away and back"))) {
                QLineEdit other;
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                editor().activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&editor()));
                // The editor puts its caret back once it has the focus again.
                QVERIFY(PageSettled::Wait(editor()));
                enters = 1;
            }
        }
        for (int i = 0; i < enters; ++i) {
            QTest::keyClick(keys(), Qt::Key_Return);
        }
        type(QStringLiteral("X"));
        const QString typed = contents();
        QVERIFY2(QRegularExpression(expected).match(typed).hasMatch(), qPrintable(typed));
    }

    // What the window does while a key that moved the caret is still held
    // down acts where the caret now is, not where it stood before the key.
    void commandsWhileAMoveKeyIsHeld_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the window hands the focus back, then Enter, Enter leaves the code")
            << "<p>paragraph 0</p><pre>int main() { return 0; }</pre>" << "focus"
            << "^<p>paragraph 0</p><pre>int main\\(\\) \\{ return 0; \\}(<br>)?</pre><p>X(<br>)?</p>$";
        QTest::newRow("text inserted from the window")
            << "<p>First line</p><p>second</p>" << "insert" << "^<p>First line</p><p>secondX</p>$";
    }
    void commandsWhileAMoveKeyIsHeld()
    {
        QFETCH(QString, page);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        clickIn(QStringLiteral(".sun-editor-editable p:first"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String($('.sun-editor-editable p:first')[0]"
                                                ".contains(getSelection().focusNode));")),
                     QStringLiteral("true"));
        QTest::keyPress(keys(), Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String($('.sun-editor-editable').children().last()[0]"
                                                ".contains(getSelection().focusNode));")),
                     QStringLiteral("true"));
        if (action == QLatin1String("focus")) {
            editor().SetFocus();
        } else {
            editor().Insert(QStringLiteral("X"));
        }
        // Read after the window's script has run: the page runs them in turn.
        const QString acted = contents();
        QTest::keyRelease(keys(), Qt::Key_End, Qt::ControlModifier);
        if (action == QLatin1String("focus")) {
            QTest::keyClick(keys(), Qt::Key_Return);
            QTest::keyClick(keys(), Qt::Key_Return);
            type(QStringLiteral("X"));
        } else {
            QTRY_VERIFY(contents().contains(QLatin1Char('X')));
        }
        const QString typed = contents();
        QVERIFY2(QRegularExpression(expected).match(typed).hasMatch(),
                 qPrintable(acted + QLatin1String(" / ") + typed));
    }

    // A click at a line's left edge puts the caret on the line itself,
    // before its first child: what is inserted there, or Enter in a code
    // block, goes before the line's text and keeps it.
    void insertingAtALineClickedAtItsLeftEdge_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text inserted from the window")
            << "<p>First line</p><p>second</p>" << "p:first" << "insert"
            << "^<p>XFirst line</p><p>second</p>$";
        QTest::newRow("text inserted before a bold word")
            << "<p><strong>Bold</strong> start</p><p>second</p>" << "p:first" << "insert"
            << "^<p>(X<strong>|<strong>X)Bold</strong> start</p><p>second</p>$";
        QTest::newRow("text inserted before a line's only link")
            << "<p><a href=\"https://example.org/\">site</a></p><p>second</p>" << "p:first" << "insert"
            << "^<p>(X<a href=\"https://example.org/\">|<a href=\"https://example.org/\">X)site</a></p>"
               "<p>second</p>$";
        // The engine leaves the caret on the line before a text field: what
        // is inserted goes there, not into the field.
        QTest::newRow("text inserted before a text field")
            << "<p><textarea>field</textarea> after</p><p>second</p>" << "p:first" << "insert"
            << "^<p>X<textarea>field</textarea> after</p><p>second</p>$";
        QTest::newRow("Enter in a code block")
            << "<p>paragraph 0</p><pre>int main() { return 0; }</pre>" << "pre" << "enter"
            << "^<p>paragraph 0</p><pre><br>Xint main\\(\\) \\{ return 0; \\}</pre>$";
    }
    void insertingAtALineClickedAtItsLeftEdge()
    {
        QFETCH(QString, page);
        QFETCH(QString, line);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        const QString selector = QStringLiteral(".sun-editor-editable ") + line;
        clickIn(selector);
        // The caret stands at the line's start, on the line itself or in
        // its first text, as the engine or the library leaves it.
        QTRY_COMPARE(mPage->Eval(QStringLiteral("var s = getSelection(), line = $('") + selector
                                 + QStringLiteral("')[0], before = document.createRange();"
                                                  "before.setStart(line, 0);"
                                                  "if (line.contains(s.focusNode))"
                                                  "  before.setEnd(s.focusNode, s.focusOffset);"
                                                  "String(line.contains(s.focusNode)"
                                                  " && before.toString() === '');")),
                     QStringLiteral("true"));
        if (action == QLatin1String("insert")) {
            editor().Insert(QStringLiteral("X"));
            QTRY_VERIFY(contents().contains(QLatin1Char('X')));
        } else {
            QTest::keyClick(keys(), Qt::Key_Return);
            type(QStringLiteral("X"));
        }
        const QString typed = contents();
        QVERIFY2(QRegularExpression(expected).match(typed).hasMatch(), qPrintable(typed));
    }

    // Home before a text field or a list of choices at a line's start
    // leaves the caret on the line, before the field: what is typed or
    // inserted then goes there, not into the field.
    void insertingBeforeAField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("typed");
        const QString text = QStringLiteral("<textarea>field</textarea>");
        const QString choices = QStringLiteral("<select><option>one</option></select>");
        QTest::newRow("text field, typed") << text << true;
        QTest::newRow("text field, inserted") << text << false;
        QTest::newRow("list of choices, typed") << choices << true;
        QTest::newRow("list of choices, inserted") << choices << false;
    }
    void insertingBeforeAField()
    {
        QFETCH(QString, field);
        QFETCH(bool, typed);
        const QString page = "<p>" + field + " after</p><p>second</p>";
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        clickIn(QStringLiteral(".sun-editor-editable p:last"));
        QTest::keyClick(keys(), Qt::Key_Up);
        QTest::keyClick(keys(), Qt::Key_End);
        QTest::keyClick(keys(), Qt::Key_Home);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("var s = getSelection();"
                                                "String(s.focusNode === $('.sun-editor-editable p:first')[0]"
                                                " && s.focusOffset === 0)")),
                     QStringLiteral("true"));
        if (typed) {
            type(QStringLiteral("X"));
        } else {
            editor().Insert(QStringLiteral("X"));
            QTRY_VERIFY(contents().contains(QLatin1Char('X')));
        }
        QCOMPARE(contents(), "<p>X" + field + " after</p><p>second</p>");
    }

    // After a row or column command from the bar beside a table, the keys
    // go on to the page: what is typed lands in the cell that had the caret,
    // or in the one that took its place, and Ctrl+Z takes it back. The cell
    // the bar acted on is not marked in the content.
    void keysAfterATableCommand_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        const QString twoCells = QStringLiteral(
            "<table><tbody><tr><td><div>a</div></td><td><div>b</div></td></tr></tbody></table><p>after</p>");
        const QString twoRows = QStringLiteral("<table><tbody><tr><td><div>a</div></td></tr>"
                                               "<tr><td><div>b</div></td></tr></tbody></table><p>after</p>");
        const QString cellBar = QStringLiteral(".se-controller-table-cell button");
        QTest::newRow("row below")
            << twoCells << "td:first div" << cellBar + "[data-command=insert][data-value=row][data-option=down]"
            << "<table><tbody><tr><td><div>Xa</div></td><td><div>b</div></td></tr>"
               "<tr><td><div><br></div></td><td><div><br></div></td></tr></tbody>"
               "</table><p>after</p>";
        QTest::newRow("column after")
            << twoCells << "td:first div" << cellBar + "[data-command=insert][data-value=cell][data-option=right]"
            << "<table><tbody><tr><td><div>Xa</div></td><td><div><br></div></td>"
               "<td><div>b</div></td></tr></tbody></table><p>after</p>";
        QTest::newRow("row removed")
            << twoRows << "td:first div" << cellBar + "[data-command=delete][data-value=row]"
            << "<table><tbody><tr><td><div>Xb</div></td></tr></tbody></table>"
               "<p>after</p>";
        QTest::newRow("column removed")
            << twoCells << "td:first div" << cellBar + "[data-command=delete][data-value=cell]"
            << "<table><tbody><tr><td><div>Xb</div></td></tr></tbody></table>"
               "<p>after</p>";
        // The header taken off, the caret goes to the cell of its column in
        // the row that took the header's place.
        QTest::newRow("header taken off")
            << "<table><thead><tr><th><div>h</div></th><th><div>i</div></th></tr></thead><tbody><tr><td><div>a</div>"
               "</td><td><div>b</div></td></tr></tbody></table><p>after</p>"
            << "th:last div" << ".se-controller-table button[data-command=header]"
            << "<table><tbody><tr><td><div>a</div></td><td><div>Xb</div></td></tr></tbody></table><p>after</p>";
    }
    void keysAfterATableCommand()
    {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        clickIn(QStringLiteral(".sun-editor-editable ") + cell);
        QTRY_COMPARE(mPage->Count(button + QStringLiteral(":visible")), QStringLiteral("1"));
        click(pointAt(button, 6, 6));
        QTRY_VERIFY(contents() != page);
        QVERIFY(PageSettled::Wait(editor()));
        const QString commanded = contents();
        QVERIFY2(!commanded.contains(QStringLiteral("se-table-selected-cell")), qPrintable(commanded));

        type(QStringLiteral("X"));
        QCOMPARE(contents(), expected);
        QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(contents(), commanded);
    }

    // The source view takes the keys as soon as its button is pressed, and
    // the editing area as soon as it is pressed again.
    void keysAfterTheSourceViewButton()
    {
        editor().SetHTML(QStringLiteral("<p>Hello</p>"));
        QTRY_COMPARE(contents(), QStringLiteral("<p>Hello</p>"));
        clickEndOfFirstLine();
        pressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")),
                     QStringLiteral("true"));
        QTest::keyClicks(keys(), QStringLiteral("zz"), Qt::NoModifier, 30);
        QTRY_VERIFY2(mPage->Eval(QStringLiteral("editor.core._getCodeView()")).contains(QStringLiteral("zz")),
                     qPrintable(mPage->Eval(QStringLiteral("editor.core._getCodeView()"))));
        pressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")),
                     QStringLiteral("false"));
        type(QStringLiteral("yy"));
        const QString typed = contents();
        QVERIFY2(typed.contains(QStringLiteral("zz")) && typed.contains(QStringLiteral("yy")), qPrintable(typed));
    }

    // The zero-width spaces the page editor puts where the caret stands
    // reach neither the saved page, nor the source view, nor the clipboard.
    void caretPlaceholdersStayInTheEditor_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("quotation on an empty line") << "quotation";
        QTest::newRow("list on an empty line") << "list";
        QTest::newRow("bold at the end of a line") << "bold";
        QTest::newRow("code block undone and redone") << "code undone";
        QTest::newRow("paste at the end of a line") << "paste";
    }
    void caretPlaceholdersStayInTheEditor()
    {
        QFETCH(QString, how);
        const QString page = QStringLiteral("<p>First line</p>");
        editor().SetHTML(page);
        QTRY_COMPARE(contents(), page);
        clickEndOfFirstLine();
        if (how == QLatin1String("bold")) {
            pressButton(QStringLiteral("bold"));
        } else if (how == QLatin1String("paste")) {
            auto *data = new QMimeData;
            data->setText(QStringLiteral("bold"));
            data->setHtml(QStringLiteral("<b>bold</b>"));
            QGuiApplication::clipboard()->setMimeData(data);
            QTest::keyClick(keys(), Qt::Key_V, Qt::ControlModifier);
            QTRY_VERIFY(contents().contains(QStringLiteral("bold")));
        } else {
            // The command on a new empty line.
            QTest::keyClick(keys(), Qt::Key_Return);
            if (how == QLatin1String("quotation")) {
                pressButton(QStringLiteral("blockquote"));
            } else if (how == QLatin1String("list")) {
                pressButton(QStringLiteral("list"), QStringLiteral("[data-command=\\'OL\\']"));
            } else {
                pressButton(QStringLiteral("formatBlock"), QStringLiteral("[data-value=\\'pre\\']"));
            }
        }
        QVERIFY(PageSettled::AfterInput(editor()));
        // The editing area holds one where the caret stands.
        QVERIFY(spacesInPage() > 0);
        if (how == QLatin1String("code undone")) {
            // Undo and redo put back what the history kept of the page.
            QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
            QTRY_VERIFY(!contents().contains(QStringLiteral("<pre>")));
            QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
            QTRY_VERIFY(contents().contains(QStringLiteral("<pre>")));
        }
        const QChar space(0x200B);
        const QString saved = editor().HTML();
        QVERIFY2(!saved.contains(space), qPrintable(saved));

        QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(keys(), Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("First line")));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY2(!copied->text().contains(space), qPrintable(copied->text()));
        QVERIFY2(!copied->html().contains(space), qPrintable(copied->html()));

        editor().SetView(TesseraEditor::Views::Code);
        const QString source = mPage->Eval(QStringLiteral("editor.core._getCodeView()"));
        editor().SetView(TesseraEditor::Views::WYSIWYG);
        QVERIFY2(source.contains(QStringLiteral("First line")) && !source.contains(space), qPrintable(source));
    }

    // Zero-width spaces the page holds itself stay, in the saved page and on
    // the clipboard, also where someone types next to them or when the
    // editor's own are left out beside them.
    void pageZeroWidthSpacesStay()
    {
        const QString page = QStringLiteral("<p>a\u200Bb</p><p>\u200B</p><pre>\u200Bx<br></pre>");
        editor().SetHTML(QStringLiteral("<p>a&#8203;b</p><p>&ZeroWidthSpace;</p><pre>\u200Bx<br></pre>"));
        QTRY_COMPARE(contents(), page);
        clickEndOfFirstLine();
        type(QStringLiteral("c"));
        QCOMPARE(editor().HTML(), QStringLiteral("<p>a\u200Bbc</p><p>\u200B</p><pre>\u200Bx<br></pre>"));

        // A quotation made after the code block holds the editor's own.
        click(pointAt(QStringLiteral(".sun-editor-editable pre"), 40, -8, true));
        QTest::keyClick(keys(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(keys(), Qt::Key_Return);
        QTest::keyClick(keys(), Qt::Key_Return);
        pressButton(QStringLiteral("blockquote"));
        QVERIFY(PageSettled::AfterInput(editor()));
        QCOMPARE(spacesInPage(), 4);
        QCOMPARE(editor().HTML(), QStringLiteral("<p>a\u200Bbc</p><p>\u200B</p><pre>\u200Bx<br></pre>"
                                                 "<blockquote><p><br></p></blockquote>"));
        QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(keys(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text().count(QChar(0x200B)), 3);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->html().count(QChar(0x200B)), 3);

        // Taken back from the source view after an edit there, they are the
        // page's own still.
        pressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")), QStringLiteral("true"));
        QTest::keyClicks(keys(), QStringLiteral("zz"), Qt::NoModifier, 30);
        QTRY_VERIFY(mPage->Eval(QStringLiteral("editor.core._getCodeView()")).contains(QStringLiteral("zz")));
        pressButton(QStringLiteral("codeView"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core._variable.isCodeView)")), QStringLiteral("false"));
        QTRY_VERIFY(contents().contains(QStringLiteral("zz")));
        const QString back = editor().HTML();
        QVERIFY2(back.count(QChar(0x200B)) == 3, qPrintable(back));
    }

    // They stay too when the editing area is filled again from contents
    // written before: by Undo and Redo, and when new options rebuild the
    // editor.
    void pageZeroWidthSpacesStayWhenFilledAgain_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("Undo and Redo") << true;
        QTest::newRow("new options") << false;
    }
    void pageZeroWidthSpacesStayWhenFilledAgain()
    {
        QFETCH(bool, undo);
        const QString page = QStringLiteral("<p>a\u200Bb</p><p>\u200B</p>");
        editor().SetHTML(QStringLiteral("<p>a&#8203;b</p><p>&#8203;</p>"));
        QTRY_COMPARE(editor().HTML(), page);
        if (undo) {
            clickEndOfFirstLine();
            type(QStringLiteral("c"));
            const QString typed = QStringLiteral("<p>a\u200Bbc</p><p>\u200B</p>");
            QCOMPARE(editor().HTML(), typed);
            QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
            QTRY_VERIFY(!contents().contains(QLatin1Char('c')));
            QCOMPARE(editor().HTML(), page);
            QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
            QTRY_VERIFY(contents().contains(QLatin1Char('c')));
            QCOMPARE(editor().HTML(), typed);
        } else {
            editor().Fonts()->Add(QStringLiteral("Zeta"));
            QTRY_COMPARE(mPage->Eval(QStringLiteral("String(editor.core.options.font.indexOf('Zeta') >= 0)")),
                         QStringLiteral("true"));
            QCOMPARE(editor().HTML(), page);
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorTyping)
#include "tst_TesseraEditorTyping_engine.moc"
