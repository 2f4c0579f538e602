// Saving a document file: any name the folder takes, the old file replaced
// only by a complete new one, nothing left beside it by a save that fails
// or is stopped, what a killed save left removed by the next one, and
// failures told by the system's own number and text.
#include "framework/FileName.h"
#include "framework/SystemSignals.h"
#include "support/NativeFiles.h"
#include "windows/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestDocumentFileSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<NativeTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    static QByteArray read(const QString &path)
    {
        return NativeFiles::Read(QFile::encodeName(path)).value_or("<missing>");
    }
    // Nothing but the named entries is left in the folder.
    void onlyEntries(QList<QByteArray> names)
    {
        std::sort(names.begin(), names.end());
        QCOMPARE(NativeFiles::Entries(dir->path()), names);
    }

private slots:
    void init()
    {
        dir = std::make_unique<NativeTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void anyName_data()
    {
        // The name's bytes on disk.
        QTest::addColumn<QByteArray>("name");
        for (const int bytes : {249, 250, 254, 255}) {
            QTest::addRow("%d bytes", bytes) << QByteArray(bytes - 5, 'a') + ".html";
        }
        // 125 two-byte letters and ".html": 255 bytes on disk.
        QTest::newRow("255 bytes of UTF-8") << QString(125, QChar(0x00E4)).toUtf8() + ".html";
        QTest::newRow("not UTF-8") << QByteArray("caf\xE9.html");
        QTest::newRow("250 bytes, not UTF-8") << QByteArray(245, '\xFF') + ".html";
    }
    void anyName()
    {
        QFETCH(QByteArray, name);
        const QString target = FileName::FromNative(dir->NativePath(name));
        QVERIFY(NativeFiles::Write(dir->NativePath(name), "old\n"));
        const DocumentFile::Result first = DocumentFile::Write(target, "first\n");
        QVERIFY2(first.Ok, qPrintable(first.ErrorText));
        const DocumentFile::Result second = DocumentFile::Write(target, "second\n");
        QVERIFY2(second.Ok, qPrintable(second.ErrorText));
        QCOMPARE(NativeFiles::Read(dir->NativePath(name)), std::optional<QByteArray>("second\n"));
        onlyEntries({name});
    }

    void failuresGiveTheSystemsNumberAndText_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("error");
        QTest::newRow("a folder") << "folder" << EISDIR;
        QTest::newRow("inside a regular file") << "afile/page.html" << ENOTDIR;
        QTest::newRow("in a missing folder") << "missing/page.html" << ENOENT;
        QTest::newRow("a name of 256 bytes") << QString(251, 'a') + ".html" << ENAMETOOLONG;
    }
    void failuresGiveTheSystemsNumberAndText()
    {
        QFETCH(QString, target);
        QFETCH(int, error);
        QVERIFY(QDir(dir->path()).mkdir("folder"));
        QFile file(path("afile"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const DocumentFile::Result result = DocumentFile::Write(path(target), "page\n");
        QVERIFY(!result.Ok);
        QCOMPARE(result.ErrorNumber, error);
        QCOMPARE(result.ErrorText, QString::fromLocal8Bit(std::strerror(error)));
        // Nothing half-made is left behind.
        onlyEntries({"folder", "afile"});
        QVERIFY(QFileInfo(path("folder")).isDir());
    }

    // A name that leads to a pipe or a device stays what it is: it is
    // refused as Open refuses it, and nothing is left beside it.
    void pipesAndDevicesAreNotReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a socket behind a link") << "socket";
    }
    void pipesAndDevicesAreNotReplaced()
    {
        QFETCH(QString, kind);
        const QByteArray target = dir->NativePath("page.html");
        if (kind == "pipe") {
            QVERIFY(NativeFiles::MakePipe(target));
        } else {
            // Followed through a link, as Save follows links.
            QVERIFY(NativeFiles::MakeSocket(dir->NativePath("socket")));
            QVERIFY(::symlink("socket", target.constData()) == 0);
        }
        const DocumentFile::Result result = DocumentFile::Write(path("page.html"), "page\n");
        QVERIFY(!result.Ok);
        QCOMPARE(result.Refused, DocumentFile::Refusal::NotAFile);
        struct stat info {};
        QVERIFY(::stat(target.constData(), &info) == 0);
        QVERIFY(kind == "pipe" ? S_ISFIFO(info.st_mode) : S_ISSOCK(info.st_mode));
        if (kind == "pipe") {
            onlyEntries({"page.html"});
        } else {
            onlyEntries({"page.html", "socket"});
        }
    }

    // What a file holds now against what the program last read from it or
    // wrote to it, however someone else went about changing it.
    void changedSinceReadOrWritten_data()
    {
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        for (const bool readFirst : {true, false}) {
            const char *how = readFirst ? "read, " : "written, ";
            QTest::addRow("%suntouched", how) << readFirst << "none" << false;
            QTest::addRow("%srewritten in place, same size", how) << readFirst << "in place" << true;
            QTest::addRow("%sreplaced by another save", how) << readFirst << "replaced" << true;
            QTest::addRow("%sreplaced with the same bytes", how) << readFirst << "same bytes" << false;
            QTest::addRow("%stouched", how) << readFirst << "touched" << false;
            QTest::addRow("%sremoved", how) << readFirst << "removed" << false;
        }
    }
    void changedSinceReadOrWritten()
    {
        QFETCH(bool, readFirst);
        QFETCH(QString, change);
        QFETCH(bool, changed);
        const QString page = path("page.html");
        QVERIFY(NativeFiles::Write(QFile::encodeName(page), "<p>first</p>\n"));
        const DocumentFile::Result taken =
            readFirst ? DocumentFile::Read(page) : DocumentFile::Write(page, "<p>first</p>\n");
        QVERIFY(taken.Ok && taken.Stamp.has_value());

        const QByteArray native = QFile::encodeName(page);
        if (change == "in place") {
            // Within the same tick of the file system's clock as the read.
            const int fd = ::open(native.constData(), O_WRONLY);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "<p>other</p>\n", 13), ssize_t(13));
            ::close(fd);
        } else if (change == "replaced") {
            QVERIFY(DocumentFile::Write(page, "<p>second</p>\n").Ok);
        } else if (change == "same bytes") {
            QVERIFY(DocumentFile::Write(page, "<p>first</p>\n").Ok);
        } else if (change == "touched") {
            QVERIFY(::utimensat(AT_FDCWD, native.constData(), nullptr, 0) == 0);
        } else if (change == "removed") {
            QVERIFY(::unlink(native.constData()) == 0);
        }
        QCOMPARE(DocumentFile::ChangedSince(page, *taken.Stamp), changed);
        // Another name, or a link to the file, is the file the stamp is of.
        QVERIFY(NativeFiles::Write(dir->NativePath("other.html"), "<p>other</p>\n"));
        QVERIFY(!DocumentFile::ChangedSince(path("other.html"), *taken.Stamp));
        QVERIFY(QFile::link(page, path("link.html")));
        QCOMPARE(DocumentFile::ChangedSince(path("link.html"), *taken.Stamp), changed);
    }

    void replacingKeepsPermissionsAndLinks()
    {
        const QString page = path("page.html");
        QVERIFY(DocumentFile::Write(page, "old\n").Ok);
        QVERIFY(::chmod(QFile::encodeName(page).constData(), 0640) == 0);
        QVERIFY(QFile::link(page, path("link.html")));

        QVERIFY(DocumentFile::Write(path("link.html"), "new\n").Ok);
        QCOMPARE(read(page), QByteArray("new\n"));
        QVERIFY(QFileInfo(path("link.html")).isSymLink());
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(page).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), 0640);
        onlyEntries({"page.html", "link.html"});
    }

    void requestToEndStopsTheSave()
    {
        // A request to end the program that comes while a large page is
        // written: the save stops and leaves nothing but the old file.
        QVERIFY(SystemSignals::Instance().Install());
        QSignalSpy requests(&SystemSignals::Instance(), &SystemSignals::terminationRequested);
        const QString page = path("page.html");
        QVERIFY(DocumentFile::Write(page, "old\n").Ok);
        int asked = 0;
        const DocumentFile::Result result =
            DocumentFile::Write(page, QByteArray(16 * 1024 * 1024, 'x'), [&asked] {
                if (++asked == 3) {
                    std::raise(SIGTERM);
                }
                return SystemSignals::TerminationPending();
            });
        QVERIFY(!result.Ok);
        QCOMPARE(result.ErrorNumber, ECANCELED);
        QCOMPARE(asked, 3);
        QCOMPARE(read(page), QByteArray("old\n"));
        onlyEntries({"page.html"});
        // The request itself still reaches the program.
        QTRY_COMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toInt(), SIGTERM);
        QVERIFY(!SystemSignals::TerminationPending());
    }

    void sizeLimitFailsTheSaveNotTheProgram()
    {
        // Run in a process of its own, as the program: the limit's signal
        // ends a process that has not set it aside.
        const QString page = path("page.html");
        QVERIFY(DocumentFile::Write(page, "old\n").Ok);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            SystemSignals::Instance().Install();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const DocumentFile::Result result = DocumentFile::Write(page, QByteArray(1024 * 1024, 'x'));
            ::_exit(!result.Ok && result.ErrorNumber == EFBIG ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QString::number(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(read(page), QByteArray("old\n"));
        onlyEntries({"page.html"});
    }

    void killedSaveIsCleanedUpByTheNext()
    {
        // A save of a large page in a process of its own, killed outright
        // once it has written part of it.
        int written[2];
        QVERIFY(::pipe(written) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(written[0]);
            int asked = 0;
            DocumentFile::Write(path("page.html"), QByteArray(4 * 1024 * 1024, 'x'), [&] {
                if (++asked == 3) {
                    [[maybe_unused]] const ssize_t told = ::write(written[1], "w", 1);
                    for (;;) {
                        ::pause();
                    }
                }
                return false;
            });
            ::_exit(1);
        }
        ::close(written[1]);
        auto killChild = qScopeGuard([child] {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        });
        char byte = 0;
        QCOMPARE(::read(written[0], &byte, 1), ssize_t(1));
        ::close(written[0]);
        const QList<QByteArray> running = NativeFiles::Entries(dir->path());
        QCOMPARE(running.size(), 1);
        QVERIFY(running.first().startsWith(".pageloom-"));

        // A save meanwhile leaves the running save's file alone.
        QVERIFY(DocumentFile::Write(path("other.html"), "other\n").Ok);
        onlyEntries({running.first(), "other.html"});
        QCOMPARE(read(path(QString::fromLatin1(running.first()))).size(), 2 * 1024 * 1024);

        killChild.dismiss();
        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        onlyEntries({running.first(), "other.html"});
        QVERIFY(DocumentFile::Write(path("other.html"), "again\n").Ok);
        onlyEntries({"other.html"});
    }

    void onlyStaleTemporaryFilesOfOursGo_data()
    {
        // An entry in the folder a save goes to, what it is, and whether the
        // save leaves it.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stays");
        const QByteArray ours = ".pageloom-k3x9a0zq.tmp";
        QTest::newRow("left by a save") << ours << "written" << false;
        QTest::newRow("left empty long ago") << ours << "empty long ago" << false;
        // A save that has only just made its file may not hold it yet.
        QTest::newRow("empty, just made") << ours << "empty" << true;
        QTest::newRow("a link") << ours << "link" << true;
        QTest::newRow("a folder") << ours << "folder" << true;
        QTest::newRow("another user's") << ours << "another user's" << true;
        for (const char *name : {".pageloom-k3x9a0z.tmp", ".pageloom-K3X9A0ZQ.tmp",
                                 "pageloom-k3x9a0zq.tmp", ".pageloom-k3x9a0zq.tmp~",
                                 ".pageloom-k3x9-0zq.tmp"}) {
            QTest::newRow(name) << QByteArray(name) << "written" << true;
        }
    }
    void onlyStaleTemporaryFilesOfOursGo()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, kind);
        QFETCH(bool, stays);
        const QByteArray entry = dir->NativePath(name);
        if (kind == "link") {
            QVERIFY(NativeFiles::Write(dir->NativePath("linked"), "linked\n"));
            QVERIFY(::symlink("linked", entry.constData()) == 0);
        } else if (kind == "folder") {
            QVERIFY(::mkdir(entry.constData(), 0700) == 0);
        } else {
            QVERIFY(NativeFiles::Write(entry, kind == "written" || kind == "another user's"
                                                  ? QByteArray("part of a page")
                                                  : QByteArray()));
        }
        if (kind == "empty long ago") {
            const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QVERIFY(::utimensat(AT_FDCWD, entry.constData(), times, 0) == 0);
        }
        if (kind == "another user's") {
            if (::geteuid() != 0) {
                QSKIP("only root makes a file another user's");
            }
            QVERIFY(::chown(entry.constData(), 65534, 65534) == 0);
        }
        QList<QByteArray> before = NativeFiles::Entries(dir->path());

        QVERIFY(DocumentFile::Write(path("page.html"), "page\n").Ok);
        if (!stays) {
            before.removeAll(name);
        }
        onlyEntries(before << "page.html");
    }
};

QTEST_GUILESS_MAIN(TestDocumentFileSave)
#include "tst_DocumentFileSave.moc"
