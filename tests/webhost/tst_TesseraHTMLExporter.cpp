/*
 * Checks the exporter's three text routines (entity encoding, encoding that passes tags through,
 * and tag stripping) against hand-written expectations and, on thousands of seeded random strings,
 * against the reference forms below. Each data-driven slot pairs a _data table with a slot that
 * fetches one row and compares a single call. The reference encoder reads the exporter's shared
 * entity table, so every reader here first calls getEntityPairs or HTMLEntityEncode before
 * EntityPairs(). Random inputs come from small alphabets whose repeated entries weight the draw,
 * and fixed seeds make a failing round repeat on every run.
 */
#include "webhost/TesseraHTMLExporter.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// The encoder and the stripper each work in one pass. These are the plain
// forms they must agree with: replace row after row on the UTF-8 bytes, and
// strip tags again and again until nothing changes.
namespace {

QString stepwiseEncode(const QString &text)
{
    // Called before EntityPairs() is read, as every reader of the table here does.
    TesseraHTMLExporter::getEntityPairs();
    const auto &pairs = TesseraHTMLExporter::EntityPairs();
    QByteArray bytes = text.toUtf8();
    // Rows run in table order, so an earlier row's replacement wins over a later one. The first
    // and the last row are skipped; the last is the space row, which the space-pair replacement
    // below stands in for.
    for (qsizetype i = 1; i + 1 < pairs.size(); ++i) {
        bytes.replace(pairs.at(i).Left.toUtf8(), pairs.at(i).Right.toUtf8());
    }
    // QByteArray::replace works left to right without overlap, so each pair of spaces becomes "
    // &nbsp;" and an odd one stays: four spaces give " &nbsp; &nbsp;", three give " &nbsp; ".
    bytes.replace("  ", " &nbsp;");
    QString out;
    // Every code point above 126 still left after the rows becomes a decimal reference: U+00A0
    // gives "&#160;", 127 gives "&#127;", and a lone surrogate, turned into U+FFFD by the UTF-8
    // round trip, gives "&#65533;". Controls below 127, such as 1 and tab, stay as they are.
    for (const uint code : QString::fromUtf8(bytes).toUcs4()) {
        out += code <= 126 ? QString(QChar(code)) : QStringLiteral("&#%1;").arg(code);
    }
    return out;
}

// Reference for HTMLEntityEncodeSkipTags: a tag is "<", at least one character that is neither
// bracket, then ">", so "<>" is text. Everything between tags goes through stepwiseEncode, and
// each tag is copied unchanged.
QString regexSkipTags(const QString &markup)
{
    const QRegularExpression tag(QStringLiteral("<[^<>]+>"));
    QString out;
    qsizetype position = 0;
    auto tags = tag.globalMatch(markup);
    while (tags.hasNext()) {
        const auto match = tags.next();
        // Each text run is encoded on its own, so spaces pair up only within a run: "a  <b>  c"
        // gives "a &nbsp;<b> &nbsp;c".
        out += stepwiseEncode(markup.mid(position, match.capturedStart() - position));
        out += match.captured();
        position = match.capturedEnd();
    }
    // The text after the last tag, or the whole input when there is no tag.
    return out + stepwiseEncode(markup.mid(position));
}

// Reference for StripTags: with "x<<b>y>z" the first pass removes "<b>" leaving "x<y>z", the
// second removes "<y>" leaving "xz", and the third changes nothing.
QString repeatedStrip(QString text)
{
    const QRegularExpression tag(QStringLiteral("<[^<>]+>"));
    for (;;) {
        const QString before = text;
        text.replace(tag, QString());
        if (text == before) {
            return text;
        }
    }
}

// Draws a length from 0 to maxLength inclusive, then that many alphabet entries. An entry can be
// several characters (an entity, a surrogate pair), so the result may exceed maxLength characters,
// and an entry listed twice is drawn twice as often.
QString randomText(QRandomGenerator &random, const QStringList &alphabet, int maxLength)
{
    QString text;
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        text += alphabet.at(random.bounded(int(alphabet.size())));
    }
    return text;
}

} // namespace

class TestTesseraHTMLExporter : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void encodeAgreesWithStepwiseReplacement();
    void encodeLeavesTheTableAsItIs();
    void encodeSkipTags_data();
    void encodeSkipTags();
    void encodeSkipTagsAgreesWithRegexTags();
    void stripTags_data();
    void stripTags();
    void stripTagsAgreesWithRepeatedRemoval();
};

void TestTesseraHTMLExporter::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("plain ASCII") << "Hello, world! 1+1=2 ~" << "Hello, world! 1+1=2 ~";
    QTest::newRow("ampersand stays") << "a&b" << "a&b";
    QTest::newRow("existing entity stays") << "&amp; &lt; &#160;" << "&amp; &lt; &#160;";
    QTest::newRow("angle brackets") << "a<b>c" << "a&lt;b&gt;c";
    QTest::newRow("quotation marks") << "\"x\" 'y'" << "&quot;x&quot; &apos;y&apos;";
    QTest::newRow("Groesse") << "Größe" << "Gr&ouml;&szlig;e";
    QTest::newRow("case kept") << "Ää" << "&Auml;&auml;";
    QTest::newRow("euro and copyright") << "© 5 €" << "&copy; 5 &euro;";
    QTest::newRow("Greek and arrows") << QStringLiteral("\u03A3\u03B8\u21D2\u2665")
                                      << "&Sigma;&theta;&rArr;&hearts;";
    QTest::newRow("one space") << "a b" << "a b";
    QTest::newRow("two spaces") << "a  b" << "a &nbsp;b";
    QTest::newRow("three spaces") << "a   b" << "a &nbsp; b";
    QTest::newRow("four spaces") << "a    b" << "a &nbsp; &nbsp;b";
    QTest::newRow("only spaces") << "     " << " &nbsp; &nbsp; ";
    QTest::newRow("no-break space is no key") << QStringLiteral("a\u00A0b") << "a&#160;b";
    QTest::newRow("middle dot is no key") << QStringLiteral("\u00B7") << "&#183;";
    QTest::newRow("soft hyphen and em space") << QStringLiteral("\u00AD\u2003") << "&#173;&#8195;";
    QTest::newRow("CJK ideograph") << QStringLiteral("\u4E2D\u6587") << "&#20013;&#25991;";
    QTest::newRow("emoji is one reference") << QStringLiteral("x\U0001F600y") << "x&#128512;y";
    QTest::newRow("emoji pair") << QStringLiteral("\U0001F44D\U0001F3FD") << "&#128077;&#127997;";
    // A base letter and U+0308 become one entity only where these rows expect it; o and capital U
    // with the mark stay a letter and a reference.
    QTest::newRow("u with combining diaeresis") << QStringLiteral("mu\u0308de") << "m&uuml;de";
    QTest::newRow("o with combining diaeresis") << QStringLiteral("o\u0308") << "o&#776;";
    QTest::newRow("capital U with combining diaeresis") << QStringLiteral("U\u0308") << "U&#776;";
    QTest::newRow("lone combining diaeresis") << QStringLiteral("\u0308u") << "&#776;u";
    QTest::newRow("uu and diaeresis") << QStringLiteral("uu\u0308") << "u&uuml;";
    QTest::newRow("precomposed then combining") << QStringLiteral("\u00FC\u0308") << "&uuml;&#776;";
    QTest::newRow("tab, line feed, return") << "a\tb\nc\rd" << "a\tb\nc\rd";
    QTest::newRow("control 127") << QString(QChar(127)) << "&#127;";
    QTest::newRow("control 1 stays") << QString(QChar(1)) << QString(QChar(1));
    QTest::newRow("Latin-1 without entity is a reference") << QStringLiteral("\u0100") << "&#256;";
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + "x" << "&#65533;x";
    QTest::newRow("mixed") << QStringLiteral("Tom's  caf\u00E9 <b> & \u201Cm\u00FCde\u201D")
                           << "Tom&apos;s &nbsp;caf&eacute; &lt;b&gt; & &ldquo;m&uuml;de&rdquo;";
}

void TestTesseraHTMLExporter::encode()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TesseraHTMLExporter::HTMLEntityEncode(text), expected);
}

void TestTesseraHTMLExporter::encodeAgreesWithStepwiseReplacement()
{
    TesseraHTMLExporter::getEntityPairs();
    // Entries cover spaces for the &nbsp; pairing, "&" and ";" to form entity-like strings,
    // controls, a combining mark, a no-break space and a character beyond the BMP. Every table key
    // and its replacement are then added, so texts hold both raw and already-encoded forms.
    QStringList alphabet = {"a", "u", "o", "U", " ", " ", "&", ";", "\t", "\n",
                            QString(QChar(127)), QStringLiteral("\u0308"),
                            QStringLiteral("\u00A0"), QStringLiteral("\u00B7"),
                            QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")};
    for (const auto &pair : TesseraHTMLExporter::EntityPairs()) {
        alphabet << pair.Left << pair.Right;
    }
    // A fixed seed makes each of the 3000 rounds the same on every run, so a failing text can be
    // reproduced.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, alphabet, 24);
        QCOMPARE(TesseraHTMLExporter::HTMLEntityEncode(text), stepwiseEncode(text));
    }
}

void TestTesseraHTMLExporter::encodeLeavesTheTableAsItIs()
{
    // Encoding first lets the encoder set up the table itself. The checks then show it is left
    // with 238 rows and the space row last, the row stepwiseEncode skips in favour of its own
    // space pairing.
    TesseraHTMLExporter::HTMLEntityEncode(QStringLiteral("\u00E4"));
    const auto &pairs = TesseraHTMLExporter::EntityPairs();
    QCOMPARE(pairs.size(), 238);
    QCOMPARE(pairs.last().Left, QStringLiteral(" "));
    QCOMPARE(pairs.last().Right, QStringLiteral("&nbsp;"));
}

void TestTesseraHTMLExporter::encodeSkipTags_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no tag, lone less-than") << "a < b" << "a &lt; b";
    QTest::newRow("no tag, two spaces") << "x  ä" << "x &nbsp;&auml;";
    // "<>" is no tag, since a tag needs at least one character between the brackets.
    QTest::newRow("empty brackets are no tag") << "a<>b" << "a&lt;&gt;b";
    QTest::newRow("only a tag") << "<br>" << "<br>";
    QTest::newRow("text in a paragraph") << "<p>Größe</p>" << "<p>Gr&ouml;&szlig;e</p>";
    QTest::newRow("attributes pass unchanged")
            << "<a title=\"Größe 'x' ©\" href='?a=1&b=2'>Tom's</a>"
            << "<a title=\"Größe 'x' ©\" href='?a=1&b=2'>Tom&apos;s</a>";
    QTest::newRow("text before the first tag") << "é<i>x</i>" << "&eacute;<i>x</i>";
    QTest::newRow("one character after the last tag") << "<br>ä" << "<br>&auml;";
    QTest::newRow("one ASCII character after the last tag") << "<br>x" << "<br>x";
    QTest::newRow("adjacent tags") << "<b><i>ü</i></b>" << "<b><i>&uuml;</i></b>";
    QTest::newRow("tag across lines") << "<a\nhref=\"x\">\u00E9</a>" << "<a\nhref=\"x\">&eacute;</a>";
    // Only the inner "<b>" is a tag; the outer brackets are text and are encoded.
    QTest::newRow("stray brackets around a tag") << "<<b>>" << "&lt;<b>&gt;";
    QTest::newRow("spaces counted per text run") << "a  <b>  c   </b>" << "a &nbsp;<b> &nbsp;c &nbsp; </b>";
    QTest::newRow("single spaces beside tags") << "a <b> c" << "a <b> c";
    QTest::newRow("emoji between tags") << QStringLiteral("<p>\U0001F600</p>") << "<p>&#128512;</p>";
    QTest::newRow("lone surrogate between tags")
            << "<b>" + QString(QChar(0xDC00)) + "</b>" << "<b>&#65533;</b>";
    // Here the encoder differs from the pattern in regexSkipTags: a ">" inside a quoted attribute
    // value does not end the tag.
    QTest::newRow("a quoted value never ends a tag")
        << "<a title=\"a > b\" href='x>y'>\u00e9</a><b title=\"<i>\">c</b>"
        << "<a title=\"a > b\" href='x>y'>&eacute;</a><b title=\"<i>\">c</b>";
    QTest::newRow("quotes outside values are text")
        << "<p>it's > \"x\"</p>" << "<p>it&apos;s &gt; &quot;x&quot;</p>";
    // With no closing quote, the value gives no shelter, so the first ">" ends the tag and "y" is
    // plain text.
    QTest::newRow("a value never closed: the first \">\" ends the tag")
        << "<a title=\"x>y" << "<a title=\"x>y";
    QTest::newRow("pasted image")
            << "<p>x<img src=\"data:image/png;base64,iVBOR+/w==\" alt=\"ö\">y</p>"
            << "<p>x<img src=\"data:image/png;base64,iVBOR+/w==\" alt=\"ö\">y</p>";
}

void TestTesseraHTMLExporter::encodeSkipTags()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    QCOMPARE(TesseraHTMLExporter::HTMLEntityEncodeSkipTags(markup), expected);
}

// Without an "=" no quoted value arises, and a tag is what the pattern finds.
void TestTesseraHTMLExporter::encodeSkipTagsAgreesWithRegexTags()
{
    // The doubled "<", ">" and " " make tags and space pairs more frequent.
    const QStringList alphabet = {"<", "<", ">", ">", "a", "'", "\"", " ", " ", "\n",
                                  QStringLiteral("\u00E4"), QStringLiteral("\U0001F600")};
    QRandomGenerator random(11);
    for (int round = 0; round < 5000; ++round) {
        const QString markup = randomText(random, alphabet, 20);
        QCOMPARE(TesseraHTMLExporter::HTMLEntityEncodeSkipTags(markup), regexSkipTags(markup));
    }
}

void TestTesseraHTMLExporter::stripTags_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no tags") << "plain & text ©" << "plain & text ©";
    QTest::newRow("bold word in a paragraph") << "<p>one <b>bold</b> word</p>" << "one bold word";
    // "< b and c >" has no bracket inside, so all of it is one tag, and the spaces on either side
    // of it remain.
    QTest::newRow("comparison taken as a tag") << "a < b and c > d" << "a  d";
    QTest::newRow("empty brackets stay") << "a<>b" << "a<>b";
    QTest::newRow("space is tag content") << "a< >b" << "ab";
    QTest::newRow("tag across lines") << "<a\nhref=\"x\">link</a>\nnext" << "link\nnext";
    QTest::newRow("leftovers around a tag") << "x<<b>y>z" << "xz";
    QTest::newRow("deeply nested") << "a<<<b>c>d>e" << "ae";
    // After "<b>" goes, "<<>>" remains, and "<>" holds nothing between its brackets, so no pass
    // removes it.
    QTest::newRow("nested leftovers meeting empty") << "a<<<b>>>c" << "a<<>>c";
    QTest::newRow("unmatched less-than kept") << "<<a>" << "<";
    QTest::newRow("unmatched greater-than kept") << "<a>>" << ">";
    QTest::newRow("greater-than first") << "><a>" << ">";
    QTest::newRow("entities stay") << "<i>&amp;&lt;</i>" << "&amp;&lt;";
    QTest::newRow("only brackets") << "<><<>>" << "<><<>>";
    QTest::newRow("a quoted value never ends a tag")
        << "<a title=\"a > b\" href='<x>'>link</a> and <b title=\">\">bold</b>" << "link and bold";
}

void TestTesseraHTMLExporter::stripTags()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    QCOMPARE(TesseraHTMLExporter::StripTags(markup), expected);
}

void TestTesseraHTMLExporter::stripTagsAgreesWithRepeatedRemoval()
{
    // There are no quote characters, so the stripper's quoted-value rule never applies and
    // repeated removal is an exact reference.
    const QStringList alphabet = {"<", "<", ">", ">", "a", " ", "\n"};
    QRandomGenerator random(7);
    for (int round = 0; round < 5000; ++round) {
        const QString markup = randomText(random, alphabet, 20);
        QCOMPARE(TesseraHTMLExporter::StripTags(markup), repeatedStrip(markup));
    }
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestTesseraHTMLExporter)
#include "tst_TesseraHTMLExporter.moc"
