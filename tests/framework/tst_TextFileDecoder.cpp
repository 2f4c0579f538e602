// A file decoded as it comes in parts reads as the whole file does, wherever
// the parts are cut; a style sheet's encoding as a browser finds it.
#include "framework/TextFileDecoder.h"

#include <QtTest>

class TestTextFileDecoder : public QObject
{
    Q_OBJECT

private slots:
    void partsReadAsTheWhole_data()
    {
        // The rows state no expected text: each only requires that parts and whole agree, for a
        // page and for a style sheet alike.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ASCII") << QByteArray("p { color: red; }\r\n");
        // Two-, three- and four-byte characters, cut anywhere by the parts.
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 a\xC3\xA9");
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFp\xC3\xA4");
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEp\0\xE4\0", 6);
        QTest::newRow("unmarked UTF-16") << QByteArray("<\0p\0>\0", 6);
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80");
        // An unfinished character at the end must come out at Finish as it does in the whole, not
        // be lost between parts.
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("ab\xE2\x82");
        QTest::newRow("a lone continuation byte") << QByteArray("a\x80" "b");
        QTest::newRow("declared Latin-1, valid UTF-8")
            << QByteArray("<meta charset=\"iso-8859-1\">\xC3\xA4");
        QTest::newRow("a stray NUL") << QByteArray("p { color: red; }\0\n", 19);
        QTest::newRow("no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::newRow("declared by a style sheet, valid UTF-8")
            << QByteArray("@charset \"windows-1251\";\xC3\xA4");
    }
    void partsReadAsTheWhole()
    {
        QFETCH(QByteArray, bytes);
        for (const TextFileDecoder::Kind kind :
             {TextFileDecoder::Kind::Page, TextFileDecoder::Kind::StyleSheet}) {
            // One decoder serves every part size, which works only because Finish leaves it empty.
            const std::optional<QString> whole = TextFileDecoder::Decode(bytes, kind);
            TextFileDecoder decoder;
            // Sizes run from 1 to the whole length, and once for empty input; for "ab\xE2\x82",
            // size 3 gives the parts "ab\xE2" and "\x82", cutting the unfinished character.
            for (qsizetype size = 1; size <= std::max<qsizetype>(1, bytes.size()); ++size) {
                for (qsizetype at = 0; at < bytes.size(); at += size) {
                    decoder.Append(bytes.mid(at, size));
                }
                // Size counts the bytes appended so far, equal to the input length after each full
                // pass.
                QCOMPARE(decoder.Size(), bytes.size());
                // The result is an optional, so where the whole yields no text the parts must
                // yield none too.
                QCOMPARE(decoder.Finish(kind), whole);
                // Finished, it starts afresh.
                QCOMPARE(decoder.Size(), 0);
            }
        }
    }

    // A style sheet names its encoding in an @charset rule at its very
    // start, in exactly one form, below a byte-order mark and above the
    // default; a page's meta element means nothing in it, nor its rule in
    // a page.
    void styleSheetDeclaresItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QString>("page");
        // misread is the fallback reading of these bytes when no declaration is honoured; hello is
        // their windows-1251 reading.
        const QByteArray cyrillic("\xCF\xF0\xE8\xE2\xE5\xF2"); // windows-1251
        const QString hello = QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
        const QString misread = QStringLiteral("\u00CF\u00F0\u00E8\u00E2\u00E5\u00F2");
        const QByteArray rule("@charset \"windows-1251\";");
        // A page ignores the rule, so the page column keeps the fallback reading.
        QTest::newRow("declared") << rule + "p::after{content:\"" + cyrillic + "\"}"
                                  << "@charset \"windows-1251\";p::after{content:\"" + hello + "\"}"
                                  << "@charset \"windows-1251\";p::after{content:\"" + misread + "\"}";
        // Blanks and capitals inside the quotes are allowed: the label is trimmed and matched
        // without regard to case.
        QTest::newRow("label in capitals and blanks")
            << "@charset \" Windows-1251 \";" + cyrillic
            << "@charset \" Windows-1251 \";" + hello << "@charset \" Windows-1251 \";" + misread;
        // A UTF-8 byte-order mark overrides the rule, and the mark itself does not appear in the
        // text.
        QTest::newRow("the mark before it wins")
            << "\xEF\xBB\xBF" + rule + "\xD0\x9F" << "@charset \"windows-1251\";\u041F"
            << "@charset \"windows-1251\";\u041F";
        // A UTF-16 label in the rule is taken as UTF-8.
        QTest::newRow("UTF-16 declared reads as UTF-8")
            << QByteArray("@charset \"utf-16\";\xD0\x9F") << "@charset \"utf-16\";\u041F"
            << "@charset \"utf-16\";\u041F";
        // From here on the rule is ignored: anything before it, other quotes, @CHARSET in
        // capitals, an unknown label or a missing semicolon leaves the fallback reading.
        QTest::newRow("not first") << " " + rule + cyrillic << " " + rule + misread
                                   << " " + rule + misread;
        QTest::newRow("single quotes") << "@charset 'windows-1251';" + cyrillic
                                       << "@charset 'windows-1251';" + misread
                                       << "@charset 'windows-1251';" + misread;
        QTest::newRow("in capitals") << "@CHARSET \"windows-1251\";" + cyrillic
                                     << "@CHARSET \"windows-1251\";" + misread
                                     << "@CHARSET \"windows-1251\";" + misread;
        QTest::newRow("unknown label") << "@charset \"no-such\";" + cyrillic
                                       << "@charset \"no-such\";" + misread
                                       << "@charset \"no-such\";" + misread;
        QTest::newRow("without its semicolon") << "@charset \"windows-1251\"\n" + cyrillic
                                               << "@charset \"windows-1251\"\n" + misread
                                               << "@charset \"windows-1251\"\n" + misread;
        // A page honours a meta charset even inside a style sheet comment, so here the page reads
        // the text correctly while the style sheet does not.
        QTest::newRow("a meta element in a comment")
            << "/*<meta charset=\"windows-1251\">*/" + cyrillic
            << "/*<meta charset=\"windows-1251\">*/" + misread
            << "/*<meta charset=\"windows-1251\">*/" + hello;
    }
    void styleSheetDeclaresItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, styleSheet);
        QFETCH(QString, page);
        QCOMPARE(TextFileDecoder::Decode(bytes, TextFileDecoder::Kind::StyleSheet), styleSheet);
        // Decode with no kind gives the page reading that the page column holds.
        QCOMPARE(TextFileDecoder::Decode(bytes), page);
    }
};

QTEST_GUILESS_MAIN(TestTextFileDecoder)
#include "tst_TextFileDecoder.moc"
