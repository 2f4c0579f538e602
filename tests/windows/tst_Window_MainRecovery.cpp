// A crashed page editor: the body copy taken when typing pauses goes back
// into the page loaded afresh, the person is told, and the document stays
// as unsaved as it was; with recording script sinks in place of the pages.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/GuardedWebPage.h"
#include "framework/MonotonicClock.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

using Road = RecordingScriptSink::Road;

namespace {

void makeReady(TesseraDesktopControl *control)
{
    control->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    control->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
}

// The page's end as the engine reports it, handled from the event loop.
void crash(TesseraDesktopControl *control)
{
    control->PageTerminated();
    QCoreApplication::processEvents();
}

} // namespace

class TestWindowMainRecovery : public QObject
{
    Q_OBJECT

    TestDialogs *dialogs = nullptr;
    QPointer<Window_Main> window;
    TesseraEditor *editor = nullptr;
    RecordingScriptSink *page = nullptr;
    // What the page answers to the copy's read.
    QString pageBody;

    // A change report, as typing sends it.
    void type() { window->TesseraEditor1_Changed(); }
    // The page has run everything the program sent it.
    void settle()
    {
        editor->JavaScriptRequest(QStringLiteral("event"),
                                  {QStringLiteral("{\"name\":\"onSettled\",\"content\":[1000000]}")});
    }
    // What the page answers to the copy's read, and how long the read takes
    // by the program's clock.
    double copyTakesMicroseconds = 0;
    double now = 0;
    void waitForPause() { QTest::qWait(Window_Main::kBodyCopyPauseMs + 300); }
    int copies() const { return int(page->Scripts(Road::Later).size()); }

private slots:
    void init()
    {
        dialogs = TestDialogs::Install();
        pageBody = QStringLiteral("<p>typed</p>");
        RecordingScriptSink::Install();
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        editor = window->TesseraEditor1();
        page = RecordingScriptSink::Of(editor);
        copyTakesMicroseconds = 0;
        MonotonicClock::SetSourceForTesting([this] { return now; });
        page->Answer = [this](const QString &script) -> std::optional<QString> {
            if (script.contains(QStringLiteral("_getCodeView()"))) {
                now += copyTakesMicroseconds;
                return pageBody;
            }
            return QStringLiteral("token");
        };
        makeReady(editor);
        makeReady(window->TesseraSyntaxEditor_CSS());
        settle();
        waitForPause();
        page->Clear();
    }
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        RecordingScriptSink::Uninstall();
        DialogService::Install(nullptr);
        MonotonicClock::SetSourceForTesting(nullptr);
    }

    void copyTakenWhenTypingPauses()
    {
        pageBody = QStringLiteral("<p>first</p>");
        type();
        type();
        QCOMPARE(copies(), 0);
        waitForPause();
        // One cheap read for the pause, none that waits.
        QCOMPARE(copies(), 1);
        QCOMPARE(page->Scripts(Road::Sync).filter(QStringLiteral("innerHTML;")).size(), 0);
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>first</p>")));
        // No change, no read.
        waitForPause();
        QCOMPARE(copies(), 1);
        // What the program puts in or reads for a save is the copy too.
        window->DivideHTML(QStringLiteral("<p>opened</p>"));
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>opened</p>")));
    }

    // The change reports of a page the program opened, and the readiness of
    // a page put back after a crash, bring no read of the page: the program
    // has that text already.
    void programsOwnTextIsNotRead()
    {
        window->DivideHTML(QStringLiteral("<p>opened</p>"));
        type();
        waitForPause();
        QCOMPARE(copies(), 0);
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>opened</p>")));

        crash(editor);
        makeReady(editor);
        waitForPause();
        QCOMPARE(copies(), 0);
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>opened</p>")));

        // Once the page has run it, a report is the person's edit.
        settle();
        type();
        waitForPause();
        QCOMPARE(copies(), 1);
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>typed</p>")));
    }

    // A copy that took long keeps the next one away for a while, however
    // soon typing pauses again.
    void copiesSpacedByTheirCost()
    {
        copyTakesMicroseconds = 150000.0;
        type();
        waitForPause();
        QCOMPARE(copies(), 1);
        type();
        waitForPause();
        QCOMPARE(copies(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(copies(), 2, 3000);
    }

    void crashPutsTheCopyBack_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unsaved") << true;
        QTest::newRow("saved") << false;
    }
    void crashPutsTheCopyBack()
    {
        QFETCH(bool, changed);
        type();
        waitForPause();
        window->htmlChanged = changed;
        const QList<QUrl> loads = page->Loads;

        crash(editor);
        // The page loads afresh from its own file; the person is told.
        QCOMPARE(page->Loads.size(), loads.size() + 1);
        QCOMPARE(page->Loads.last(), loads.last());
        QVERIFY(!editor->isReady());
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY2(dialogs->Messages[0].startsWith(QStringLiteral(
                     "The page editor stopped working and has been started again. "
                     "Your page was put back as it stood at ")),
                 qPrintable(dialogs->Messages[0]));
        // Meanwhile the copy is what a read, and so a save, takes.
        QCOMPARE(editor->HTML(), QStringLiteral("<p>typed</p>"));

        // The new page's start-up carries the copy; readiness keeps the
        // document as unsaved as it was.
        page->Clear();
        makeReady(editor);
        QVERIFY(page->Describe().join('\n').contains(QStringLiteral("<p>typed</p>")));
        QCOMPARE(window->htmlChanged, changed);
    }

    // What the page read from beside it may be what ended it: the page
    // started again shows none of it, nor does the preview, and the person
    // is told; a page opened afterwards shows its own again.
    void crashLeavesPicturesBesideOut()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p><img src=\"pic.png\"></p>");
        file.close();
        const auto open = [this, &file] {
            dialogs->PopupChoices = {QStringLiteral("From File")};
            dialogs->OpenFiles = {file.fileName()};
            window->mxButton_Open_Action(window->mxButton_Open());
        };
        open();
        QCOMPARE(editor->PictureFolder(), dir.path());
        const auto preview = static_cast<GuardedWebPage *>(window->HTMLViewer1()->page());
        QCOMPARE(preview->PictureFolder(), dir.path());

        crash(editor);
        QCOMPARE(editor->PictureFolder(), QString());
        QCOMPARE(preview->PictureFolder(), QString());
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY2(dialogs->Messages[0].endsWith(Window_Main::PicturesNotLoadedAgainMessage()),
                 qPrintable(dialogs->Messages[0]));

        makeReady(editor);
        window->htmlChanged = false;
        open();
        QCOMPARE(editor->PictureFolder(), dir.path());
        QCOMPARE(preview->PictureFolder(), dir.path());
    }

    void saveWhilePageLoadsAgainWritesTheCopy()
    {
        QTemporaryDir dir;
        type();
        waitForPause();
        window->htmlChanged = true;
        crash(editor);
        dialogs->PopupChoices = {QStringLiteral("To File")};
        dialogs->SaveFiles = {dir.filePath(QStringLiteral("page.html"))};
        QTest::mouseClick(window->mxButton_Save(), Qt::LeftButton, {}, QPoint(10, 10));
        QFile saved(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("<p>typed</p>\n"));
        QVERIFY(!window->htmlChanged);
    }

    void pageThatKeepsEndingIsLeftAlone_data()
    {
        QTest::addColumn<bool>("readyBetween");
        QTest::newRow("before it is ready") << false;
        // It takes the copy back and ends on it.
        QTest::newRow("once ready again") << true;
    }
    void pageThatKeepsEndingIsLeftAlone()
    {
        QFETCH(bool, readyBetween);
        type();
        waitForPause();
        const qsizetype before = page->Loads.size();
        for (int i = 0; i <= TesseraDesktopControl::kMaxReloads; ++i) {
            if (readyBetween && i > 0) {
                makeReady(editor);
            }
            crash(editor);
        }
        QCOMPARE(page->Loads.size(), before + TesseraDesktopControl::kMaxReloads);
        QVERIFY(editor->PageGone());
        QVERIFY2(dialogs->Messages.last().startsWith(QStringLiteral(
                     "The page editor stopped working and could not be started again. "
                     "Your page as it stood at ")),
                 qPrintable(dialogs->Messages.last()));
        QCOMPARE(editor->HTML(), QStringLiteral("<p>typed</p>"));

        // Clear gives the editor a body of its own: a new page takes it.
        window->htmlChanged = false;
        QTest::mouseClick(window->mxButton_Clear(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(page->Loads.size(), before + TesseraDesktopControl::kMaxReloads + 1);
        QVERIFY(!editor->PageGone());
        QCOMPARE(editor->HTML(), QString());
    }

    void styleSheetEditorGetsItsTextBack()
    {
        TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
        RecordingScriptSink *cssPage = RecordingScriptSink::Of(css);
        css->SetText(QStringLiteral("p { color: red; }"));
        crash(css);
        QCOMPARE(dialogs->Messages, QStringList{Window_Main::StyleSheetEditorRestartedMessage()});
        cssPage->Clear();
        makeReady(css);
        QVERIFY(cssPage->Describe().join('\n').contains(QStringLiteral("p { color: red; }")));
    }
};

PAGELOOM_APP_TEST_MAIN(TestWindowMainRecovery)
#include "tst_Window_MainRecovery.moc"
