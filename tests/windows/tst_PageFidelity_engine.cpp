#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/TestDialogs.h"
#include "windows/PageDocument.h"
#include "windows/Window_Main.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

// Small pages, each with one thing that opening and saving used to lose,
// opened and saved with the program's own commands in the real engine. What
// the saved file must hold is checked, and a page that was saved once must
// save to the same bytes again.
class TestPageFidelity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openAndSave_data();
    void openAndSave();
    void sourceViewAndBackChangesNothing();

private:
    // Opens the file with Open, From File, saves it with Save, To File and
    // answers the saved text.
    QString openAndSaveFile(const QString &from, const QString &to);

    TestDialogs *dialogs = nullptr;
    QPointer<Window_Main> window;
    QTemporaryDir dir;
};

void TestPageFidelity::initTestCase()
{
    dialogs = TestDialogs::Install();
    QVERIFY(dir.isValid());
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(window->TesseraEditor1()->isReady()
                                 && window->TesseraSyntaxEditor_CSS()->isReady(),
                             60000);
    window->mxToggle1()->SetValue(true);
}

void TestPageFidelity::cleanupTestCase()
{
    window->htmlChanged = false;
    delete window.data();
    DialogService::Install(nullptr);
}

QString TestPageFidelity::openAndSaveFile(const QString &from, const QString &to)
{
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {from};
    window->mxButton_Open_Action(window->mxButton_Open());
    dialogs->PopupChoices = {QStringLiteral("To File")};
    dialogs->SaveFiles = {to};
    window->mxButton_Save_Action(window->mxButton_Save());
    QFile saved(to);
    return saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
}

void TestPageFidelity::openAndSave_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("holds");
    QTest::addColumn<QStringList>("lacks");

    // First, while the window still holds its default style sheet: a page
    // without one keeps it, to the last line end.
    QTest::newRow("images and empty header cells save the same twice")
        << QByteArray("<table><thead><tr><th></th><th>h</th></tr></thead><tbody><tr><td>"
                      "<img src=\"pic.png\" alt=\"p\" style=\"vertical-align: middle\"></td>"
                      "<td>x</td></tr></tbody></table>\n<p>text <img src=\"a.png\" width=\"10\" "
                      "data-file-name=\"a.png\"> more</p>\n")
        << QStringList{PageDocument::DefaultPageCSS() + "\n</style>", "src=\"pic.png\" alt=\"p\" "
                       "style=\"vertical-align: middle;\"", "<th><div><br></div></th>", "more"}
        << QStringList{" name=", "data-index"};
    QTest::newRow("a figure's picture and caption stay one, the caption once")
        << QByteArray("<body><figure><img src=\"flow.svg\" alt=\"Tasks\">\n<figcaption>Figure 1: a "
                      "workflow</figcaption>\n</figure><p>after</p><figure><a href=\"big.png\">"
                      "<img src=\"small.png\"></a></figure></body>")
        << QStringList{"<figcaption>Figure 1: a workflow</figcaption></figure></div><p>after</p>",
                       "<a href=\"big.png\"><img src=\"small.png\""}
        << QStringList{"</div><figcaption>", "</figcaption><figcaption>"};
    QTest::newRow("scripts and style elements of the body go one by one")
        << QByteArray("<html><head><title>T</title></head><body><p>a</p><script>var x = '</p>';"
                      "</script><p>b</p><style>p { color: red }</style><p>c</p>\n"
                      "<script>y()</script><p>d</p></body></html>")
        << QStringList{"<p>a</p><p>b</p><p>c</p><p>d</p>"}
        << QStringList{"<script", "color: red", "y()"};
    QTest::newRow("line breaks: kept in pre, a space elsewhere")
        << QByteArray("<body><pre>fn main() {\n    <span class=\"kw\">let</span> x = 1;\n}\n</pre>"
                      "<pre>\n\nafter a blank line</pre><pre><b>a</b>\n<b>b</b></pre>"
                      "<p>numbers\nwith words</p></body>")
        << QStringList{"<pre>fn main() {\n    <span class=\"kw\">let</span> x = 1;\n}\n</pre>",
                       "<pre>\n\nafter a blank line</pre>", "<pre><b>a</b>\n<b>b</b></pre>",
                       "<p>numbers with words</p>"}
        << QStringList{"numberswith"};
    QTest::newRow("a list before a table stays before it")
        << QByteArray("<html><body><h2>A</h2><ul><li>one</li></ul>\n<table><tr><td>x</td></tr>"
                      "</table>\n<h2>B</h2><p>last</p><ol><li>end</li></ol><table><tr><td>y</td>"
                      "</tr></table></body></html>")
        << QStringList{"<h2>A</h2><ul><li>one</li></ul><table>", "</table><h2>B</h2><p>last</p>"
                       "<ol><li>end</li></ol><table>"}
        << QStringList{};
    QTest::newRow("tags found as HTML reads them")
        << QByteArray("<HTML><HEAD><TITLE\n>Old page</TITLE\n><STYLE type=\"text/css\">"
                      "p { margin: 0 }</style ><script>alert('x')</script></HEAD>"
                      "<BODY BGCOLOR=\"white\"><p>body</p></BODY></HTML>")
        << QStringList{"<title>Old page</title>", "\np { margin: 0 }\n</style>", "<p>body</p>"}
        << QStringList{"alert"};
    QTest::newRow("title and style sheet that mention the body")
        << QByteArray("<html><head><title>Why </body> comes last</title><style>/* <style> "
                      "before <body> */ p {}</style></head><body><p>B</p></body></html>")
        << QStringList{"<title>Why </body> comes last</title>", "/* <style> before <body> */ p {}",
                       "<body>\n<p>B</p>\n</body>"}
        << QStringList{};
    QTest::newRow("a whole document without title or style sheet")
        << QByteArray("<!DOCTYPE html><html><body><p>x</p></body></html>")
        << QStringList{"<title></title>\n<style type=\"text/css\">\n\n</style>", "<p>x</p>"}
        << QStringList{"Why"};
    QTest::newRow("a Latin-1 page")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=iso-8859-1\"><title>Caf\xE9</title></head><body><p>na\xEFve "
                      "\x80 \x93quoted\x94</p></body></html>")
        << QStringList{"<title>Caf\u00e9</title>", "na\u00efve \u20ac \u201cquoted\u201d"}
        << QStringList{QString(QChar::ReplacementCharacter)};
    QTest::newRow("structure and attributes kept; handlers left out")
        << QByteArray("<body><nav id=\"top\" title=\"Go &gt; home\"><a href=\"#s1\" "
                      "title=\"Section 1\">One</a></nav><main><section id=\"s1\" lang=\"en\">"
                      "<h2 id=\"h-1\" title=\"First\">One</h2><dl><dt><tt>code</tt></dt><dd>"
                      "meaning</dd></dl><p><label for=\"q\">Q</label> <input id=\"q\" "
                      "name=\"q\" type=\"text\" value=\"v\"> <select name=\"s\"><option "
                      "value=\"1\" selected>1</option></select> <button type=\"button\" "
                      "onclick=\"evil()\">Go</button> <textarea name=\"t\">text</textarea></p>"
                      "<p onmouseover=\"evil()\"><b>bold</b> <i>italic</i> <s>gone</s></p>"
                      "<span id=\"target\"></span><p>after the target</p></section></main></body>")
        << QStringList{"<nav id=\"top\" title=\"Go > home\"><a href=\"#s1\" title=\"Section 1\">"
                       "One</a></nav><main><section id=\"s1\" lang=\"en\"><h2 id=\"h-1\" "
                       "title=\"First\">One</h2>",
                       "<dl><dt><tt>code</tt></dt><dd>meaning</dd></dl>",
                       "<label for=\"q\">Q</label> <input id=\"q\" name=\"q\" type=\"text\" "
                       "value=\"v\">",
                       "<select name=\"s\"><option value=\"1\" selected=\"\">1</option></select>",
                       "<button type=\"button\">Go</button>",
                       "<textarea name=\"t\">text</textarea>",
                       "<b>bold</b> <i>italic</i> <s>gone</s>", "<span id=\"target\"></span>",
                       "</section></main>"}
        << QStringList{"onclick", "onmouseover", "evil"};
    QTest::newRow("addresses that run script are left out")
        << QByteArray("<p><a href=\"javascript:alert(1)\">x</a> <a href=\" JaVa&#09;script:alert(2)\">"
                      "y</a> <a href=\"https://example.org/\">z</a></p>")
        << QStringList{"<p><a>x</a> <a>y</a> <a href=\"https://example.org/\">z</a></p>"}
        << QStringList{"alert", "script:"};
    QTest::newRow("a drawing keeps its shapes")
        << QByteArray("<p>Icon: <svg width=\"20\" height=\"20\" viewBox=\"0 0 20 20\"><g fill=\"red\">"
                      "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"></rect><circle cx=\"10\" "
                      "cy=\"10\" r=\"3\"></circle><path d=\"M0 0L5 5\"></path><text x=\"2\" "
                      "y=\"18\">label</text></g></svg></p>")
        << QStringList{"<p>Icon: <svg width=\"20\" height=\"20\" viewBox=\"0 0 20 20\"><g fill=\"red\">"
                       "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"></rect><circle cx=\"10\" "
                       "cy=\"10\" r=\"3\"></circle><path d=\"M0 0L5 5\"></path><text x=\"2\" "
                       "y=\"18\">label</text></g></svg></p>"}
        << QStringList{};
    QTest::newRow("a title attribute holding \">\"")
        << QByteArray("<body><p>See <a href=\"#x\" title=\"a -> b\">link</a> and <abbr "
                      "title=\"x > y\">abbr</abbr>.</p></body>")
        << QStringList{"<body>\n<p>See <a href=\"#x\" title=\"a -> b\">link</a> and <abbr "
                       "title=\"x > y\">abbr</abbr>.</p>\n</body>"}
        << QStringList{};
}

void TestPageFidelity::openAndSave()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, holds);
    QFETCH(QStringList, lacks);

    const QString original = dir.filePath(QStringLiteral("page.html"));
    QFile file(original);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(page), page.size());
    file.close();

    const QString first = openAndSaveFile(original, dir.filePath(QStringLiteral("first.html")));
    const QString second = openAndSaveFile(dir.filePath(QStringLiteral("first.html")),
                                           dir.filePath(QStringLiteral("second.html")));
    QVERIFY(dialogs->Messages.isEmpty());
    for (const QString &part : holds) {
        QVERIFY2(first.contains(part), qPrintable(QStringLiteral("lacks: ") + part
                                                  + QStringLiteral("\nsaved:\n") + first));
    }
    for (const QString &part : lacks) {
        QVERIFY2(!first.contains(part), qPrintable(QStringLiteral("holds: ") + part
                                                   + QStringLiteral("\nsaved:\n") + first));
    }
    QCOMPARE(second, first);
}

void TestPageFidelity::sourceViewAndBackChangesNothing()
{
    TesseraEditor *editor = window->TesseraEditor1();
    editor->SetHTML(QStringLiteral(
        "<h2 id=\"a\">Code</h2><pre>\n\nfirst\n  <b>second</b>\n<b>third</b></pre>"
        "<pre>line<br>break</pre><ul><li>one</li><li>two <i>x</i></li></ul>"
        "<table><tbody><tr><th>h</th><td>x <b>y</b></td></tr></tbody></table>"
        "<dl><dt>term</dt><dd>meaning</dd></dl><p>a <a href=\"#a\" title=\"1 > 0\">b</a> c</p>"));
    const QString before = editor->HTML();
    editor->SetView(TesseraEditor::Views::Code);
    QTRY_COMPARE_WITH_TIMEOUT(editor->View(), TesseraEditor::Views::Code, 10000);
    editor->SetView(TesseraEditor::Views::WYSIWYG);
    QTRY_COMPARE_WITH_TIMEOUT(editor->View(), TesseraEditor::Views::WYSIWYG, 10000);
    QCOMPARE(editor->HTML(), before);
    QVERIFY2(before.contains(QStringLiteral("<pre>\n\nfirst\n  <b>second</b>\n<b>third</b></pre>")),
             qPrintable(before));
}

PAGELOOM_APP_TEST_MAIN(TestPageFidelity)
#include "tst_PageFidelity_engine.moc"
