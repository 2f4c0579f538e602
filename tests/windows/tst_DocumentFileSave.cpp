// Saving a document file: any name the folder takes, the old file replaced
// only by a complete new one, and failures told by the system's own number
// and text.
#include "windows/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

class TestDocumentFileSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Nothing but the named entries is left in the folder.
    void onlyEntries(const QStringList &names)
    {
        QStringList entries = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden
                                                          | QDir::NoDotAndDotDot | QDir::System);
        QStringList expected = names;
        entries.sort();
        expected.sort();
        QCOMPARE(entries, expected);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void longNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const int bytes : {249, 250, 254, 255}) {
            QTest::addRow("%d bytes", bytes) << QString(bytes - 5, 'a') + ".html";
        }
        // 125 two-byte letters and ".html": 255 bytes on disk.
        QTest::newRow("255 bytes of UTF-8") << QString(125, QChar(0x00E4)) + ".html";
    }
    void longNames()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        const DocumentFile::Result first = DocumentFile::Write(path(name), "first\n");
        QVERIFY2(first.Ok, qPrintable(first.ErrorText));
        const DocumentFile::Result second = DocumentFile::Write(path(name), "second\n");
        QVERIFY2(second.Ok, qPrintable(second.ErrorText));
        QCOMPARE(read(path(name)), QByteArray("second\n"));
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
};

QTEST_GUILESS_MAIN(TestDocumentFileSave)
#include "tst_DocumentFileSave.moc"
