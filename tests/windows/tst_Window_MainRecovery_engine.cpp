// Failing editor pages in the real engine: a renderer killed while the
// person edits comes back with the page's content and a message; a page
// that hangs never freezes the window, and the person can still leave.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"
#include "webhost/WebPageScriptSink.h"
#include "windows/Window_Main.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <csignal>

namespace {

// Every wait on the real engine in this file uses this ceiling of one minute, so a failing QTRY
// takes that long before it reports.
constexpr int kWaitMs = 60000;

} // namespace

// Each slot gets a fresh Window_Main from init, with TestDialogs answering its dialogs, and
// cleanup deletes it.
class TestWindowMainRecoveryEngine : public QObject
{
    Q_OBJECT

    TestDialogs *dialogs = nullptr;
    // A QPointer becomes null if the window is deleted elsewhere, which is why cleanup checks it
    // before deleting.
    QPointer<Window_Main> window;
    TesseraEditor *editor = nullptr;

    // Clicks inside the view, then waits until the page itself reports that focus is in the
    // editable area; keys sent before that would not reach the editor. The script wraps the
    // boolean in String() so the answer can be compared as text.
    void typeIntoEditor(const QString &text)
    {
        QWidget *view = editor->WebView()->focusProxy();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 300));
        QTRY_COMPARE_WITH_TIMEOUT(
            editor->ExecuteJavaScriptSync(QStringLiteral(
                "String(document.activeElement.classList.contains('sun-editor-editable'))")),
            std::optional<QString>(QStringLiteral("true")), kWaitMs);
        QTest::keyClicks(editor->WebView()->focusProxy(), text);
    }

private slots:
    // Both editors must be ready, and the start content must hold the new document's "Untitled"
    // heading and have settled. Only then is the window activated, so the clicks and keys of each
    // test reach it.
    void init()
    {
        dialogs = TestDialogs::Install();
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        editor = window->TesseraEditor1();
        QTRY_VERIFY_WITH_TIMEOUT(editor->isReady() && window->TesseraSyntaxEditor_CSS()->isReady(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Untitled")), kWaitMs);
        QVERIFY(PageSettled::Wait(*editor));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Clearing htmlChanged first means the window holds no unsaved document when it is deleted;
    // Install(nullptr) then removes the test dialogs.
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        DialogService::Install(nullptr);
    }

    // The kill waits until BodyCopy holds the typed words, since that copy is what comes back
    // after the crash. The custom CSS read beforehand shows that the restart restores it as well.
    void killedRendererComesBack()
    {
        typeIntoEditor(QStringLiteral("Kept words"));
        QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window->BodyCopy().value_or(QString()).contains(
                                     QStringLiteral("Kept words")),
                                 kWaitMs);

        const auto customCss = [this] {
            return editor->ExecuteJavaScriptSync(QStringLiteral("$('#additionalCss').html()"));
        };
        const std::optional<QString> css = customCss();
        QVERIFY(css.has_value() && !css->isEmpty());

        // This test's own page's renderer, and only it.
        const qint64 pid = editor->WebView()->page()->renderProcessPid();
        QVERIFY(pid > 0);
        // kill returns 0 only when the signal was sent; SIGKILL cannot be caught, so the renderer
        // ends at once.
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);

        QTRY_COMPARE_WITH_TIMEOUT(dialogs->Messages.size(), 1, kWaitMs);
        QVERIFY2(dialogs->Messages[0].startsWith(QStringLiteral(
                     "The page editor stopped working and has been started again.")),
                 qPrintable(dialogs->Messages[0]));
        QTRY_VERIFY_WITH_TIMEOUT(editor->isReady(), kWaitMs);
        // A different pid shows that a new renderer process runs the page.
        QVERIFY(editor->WebView()->page()->renderProcessPid() != pid);
        QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Kept words")), kWaitMs);
        QCOMPARE(customCss(), css);
        // Still unsaved, and the page takes typing again.
        QVERIFY(window->htmlChanged);
        typeIntoEditor(QStringLiteral(" and more"));
        QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("and more")), kWaitMs);
    }

    // The endless loop holds the page's script thread, so every later script, the save's included,
    // queues behind it.
    void hungPageNeverFreezesTheWindow()
    {
        QTemporaryDir dir;
        typeIntoEditor(QStringLiteral("Typed"));
        QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, kWaitMs);
        // Hung before any script the save sends, which waits behind it.
        editor->ExecuteJavaScript(QStringLiteral("for (;;) {}"));

        // Saving shows a wait the person can stop; nothing is written.
        dialogs->PopupChoices = {QStringLiteral("To File")};
        dialogs->SaveFiles = {dir.filePath(QStringLiteral("page.html"))};
        QElapsedTimer took;
        took.start();
        QTest::mouseClick(window->mxButton_Save(), Qt::LeftButton, {}, QPoint(10, 10));
        // The click must return within 10 s, far under the engine waits, which shows that the wait
        // dialog ended the save.
        QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(dialogs->Waits, QStringList{WebPageScriptSink::WaitText()});
        QCOMPARE(dialogs->Messages, QStringList{Window_Main::PageUnreadableMessage()});
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("page.html"))));
        QVERIFY(window->htmlChanged);

        // Closing asks; saving fails the same way and the window stays; the
        // question still lets the person leave.
        dialogs->Answers = {DialogService::Answer::Action};
        dialogs->SaveFiles = {dir.filePath(QStringLiteral("page.html"))};
        // The Action answer leads to a save that fails the same way, a second wait, so close()
        // returns false and the window stays.
        QVERIFY(!window->close());
        QCOMPARE(dialogs->Waits.size(), 2);
        QVERIFY(window->isVisible());
        // With Alternate, close succeeds; Asked counts both questions.
        dialogs->Answers = {DialogService::Answer::Alternate};
        QVERIFY(window->close());
        QCOMPARE(dialogs->Asked.size(), 2);
    }
};

PAGELOOM_APP_TEST_MAIN(TestWindowMainRecoveryEngine)
#include "tst_Window_MainRecovery_engine.moc"
