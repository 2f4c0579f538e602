// File names that are not UTF-8 go from the dialog to the disk unchanged:
// every name's bytes come back from the program's form of it, and a
// dialog's answer leads to the file the person chose.
#include "framework/FileName.h"
#include "support/NativeFiles.h"

#include <QUrl>
#include <QtTest>
#include <sys/stat.h>

class TestFileName : public QObject
{
    Q_OBJECT

    std::unique_ptr<NativeTemporaryDir> dir;

    QByteArray native(const QByteArray &name) const { return dir->NativePath(name); }
    bool make(const QByteArray &name) const { return NativeFiles::Write(native(name), {}); }

private slots:
    void init()
    {
        dir = std::make_unique<NativeTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void bytesComeBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("/tmp/page.html");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.html");
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.html");
        QTest::newRow("a cut sequence") << QByteArray("a\xE2\x82");
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b");
        QTest::newRow("an encoded surrogate") << QByteArray("\xED\xB3\xA9");
        QTest::newRow("U+FFFD itself") << QByteArray("\xEF\xBF\xBD");
        QByteArray all;
        for (int byte = 1; byte < 256; ++byte) {
            all += char(byte);
        }
        QTest::newRow("every byte") << all;
    }
    void bytesComeBack()
    {
        QFETCH(QByteArray, bytes);
        const QString name = FileName::FromNative(bytes);
        QCOMPARE(FileName::Native(name), bytes);
        // Valid UTF-8 reads as the characters it holds.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            QCOMPARE(name, QString::fromUtf8(bytes));
        }
    }

    void dialogAnswers_data()
    {
        // What a dialog hands over for a name in the folder: the name's
        // bytes percent-encoded in an address, or the name as it lists it;
        // and the file that name leads to.
        QTest::addColumn<bool>("percentEncoded");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("bytes percent-encoded") << true << "caf%E9.html" << QByteArray("caf\xE9.html");
        QTest::newRow("listed with U+FFFD") << false << "caf\uFFFD.html" << QByteArray("caf\xE9.html");
        QTest::newRow("a folder listed with U+FFFD")
            << false << "d\uFFFD/page.html" << QByteArray("d\xFF/page.html");
        QTest::newRow("UTF-8") << false << "caf\u00E9.html" << QByteArray("caf\xC3\xA9.html");
        QTest::newRow("a name of its own with U+FFFD")
            << false << "x\uFFFD.html" << QByteArray("x\xEF\xBF\xBD.html");
        QTest::newRow("a new name to save under")
            << false << "new\uFFFD.html" << QByteArray("new\xEF\xBF\xBD.html");
        // Two names list alike: neither is guessed.
        QTest::newRow("listed alike")
            << false << "twin\uFFFD.html" << QByteArray("twin\xEF\xBF\xBD.html");
    }
    void dialogAnswers()
    {
        QFETCH(bool, percentEncoded);
        QFETCH(QString, answer);
        QFETCH(QByteArray, chosen);
        for (const char *name : {"caf\xE9.html", "caf\xC3\xA9.html", "x\xEF\xBF\xBD.html",
                                 "x\xE9.html", "twin\xE9.html", "twin\xE8.html"}) {
            QVERIFY(make(name));
        }
        QVERIFY(::mkdir(native("d\xFF").constData(), 0700) == 0);
        QVERIFY(make("d\xFF/page.html"));

        const QUrl folder = QUrl::fromLocalFile(dir->path());
        const QUrl url = percentEncoded
                             ? QUrl::fromEncoded(folder.toEncoded() + '/' + answer.toLatin1())
                             : QUrl::fromLocalFile(dir->path() + QLatin1Char('/') + answer);
        QCOMPARE(FileName::Native(FileName::FromDialog(url)), native(chosen));
    }
};

QTEST_APPLESS_MAIN(TestFileName)
#include "tst_FileName.moc"
