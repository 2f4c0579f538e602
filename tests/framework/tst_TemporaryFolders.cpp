// The program's temporary folders carry their process's id; at start those
// of a process that is gone are removed, those of a running one kept.
#include "framework/TemporaryFolders.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/time.h>

class TestTemporaryFolders : public QObject
{
    Q_OBJECT

    // A folder of base named name, last changed secondsAgo ago.
    static void makeFolder(const QDir &base, const QString &name, int secondsAgo = 0)
    {
        // The inner file keeps the folder from being empty, so a removal has to take its contents
        // too.
        QVERIFY(base.mkpath(name + QStringLiteral("/inner")));
        QFile page(base.filePath(name + QStringLiteral("/inner/page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        // The times are set last because creating the inner folder would change the outer folder's
        // modification time again; access and modification time get the same whole second.
        const qint64 then = QDateTime::currentSecsSinceEpoch() - secondsAgo;
        const timeval times[2] = {{time_t(then), 0}, {time_t(then), 0}};
        QCOMPARE(::utimes(QFile::encodeName(base.filePath(name)).constData(), times), 0);
    }

private slots:
    void namedAfterTheProcess()
    {
        // The folder must sit directly in the system temporary folder and be named after this
        // process's id plus six letters or digits.
        const auto folder = TemporaryFolders::Create();
        QVERIFY(folder->isValid());
        const QFileInfo info(folder->path());
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(QRegularExpression(QStringLiteral("^pageloom-%1-[A-Za-z0-9]{6}$")
                                       .arg(QCoreApplication::applicationPid()))
                    .match(info.fileName())
                    .hasMatch());
    }

    void leftBehind_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("startedAfterSeconds"); // process start minus folder time
        QTest::addColumn<bool>("leftBehind");
        QTest::newRow("no such process") << false << 0 << true;
        QTest::newRow("running, folder made after its start") << true << -60 << false;
        QTest::newRow("running, started with the folder") << true << 0 << false;
        QTest::newRow("running, within the leeway") << true << 2 << false;
        // A running process started up to 2 s after the folder's time still owns it; one started
        // an hour later cannot have made it, so its id was given again and the folder counts as
        // left behind.
        QTest::newRow("running, started after the folder: the id was given again")
            << true << 3600 << true;
    }
    void leftBehind()
    {
        QFETCH(bool, running);
        QFETCH(int, startedAfterSeconds);
        QFETCH(bool, leftBehind);
        // A fixed time keeps the check apart from the clock; started is the folder time shifted by
        // the row's seconds, or empty when no process has the id.
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(1700000000);
        const std::optional<QDateTime> started =
            running ? std::optional<QDateTime>(modified.addSecs(startedAfterSeconds)) : std::nullopt;
        QCOMPARE(TemporaryFolders::IsLeftBehind(started, modified), leftBehind);
    }

    void removesOnlyWhatIsLeftBehind()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir base(dir.path());

        // A process that runs, one that ran and is gone, and this one.
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        const qint64 livePid = running.processId();
        QVERIFY(livePid > 0);
        // Its folder is made after it started, as the program makes its own.
        const std::optional<QDateTime> liveStart = TemporaryFolders::SystemProcessStart(livePid);
        QVERIFY(liveStart.has_value());
        // Waiting until the clock has passed the live process's start keeps the folders stamped
        // now from being older than that process.
        QTRY_VERIFY(QDateTime::currentDateTime() > *liveStart);
        const qint64 self = QCoreApplication::applicationPid();

        QProcess shortLived;
        shortLived.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
        QVERIFY(shortLived.waitForStarted());
        const qint64 endedPid = shortLived.processId();
        // Once finished, endedPid names no running process, so its folder is stale.
        QVERIFY(shortLived.waitForFinished());

        const QString stale = QStringLiteral("pageloom-%1-aB3dE5").arg(endedPid);
        const QString live = QStringLiteral("pageloom-%1-aB3dE5").arg(livePid);
        const QString reused = QStringLiteral("pageloom-%1-zZ9yY8").arg(livePid);
        const QString own = QStringLiteral("pageloom-%1-aB3dE5").arg(self);
        makeFolder(base, stale);
        makeFolder(base, live);
        makeFolder(base, reused, 3600); // older than the process that has its id now
        makeFolder(base, own);
        // These must be kept: a name without an id, a suffix not of six characters, another
        // prefix, and below a plain file rather than a folder.
        makeFolder(base, QStringLiteral("pageloom-notanid"));
        makeFolder(base, QStringLiteral("pageloom-%1-short").arg(endedPid));
        makeFolder(base, QStringLiteral("other-%1-aB3dE5").arg(endedPid));
        QFile file(base.filePath(QStringLiteral("pageloom-%1-fIlE00").arg(endedPid)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        // Two are removed: the ended process's folder and the hour-old one under the live id.
        QCOMPARE(TemporaryFolders::RemoveStale(dir.path()), 2);
        QStringList left = base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Both lists are sorted so the comparison does not depend on listing order.
        left.sort();
        QStringList expected{live,
                             own,
                             QStringLiteral("pageloom-notanid"),
                             QStringLiteral("pageloom-%1-short").arg(endedPid),
                             QStringLiteral("other-%1-aB3dE5").arg(endedPid),
                             QStringLiteral("pageloom-%1-fIlE00").arg(endedPid)};
        expected.sort();
        QCOMPARE(left, expected);

        // The sleeping process would otherwise outlive the test by up to 30 s.
        running.kill();
        running.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestTemporaryFolders)
#include "tst_TemporaryFolders.moc"
