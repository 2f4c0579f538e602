// The page editor's picture and link dialogs used as a person uses them,
// with real clicks and keys: Enter does what the dialog's button does, the
// address is written as typed, the saved page holds only what the person
// set, and typing goes on after what was inserted.
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/EditorPageInput.h"
#include "support/TestDialogs.h"

class TestTesseraEditorDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;
    std::unique_ptr<EditorPageInput> mInput;

    TesseraEditor &editor() { return mPage->Editor; }
    EditorPageInput &input() { return *mInput; }
    QString visibleCount(const QString &selector)
    {
        return mPage->Eval(QStringLiteral("$(%1).length").arg(ScriptLiteral(selector)));
    }

    // A click at the end of the page's only line and, as soon as the caret
    // shows there, the toolbar button of the dialog; true once the dialog
    // shows.
    bool openDialog(const QString &command, const QString &field)
    {
        const QString page = QStringLiteral("<p>First line</p>");
        editor().SetHTML(page);
        if (!QTest::qWaitFor([&] { return input().Contents() == page; })) {
            return false;
        }
        input().Click(input().PointAt(QStringLiteral(".sun-editor-editable p"), 700, 8));
        if (!QTest::qWaitFor([&] {
                return mPage->Eval(QStringLiteral("String(getSelection().focusOffset)")) == QLatin1String("10");
            })) {
            return false;
        }
        input().PressButton(command);
        return QTest::qWaitFor([&] { return visibleCount(field) == QLatin1String("1"); });
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        mInput = std::make_unique<EditorPageInput>(*mPage);
        // Tall enough for the whole picture dialog, its button too.
        editor().resize(900, 760);
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanupTestCase()
    {
        mInput.reset();
        mPage.reset();
    }

    // The picture goes in after the line, with its address as typed and its
    // text, however the dialog is submitted, and what is typed next goes
    // into a line after it.
    void insertingAPicture_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative address, Enter in the address field")
            << "tomato.png" << QString() << "enter"
            << "<p>First line</p><figure><img src=\"tomato.png\" alt=\"\"></figure><p>xyz</p>";
        QTest::newRow("address in a folder, the dialog's button")
            << "pictures/tomato.png" << QString() << "button"
            << "<p>First line</p><figure><img src=\"pictures/tomato.png\" alt=\"\"></figure><p>xyz</p>";
        QTest::newRow("web address, Enter in the text field")
            << "https://example.org/tomato.png" << "A tomato" << "enter"
            << "<p>First line</p><figure><img src=\"https://example.org/tomato.png\" alt=\"A tomato\"></figure>"
               "<p>xyz</p>";
        QTest::newRow("web address, Enter, then Enter in the page")
            << "https://example.org/tomato.png" << QString() << "enter twice"
            << "<p>First line</p><figure><img src=\"https://example.org/tomato.png\" alt=\"\"></figure>"
               "<p><br></p><p>xyz</p>";
    }
    void insertingAPicture()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(QString, submit);
        QFETCH(QString, expected);
        const QString url = QStringLiteral(".se-dialog-form:visible ._se_image_url");
        QVERIFY(openDialog(QStringLiteral("image"), url));
        input().TypeInto(url, address);
        if (!text.isEmpty()) {
            input().Key(Qt::Key_Tab);
            input().TypeInto(QStringLiteral(".se-dialog-form:visible ._se_image_alt"), text);
        }
        if (submit == QLatin1String("button")) {
            // Clicked once the dialog has come to rest where it shows.
            QTRY_COMPARE(mPage->Eval(QStringLiteral("String(document.getAnimations().length)")), QStringLiteral("0"));
            input().Click(input().PointAt(QStringLiteral(".se-dialog-content:visible button[type=submit]"), 8, 8));
        } else {
            input().Key(Qt::Key_Return);
        }
        QTRY_COMPARE(visibleCount(QStringLiteral(".se-dialog-content:visible")), QStringLiteral("0"));
        QTRY_COMPARE(visibleCount(QStringLiteral(".sun-editor-editable img")), QStringLiteral("1"));
        if (submit == QLatin1String("enter twice")) {
            input().Key(Qt::Key_Return);
        }
        input().Type(QStringLiteral("xyz"));
        QCOMPARE(editor().HTML(), expected);
    }

    // The picture button pressed right after a click in the page, before
    // the editor has caught up with the click, as a quick hand on a busy
    // machine does: the dialog's field takes the keys, and Enter puts the
    // picture into the page. The editor catches up with a click a moment
    // later; the page holds that moment back until the address is typed, so
    // the test meets the late reading on any machine.
    void pictureRightAfterAClick()
    {
        const QString url = QStringLiteral(".se-dialog-content:visible ._se_image_url");
        const QString page = QStringLiteral("<p>First line</p>");
        editor().SetHTML(page);
        QTRY_COMPARE(input().Contents(), page);
        mPage->Eval(QStringLiteral(
            "window.heldReadings = [];"
            "window.realSetTimeout = window.realSetTimeout || window.setTimeout;"
            "window.setTimeout = function (callback) {"
            "  if (callback && /_editorRange/.test(callback.name)) {"
            "    heldReadings.push(callback);"
            "    return 0;"
            "  }"
            "  return realSetTimeout.apply(window, arguments);"
            "};"));
        input().Click(input().PointAt(QStringLiteral(".sun-editor-editable p"), 700, 8));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(heldReadings.length)")), QStringLiteral("1"));
        input().PressButton(QStringLiteral("image"));
        QTRY_COMPARE(visibleCount(url), QStringLiteral("1"));
        input().TypeInto(url, QStringLiteral("tomato.png"));
        mPage->Eval(QStringLiteral("window.setTimeout = realSetTimeout;"
                                   "heldReadings.splice(0).forEach(function (reading) { reading(); });"));
        input().Key(Qt::Key_Return);
        QTRY_COMPARE(visibleCount(QStringLiteral(".se-dialog-content:visible")), QStringLiteral("0"));
        QTRY_COMPARE(visibleCount(QStringLiteral(".sun-editor-editable img[src='tomato.png']")), QStringLiteral("1"));
    }

    // A link made with the dialog carries its address, as typed, and its
    // text, and nothing more.
    void insertingALink()
    {
        QVERIFY(openDialog(QStringLiteral("link"), QStringLiteral(".se-dialog-form:visible .se-input-url")));
        input().TypeInto(QStringLiteral(".se-dialog-form:visible .se-input-url"), QStringLiteral("next.html"));
        input().ClickIn(QStringLiteral(".se-dialog-form:visible ._se_anchor_text"));
        input().TypeInto(QStringLiteral(".se-dialog-form:visible ._se_anchor_text"), QStringLiteral("next"));
        input().Key(Qt::Key_Return);
        QTRY_COMPARE(visibleCount(QStringLiteral(".se-dialog-content:visible")), QStringLiteral("0"));
        input().Type(QStringLiteral("!"));
        QCOMPARE(editor().HTML(), QStringLiteral("<p>First line<a href=\"next.html\">next</a>!</p>"));
    }

    // A link of a drawing is no link the link dialog can edit: clicked, it
    // takes away the bar an HTML link shows, and shows none of its own.
    void drawingLinkShowsNoLinkBar()
    {
        const QString page = QStringLiteral("<p>Go <a href=\"page.html\">there</a> now</p>"
                                            "<svg width=\"200\" height=\"40\"><a href=\"next.html\">"
                                            "<text x=\"4\" y=\"30\">next</text></a></svg>");
        editor().SetHTML(page);
        QTRY_COMPARE(visibleCount(QStringLiteral(".sun-editor-editable svg a")), QStringLiteral("1"));
        const QString bar = QStringLiteral(".se-controller-link:visible");
        input().Click(input().PointAt(QStringLiteral(".sun-editor-editable p a"), 8, 8));
        QTRY_COMPARE(visibleCount(bar), QStringLiteral("1"));
        input().Click(input().PointAt(QStringLiteral(".sun-editor-editable svg text"), 6, 5));
        QTRY_COMPARE(visibleCount(bar), QStringLiteral("0"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorDialogs)
#include "tst_TesseraEditorDialogs_engine.moc"
