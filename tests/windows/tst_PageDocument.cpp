#include "windows/PageDocument.h"

#include <QtTest>

using Parts = PageDocument::Parts;

namespace {

const QString kNone = QStringLiteral("<none>");

QString show(const std::optional<QString> &part)
{
    return part.has_value() ? *part : kNone;
}

} // namespace

class TestPageDocument : public QObject
{
    Q_OBJECT

private slots:
    void composeWithoutTemplateIsTheBareBody_data();
    void composeWithoutTemplateIsTheBareBody();
    void composeWithTemplate_data();
    void composeWithTemplate();
    void divide_data();
    void divide();
    void composeThenDivide_data();
    void composeThenDivide();
    void fixedTexts();
};

void TestPageDocument::composeWithoutTemplateIsTheBareBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("markup") << "<h1>Untitled</h1>";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing line end kept") << "<p>a</p>\n";
}

void TestPageDocument::composeWithoutTemplateIsTheBareBody()
{
    QFETCH(QString, body);
    QCOMPARE(PageDocument::Compose(false, "ignored title", "ignored {}", body), body);
}

void TestPageDocument::composeWithTemplate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << "Home" << "body { color: red; }" << "<p>Hi</p>"
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title>Home</title>\n<style type=\"text/css\">\nbody { color: red; }\n"
                                         "</style>\n</head>\n<body>\n<p>Hi</p>\n</body>\n</html>\n");
    QTest::newRow("empty parts leave empty lines") << "" << "" << ""
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title></title>\n<style type=\"text/css\">\n\n"
                                         "</style>\n</head>\n<body>\n\n</body>\n</html>\n");
    QTest::newRow("nothing escaped, non-ASCII kept") << "Tom & <Jerry> \"Ü\"" << "a{}\nb{}" << "<p>日本 & é</p>"
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title>Tom & <Jerry> \"\xC3\x9C\"</title>\n<style type=\"text/css\">\na{}\nb{}\n"
                                         "</style>\n</head>\n<body>\n<p>\xE6\x97\xA5\xE6\x9C\xAC & \xC3\xA9</p>\n</body>\n</html>\n");
}

void TestPageDocument::composeWithTemplate()
{
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(PageDocument::Compose(true, title, css, body).toUtf8(), expected);
}

void TestPageDocument::divide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    QTest::newRow("whole document, trimmed")
        << "<html><head><title> T </title><style>\n a{} \n</style></head><body>\n <p>b</p> \n</body></html>"
        << "T" << "a{}" << "<p>b</p>";
    QTest::newRow("marks in any letter case")
        << "<TITLE>T</Title><STYLE>x{}</sTyLe><BODY>B</BoDy>" << "T" << "x{}" << "B";
    QTest::newRow("style tag with attributes")
        << "<style type=\"text/css\" media=\"all\">p{}</style>" << kNone << "p{}"
        << "<style type=\"text/css\" media=\"all\">p{}</style>";
    QTest::newRow("body tag with attributes is not the mark")
        << "<title>T</title><body class=\"x\">B</body>" << "T" << kNone
        << "<title>T</title><body class=\"x\">B</body>";
    QTest::newRow("title without its end stays")
        << "<title>T<body>B</body>" << kNone << kNone << "B";
    QTest::newRow("style without its end stays")
        << "<style>p{}<body>B</body>" << kNone << kNone << "B";
    QTest::newRow("plain text untrimmed") << "  just text\n" << kNone << kNone << "  just text\n";
    QTest::newRow("first of two titles")
        << "<title>One</title><title>Two</title>" << "One" << kNone << "<title>One</title><title>Two</title>";
    QTest::newRow("first style mark wins wherever it stands")
        << "<body><style>in body</style></body><style>later</style>" << kNone << "in body"
        << "<style>in body</style>";
    QTest::newRow("reversed title marks give an empty title")
        << "</title>x<title>" << "" << kNone << "</title>x<title>";
    QTest::newRow("reversed body marks give an empty body") << "</body>x<body>" << kNone << kNone << "";
    QTest::newRow("style end before the tag's end") << "<style</style>>" << kNone << "" << "<style</style>>";
}

void TestPageDocument::divide()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    const Parts parts = PageDocument::Divide(text);
    QCOMPARE(show(parts.Title), title);
    QCOMPARE(show(parts.StyleSheet), css);
    QCOMPARE(parts.Body, body);
}

void TestPageDocument::composeThenDivide_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    QTest::newRow("simple") << "Title" << "body {}" << "<p>x</p>";
    QTest::newRow("several lines") << "Ü & <b>" << "a {}\n\nb {}" << "<h1>A</h1>\n<p>B</p>";
    QTest::newRow("empty") << "" << "" << "";
}

void TestPageDocument::composeThenDivide()
{
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    const Parts parts = PageDocument::Divide(PageDocument::Compose(true, title, css, body));
    QCOMPARE(show(parts.Title), title.trimmed());
    QCOMPARE(show(parts.StyleSheet), css.trimmed());
    QCOMPARE(parts.Body, body.trimmed());

    // The bare body comes back whole, title and style sheet untouched.
    const Parts bare = PageDocument::Divide(PageDocument::Compose(false, title, css, body));
    QCOMPARE(bare.Body, body);
    QVERIFY(!bare.Title.has_value());
    QVERIFY(!bare.StyleSheet.has_value());
}

void TestPageDocument::fixedTexts()
{
    const QString css = PageDocument::DefaultPageCSS();
    QCOMPARE(css.size(), 287);
    QCOMPARE(css.count('\n'), 19);
    QVERIFY(!css.contains('\r'));
    QVERIFY(css.contains("\tfont-family: Helvetica; \n"));
    QVERIFY(css.contains("\n  \t}\n"));

    const QString shown = PageDocument::TemplateDisplayText();
    QCOMPARE(shown.split('\n').size(), 13);
    QVERIFY(!shown.endsWith('\n'));
    QCOMPARE(shown.size(), 253 - 12); // LF line ends where the original had CR LF
    QVERIFY(shown.contains("\n        <!-- page CSS -->\n"));
}

QTEST_APPLESS_MAIN(TestPageDocument)
#include "tst_PageDocument.moc"
