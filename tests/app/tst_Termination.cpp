// The system's request to end the program (SIGTERM at logout, SIGINT)
// closes the main window as its close button does: a question only when
// something is unsaved, exit code 0 once it closed; an open dialog goes
// first. The request arrives as the system-signal seam's signal.
#include "framework/SystemSignals.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/TestDialogs.h"
#include "windows/Window_About.h"
#include "windows/Window_Main.h"

#include <QPointer>
#include <QTimer>
#include <csignal>

using Answer = DialogService::Answer;

class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void init() { RecordingScriptSink::Install(); }
    void cleanup()
    {
        RecordingScriptSink::Uninstall();
        DialogService::Install(nullptr);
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
        QPointer<Window_Main> window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->htmlChanged = changed;
        dialogs->Answers = {Answer(answer)};

        QPointer<Window_About> about;
        if (aboutOpen) {
            QTimer::singleShot(0, this, [&about] {
                about = Window_About::Instance();
                about->exec();
            });
        }
        QTimer::singleShot(200, this, [signalNumber] {
            emit SystemSignals::Instance().terminationRequested(signalNumber);
        });
        // Still running after the request: leave the loop with another code.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        giveUp.start(1500);
        const int code = App::Instance()->exec();
        giveUp.stop();

        QCOMPARE(code, ends ? 0 : 3);
        QCOMPARE(dialogs->Asked, asks ? QStringList{Window_Main::CloseQuestion()} : QStringList());
        QVERIFY(about.isNull());
        if (ends) {
            QTRY_VERIFY(window.isNull());
        } else {
            QVERIFY(window->isVisible());
            window->htmlChanged = false;
            delete window.data();
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTermination)
#include "tst_Termination.moc"
