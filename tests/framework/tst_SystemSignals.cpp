// The system's requests to end the program arrive as the seam's signal on
// the event loop, whichever of them it is; a hang-up the program was started
// to ignore stays ignored.
#include "framework/SystemSignals.h"

#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestSystemSignals : public QObject
{
    Q_OBJECT

private slots:
    void hangUpIgnoredAtStartStaysIgnored()
    {
        // In a process of its own, before this one sets up its handlers:
        // set up once, they stay.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGHUP, SIG_IGN);
            const bool installed = SystemSignals::Instance().Install();
            std::raise(SIGHUP);
            ::_exit(installed && !SystemSignals::TerminationPending() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QString::number(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void requestsReachTheLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM, as at logout") << SIGTERM;
        QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
        QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    }
    void requestsReachTheLoop()
    {
        QFETCH(int, signalNumber);
        QVERIFY(SystemSignals::Instance().Install());
        QSignalSpy requests(&SystemSignals::Instance(), &SystemSignals::terminationRequested);
        std::raise(signalNumber);
        QVERIFY(SystemSignals::TerminationPending());
        QTRY_COMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toInt(), signalNumber);
        QVERIFY(!SystemSignals::TerminationPending());
    }
};

QTEST_GUILESS_MAIN(TestSystemSignals)
#include "tst_SystemSignals.moc"
