// What a page showing anyone's content may load: its own document, pictures
// and films from the web, and pictures and films in the opened page's
// folder, which the page asks for relative to its temporary file. Whatever
// way a page names a file outside that folder or a file that is no picture
// (a "..", a link, a name that lies about its content), it gets nothing.
#include "framework/PageRequestRules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using Kind = PageRequestRules::Kind;
Q_DECLARE_METATYPE(PageRequestRules::Kind)

class TestPageRequestRules : public QObject
{
    Q_OBJECT

    QTemporaryDir mRoot;

    QString at(const QString &relative) const { return mRoot.filePath(relative); }
    QString pageFolder() const { return at(QStringLiteral("temp")); }
    QString pictureFolder() const { return at(QStringLiteral("docs")); }

    bool write(const QString &relative, const QByteArray &bytes)
    {
        QFile file(at(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool picture(const QString &relative)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(at(relative), "PNG");
    }

    // A decision as text: "allowed", "blocked" or "instead <path under the root>".
    QString decide(const QString &address, Kind what, const QByteArray &method = "GET",
                   const QString &folder = QStringLiteral("docs"))
    {
        PageRequestRules::Request request;
        request.Url = address.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(at(address.mid(1)))
                                                            : QUrl(address);
        request.What = what;
        request.Method = method;
        const PageRequestRules::Decision decision = PageRequestRules::Decide(
            request, pageFolder(), folder.isEmpty() ? QString() : at(folder));
        if (decision.Instead.isValid()) {
            return QStringLiteral("instead ")
                   + QDir(QFileInfo(mRoot.path()).canonicalFilePath())
                         .relativeFilePath(decision.Instead.toLocalFile());
        }
        return decision.Allowed ? QStringLiteral("allowed") : QStringLiteral("blocked");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mRoot.isValid());
        QVERIFY(QDir(mRoot.path()).mkpath(QStringLiteral("temp")));
        QVERIFY(QDir(mRoot.path()).mkpath(QStringLiteral("docs/sub")));
        QVERIFY(picture(QStringLiteral("docs/pic.png")));
        QVERIFY(picture(QStringLiteral("docs/sub/deep.png")));
        QVERIFY(picture(QStringLiteral("outside.png")));
        QVERIFY(write(QStringLiteral("docs/notes.txt"), "secret notes"));
        QVERIFY(write(QStringLiteral("docs/fake.png"), "secret notes"));
        // The head of a WebM film.
        QVERIFY(write(QStringLiteral("docs/film.webm"),
                      QByteArray::fromHex("1a45dfa39f4286810142f7810142f2810442f381084282847765626d")));
        QVERIFY(write(QStringLiteral("temp/page.html"), "<p>page</p>"));
        QVERIFY(QFile::link(at(QStringLiteral("outside.png")), at(QStringLiteral("docs/link-out.png"))));
        QVERIFY(QFile::link(at(QStringLiteral("docs/pic.png")), at(QStringLiteral("docs/link-in.png"))));
        QVERIFY(QFile::link(mRoot.path(), at(QStringLiteral("docs/up"))));
        // A "picture" that a reader would wait on for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(at(QStringLiteral("docs/pipe.png"))).constData(), 0600), 0);
    }

    void decisions_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<Kind>("what");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("expected");
        const QByteArray get = "GET";
        // The web: pictures and films, fetched, never sent to.
        QTest::newRow("web picture") << "https://example.org/a.png" << Kind::Picture << get << "allowed";
        QTest::newRow("web film") << "http://example.org/a.webm" << Kind::Picture << get << "allowed";
        QTest::newRow("web picture sent to") << "https://example.org/a.png" << Kind::Picture
                                             << QByteArray("POST") << "blocked";
        QTest::newRow("web style sheet, font, frame or script")
            << "https://example.org/a.css" << Kind::Other << get << "blocked";
        QTest::newRow("web socket") << "wss://example.org/" << Kind::Other << get << "blocked";
        QTest::newRow("another scheme") << "ftp://example.org/a.png" << Kind::Picture << get << "blocked";
        QTest::newRow("data address") << "data:image/png;base64,AAAA" << Kind::Picture << get << "allowed";
        // Beside the page: asked for relative to the temporary page.
        QTest::newRow("picture beside the page") << "/temp/pic.png" << Kind::Picture << get
                                                 << "instead docs/pic.png";
        QTest::newRow("picture in a subfolder") << "/temp/sub/deep.png" << Kind::Picture << get
                                                << "instead docs/sub/deep.png";
        QTest::newRow("film beside the page") << "/temp/film.webm" << Kind::Picture << get
                                              << "instead docs/film.webm";
        QTest::newRow("picture named in the folder itself") << "/docs/pic.png" << Kind::Picture << get
                                                            << "allowed";
        QTest::newRow("link to a picture in the folder") << "/temp/link-in.png" << Kind::Picture << get
                                                         << "instead docs/pic.png";
        // Nothing else of the disk.
        QTest::newRow("picture read as anything else") << "/temp/pic.png" << Kind::Other << get << "blocked";
        QTest::newRow("text") << "/temp/notes.txt" << Kind::Picture << get << "blocked";
        QTest::newRow("text named as a picture") << "/temp/fake.png" << Kind::Picture << get << "blocked";
        QTest::newRow("out of the folder with ..") << "/temp/../outside.png" << Kind::Picture << get << "blocked";
        QTest::newRow("a picture outside, named directly") << "/outside.png" << Kind::Picture << get << "blocked";
        QTest::newRow("link to a picture outside") << "/temp/link-out.png" << Kind::Picture << get << "blocked";
        QTest::newRow("through a linked folder") << "/temp/up/outside.png" << Kind::Picture << get << "blocked";
        QTest::newRow("a file of the system") << "file:///etc/passwd" << Kind::Picture << get << "blocked";
        QTest::newRow("the folder itself") << "/temp/" << Kind::Picture << get << "blocked";
        QTest::newRow("missing") << "/temp/missing.png" << Kind::Picture << get << "blocked";
        QTest::newRow("a pipe") << "/temp/pipe.png" << Kind::Picture << get << "blocked";
    }
    void decisions()
    {
        QFETCH(QString, address);
        QFETCH(Kind, what);
        QFETCH(QByteArray, method);
        QFETCH(QString, expected);
        QCOMPARE(decide(address, what, method), expected);
    }

    // A page that came from no file shows no local picture; its own
    // document and the web stay as they are.
    void withoutAFolder()
    {
        QCOMPARE(decide(QStringLiteral("/temp/pic.png"), Kind::Picture, "GET", QString()),
                 QStringLiteral("blocked"));
        QCOMPARE(decide(QStringLiteral("https://example.org/a.png"), Kind::Picture, "GET", QString()),
                 QStringLiteral("allowed"));
        PageRequestRules::Request own;
        own.Url = QUrl::fromLocalFile(at(QStringLiteral("temp/page.html")));
        own.Own = true;
        QVERIFY(PageRequestRules::Decide(own, pageFolder(), QString()).Allowed);
    }
};

QTEST_GUILESS_MAIN(TestPageRequestRules)
#include "tst_PageRequestRules.moc"
