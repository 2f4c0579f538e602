/*
 * Table-driven check that Decode turns named and numeric references into characters and leaves
 * malformed ones as written.
 */
#include "webhost/CharacterReferences.h"

#include <QtTest>

// Character references read as a browser reads them in an element's text.
class TestCharacterReferences : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("none") << "plain & simple" << "plain & simple";
        QTest::newRow("named") << "&lt;&amp;&gt;&quot;&apos;&eacute;&hellip;&Omega;&thetasym;"
                               << "<&>\"'é…Ωϑ";
        QTest::newRow("names are case-sensitive") << "&Eacute;&EACUTE;" << "É&EACUTE;";
        QTest::newRow("upper-case forms kept by HTML") << "&AMP;&LT;&COPY" << "&<©";
        // The x marker may be either case and leading zeros are allowed. A missing final semicolon
        // still ends the number at the first non-digit.
        QTest::newRow("numbers") << "&#65;&#x42;&#X43;&#0068;&#x0045" << "ABCDE";
        QTest::newRow("beyond Unicode, surrogates and zero") << "&#x110000;&#99999999999;&#xD800;&#0;"
                                                             << "\uFFFD\uFFFD\uFFFD\uFFFD";
        QTest::newRow("a character beyond the first plane") << "&#x1F600;" << "\U0001F600";
        QTest::newRow("numbers of the C1 range as Windows-1252")
            << "&#128;&#150;&#x9F;&#x81;" << "\u20AC\u2013\u0178\u0081";
        QTest::newRow("old names without their semicolon, the longest that fits")
            << "&copy 2024 &notin &notit; &ampx" << "© 2024 ¬in ¬it; &x";
        QTest::newRow("newer names only with it") << "&hellip &apos" << "&hellip &apos";
        QTest::newRow("not references") << "AT&T &; &# &#x; &#z; &unknown; &" << "AT&T &; &# &#x; &#z; &unknown; &";
    }

    void decode()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(CharacterReferences::Decode(text), decoded);
    }
};

QTEST_APPLESS_MAIN(TestCharacterReferences)
#include "tst_CharacterReferences.moc"
