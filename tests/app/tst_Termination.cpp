// The system's request to end the program (SIGTERM at logout, SIGINT,
// SIGHUP) closes the main window as its close button does: a question only
// when something is unsaved, exit code 0 once it closed; an open dialog goes
// first. Unsaved work goes into the recovery copy before anything is asked,
// the question says so when the copy could not be written, and a request
// that comes again while the question waits ends the program with the copy
// kept. The desktop's session end asks the same way. The request arrives as
// the system-signal seam's signal.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "framework/FileName.h"
#include "framework/SystemSignals.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/TestDialogs.h"
#include "support/WithoutFileOverride.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "windows/RecoveryCopy.h"
#include "windows/Window_About.h"
#include "windows/Window_Main.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>

using Answer = DialogService::Answer;

namespace {

// The page in the recovery copy as it stands, or nothing.
std::optional<QByteArray> recoveryCopy()
{
    const DocumentFile::Result read = DocumentFile::Read(RecoveryCopy::OwnPath());
    if (!read.Ok) {
        return std::nullopt;
    }
    return DocumentFile::Encode(RecoveryCopy::PageOf(QString::fromUtf8(read.Data)).Document);
}

} // namespace

class TestTermination : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> state;
    QPointer<Window_Main> window;
    // The page the window holds, and its recovery copy.
    const QByteArray page = DocumentFile::Encode(
        PageDocument::Compose(true, "Title", "p { color: red; }", "<p>typed</p>"));

    Window_Main *openWindow(bool changed)
    {
        window = Window_Main::Instance();
        if (!QTest::qWaitForWindowExposed(window)) {
            return nullptr;
        }
        window->TextField_Title()->setText("Title");
        window->SetStyleSheetText("p { color: red; }");
        window->SetBodyHTML("<p>typed</p>");
        window->htmlChanged = changed;
        return window;
    }
    // Runs the program's loop until it ends (its code) or giveUpMs pass (3).
    static int run(int giveUpMs)
    {
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        giveUp.start(giveUpMs);
        return App::Instance()->exec();
    }
    static void request(int afterMs, int signalNumber = SIGTERM)
    {
        QTimer::singleShot(afterMs, [signalNumber] {
            emit SystemSignals::Instance().terminationRequested(signalNumber);
        });
    }

private slots:
    void init()
    {
        state = std::make_unique<QTemporaryDir>();
        QVERIFY(state->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
        RecordingScriptSink::Install();
    }
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        RecordingScriptSink::Uninstall();
        DialogService::Install(nullptr);
        qunsetenv("XDG_STATE_HOME");
    }

    void closesLikeTheCloseButton_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("aboutOpen");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("ends");
        QTest::newRow("SIGTERM, nothing unsaved") << SIGTERM << false << int(Answer::Cancel) << false
                                                  << false << true;
        QTest::newRow("SIGINT, nothing unsaved") << SIGINT << false << int(Answer::Cancel) << false
                                                 << false << true;
        QTest::newRow("SIGTERM, unsaved, Don't Save")
            << SIGTERM << true << int(Answer::Alternate) << false << true << true;
        QTest::newRow("SIGTERM, unsaved, Cancel: the program stays")
            << SIGTERM << true << int(Answer::Cancel) << false << true << false;
        QTest::newRow("SIGINT, unsaved, Cancel: the program stays")
            << SIGINT << true << int(Answer::Cancel) << false << true << false;
        QTest::newRow("SIGHUP, unsaved, Don't Save")
            << SIGHUP << true << int(Answer::Alternate) << false << true << true;
        QTest::newRow("SIGTERM with the About window open")
            << SIGTERM << false << int(Answer::Cancel) << true << false << true;
    }
    void closesLikeTheCloseButton()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, aboutOpen);
        QFETCH(bool, asks);
        QFETCH(bool, ends);
        TestDialogs *dialogs = TestDialogs::Install();
        QVERIFY(openWindow(changed));
        dialogs->Answers = {Answer(answer)};
        // The page is on disk before the question is asked.
        QList<std::optional<QByteArray>> copiesWhenAsked;
        dialogs->OnAsk = [&](const QString &) { copiesWhenAsked.append(recoveryCopy()); };

        QPointer<Window_About> about;
        if (aboutOpen) {
            QTimer::singleShot(0, this, [&about] {
                about = Window_About::Instance();
                about->exec();
            });
        }
        request(200, signalNumber);
        const int code = run(1500);

        QCOMPARE(code, ends ? 0 : 3);
        QCOMPARE(dialogs->Asked, asks ? QStringList{Window_Main::CloseQuestion()} : QStringList());
        QCOMPARE(copiesWhenAsked,
                 asks ? QList<std::optional<QByteArray>>{page} : QList<std::optional<QByteArray>>());
        // Kept while the program runs on unsaved; gone once it ended as
        // asked, or when nothing was unsaved.
        QCOMPARE(recoveryCopy(), ends ? std::nullopt : std::optional<QByteArray>(page));
        QVERIFY(about.isNull());
        if (ends) {
            QTRY_VERIFY(window.isNull());
        } else {
            QVERIFY(window->isVisible());
        }
    }

    // A page's language, direction and body attributes, which no control
    // shows, are part of the copy.
    void theCopyKeepsThePageFrame()
    {
        TestDialogs *dialogs = TestDialogs::Install();
        QVERIFY(openWindow(false));
        window->DivideHTML("<html lang=\"ja\" dir=\"rtl\"><head><title>Title</title><style>"
                           "p { color: red; }</style></head><body class=\"x\"><p>typed</p></body>"
                           "</html>");
        window->htmlChanged = true;
        dialogs->Answers = {Answer::Cancel};
        std::optional<QByteArray> copy;
        dialogs->OnAsk = [&copy](const QString &) { copy = recoveryCopy(); };
        request(200);
        QCOMPARE(run(1500), 3);
        QCOMPARE(copy, std::optional<QByteArray>(DocumentFile::Encode(PageDocument::Compose(
                           true, "Title", "p { color: red; }", "<p>typed</p>",
                           {" lang=\"ja\" dir=\"rtl\"", " class=\"x\""}))));
    }

    void requestAgainEndsKeepingTheCopy()
    {
        // The real question, open when the system asks again, as a session
        // does before it ends the program by force.
        QVERIFY(openWindow(true));
        std::optional<QByteArray> copyWhileAsking;
        request(200);
        QTimer::singleShot(1000, [&copyWhileAsking] {
            copyWhileAsking = recoveryCopy();
            emit SystemSignals::Instance().terminationRequested(SIGTERM);
        });
        QCOMPARE(run(5000), 0);
        QCOMPARE(copyWhileAsking, std::optional<QByteArray>(page));
        QTRY_VERIFY(window.isNull());
        QCOMPARE(recoveryCopy(), std::optional<QByteArray>(page));
    }

    void questionSaysNoCopyWasKept_data()
    {
        // Where the copy should go, and how the end is asked for: the
        // system's request, or the desktop's session.
        QTest::addColumn<bool>("readOnly"); // else a file stands where the folder goes
        QTest::addColumn<bool>("session");
        QTest::newRow("a read-only folder, a request") << true << false;
        QTest::newRow("a file for a folder, a request") << false << false;
        QTest::newRow("a read-only folder, the session") << true << true;
    }
    void questionSaysNoCopyWasKept()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, session);
        const QString folder = state->filePath(QStringLiteral("pageloom"));
        if (readOnly) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const int error = readOnly ? EACCES : ENOTDIR;
        TestDialogs *dialogs = TestDialogs::Install();
        QVERIFY(openWindow(true));
        dialogs->Answers = {Answer::Cancel};
        {
            // Root writes into a read-only folder all the same.
            WithoutFileOverride asAnyone;
            if (session) {
                QVERIFY(!window->CommitSession([] { return true; }));
            } else {
                request(200);
                QCOMPARE(run(1500), 3);
            }
        }
        QCOMPARE(dialogs->Asked,
                 QStringList{Window_Main::CloseQuestionWithoutCopy(
                     RecoveryCopy::Folder(), QString::fromLocal8Bit(std::strerror(error)))});
        QVERIFY(dialogs->Asked.first().contains(RecoveryCopy::Folder()));
        QVERIFY(recoveryCopy() == std::nullopt);

        // Closed by the person, with no copy to speak of: the plain question.
        dialogs->Asked.clear();
        dialogs->Answers = {Answer::Cancel};
        window->close();
        QCOMPARE(dialogs->Asked, QStringList{Window_Main::CloseQuestion()});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void sessionEnd_data()
    {
        // The desktop's session is about to end: whether the document is
        // unsaved, whether the session lets the program ask, the answer
        // and whether the save dialog is answered; then whether the
        // session may end, whether the copy stays, and whether a close
        // afterwards (the session ending the program) asks again.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("mayAsk");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileChosen");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("copyStays");
        QTest::addColumn<bool>("closeAsks");
        QTest::newRow("nothing unsaved") << false << true << int(Answer::Cancel) << false << true
                                         << false << false;
        QTest::newRow("unsaved, no asking allowed")
            << true << false << int(Answer::Cancel) << false << true << true << false;
        QTest::newRow("unsaved, Save") << true << true << int(Answer::Action) << true << true
                                       << false << false;
        QTest::newRow("unsaved, Save, dialog cancelled")
            << true << true << int(Answer::Action) << false << false << true << true;
        QTest::newRow("unsaved, Don't Save") << true << true << int(Answer::Alternate) << false
                                             << true << false << false;
        QTest::newRow("unsaved, Cancel") << true << true << int(Answer::Cancel) << false << false
                                         << true << true;
    }
    void sessionEnd()
    {
        QFETCH(bool, changed);
        QFETCH(bool, mayAsk);
        QFETCH(int, answer);
        QFETCH(bool, fileChosen);
        QFETCH(bool, goesOn);
        QFETCH(bool, copyStays);
        QFETCH(bool, closeAsks);
        TestDialogs *dialogs = TestDialogs::Install();
        QVERIFY(openWindow(changed));
        dialogs->Answers = {Answer(answer), Answer::Cancel};
        if (fileChosen) {
            dialogs->SaveFiles = {state->filePath("saved.html")};
        }
        QList<std::optional<QByteArray>> copiesWhenAsked;
        dialogs->OnAsk = [&](const QString &) { copiesWhenAsked.append(recoveryCopy()); };

        QCOMPARE(window->CommitSession([mayAsk] { return mayAsk; }), goesOn);
        const bool asked = changed && mayAsk;
        QCOMPARE(dialogs->Asked, asked ? QStringList{Window_Main::CloseQuestion()} : QStringList());
        if (asked) {
            QCOMPARE(copiesWhenAsked.first(), std::optional<QByteArray>(page));
        }
        QCOMPARE(recoveryCopy(), copyStays ? std::optional<QByteArray>(page) : std::nullopt);
        QCOMPARE(QFile::exists(state->filePath("saved.html")), fileChosen);

        // The session ends the program, or the person closes it later.
        dialogs->Asked.clear();
        window->close();
        QCOMPARE(dialogs->Asked, closeAsks ? QStringList{Window_Main::CloseQuestion()} : QStringList());
        QCOMPARE(window.isNull() || !window->isVisible(), !closeAsks);
        // Ended unasked, the program keeps the copy for the next start.
        if (!closeAsks) {
            QCOMPARE(recoveryCopy(), copyStays ? std::optional<QByteArray>(page) : std::nullopt);
        }
    }

    void editAfterTheSessionEndAsksAgain()
    {
        // The session's end was agreed to, then called off elsewhere: the
        // person edits on, and closing asks about the new edit.
        TestDialogs *dialogs = TestDialogs::Install();
        QVERIFY(openWindow(true));
        dialogs->Answers = {Answer::Alternate, Answer::Cancel};
        QVERIFY(window->CommitSession([] { return true; }));
        window->TesseraEditor1_Changed();
        window->close();
        QCOMPARE(dialogs->Asked, QStringList({Window_Main::CloseQuestion(), Window_Main::CloseQuestion()}));
        QVERIFY(window->isVisible());
    }
};

PAGELOOM_APP_TEST_MAIN(TestTermination)
#include "tst_Termination.moc"
