// The whole program as a process of its own: asked to end by the system
// (SIGTERM, SIGINT, SIGHUP) with nothing unsaved, it ends with code 0 and takes its
// temporary folders along; killed, it leaves them, and the next start
// removes them while those of a running instance stay.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <memory>

namespace {

constexpr int kWaitMs = 60000;
// Both editor pages are written at start.
constexpr int kFoldersAtStart = 2;

// The process that started pid, from its status line; 0 for none.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // After the name in parentheses: the state, then the parent.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// Whether the engine runs a page renderer for the program pid: the engine
// starts its helper processes from the program, and forks each renderer
// from one of them.
bool rendersPages(qint64 pid)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    return std::any_of(entries.begin(), entries.end(), [pid](const QString &entry) {
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        return number && parentOf(parentOf(process)) == pid;
    });
}

} // namespace

class TestTerminationEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    // The program, with tmp as its temporary folder.
    std::unique_ptr<QProcess> start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tmp.path());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // As from a terminal, whatever this test was started with.
        process->setChildProcessModifier([] { std::signal(SIGHUP, SIG_DFL); });
        process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/pageloom"), {});
        return process;
    }
    QStringList folders(qint64 pid) const
    {
        return QDir(tmp.path()).entryList({QStringLiteral("pageloom-%1-*").arg(pid)},
                                          QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Up, with its editor pages written.
    bool waitUp(QProcess &process)
    {
        if (!process.waitForStarted()) {
            return false;
        }
        const qint64 pid = process.processId();
        const bool written = QTest::qWaitFor(
            [&] {
                const QStringList names = folders(pid);
                return names.size() == kFoldersAtStart
                       && std::all_of(names.begin(), names.end(), [&](const QString &name) {
                              return !QDir(tmp.filePath(name)).entryList(QDir::Files).isEmpty();
                          });
            },
            kWaitMs);
        // Its pages come up in a renderer of the engine.
        const bool rendered = written && QTest::qWaitFor([pid] { return rendersPages(pid); }, kWaitMs);
        return rendered && process.state() == QProcess::Running;
    }
    static bool ends(QProcess &process, int signalNumber)
    {
        return ::kill(pid_t(process.processId()), signalNumber) == 0
               && process.waitForFinished(kWaitMs);
    }

private slots:
    void initTestCase() { QVERIFY(tmp.isValid()); }

    void endsOnRequest_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void endsOnRequest()
    {
        QFETCH(int, signalNumber);
        auto program = start();
        QVERIFY(waitUp(*program));
        const qint64 pid = program->processId();
        QVERIFY(ends(*program, signalNumber));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(folders(pid), QStringList());
    }

    void killedRunsFoldersGoAtTheNextStart()
    {
        auto killed = start();
        QVERIFY(waitUp(*killed));
        const qint64 killedPid = killed->processId();
        QVERIFY(ends(*killed, SIGKILL));
        QCOMPARE(folders(killedPid).size(), kFoldersAtStart);

        auto running = start();
        QVERIFY(waitUp(*running));
        QCOMPARE(folders(killedPid), QStringList()); // gone at this start
        auto another = start();
        QVERIFY(waitUp(*another));
        QCOMPARE(folders(running->processId()).size(), kFoldersAtStart); // kept

        QVERIFY(ends(*running, SIGTERM));
        QVERIFY(ends(*another, SIGTERM));
        QCOMPARE(running->exitCode(), 0);
        QCOMPARE(another->exitCode(), 0);
        QCOMPARE(QDir(tmp.path()).entryList({QStringLiteral("pageloom-*")},
                                            QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTerminationEngine)
#include "tst_Termination_engine.moc"
