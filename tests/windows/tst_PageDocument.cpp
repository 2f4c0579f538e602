/*
 * Unit tests, run without an application object, pin down PageDocument's text functions. Compose
 * wraps a title, style sheet and body in a fixed HTML template, or returns the body alone. Divide
 * parses page text back into an optional title, an optional style sheet, the body and an optional
 * page frame of root and body attributes. AttributesNamed filters an attribute string, and
 * HeadContentStart finds where the head's content begins. Each data function feeds rows to its
 * test slot through QFETCH, and several tests chain the calls, dividing what Compose wrote and
 * composing again so that the second text must equal the first.
 */
#include "windows/PageDocument.h"

#include <QtTest>

using Parts = PageDocument::Parts;

namespace {

// Stands for an absent optional part, so a row can name absence in a QString column; rows use it
// wherever Divide should report no title, style sheet or frame.
const QString kNone = QStringLiteral("<none>");

QString show(const std::optional<QString> &part)
{
    return part.has_value() ? *part : kNone;
}

} // namespace

// Qt Test runs the private slots in declaration order; a slot named X_data fills the table for X,
// which then runs once per row.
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
    void pageFrame_data();
    void pageFrame();
    void attributesNamed_data();
    void attributesNamed();
    void composeThenDivide_data();
    void composeThenDivide();
    void headContentStart_data();
    void headContentStart();
    void fixedTexts();
};

// The rows cover plain markup, the empty body and a trailing line end, since the bare body must
// come back character for character.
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
    // The title and style sheet arguments are given text on purpose: with the template off,
    // neither may appear anywhere in the result.
    QCOMPARE(PageDocument::Compose(false, "ignored title", "ignored {}", body), body);
}

void TestPageDocument::composeWithTemplate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    // Expectations are QByteArray because the test compares Compose's result after encoding it as
    // UTF-8, so non-ASCII characters are written here as their UTF-8 bytes.
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << "Home" << "body { color: red; }" << "<p>Hi</p>"
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title>Home</title>\n<style type=\"text/css\">\nbody { color: red; }\n"
                                         "</style>\n</head>\n<body>\n<p>Hi</p>\n</body>\n</html>\n");
    // With every part empty the template still writes all its lines: one empty line between the
    // style tags and one between the body tags.
    QTest::newRow("empty parts leave empty lines") << "" << "" << ""
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title></title>\n<style type=\"text/css\">\n\n"
                                         "</style>\n</head>\n<body>\n\n</body>\n</html>\n");
    // The title is escaped as text, with &, < and > becoming references while the double quote
    // stays; the style sheet's line break and the body's bare ampersand pass through unchanged.
    QTest::newRow("the title as text, the body as it stands, non-ASCII kept")
                           << "Tom & <Jerry> \"Ü\"" << "a{}\nb{}" << "<p>日本 & é</p>"
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title>Tom &amp; &lt;Jerry&gt; \"\xC3\x9C\"</title>\n<style type=\"text/css\">\na{}\nb{}\n"
                                         "</style>\n</head>\n<body>\n<p>\xE6\x97\xA5\xE6\x9C\xAC & \xC3\xA9</p>\n</body>\n</html>\n");
    // Neither can end its element early, whatever it holds.
    QTest::newRow("a title of several lines on one line, a style sheet that names its end tag")
                           << "A\n  B\r\nC\td" << "/* </style><p>x</STYLE > <\\/style */" << ""
                           << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                         "<title>A B C\td</title>\n<style type=\"text/css\">\n"
                                         "/* <\\/style><p>x<\\/STYLE > <\\\\/style */\n"
                                         "</style>\n</head>\n<body>\n\n</body>\n</html>\n");
}

void TestPageDocument::composeWithTemplate()
{
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    QFETCH(QByteArray, expected);
    // Encoding the result to UTF-8 lets the test match the expected bytes exactly, including how
    // each non-ASCII character is written.
    QCOMPARE(PageDocument::Compose(true, title, css, body).toUtf8(), expected);
}

void TestPageDocument::divide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    // The title is trimmed (" T " gives "T"), the style sheet loses only its outer line ends ("
    // a{}" keeps its leading space), and the body is trimmed of the white space around it.
    QTest::newRow("whole document")
        << "<html><head><title> T </title><style>\n a{}\n</style></head><body>\n <p>b</p> \n</body></html>"
        << "T" << " a{}" << "<p>b</p>";
    QTest::newRow("tags in any letter case")
        << "<TITLE>T</Title><STYLE>x{}</sTyLe><BODY>B</BoDy>" << "T" << "x{}" << "B";
    // The script in the head holds a style end tag and the body's attribute value holds '>';
    // neither may end the element it sits in.
    QTest::newRow("white space and attributes before the tag's end")
        << "<html><head><TITLE\n>T</TITLE ><style type=\"text/css\" media=\"all\">p{}</style >"
           "<script>alert('</style>')</script></head><body class=\"x\" data-y=\"a>b\">B</body></html>"
        << "T" << "p{}" << "B";
    // References follow the HTML reading rules the expectation shows: &notit; reads as ¬ followed
    // by "it;", &#150; gives an en dash, &#0; gives U+FFFD, and an unknown name stays as written.
    // In the style sheet, <\/style> comes back as </style>, reversing the escape Compose writes.
    QTest::newRow("character references of the title read as a browser reads them")
        << "<title> caf&eacute; &#233;&#xE9; A&amp;B &lt;C&gt; &copy 2024 &notit; AT&T &#150; &#0; "
           "&unknown; &nbsp;</title><style>p::after { content: \"<\\/style>\"; }</style>"
        << "café éé A&B <C> © 2024 ¬it; AT&T – \uFFFD &unknown; \u00A0"
        << "p::after { content: \"</style>\"; }" << "";
    // The title's content is raw text, so an end tag of another element inside it does not end it,
    // and the real body is still found after the head.
    QTest::newRow("end tags inside the title are its text")
        << "<html><head><title>Why </body> comes last</title></head><body><p>B</p></body></html>"
        << "Why </body> comes last" << "" << "<p>B</p>";
    QTest::newRow("a title that mentions a style tag")
        << "<title>Use <style> with care</title><style>a{}</style><p>B</p>"
        << "Use <style> with care" << "a{}" << "<p>B</p>";
    QTest::newRow("a style sheet that mentions the body tag")
        << "<style>/* <body> first */ a{}</style><body>B</body>" << kNone << "/* <body> first */ a{}"
        << "B";
    // Only style elements of the head are joined, one line end between them; a style element
    // inside the body stays in the body text. A whole document without a title gives an empty
    // title, not kNone.
    QTest::newRow("style sheets of the head joined, style in the body left there")
        << "<html><head><style>a{}</style><link rel=stylesheet href=x.css><style>b{}</style></head>"
           "<body><style>c{}</style><p>B</p></body></html>"
        << "" << "a{}\nb{}" << "<style>c{}</style><p>B</p>";
    // A style element for some media is wrapped in @media with its list, while media "all" (any
    // case, spaces around) or an empty media joins as it is; one holding only white space is
    // dropped. Each @media block ends in a line end, which is why this sheet ends in "\n".
    QTest::newRow("a style sheet for some media stays theirs; one for all or none joins as it is")
        << "<style>a{}</style><style type=\"text/css\" media=\"print\">\nb{}\n</style><style "
           "MEDIA=' ALL '>c{}</style><style media=\"\">d{}</style><style media=\"screen and "
           "(max-width: 600px), print\">e{}</style><style media=print> </style><body>B</body>"
        << kNone << "a{}\n@media print {\nb{}\n}\nc{}\nd{}\n@media screen and (max-width: 600px), "
                    "print {\ne{}\n}\n"
        << "B";
    // Media text that is no valid media list becomes "@media not all", so the rules keep their
    // text yet apply to no medium.
    QTest::newRow("media that are no list of media select none")
        << "<style media=\"print{} p\">x{}</style><style media=\"&lt;x&gt;\">y{}</style>" << kNone
        << "@media not all {\nx{}\n}\n@media not all {\ny{}\n}" << "";
    // The body's end is found by parsing, not by searching: the end tags inside the script and
    // inside the comment are passed over.
    QTest::newRow("scripts of the body may mention its end tag")
        << "<html><body><p>a</p><script>x('</body>')</script><!-- </body> --><p>b</p></body></html>"
        << "" << "" << "<p>a</p><script>x('</body>')</script><!-- </body> --><p>b</p>";
    QTest::newRow("a commented-out body tag is no body")
        << "<!-- <body>no</body> --><html><body>B</body></html>" << "" << "" << "B";
    QTest::newRow("whole document without title or style sheet empties both")
        << "<!DOCTYPE html>\n<html><body><p>x</p></body></html>" << "" << "" << "<p>x</p>";
    // Without a body tag, the body begins after the last element that belongs in the head (here
    // the meta), losing the line ends around it and the html end tag.
    QTest::newRow("the body begins where the head's content ends")
        << "<!DOCTYPE html><title>T</title><meta charset=utf-8>\n<p>a</p>\n</html>" << "T" << ""
        << "<p>a</p>";
    // A line end together with the indent around it becomes one space, while two spaces within a
    // line stay: "long  title" keeps both.
    QTest::newRow("title as one line") << "<title>\n  A\n  long  title\n</title>" << "A long  title"
                                       << kNone << "";
    // Only the one leading line end and the trailing white space go; the blank line, the indent
    // and the CR LF pairs inside remain.
    QTest::newRow("style sheet keeps its own blank lines and indents")
        << "<style>\r\n\r\n  a {}\r\n  </style><body>B</body>" << kNone << "\r\n  a {}" << "B";
    // A title tag with no end tag gives no title: only the tag itself leaves the body text, and
    // what followed it stays there.
    QTest::newRow("title without its end tag: the tag alone is left out")
        << "<title>T<body>B</body>" << kNone << kNone << "T<body>B";
    // Text with no recognised tag is the body exactly, white space included.
    QTest::newRow("plain text untrimmed") << "  just text\n" << kNone << kNone << "  just text\n";
    QTest::newRow("body markup as it stands") << "<!-- x --><p>a</p>\n<p>b</p>\n" << kNone << kNone
                                              << "<!-- x --><p>a</p>\n<p>b</p>\n";
    // Only the first title counts, and a second title element is removed from the body as well.
    QTest::newRow("first of two titles") << "<title>One</title><title>Two</title><p>x</p>" << "One"
                                         << kNone << "<p>x</p>";
    // End tags before their start tags never pair up; the stray end tag is dropped and the start
    // tag is left as text, and "<style</style>>" is no style tag at all.
    QTest::newRow("stray end tags") << "</title>x<title>" << kNone << kNone << "x<title>";
    QTest::newRow("reversed body tags") << "</body>x<body>" << kNone << kNone << "x<body>";
    QTest::newRow("not a style tag") << "<style</style>>" << kNone << kNone << "<style</style>>";
    // An anchor written <a .../> is closed in place with </a>, keeping the tag's own spacing; in
    // href=x/ the slash belongs to the unquoted value, so that anchor is not self-closed, and
    // inside a script nothing changes.
    QTest::newRow("self-closed anchors are closed where they stand")
        << "<html><body><p><a id=\"x\"/>T</p><h2><a name=y />H</h2><A/><a href=x/>l</a>"
           "<script>'<a id=\"s\"/>'</script></body></html>"
        << "" << ""
        << "<p><a id=\"x\"></a>T</p><h2><a name=y ></a>H</h2><A></a><a href=x/>l</a>"
           "<script>'<a id=\"s\"/>'</script>";
    QTest::newRow("a self-closed anchor in bare body markup")
        << "<a id='t'/><p>x</p>" << kNone << kNone << "<a id='t'></a><p>x</p>";
    // noscript elements go with everything in them, in any letter case, except inside a textarea,
    // whose content is text; one without an end tag takes the rest of the page with it.
    QTest::newRow("script fallbacks are left out whole")
        << "<body><script>s()</script><noscript>\n<div>Scripts are off.</div>\n</noscript><p>a "
           "<NOSCRIPT>b</NOSCRIPT>c</p><textarea><noscript>kept</noscript></textarea>"
           "<noscript>no end"
        << kNone << kNone
        << "<script>s()</script><p>a c</p><textarea><noscript>kept</noscript></textarea>";
}

void TestPageDocument::divide()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    // Divide runs once per row, and the optional parts are compared through show so that absence
    // and empty text differ.
    const Parts parts = PageDocument::Divide(text);
    QCOMPARE(show(parts.Title), title);
    QCOMPARE(show(parts.StyleSheet), css);
    QCOMPARE(parts.Body, body);
}

void TestPageDocument::pageFrame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("body");
    // A whole document yields a frame even when it has no attributes, both strings then empty;
    // only bare body markup, the last row, yields no frame.
    QTest::newRow("a page without any keeps the template's tags")
        << "<!DOCTYPE html><html><head></head><body><p>x</p></body></html>" << "" << "";
    QTest::newRow("language and direction")
        << "<html lang=\"ar\" dir=\"rtl\"><body><p>x</p></body></html>"
        << " lang=\"ar\" dir=\"rtl\"" << "";
    // xml:lang is written as lang, and the xmlns attribute is dropped.
    QTest::newRow("an XHTML page's language; the name space is no attribute of HTML")
        << "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\">"
           "<body>x</body></html>"
        << " lang=\"ja\"" << "";
    // Names match in any letter case, values are re-quoted with double quotes, and lang comes
    // before dir whatever the source order.
    QTest::newRow("lang wins over xml:lang and comes first")
        << "<HTML DIR=rtl xml:lang=\"fr\" LANG='he'><body>x</body></html>"
        << " lang=\"he\" dir=\"rtl\"" << "";
    // When anything else is kept, the template's lang="en" is written first; names are lower-cased
    // and kept ones follow in source order, while version, a bare "data-" and a name holding & are
    // dropped.
    QTest::newRow("the html element's data attributes in their place; names no attribute's left out")
        << "<html data-theme=\"dark\" class=x DATA-Page=1 data-=\"e\" data-a&b=\"1\" version=\"5\">"
           "<body>x</body></html>"
        << " lang=\"en\" data-theme=\"dark\" class=\"x\" data-page=\"1\"" << "";
    // A dir alone also brings lang="en" in front of it.
    QTest::newRow("a direction alone keeps the template's language")
        << "<html dir=\"rtl\"><body>x</body></html>" << " lang=\"en\" dir=\"rtl\"" << "";
    // Every one of the body's own, handlers too: which stay is the
    // cleaning's to say (AttributesNamed keeps them).
    QTest::newRow("the body's own attributes as written, in order")
        << "<html><body class=\"manpage\" onload=\"evil()\" id='docContent' bgcolor=white "
           "text=\"#000000\" link=\"#0000ff\" vlink=\"#840084\" alink=\"#0000ff\" "
           "style=\"font-family: 'A B'\" data-x=\"1\"><p>x</p></body></html>"
        << "" << " class=\"manpage\" onload=\"evil()\" id=\"docContent\" bgcolor=\"white\" "
                 "text=\"#000000\" link=\"#0000ff\" vlink=\"#840084\" alink=\"#0000ff\" "
                 "style=\"font-family: 'A B'\" data-x=\"1\"";
    // Bare attributes gain an empty quoted value (itemscope=""), and upper-case names such as
    // ONCLICK are lower-cased.
    QTest::newRow("names in any case, bare values")
        << "<body role=main aria-label=\"Manual\" itemscope itemtype=\"https://schema.org/WebPage\" "
           "translate=no leftmargin=0 ONCLICK=\"x()\">x</body>"
        << "" << " role=\"main\" aria-label=\"Manual\" itemscope=\"\" "
                 "itemtype=\"https://schema.org/WebPage\" translate=\"no\" leftmargin=\"0\" "
                 "onclick=\"x()\"";
    // Values keep their character references undecoded; only a double quote from a single-quoted
    // value is escaped, as &quot;.
    QTest::newRow("values keep their character references; a quote inside one is escaped")
        << "<body title='say \"hi\" &amp; go' class=\"a>b\">x</body>"
        << "" << " title=\"say &quot;hi&quot; &amp; go\" class=\"a>b\"";
    QTest::newRow("a background picture")
        << "<body background=\"bg.png\">x</body>" << "" << " background=\"bg.png\"";
    // A name given twice keeps its first value.
    QTest::newRow("the first of a name given twice")
        << "<body class=\"a\" class=\"b\">x</body>" << "" << " class=\"a\"";
    QTest::newRow("bare body markup has none") << "<p class=\"x\">x</p>" << kNone << kNone;
}

void TestPageDocument::pageFrame()
{
    QFETCH(QString, text);
    QFETCH(QString, root);
    QFETCH(QString, body);
    const Parts parts = PageDocument::Divide(text);
    // A missing frame compares as kNone, which the last row expects for both strings.
    QCOMPARE(parts.PageFrame ? parts.PageFrame->Root : kNone, root);
    QCOMPARE(parts.PageFrame ? parts.PageFrame->Body : kNone, body);
    if (!parts.PageFrame) {
        return;
    }
    // The page as saved carries them, and opening that gives them back.
    const QString composed = PageDocument::Compose(true, "T", "", parts.Body, *parts.PageFrame);
    // The composed page carries Root on the html tag right before the head, with lang="en" when
    // Root is empty, and Body on the body tag followed by a line end.
    QVERIFY2(composed.contains((root.isEmpty() ? QString(" lang=\"en\"") : root) + ">\n<head>"),
             qPrintable(composed));
    QVERIFY2(composed.contains("<body" + body + ">\n"), qPrintable(composed));
    // Dividing the composed page must give a frame again, and composing that frame must reproduce
    // the same text, so one round trip is stable.
    const Parts again = PageDocument::Divide(composed);
    QVERIFY(again.PageFrame.has_value());
    QCOMPARE(PageDocument::Compose(true, "T", "", again.Body, *again.PageFrame), composed);
}

void TestPageDocument::attributesNamed_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("kept");
    const QString frame = QStringLiteral(
        " class=\"a>b\" onload=\"evil()\" background=\"manuscript.png?a=1&amp;b=2\" title=\"say &quot;hi&quot;\"");
    // The output follows the attribute string's order, not the names list's: title is named first
    // yet written last, and values stay as written, references included.
    QTest::newRow("those named, in their order, as written")
        << frame << QStringList{"title", "class", "background"}
        << " class=\"a>b\" background=\"manuscript.png?a=1&amp;b=2\" title=\"say &quot;hi&quot;\"";
    QTest::newRow("none named") << frame << QStringList() << "";
    // A name that is not present, or an empty attribute string, gives the empty string.
    QTest::newRow("a name of another") << frame << QStringList{"onclick"} << "";
    QTest::newRow("no attributes") << "" << QStringList{"class"} << "";
}

void TestPageDocument::attributesNamed()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, names);
    QFETCH(QString, kept);
    QCOMPARE(PageDocument::AttributesNamed(attributes, names), kept);
}

void TestPageDocument::composeThenDivide_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    QTest::newRow("simple") << "Title" << "body {}" << "<p>x</p>";
    QTest::newRow("several lines") << "Ü & <b>" << "a {}\n\nb {}" << "<h1>A</h1>\n<p>B</p>";
    // The default sheet ends in a line end, so this row shows Divide removing only what Compose
    // itself added around the sheet.
    QTest::newRow("the default style sheet, with its last line end")
        << "T" << PageDocument::DefaultPageCSS() << "<p>x</p>";
    QTest::newRow("parts that mention the tags")
        << "Why </body> comes last" << "/* </title> <body> */" << "<p>&lt;/body&gt;</p>";
    // Parts that hold their own end tags check that Compose escapes them and that Divide takes the
    // escapes back off.
    QTest::newRow("parts that name their own end tags")
        << "</title><script>x()</script>" << "p{}</style><script>x()</script><style>"
        << "<p>x</p>";
    // Text that already looks like the escapes must not be unescaped: the title's references and
    // the sheet's backslashes come back exactly as typed.
    QTest::newRow("what looks like the escapes, written by the person")
        << "&amp; &lt;/title&gt; &#60;" << "/* <\\/style> <\\\\/STYLE> </style */" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestPageDocument::composeThenDivide()
{
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    // What composing wrote comes back as it was: saving a page that was
    // opened gives the same text again.
    const QString composed = PageDocument::Compose(true, title, css, body);
    const Parts parts = PageDocument::Divide(composed);
    QCOMPARE(show(parts.Title), title);
    QCOMPARE(show(parts.StyleSheet), css);
    QCOMPARE(parts.Body, body);
    // Dereferencing Title and StyleSheet relies on a templated page always yielding both, even
    // when empty, as the "empty" row shows.
    QCOMPARE(PageDocument::Compose(true, *parts.Title, *parts.StyleSheet, parts.Body), composed);

    // The bare body comes back whole, title and style sheet untouched.
    const Parts bare = PageDocument::Divide(PageDocument::Compose(false, title, css, body));
    QCOMPARE(bare.Body, body);
    QVERIFY(!bare.Title.has_value());
    QVERIFY(!bare.StyleSheet.has_value());
}

void TestPageDocument::headContentStart_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("the template's own") << "";
    QTest::newRow("another language") << " lang=\"ja\"";
    QTest::newRow("language and direction") << " lang=\"ar\" dir=\"rtl\"";
    // Values holding '>', a line end and "<head>" must not be taken for the end of the html tag.
    QTest::newRow("values that look like the frame's end")
        << " lang=\"en\" class=\"a>b\n<head>\" id=\"x&quot;>\"";
}

void TestPageDocument::headContentStart()
{
    QFETCH(QString, root);
    // {root, QString()} gives the frame the row's root attributes and no body attributes.
    const QString composed = PageDocument::Compose(true, "T", "", "<p>b</p>", {root, QString()});
    // The head's content starts at the line end before the meta charset line, the first thing the
    // template writes inside the head.
    QCOMPARE(PageDocument::HeadContentStart(composed), composed.indexOf("\n<meta charset"));
    // A body alone has no head.
    QCOMPARE(PageDocument::HeadContentStart(PageDocument::Compose(false, "T", "", "<p>b</p>")), -1);
}

void TestPageDocument::fixedTexts()
{
    const QString css = PageDocument::DefaultPageCSS();
    // The exact size and line count pin the default sheet to its text, so any edit to it must
    // update both numbers.
    QCOMPARE(css.size(), 287);
    QCOMPARE(css.count('\n'), 19);
    QVERIFY(!css.contains('\r'));
    // The space before a line end and a line of spaces then a tab before the brace must stay as
    // they are.
    QVERIFY(css.contains("\tfont-family: Helvetica; \n"));
    QVERIFY(css.contains("\n  \t}\n"));

    const QString shown = PageDocument::TemplateDisplayText();
    // Thirteen pieces from split means twelve line ends and none at the very end.
    QCOMPARE(shown.split('\n').size(), 13);
    QVERIFY(!shown.endsWith('\n'));
    // The size is 253 less one character for each of those twelve line ends.
    QCOMPARE(shown.size(), 253 - 12); // LF line ends where the original had CR LF
    QVERIFY(shown.contains("\n        <!-- page CSS -->\n"));
}

// QTEST_APPLESS_MAIN builds main without creating an application object, so none of the tested
// calls may rely on one.
QTEST_APPLESS_MAIN(TestPageDocument)
#include "tst_PageDocument.moc"
