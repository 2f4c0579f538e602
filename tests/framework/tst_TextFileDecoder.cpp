// A file decoded as it comes in parts reads as the whole file does, wherever
// the parts are cut.
#include "framework/TextFileDecoder.h"

#include <QtTest>

class TestTextFileDecoder : public QObject
{
    Q_OBJECT

private slots:
    void partsReadAsTheWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ASCII") << QByteArray("p { color: red; }\r\n");
        // Two-, three- and four-byte characters, cut anywhere by the parts.
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 a\xC3\xA9");
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFp\xC3\xA4");
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEp\0\xE4\0", 6);
        QTest::newRow("unmarked UTF-16") << QByteArray("<\0p\0>\0", 6);
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80");
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("ab\xE2\x82");
        QTest::newRow("a lone continuation byte") << QByteArray("a\x80" "b");
        QTest::newRow("declared Latin-1, valid UTF-8")
            << QByteArray("<meta charset=\"iso-8859-1\">\xC3\xA4");
        QTest::newRow("a stray NUL") << QByteArray("p { color: red; }\0\n", 19);
        QTest::newRow("no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    }
    void partsReadAsTheWhole()
    {
        QFETCH(QByteArray, bytes);
        const std::optional<QString> whole = TextFileDecoder::Decode(bytes);
        TextFileDecoder decoder;
        for (qsizetype size = 1; size <= std::max<qsizetype>(1, bytes.size()); ++size) {
            for (qsizetype at = 0; at < bytes.size(); at += size) {
                decoder.Append(bytes.mid(at, size));
            }
            QCOMPARE(decoder.Size(), bytes.size());
            QCOMPARE(decoder.Finish(), whole);
            // Finished, it starts afresh.
            QCOMPARE(decoder.Size(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFileDecoder)
#include "tst_TextFileDecoder.moc"
