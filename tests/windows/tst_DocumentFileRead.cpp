// Reading a document file: regular files only and never more than the
// bound, so that no open waits for good and no read goes on without end;
// failures carry the system's own number and text.
#include "framework/FileName.h"
#include "support/NativeFiles.h"
#include "support/WithoutFileOverride.h"
#include "windows/DocumentFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using Refusal = DocumentFile::Refusal;

// Checks that DocumentFile::Read gives the expected result for each table row: a regular page, a
// name that is not UTF-8, a /proc file, a pipe, links to devices, a sparse file past the bound, a
// folder, an unreadable file, a missing name and a link loop. Before each row, init makes a fresh
// folder. read then builds every entry in it and reads the row's entry on its own thread under a
// 20-second limit. It compares Ok, the refusal, the error number with its strerror text, and the
// bytes.
class TestDocumentFileRead : public QObject
{
    Q_OBJECT

    std::unique_ptr<NativeTemporaryDir> dir;

    // Needs init to have run, since dir is only set there.
    QByteArray native(const QByteArray &name) const { return dir->NativePath(name); }
    bool write(const QByteArray &name, const QByteArray &bytes) const
    {
        return NativeFiles::Write(native(name), bytes);
    }

private slots:
    void init()
    {
        // A new folder for each row keeps read's mkfifo, symlink and mkdir from failing with
        // EEXIST on the entries left by the row before.
        dir = std::make_unique<NativeTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void read_data()
    {
        // The name read (in the folder, unless it starts with a slash) and
        // what comes of it: the bytes, a refusal, or the system's error.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("ok");
        // Refusals are kept as int and compared against int(result.Refused); an error of 0 means
        // no system error is expected.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("error");
        QTest::newRow("a page") << QByteArray("page.html") << true << int(Refusal::None) << 0;
        QTest::newRow("a name that is not UTF-8")
            << QByteArray("caf\xE9.html") << true << int(Refusal::None) << 0;
        // A name starting with a slash is read as it stands, so only a non-empty result is checked
        // for this row, not the page's bytes.
        QTest::newRow("a file that reports no size")
            << QByteArray("/proc/self/status") << true << int(Refusal::None) << 0;
        QTest::newRow("a pipe") << QByteArray("pipe.html") << false << int(Refusal::NotAFile) << 0;
        QTest::newRow("a link to /dev/null")
            << QByteArray("null.html") << false << int(Refusal::NotAFile) << 0;
        QTest::newRow("a link to /dev/zero")
            << QByteArray("zero.html") << false << int(Refusal::NotAFile) << 0;
        QTest::newRow("beyond the bound")
            << QByteArray("large.html") << false << int(Refusal::TooLarge) << 0;
        QTest::newRow("a folder") << QByteArray("folder.html") << false << int(Refusal::None)
                                  << EISDIR;
        QTest::newRow("no read permission")
            << QByteArray("locked.html") << false << int(Refusal::None) << EACCES;
        QTest::newRow("missing") << QByteArray("missing.html") << false << int(Refusal::None)
                                 << ENOENT;
        QTest::newRow("a link loop") << QByteArray("loop.html") << false << int(Refusal::None)
                                     << ELOOP;
    }
    void read()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, ok);
        QFETCH(int, refusal);
        QFETCH(int, error);
        const QByteArray page("<p>page</p>\n");
        QVERIFY(write("page.html", page));
        QVERIFY(write("caf\xE9.html", page));
        QVERIFY(write("locked.html", page));
        QVERIFY(::chmod(native("locked.html").constData(), 0) == 0);
        QVERIFY(::mkfifo(native("pipe.html").constData(), 0600) == 0);
        QVERIFY(::symlink("/dev/null", native("null.html").constData()) == 0);
        QVERIFY(::symlink("/dev/zero", native("zero.html").constData()) == 0);
        // The link names itself, so following it gives ELOOP.
        QVERIFY(::symlink("loop.html", native("loop.html").constData()) == 0);
        QVERIFY(::mkdir(native("folder.html").constData(), 0700) == 0);
        // Sparse: nothing of it is on disk.
        QVERIFY(write("large.html", {}));
        // One byte past the bound with no data on disk, e.g. a size of kMaxReadBytes + 1, so the
        // row expects TooLarge.
        QVERIFY(::truncate(native("large.html").constData(), DocumentFile::kMaxReadBytes + 1) == 0);

        const QByteArray path = name.startsWith('/') ? name : native(name);
        // A thread lets a read that blocks, as an open of a pipe with no writer does, be timed out
        // instead of hanging the test.
        auto reading = std::async(std::launch::async, [&path] {
            const WithoutFileOverride asAnyone;
            return DocumentFile::Read(FileName::FromNative(path));
        });
        if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // A reader waits on the pipe: a writer lets it go.
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
            // The lambda holds path by reference, so it must finish before this function returns.
            reading.wait();
            QFAIL("reading did not return");
        }
        const DocumentFile::Result result = reading.get();
        QCOMPARE(result.Ok, ok);
        QCOMPARE(int(result.Refused), refusal);
        QCOMPARE(result.ErrorNumber, error);
        if (error != 0) {
            // The text is checked only when a system error is expected.
            QCOMPARE(result.ErrorText, QString::fromLocal8Bit(std::strerror(error)));
        }
        if (ok && !name.startsWith('/')) {
            QCOMPARE(result.Data, page);
        }
        if (ok) {
            QVERIFY(!result.Data.isEmpty());
        } else {
            // A failed read must carry no bytes.
            QVERIFY(result.Data.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentFileRead)
#include "tst_DocumentFileRead.moc"
