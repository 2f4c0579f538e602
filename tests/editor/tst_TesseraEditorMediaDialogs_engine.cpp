// The page editor's picture, video and sound dialogs, used as a person uses
// them: the toolbar's button clicked, the address typed into the dialog's
// field with the keys, its button pressed, or opened again from the bar
// beside an element. The saved page holds the address as it was typed or
// written.
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/TestDialogs.h"

#include <QWebEngineView>

class TestTesseraEditorMediaDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;

    TesseraEditor &editor() { return mPage->Editor; }
    QWidget *keys() { return editor().WebView()->focusProxy(); }
    void clickAt(const QString &selector, int dx = 8, int dy = 8)
    {
        QTest::mouseClick(keys(), Qt::LeftButton, {}, mPage->PointAt(selector, dx, dy));
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanupTestCase() { mPage.reset(); }

    void addressStaysAsTyped_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("address");
        const struct {
            const char *dialog;
            const char *element;
            const char *file;
        } dialogs[] = {{"image", "img", "tomato.png"},
                       {"video", "video", "movie.webm"},
                       {"audio", "audio", "snd.wav"}};
        for (const auto &d : dialogs) {
            const QString file = QLatin1String(d.file);
            for (const QString &address :
                 {file, QStringLiteral("clips/") + file, QStringLiteral("/media/") + file,
                  QStringLiteral("https://example.org/") + file}) {
                QTest::addRow("%s: %s", d.dialog, qPrintable(address))
                    << QString::fromLatin1(d.dialog) << QString::fromLatin1(d.element) << address;
            }
        }
    }
    void addressStaysAsTyped()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, element);
        QFETCH(QString, address);
        editor().SetHTML(QStringLiteral("<p>Line</p>"));
        QTRY_COMPARE(editor().HTML(), QStringLiteral("<p>Line</p>"));
        // The caret in the line, where the editor inserts what a dialog gives.
        clickAt(QStringLiteral(".sun-editor-editable p:first"), 5);
        QTRY_COMPARE(mPage->Eval(QStringLiteral(
                         "String($('.sun-editor-editable p:first')[0]"
                         ".contains(editor.core.getRange().startContainer))")),
                     QStringLiteral("true"));

        clickAt(QStringLiteral(".se-toolbar button[data-command=\"") + dialog + QStringLiteral("\"]"));
        const QString field = QStringLiteral(".se-dialog-content:visible .se-input-url:visible");
        QTRY_COMPARE(mPage->Count(field), QStringLiteral("1"));
        clickAt(field);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String($(document.activeElement).is('") + field
                                 + QStringLiteral("'))")),
                     QStringLiteral("true"));
        QTest::keyClicks(keys(), address);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("$('") + field + QStringLiteral("').val()")),
                     address);
        clickAt(QStringLiteral(".se-dialog-content:visible button[type=\"submit\"]"));

        const QString inserted =
            QStringLiteral(".sun-editor-editable ") + element + QStringLiteral("[src]");
        QTRY_COMPARE(mPage->Count(inserted), QStringLiteral("1"));
        QCOMPARE(mPage->Eval(QStringLiteral("$('") + inserted + QStringLiteral("').attr('src')")),
                 address);
        const QString saved = editor().HTML();
        QVERIFY2(saved.contains(QStringLiteral(" src=\"") + address + QLatin1Char('"')),
                 qPrintable(saved));

        // Escape closes the bars the editor shows beside the new element.
        QTest::keyClick(keys(), Qt::Key_Escape);
        QTRY_COMPARE(mPage->Count(QStringLiteral(".se-controller:visible")), QStringLiteral("0"));
    }

    // A dialog opened again on an element of the page, from the bar its
    // click shows, shows the element's address as the page wrote it, not as
    // the editor's own page resolves it, and pressing its button keeps it.
    void addressShownAsWritten_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("saved");
        const QString link = QStringLiteral("<p>Go <a href=\"other.html#part\">there</a> now</p>");
        // The link as it was: its address, and nothing the dialog adds.
        QTest::newRow("link") << link << QStringLiteral("a") << QStringLiteral("other.html#part")
                              << QStringList{link};
        QTest::newRow("picture") << QStringLiteral("<p>Line</p><img src=\"pics/tomato.png\" alt=\"t\" "
                                                   "style=\"width: 80px; height: 60px;\">")
                                 << QStringLiteral("img") << QStringLiteral("pics/tomato.png")
                                 << QStringList{QStringLiteral(" src=\"pics/tomato.png\"")};
        // The dialog frames a page's own picture anew; its link goes with it.
        QTest::newRow("linked picture")
            << QStringLiteral("<p>Line <a href=\"big.png\"><img src=\"pics/tomato.png\" alt=\"t\" "
                              "style=\"width: 80px; height: 60px;\"></a></p>")
            << QStringLiteral("img") << QStringLiteral("pics/tomato.png")
            << QStringList{QStringLiteral("<a href=\"big.png\"><img src=\"pics/tomato.png\" alt=\"t\" "
                                          "style=\"width: 80px; height: 60px;\"></a>")};
        QTest::newRow("video") << QStringLiteral("<p>Line</p><video src=\"clips/movie.webm\" controls></video>")
                               << QStringLiteral("video") << QStringLiteral("clips/movie.webm")
                               << QStringList{QStringLiteral(" src=\"clips/movie.webm\"")};
        // A sound the sound dialog framed: a page's own sound is no component.
        QTest::newRow("sound") << QStringLiteral("<p>Line</p><div class=\"se-component\"><figure><audio "
                                                 "src=\"snd.wav\" controls></audio></figure></div>")
                               << QStringLiteral("audio") << QStringLiteral("snd.wav")
                               << QStringList{QStringLiteral(" src=\"snd.wav\"")};
    }
    void addressShownAsWritten()
    {
        QFETCH(QString, page);
        QFETCH(QString, element);
        QFETCH(QString, address);
        QFETCH(QStringList, saved);
        editor().SetHTML(page);
        QTRY_VERIFY2(editor().HTML().contains(address), qPrintable(editor().HTML()));

        clickAt(QStringLiteral(".sun-editor-editable ") + element, 6, 6);
        const QString edit = QStringLiteral(".se-controller:visible button[data-command=\"update\"]");
        QTRY_COMPARE(mPage->Count(edit), QStringLiteral("1"));
        clickAt(edit, 6, 6);
        const QString field = QStringLiteral(".se-dialog-content:visible .se-input-url:visible");
        QTRY_COMPARE(mPage->Count(field), QStringLiteral("1"));
        QCOMPARE(mPage->Eval(QStringLiteral("$('") + field + QStringLiteral("').val()")), address);

        clickAt(QStringLiteral(".se-dialog-content:visible button[type=\"submit\"]"));
        QTRY_COMPARE(mPage->Count(QStringLiteral(".se-dialog-content:visible")), QStringLiteral("0"));
        const QString html = editor().HTML();
        for (const QString &part : saved) {
            QVERIFY2(html.contains(part), qPrintable(part + QStringLiteral(" not in ") + html));
        }

        QTest::keyClick(keys(), Qt::Key_Escape);
        QTRY_COMPARE(mPage->Count(QStringLiteral(".se-controller:visible")), QStringLiteral("0"));
    }

    // A caption added to a linked picture from the bar its click shows
    // frames the picture anew: its link keeps the address as the page
    // wrote it, not as the editor's own page resolves it.
    void captionOfALinkedPictureKeepsItsLink()
    {
        editor().SetHTML(QStringLiteral("<p>Line <a href=\"big.png\"><img src=\"pics/tomato.png\" alt=\"t\" "
                                        "style=\"width: 80px; height: 60px;\"></a></p>"));
        QTRY_VERIFY(editor().HTML().contains(QStringLiteral("big.png")));
        clickAt(QStringLiteral(".sun-editor-editable img"), 6, 6);
        const QString caption = QStringLiteral(".se-controller:visible button[data-command=\"caption\"]");
        QTRY_COMPARE(mPage->Count(caption), QStringLiteral("1"));
        clickAt(caption, 6, 6);
        QTRY_COMPARE(mPage->Count(QStringLiteral(".sun-editor-editable figcaption")), QStringLiteral("1"));
        // As the picture's dialog will show it, and as saved.
        QCOMPARE(mPage->Eval(QStringLiteral("$('.sun-editor-editable a').attr('href')")), QStringLiteral("big.png"));
        const QString html = editor().HTML();
        QVERIFY2(html.contains(QStringLiteral("<a href=\"big.png\"")), qPrintable(html));
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorMediaDialogs)
#include "tst_TesseraEditorMediaDialogs_engine.moc"
