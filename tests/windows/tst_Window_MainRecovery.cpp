// A crashed page editor: the body as the page last handed it over goes
// back into the page loaded afresh, the person is told, and the document
// stays as unsaved as it was; with recording script sinks in place of the
// pages. The page hands over its whole content when asked, then each change
// as the stretch it replaced, which the program keeps in order, whatever
// order they arrive in, and drops for content the program has replaced.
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
#include <QRegularExpression>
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
    // What the page answers when the program asks for its whole content.
    QString pageBody;

    // The number the program gave the content the page holds, as its last
    // script that gave the page content carries it.
    qint64 generation() const
    {
        static const QRegularExpression given(
            QStringLiteral("(?:contentCopy\\.replaced|replaceContent)\\((\\d+)"));
        qint64 last = -1;
        for (const QString &script : page->Describe()) {
            for (const QRegularExpressionMatch &match : given.globalMatch(script)) {
                last = match.captured(1).toLongLong();
            }
        }
        return last;
    }
    // A report of the page: an edit that hands over one change, numbered
    // count, of the content numbered content (-1: as it stands). The page
    // counts on from the highest.
    void report(qint64 count, int start, int removed, const QString &text, qint64 content = -1)
    {
        nextCount = std::max(nextCount, count + 1);
        const QString packet =
            QStringLiteral("{\"name\":\"onChange\",\"content\":[%1,%2,%3,%4,\"%5\"]}")
                .arg(content >= 0 ? content : generation())
                .arg(count)
                .arg(start)
                .arg(removed)
                .arg(text);
        editor->JavaScriptRequest(QStringLiteral("event"), {packet});
    }
    // An edit of the page that hands over its change.
    void type()
    {
        report(nextCount++, 0, int(window->BodyCopy()->size()), QStringLiteral("<p>typed</p>"));
        pageBody = QStringLiteral("<p>typed</p>");
    }
    // The page's count of its hand-overs, for the next.
    qint64 nextCount = 1;
    int wholeReads() const
    {
        return int(page->Scripts(Road::Later).filter(QStringLiteral("contentCopy.whole")).size());
    }

private slots:
    void init()
    {
        dialogs = TestDialogs::Install();
        pageBody = QStringLiteral("<p>start</p>");
        RecordingScriptSink::Install();
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        editor = window->TesseraEditor1();
        page = RecordingScriptSink::Of(editor);
        page->Answer = [this](const QString &script) -> std::optional<QString> {
            if (script.contains(QStringLiteral("contentCopy.whole"))) {
                return QStringLiteral("%1;%2;").arg(generation()).arg(nextCount++) + pageBody;
            }
            return QStringLiteral("token");
        };
        nextCount = 1;
        makeReady(editor);
        makeReady(window->TesseraSyntaxEditor_CSS());
        QCOMPARE(window->BodyCopy(), std::optional<QString>(pageBody));
    }
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        RecordingScriptSink::Uninstall();
        DialogService::Install(nullptr);
    }

    // The changes a page hands over, in the order they arrive, and what the
    // program keeps of them; whether it asks for the whole content again.
    void changesHandedOver_data()
    {
        // Each report: "count start removed text", "stale ..." for one of
        // content the program has replaced since, "whole" the page's
        // answer to the program's request for its whole content.
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("wholeReads");
        QTest::newRow("a word typed") << QStringList{"2 8 0  word"} << "<p>start word</p>" << 0;
        QTest::newRow("one after another")
            << QStringList{"2 8 0 a", "3 9 0 b", "4 3 5 "} << "<p>ab</p>" << 0;
        QTest::newRow("one that never comes: the whole is read")
            << QStringList{"3 9 0 b"} << "<p>start</p>" << 1;
        QTest::newRow("of content replaced since") << QStringList{"stale 2 8 0 a"}
                                                   << "<p>start</p>" << 0;
        QTest::newRow("beyond the content: the whole is read")
            << QStringList{"2 40 0 a"} << "<p>start</p>" << 1;
    }
    void changesHandedOver()
    {
        QFETCH(QStringList, reports);
        QFETCH(QString, kept);
        QFETCH(int, wholeReads);
        const int before = this->wholeReads();
        for (const QString &line : reports) {
            const bool stale = line.startsWith(QLatin1String("stale "));
            const QStringList fields = line.mid(stale ? 6 : 0).split(QLatin1Char(' '));
            report(fields[0].toLongLong(), fields[1].toInt(), fields[2].toInt(),
                   fields.mid(3).join(QLatin1Char(' ')), stale ? generation() - 1 : -1);
        }
        QCOMPARE(*window->BodyCopy(), kept);
        QCOMPARE(this->wholeReads() - before, wholeReads);
        // Edits they are, but for the stale one.
        QCOMPARE(window->htmlChanged, !reports.first().startsWith(QLatin1String("stale")));
    }

    // The page's answer with its whole content and its report of a change
    // made after it come by different roads: the change may arrive first,
    // and waits for the text it changes.
    void changeThatOvertakesTheWholeItFollows()
    {
        const int before = wholeReads();
        page->HoldLater = true;
        window->DivideHTML(QStringLiteral("<p>opened</p>"));
        const qint64 whole = nextCount++;
        report(nextCount++, 2, 0, QStringLiteral(" class=\\\"x\\\""));
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p>opened</p>")));
        nextCount = whole;
        pageBody = QStringLiteral("<p>opened</p>");
        page->AnswerHeld();
        QCOMPARE(window->BodyCopy(), std::optional<QString>(QStringLiteral("<p class=\"x\">opened</p>")));
        QCOMPARE(wholeReads() - before, 1);
    }

    // Content the program gives the page is handed back whole, as the page
    // holds it, and goes back into a page that ends with it.
    void programsOwnContentIsKept()
    {
        pageBody = QStringLiteral("<p>opened, as the page holds it</p>");
        window->DivideHTML(QStringLiteral("<p>opened</p>"));
        QCOMPARE(window->BodyCopy(), std::optional<QString>(pageBody));
        QVERIFY(!window->htmlChanged);
        crash(editor);
        QCOMPARE(editor->HTML(), pageBody);
        page->Clear();
        makeReady(editor);
        QVERIFY(page->Describe().join('\n').contains(pageBody));
        QCOMPARE(wholeReads(), 1);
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
