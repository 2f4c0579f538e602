/*
 * Tests DocumentFile::Decode and DocumentFile::Encode with Qt's data-driven slots: each _data slot
 * lays out rows of input and expected result, and its partner fetches one row at a time and
 * compares. Decode gives an optional string, and a missing value is mapped to kNotText so that a
 * rejected file can be named as its expected text. The round-trip rows pass text through Encode,
 * demand a NUL-free result, then decode that again.
 */
#include "windows/DocumentFile.h"

#include <QtTest>

namespace {

// No expected page here equals this string, so "no text" compares like any other result.
const QString kNotText = QStringLiteral("<not text>");

// Splits each UTF-16 code unit into its high and low byte and writes them in the chosen order,
// with no mark; U+20AC gives AC 20 little end first and 20 AC big end first.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // The first byte is made a QByteArray so that + appends the second as a char.
        bytes += littleEndian ? QByteArray(1, low) + high : QByteArray(1, high) + low;
    }
    return bytes;
}

} // namespace

// Which characters a page file opens with: as a browser reads it; and what
// is written opens again.
class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void whatIsWrittenReadsBack_data();
    void whatIsWrittenReadsBack();
};

void TestDocumentFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString page = QStringLiteral("<p>Gr\u00fc\u00dfe \u20ac</p>");
    QTest::newRow("UTF-8") << page.toUtf8() << page;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + page.toUtf8() << page;
    QTest::newRow("UTF-16, little end first")
        << QByteArray("\xFF\xFE") + utf16(page, true) << page;
    QTest::newRow("UTF-16, big end first") << QByteArray("\xFE\xFF") + utf16(page, false) << page;
    // With no mark, Decode must find UTF-16 from the bytes alone.
    QTest::newRow("UTF-16 without its mark") << utf16(page, true) << page;
    // 0x80, 0x93 and 0x94 take their Windows-1252 characters, while 0x81, left unassigned there,
    // becomes U+0081.
    QTest::newRow("not UTF-8: Windows-1252")
        << QByteArray("<p>Gr\xFC\xDF" "e \x80 \x93q\x94 \x81</p>")
        << QStringLiteral("<p>Gr\u00fc\u00dfe \u20ac \u201cq\u201d \u0081</p>");
    QTest::newRow("declared Latin-1 reads as Windows-1252")
        << QByteArray("<meta charset=\"ISO-8859-1\"><p>\xE9 \x80</p>")
        << QStringLiteral("<meta charset=\"ISO-8859-1\"><p>\u00e9 \u20ac</p>");
    // These two bytes read as one é in UTF-8 (the row for an unknown declaration shows it), but
    // the declaration makes each byte its own character.
    QTest::newRow("declaration beats valid UTF-8")
        << QByteArray("<meta charset=windows-1252><p>\xC3\xA9</p>")
        << QStringLiteral("<meta charset=windows-1252><p>\u00c3\u00a9</p>");
    QTest::newRow("declared by http-equiv, another encoding")
        << QByteArray("<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=iso-8859-2\"></head><p>\xB1</p>")
        << QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=iso-8859-2\"></head><p>\u0105</p>");
    // The declared UTF-8 is kept, and the byte that breaks it becomes U+FFFD, with no fall back to
    // Windows-1252.
    QTest::newRow("declared UTF-8 over bytes that are not")
        << QByteArray("<meta charset=utf-8><p>\xE9</p>")
        << QStringLiteral("<meta charset=utf-8><p>\ufffd</p>");
    QTest::newRow("a declaration inside a comment or a value counts not")
        << QByteArray("<!-- <meta charset=iso-8859-2> --><p title='<meta charset=koi8-r>'>\xE9</p>")
        << QStringLiteral("<!-- <meta charset=iso-8859-2> --><p title='<meta charset=koi8-r>'>\u00e9</p>");
    QTest::newRow("an unknown declaration is passed over")
        << QByteArray("<meta charset=nonsense><p>\xC3\xA9</p>")
        << QStringLiteral("<meta charset=nonsense><p>\u00e9</p>");
    // A NUL or two can slip into text (older saves wrote them); a file of
    // another kind is full of them, or is no UTF-8.
    QTest::newRow("a stray NUL in UTF-8")
        << QByteArray("<title>a\0b</title><p>\xC3\xBC</p>", 27)
        << QStringLiteral("<title>a") + QChar(0) + QStringLiteral("b</title><p>\u00fc</p>");
    // The length is given because a literal with a NUL would otherwise end at it; after the UTF-8
    // mark these NULs still read as text.
    QTest::newRow("NULs in a page with its mark")
        << QByteArray("\xEF\xBB\xBF<title>\0</title><style>\0</style>", 35) + QByteArray(200, ' ')
        << QStringLiteral("<title>") + QChar(0) + QStringLiteral("</title><style>") + QChar(0)
               + QStringLiteral("</style>") + QString(200, ' ');
    QTest::newRow("a stray NUL in UTF-16")
        << QByteArray("\xFF\xFE") + utf16(QStringLiteral("<p>a") + QChar(0) + QStringLiteral("</p>"), true)
        << QStringLiteral("<p>a") + QChar(0) + QStringLiteral("</p>");
    QTest::newRow("NUL bytes: no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << kNotText;
    // A NUL in bytes that are not UTF-8 rejects the whole file.
    QTest::newRow("NUL bytes in Windows-1252: no text") << QByteArray("<p>caf\xE9\0</p>", 12) << kNotText;
    // Six NULs are more than a stray one, so the file is no text.
    QTest::newRow("NULs beyond a stray one: no text")
        << QByteArray("<p>a</p>\0\0\0\0\0\0", 14) << kNotText;
    QTest::newRow("UTF-32: no text") << QByteArray("\0\0\0<\0\0\0p", 8) << kNotText;
    // FF FE opens this like UTF-16's mark, yet the 00 00 after it makes it UTF-32, which is
    // refused.
    QTest::newRow("UTF-32 with its mark: no text")
        << QByteArray("\xFF\xFE\0\0<\0\0\0p\0\0\0", 12) << kNotText;
    // Empty input is an empty page, not "no text".
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestDocumentFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DocumentFile::Decode(bytes).value_or(kNotText), text);
}

void TestDocumentFile::whatIsWrittenReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    const QString nul(QChar(0));
    const QString replacement(QChar(0xFFFD));
    QTest::newRow("a page") << QStringLiteral("<p>\u00fc \u20ac</p>\n")
                            << QStringLiteral("<p>\u00fc \u20ac</p>\n");
    // Browsers read a NUL in a title or a style sheet as U+FFFD.
    QTest::newRow("NULs in title and style sheet")
        << "<title>" + nul + "</title>\n<style>" + nul + nul + "</style>\n"
        << "<title>" + replacement + "</title>\n<style>" + replacement + replacement + "</style>\n";
    // A NUL anywhere is written so that it reads back as U+FFFD.
    QTest::newRow("nothing but NULs") << nul + nul + nul << replacement + replacement + replacement;
}

void TestDocumentFile::whatIsWrittenReadsBack()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    const QByteArray written = DocumentFile::Encode(text);
    // A NUL byte in the output could make Decode refuse what Encode wrote.
    QVERIFY(!written.contains('\0'));
    QCOMPARE(DocumentFile::Decode(written).value_or(kNotText), read);
}

// The slots run without any application object.
QTEST_APPLESS_MAIN(TestDocumentFile)
#include "tst_DocumentFile.moc"
