/*
 * Drives the main window through its own Open and Save buttons in a live web engine editor, with
 * each dialog answered from queues on the installed TestDialogs, to check what a page keeps once
 * opened and saved. Each row's page is written to a temporary folder, opened and saved, and that
 * save is opened and saved again; checkSaves then needs the listed fragments present, the listed
 * and neverSaved fragments absent, no messages shown and both saves equal. Other slots set the
 * editor's HTML or run script in it before saving. Some rows also render the original and the
 * second save in a separate web view, and the grabbed images must match. All slots share one
 * window, one dialog object and one folder, so the page a test leaves is still open when the next
 * starts.
 */
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/TestDialogs.h"
#include "windows/PageDocument.h"
#include "windows/Window_Main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

// What no saved page may hold: the program's temporary folders and the
// editor's own markup.
QStringList neverSaved()
{
    // Each entry is matched as a plain substring of the saved text, so "file:" catches any local
    // file address and each data- entry any attribute whose name holds it.
    return {QStringLiteral("file:"),          QStringLiteral("/pageloom-"),
            QStringLiteral("se-component"),   QStringLiteral("contenteditable"),
            QStringLiteral("__se__"),         QStringLiteral("data-se-"),
            QStringLiteral("data-index"),     QStringLiteral("data-origin"),
            QStringLiteral("data-file-"),     QStringLiteral("data-image-link"),
            QStringLiteral("data-size"),      QStringLiteral("data-proportion"),
            QStringLiteral("data-align"),     QStringLiteral("data-rotate"),
            QStringLiteral("data-percentage"), QStringLiteral("origin-size")};
}

} // namespace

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
    void editorFramesAreNotSaved();
    void addressesStayAsWritten();
    void cellsAreSavedWithTheirLines();
    void markupThatRunsNothingStays_data();
    void markupThatRunsNothingStays();
    void shapesOfRealPagesKeepTheirLook_data();
    void shapesOfRealPagesKeepTheirLook();

private:
    // The page in file as a plain view of the engine shows it.
    QImage look(const QString &file);
    // Fails the test, keeping both files and their looks, unless saved
    // looks like original.
    void compareLooks(const QString &original, const QString &saved);
    // Opens the file with Open, From File, saves it with Save, To File and
    // answers the saved text.
    QString openAndSaveFile(const QString &from, const QString &to);
    // Saves the current page with Save, To File to the path and returns the file's text, or an
    // empty string when the file cannot be read.
    QString saveFile(const QString &to);
    // Writes page into the folder as name.html, opens and saves it, and
    // opens and saves what was saved: the texts of both saves.
    struct Saves {
        QString First;
        QString Second;
    };
    Saves saveTwice(const QByteArray &page, const QString &name);
    // The first save holds every part of holds and none of lacks or of what
    // no saved page may hold; the second is the same text.
    void checkSaves(const Saves &saves, const QStringList &holds, const QStringList &lacks);

    // Set in initTestCase; the Open and Save commands read file names, popup choices and answers
    // from its queues, and their messages land in its Messages list.
    TestDialogs *dialogs = nullptr;
    // QPointer clears itself if the window is deleted elsewhere, so cleanupTestCase never deletes
    // it twice.
    QPointer<Window_Main> window;
    // Holds every page, save, picture and helper file of the run; it is removed at the end unless
    // compareLooks turns removal off.
    QTemporaryDir dir;
};

void TestPageFidelity::initTestCase()
{
    // Installed before the window is made and uninstalled again in cleanupTestCase.
    dialogs = TestDialogs::Install();
    QVERIFY(dir.isValid());
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Both editors load inside the engine before they can take commands; a first start can be
    // slow, hence up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(window->TesseraEditor1()->isReady()
                                 && window->TesseraSyntaxEditor_CSS()->isReady(),
                             60000);
    // Set once here, so every open and save in this file runs with the toggle on.
    window->mxToggle1()->SetValue(true);
}

void TestPageFidelity::cleanupTestCase()
{
    // Cleared before the window is deleted, so it goes with no change marked pending.
    window->htmlChanged = false;
    delete window.data();
    // Cleared only after the window that used it is gone.
    DialogService::Install(nullptr);
}

QString TestPageFidelity::openAndSaveFile(const QString &from, const QString &to)
{
    // The popup choice picks "From File" from Open's menu and OpenFiles gives the path the file
    // dialog returns; both must be queued before the button's action runs.
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {from};
    window->mxButton_Open_Action(window->mxButton_Open());
    return saveFile(to);
}

QString TestPageFidelity::saveFile(const QString &to)
{
    // As in openAndSaveFile: "To File" from Save's menu, then the path the save dialog returns.
    dialogs->PopupChoices = {QStringLiteral("To File")};
    dialogs->SaveFiles = {to};
    window->mxButton_Save_Action(window->mxButton_Save());
    // PAGELOOM_KEEP_SAVES names a folder that keeps every save, named by its
    // case, so two builds of the page editor library can be compared.
    const QString keep = qEnvironmentVariable("PAGELOOM_KEEP_SAVES");
    if (!keep.isEmpty()) {
        // The copy is named after function, data tag and file: openAndSave with row "a Latin-1
        // page" saving page-1.html gives "openAndSave-a_Latin-1_page-page-1.html", each run of
        // characters other than letters, digits, dot and hyphen becoming one underscore.
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag()) {
            name += QLatin1Char('-') + QString::fromUtf8(QTest::currentDataTag());
        }
        name += QLatin1Char('-') + QFileInfo(to).fileName();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
        QDir().mkpath(keep);
        // QFile::copy does not overwrite an existing file, so an earlier copy of the same name is
        // removed first.
        QFile::remove(keep + QLatin1Char('/') + name);
        QFile::copy(to, keep + QLatin1Char('/') + name);
    }
    QFile saved(to);
    // A save that left no readable file returns an empty string, which checkSaves rejects.
    return saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
}

TestPageFidelity::Saves TestPageFidelity::saveTwice(const QByteArray &page, const QString &name)
{
    const QString original = dir.filePath(name + QStringLiteral(".html"));
    QFile file(original);
    // A page that cannot be written in full returns empty Saves, and the empty first text then
    // fails checkSaves.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size()) {
        return {};
    }
    file.close();
    // What a test before left unsaved, if anything, is not saved.
    dialogs->Answers = {DialogService::Answer::Alternate};
    // The saves go to name-1.html and name-2.html beside name.html; the look comparisons later
    // read name.html and name-2.html.
    const QString first = dir.filePath(name + QStringLiteral("-1.html"));
    Saves saves{openAndSaveFile(original, first), QString()};
    // Only the first open gets the queued answer; the second runs with none queued.
    dialogs->Answers.clear();
    // The second pass opens the first save, not the page written above, so equal texts show that a
    // saved page saves unchanged.
    saves.Second = openAndSaveFile(first, dir.filePath(name + QStringLiteral("-2.html")));
    return saves;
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
        << QStringList{PageDocument::DefaultPageCSS() + "\n</style>", "<td><div><img src=\"pic.png\" "
                       "alt=\"p\" style=\"vertical-align: middle\"></div></td>",
                       "<th><div><br></div></th>", "<p>text <img src=\"a.png\" width=\"10\"> more</p>"}
        << QStringList{" name=", "data-index"};
    // Line ends between picture and caption go, the caption comes once and right after the picture
    // rather than after a div, and a linked picture in a second figure keeps its link.
    QTest::newRow("a figure's picture and caption stay one, the caption once")
        << QByteArray("<body><figure><img src=\"flow.svg\" alt=\"Tasks\">\n<figcaption>Figure 1: a "
                      "workflow</figcaption>\n</figure><p>after</p><figure><a href=\"big.png\">"
                      "<img src=\"small.png\"></a></figure></body>")
        << QStringList{"<figure><img src=\"flow.svg\" alt=\"Tasks\"><figcaption>Figure 1: a workflow"
                       "</figcaption></figure><p>after</p>",
                       "<a href=\"big.png\"><img src=\"small.png\""}
        << QStringList{"</div><figcaption>", "</figcaption><figcaption>"};
    // Every script and style element of the body leaves with its content, even a script whose
    // string holds "</p>", and the paragraphs around them close up, the line end included.
    QTest::newRow("scripts and style elements of the body go one by one")
        << QByteArray("<html><head><title>T</title></head><body><p>a</p><script>var x = '</p>';"
                      "</script><p>b</p><style>p { color: red }</style><p>c</p>\n"
                      "<script>y()</script><p>d</p></body></html>")
        << QStringList{"<p>a</p><p>b</p><p>c</p><p>d</p>"}
        << QStringList{"<script", "color: red", "y()"};
    // Inside pre, line ends and indents stay exactly, two leading line ends included; a line end
    // in a paragraph becomes a space, and the lacked "numberswith" guards against it vanishing
    // instead.
    QTest::newRow("line breaks: kept in pre, a space elsewhere")
        << QByteArray("<body><pre>fn main() {\n    <span class=\"kw\">let</span> x = 1;\n}\n</pre>"
                      "<pre>\n\nafter a blank line</pre><pre><b>a</b>\n<b>b</b></pre>"
                      "<p>numbers\nwith words</p></body>")
        << QStringList{"<pre>fn main() {\n    <span class=\"kw\">let</span> x = 1;\n}\n</pre>",
                       "<pre>\n\nafter a blank line</pre>", "<pre><b>a</b>\n<b>b</b></pre>",
                       "<p>numbers with words</p>"}
        << QStringList{"numberswith"};
    // The white space between list and table goes, and each list stays in front of the table that
    // follows it.
    QTest::newRow("a list before a table stays before it")
        << QByteArray("<html><body><h2>A</h2><ul><li>one</li></ul>\n<table><tr><td>x</td></tr>"
                      "</table>\n<h2>B</h2><p>last</p><ol><li>end</li></ol><table><tr><td>y</td>"
                      "</tr></table></body></html>")
        << QStringList{"<h2>A</h2><ul><li>one</li></ul><table>", "</table><h2>B</h2><p>last</p>"
                       "<ol><li>end</li></ol><table>"}
        << QStringList{};
    // Upper-case tags and a line end before '>' are still found: the title comes out in lower
    // case, the head's style sheet moves into the template's style element between line ends, and
    // the head's script is dropped.
    QTest::newRow("tags found as HTML reads them")
        << QByteArray("<HTML><HEAD><TITLE\n>Old page</TITLE\n><STYLE type=\"text/css\">"
                      "p { margin: 0 }</style ><script>alert('x')</script></HEAD>"
                      "<BODY BGCOLOR=\"white\"><p>body</p></BODY></HTML>")
        << QStringList{"<title>Old page</title>", "\np { margin: 0 }\n</style>", "<p>body</p>"}
        << QStringList{"alert"};
    // In the saved title, "</body>" is escaped to &lt;/body&gt;, the sheet's comment keeps its
    // "<style>" and "<body>", and the body is the one paragraph between the template's line ends.
    QTest::newRow("title and style sheet that mention the body")
        << QByteArray("<html><head><title>Why </body> comes last</title><style>/* <style> "
                      "before <body> */ p {}</style></head><body><p>B</p></body></html>")
        << QStringList{"<title>Why &lt;/body&gt; comes last</title>", "/* <style> before <body> */ p {}",
                       "<body>\n<p>B</p>\n</body>"}
        << QStringList{};
    // The html element keeps lang and dir and the body tag its attributes in source order, but
    // onload goes; the non-ASCII text, written as UTF-8 bytes, must read back as the same
    // characters.
    QTest::newRow("the page's language, direction and body attributes")
        << QByteArray("<!DOCTYPE html><html lang=\"ja\" dir=\"rtl\"><head><style>body.manpage "
                      "{ color: navy }</style></head><body class=\"manpage\" id=\"docContent\" "
                      "bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000ff\" vlink=\"#840084\" "
                      "alink=\"#0000ff\" style=\"margin: 0\" onload=\"evil()\"><p>\xE6\x97\xA5"
                      "\xE6\x9C\xAC</p></body></html>")
        << QStringList{"<html lang=\"ja\" dir=\"rtl\">\n<head>",
                       "<body class=\"manpage\" id=\"docContent\" bgcolor=\"#ffffff\" "
                       "text=\"#000000\" link=\"#0000ff\" vlink=\"#840084\" alink=\"#0000ff\" "
                       "style=\"margin: 0\">\n<p>\u65e5\u672c</p>"}
        << QStringList{"onload", "evil"};
    // The body's attributes go by the cleaning's rule for every element:
    // an address that runs no script stays, whatever it holds, and so does
    // a picture's data address.
    QTest::newRow("a body's and a table's background pictures")
        << QByteArray("<html><body background=\"manuscript.png?a=1&amp;b=2\" class=\"a>b\" "
                      "onload=\"evil()\"><table background=\"data:image/png;base64,AAAA\"><tr><td>x"
                      "</td></tr></table></body></html>")
        << QStringList{"<body background=\"manuscript.png?a=1&amp;b=2\" class=\"a>b\">\n",
                       "<table background=\"data:image/png;base64,AAAA\">"}
        << QStringList{"onload", "evil"};
    // An address that runs script, once its character reference is read and its leading space
    // passed over, takes the whole background attribute with it, leaving dir.
    QTest::newRow("a body's background that runs script left out")
        << QByteArray("<html><body background=\" jav&#x61;script:evil()\" dir=\"rtl\"><p>x</p>"
                      "</body></html>")
        << QStringList{"<body dir=\"rtl\">\n<p>x</p>"} << QStringList{"evil", "background"};
    // A whole document without title or style sheet gets the template's lang="en", an empty title
    // and an empty style element; the lacks make sure the title, class and direction of earlier
    // rows do not carry over into this page.
    QTest::newRow("a whole document without title or style sheet")
        << QByteArray("<!DOCTYPE html><html><body><p>x</p></body></html>")
        << QStringList{"<html lang=\"en\">\n<head>",
                       "<title></title>\n<style type=\"text/css\">\n\n</style>",
                       "<body>\n<p>x</p>"}
        << QStringList{"Why", "manpage", "rtl"};
    // A page declaring iso-8859-1 in a meta tag must be read in that charset: the expectations
    // name the characters, and no replacement character may appear.
    QTest::newRow("a Latin-1 page")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=iso-8859-1\"><title>Caf\xE9</title></head><body><p>na\xEFve "
                      "\x80 \x93quoted\x94</p></body></html>")
        << QStringList{"<title>Caf\u00e9</title>", "na\u00efve \u20ac \u201cquoted\u201d"}
        << QStringList{QString(QChar::ReplacementCharacter)};
    // Structure, form controls and their attributes stay; the &gt; in a title comes back as '>', a
    // bare selected gains an empty value, and onclick and onmouseover go.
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
    // Each anchor whose href runs script loses only the href and keeps its text, even when the
    // scheme hides behind a leading space, mixed case and a tab reference; an ordinary address
    // stays.
    QTest::newRow("addresses that run script are left out")
        << QByteArray("<p><a href=\"javascript:alert(1)\">x</a> <a href=\" JaVa&#09;script:alert(2)\">"
                      "y</a> <a href=\"https://example.org/\">z</a></p>")
        << QStringList{"<p><a>x</a> <a>y</a> <a href=\"https://example.org/\">z</a></p>"}
        << QStringList{"alert", "script:"};
    // Every shape, group and text of the drawing must come back byte for byte.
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
    // A '>' in an attribute value stays unescaped and does not end the tag, and the body sits
    // between the template's line ends.
    QTest::newRow("a title attribute holding \">\"")
        << QByteArray("<body><p>See <a href=\"#x\" title=\"a -> b\">link</a> and <abbr "
                      "title=\"x > y\">abbr</abbr>.</p></body>")
        << QStringList{"<body>\n<p>See <a href=\"#x\" title=\"a -> b\">link</a> and <abbr "
                       "title=\"x > y\">abbr</abbr>.</p>\n</body>"}
        << QStringList{};
    // Linked pictures keep their anchor and their place in a paragraph, in a list item and at body
    // level.
    QTest::newRow("a link around a picture stays, and the picture in its place")
        << QByteArray("<body><p class=\"nav\"><a href=\"index.html\" title=\"Home\"><img "
                      "src=\"home.png\" alt=\"Home\"></a> <a href=\"next.html\"><img src=\"next.png\" "
                      "alt=\"Next\"></a> Next page</p><ul><li><a href=\"big.png\"><img "
                      "src=\"thumb.png\" alt=\"t\"></a> A thumbnail</li></ul>\n<a href=\"logo.html\">"
                      "<img src=\"logo.png\" alt=\"logo\"></a><p>after</p></body>")
        << QStringList{"<p class=\"nav\"><a href=\"index.html\" title=\"Home\"><img src=\"home.png\" "
                       "alt=\"Home\"></a> <a href=\"next.html\"><img src=\"next.png\" alt=\"Next\"></a>"
                       " Next page</p>",
                       "<li><a href=\"big.png\"><img src=\"thumb.png\" alt=\"t\"></a> A thumbnail</li>",
                       "<a href=\"logo.html\"><img src=\"logo.png\" alt=\"logo\"></a>"}
        << QStringList{};
    // An anchor with only name or id around a picture is kept as it stands and gains no href.
    QTest::newRow("a picture in a link target makes no link")
        << QByteArray("<body><p><a name=\"top\"><img src=\"t.png\" alt=\"t\"></a> Top</p>"
                      "<div><a id=\"fig\"><img src=\"f.png\" alt=\"f\"></a></div></body>")
        << QStringList{"<a name=\"top\"><img src=\"t.png\" alt=\"t\"></a> Top",
                       "<a id=\"fig\"><img src=\"f.png\" alt=\"f\"></a>"}
        << QStringList{"href"};
    // '<' and '>' in ids, hrefs, titles and data attributes are written unescaped and split no
    // tag.
    QTest::newRow("attribute values holding < and >")
        << QByteArray("<body><h3 id=\"<init>(int)\">Foo(int)</h3><p><a href=\"#<init>(int)\" "
                      "title=\"a<b>c\">the constructor</a> <code data-x=\"<br>\">x</code></p></body>")
        << QStringList{"<h3 id=\"<init>(int)\">Foo(int)</h3>",
                       "<a href=\"#<init>(int)\" title=\"a<b>c\">the constructor</a>",
                       "<code data-x=\"<br>\">x</code>"}
        << QStringList{};
    // MathML elements and attributes stay, a plain annotation too, but annotation-xml goes with
    // its HTML content and the handler in it.
    QTest::newRow("mathematics keeps its markup, not markup inside an annotation")
        << QByteArray("<body><p>Area <math><mi>\xCF\x80</mi><msup><mi>r</mi><mn>2</mn></msup></math>"
                      " and <math display=\"block\"><semantics><mfrac><mn>1</mn><mn>2</mn></mfrac>"
                      "<annotation encoding=\"application/x-tex\">\\frac12</annotation>"
                      "<annotation-xml encoding=\"text/html\"><span onclick=\"evil()\">x</span>"
                      "</annotation-xml></semantics></math></p><p><math><mrow><mo stretchy=\"false\">"
                      "(</mo><mi mathvariant=\"bold\">x</mi><mo>)</mo></mrow></math></p></body>")
        << QStringList{"<math><mi>\u03c0</mi><msup><mi>r</mi><mn>2</mn></msup></math>",
                       "<math display=\"block\"><semantics><mfrac><mn>1</mn><mn>2</mn></mfrac>"
                       "<annotation encoding=\"application/x-tex\">\\frac12</annotation></semantics>"
                       "</math>",
                       "<mo stretchy=\"false\">(</mo><mi mathvariant=\"bold\">x</mi>"}
        << QStringList{"annotation-xml", "onclick", "evil"};
    // Sizes in cm, em, %, in and plain numbers stay as written; "px" may appear nowhere, so no
    // size was turned into pixels.
    QTest::newRow("picture sizes as written")
        << QByteArray("<html><body><p><img src=\"a.png\" width=\"2cm\" height=\"1cm\" alt=\"a\"> "
                      "<img src=\"b.png\" style=\"width: 10em\" alt=\"b\"> <img src=\"c.png\" "
                      "width=\"50%\" alt=\"c\"></p><figure><img src=\"d.png\" style=\"width: 1in; "
                      "height: 2in\" alt=\"d\"><figcaption>D</figcaption></figure><img src=\"e.png\" "
                      "width=\"120\" height=\"80\"></body></html>")
        << QStringList{"<img src=\"a.png\" width=\"2cm\" height=\"1cm\" alt=\"a\">",
                       "<img src=\"b.png\" style=\"width: 10em\" alt=\"b\">",
                       "<img src=\"c.png\" width=\"50%\" alt=\"c\">",
                       "<figure><img src=\"d.png\" style=\"width: 1in; height: 2in\" alt=\"d\">"
                       "<figcaption>D</figcaption></figure>",
                       "<img src=\"e.png\" width=\"120\" height=\"80\">"}
        << QStringList{"px"};
    // SVG markers, mixed-case attribute names and presentation attributes keep their case and
    // values; only the line's onclick goes.
    QTest::newRow("a drawing keeps its presentation attributes")
        << QByteArray("<body><svg width=\"100\" height=\"40\"><defs><marker id=\"arrow\" "
                      "markerWidth=\"10\" markerHeight=\"10\" refX=\"5\" refY=\"5\" orient=\"auto\">"
                      "<path d=\"M0,0 L10,5 L0,10 z\"></path></marker></defs><line x1=\"0\" y1=\"20\" "
                      "x2=\"90\" y2=\"20\" stroke=\"black\" stroke-dashoffset=\"2\" "
                      "marker-end=\"url(#arrow)\" onclick=\"evil()\"></line><text x=\"10\" y=\"15\" "
                      "dominant-baseline=\"middle\" font-style=\"italic\" "
                      "letter-spacing=\"1\">label</text></svg></body>")
        << QStringList{"<marker id=\"arrow\" markerWidth=\"10\" markerHeight=\"10\" refX=\"5\" "
                       "refY=\"5\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\"></path></marker>",
                       "<line x1=\"0\" y1=\"20\" x2=\"90\" y2=\"20\" stroke=\"black\" "
                       "stroke-dashoffset=\"2\" marker-end=\"url(#arrow)\"></line>",
                       "<text x=\"10\" y=\"15\" dominant-baseline=\"middle\" font-style=\"italic\" "
                       "letter-spacing=\"1\">label</text>"}
        << QStringList{"onclick", "evil"};
    // In an XHTML page, a self-closed anchor becomes an empty anchor before its text instead of
    // wrapping it, a picture loose in a list stays, and the iframe keeps its fallback text with no
    // frameborder or allowfullscreen added.
    QTest::newRow("what Save writes, Open keeps: pictures in lists, self-closed anchors, frames")
        << QByteArray("<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
                      "<ul><li>one</li><img src=\"u.png\" alt=\"u\"/></ul><p><a id=\"x\"/>Target "
                      "text</p><h2><a id=\"y\"/>Heading</h2><p>after</p><div><a name=\"z\"/></div>"
                      "<p><iframe src=\"https://example.org/embed\" width=\"300\" "
                      "height=\"200\">Fallback text</iframe></p></body></html>")
        << QStringList{"<a id=\"x\"></a>Target text</p>", "<h2><a id=\"y\"></a>Heading</h2>",
                       "<p>after</p>", "<a name=\"z\"></a>",
                       "<iframe src=\"https://example.org/embed\" width=\"300\" height=\"200\">"
                       "Fallback text</iframe>"}
        << QStringList{"frameborder", "allowfullscreen", "<a id=\"x\">Target"};
    // noscript in head or body leaves with its content, while mark and the form attributes stay;
    // bare required gains an empty value, and "<p>end </p>" keeps the space before the removed
    // element.
    QTest::newRow("marks, form attributes kept; script fallbacks left out whole")
        << QByteArray("<html><head><noscript><link rel=\"stylesheet\" href=\"n.css\"></noscript>"
                      "</head><body><script>s()</script><noscript>\n<div>JavaScript is disabled.</div>"
                      "\n</noscript><p><mark>hi</mark> <input name=\"q\" required accesskey=\"k\" "
                      "tabindex=\"2\"></p><noscript><p>Enable scripts</p></noscript><p>end "
                      "<noscript>no script</noscript></p></body></html>")
        << QStringList{"<p><mark>hi</mark> <input name=\"q\" required=\"\" accesskey=\"k\" "
                       "tabindex=\"2\"></p>", "<p>end </p>"}
        << QStringList{"Enable scripts", "no script", "n.css", "JavaScript"};
    // An empty div between lines of text keeps its place, as does an empty element with a title;
    // an empty b, an empty p, an empty div between blocks and the class-only div in a list go.
    QTest::newRow("empty elements that part lines or carry a title stay")
        << QByteArray("<body><div class=\"literallayout\">first line<div class=\"line\"></div>"
                      "second line</div><div>above<div></div>below</div><p>Note <i class=\"fa "
                      "icon-note\" title=\"Note\"></i> read <span title=\"gap\"></span>this</p>"
                      "<div title=\"spacer\"></div><p>x</p><p></p><div></div><p>y <b></b>z</p><ul><li>a</li>"
                      "<div class=\"clear\"></div><li>b</li></ul></body>")
        << QStringList{"<div class=\"literallayout\">first line<div class=\"line\"></div>second "
                       "line</div><div>above<div></div>below</div>",
                       "<p>Note <i class=\"fa icon-note\" title=\"Note\"></i> read <span "
                       "title=\"gap\"></span>this</p><div title=\"spacer\"></div><p>x</p><p>y z</p>"
                       "<ul><li>a</li><li>b</li></ul>"}
        << QStringList{"<b>"};
    // Text loose in a list stays, its line ends and indents collapsed to single spaces, but in the
    // ol the markup after "tail " is moved into an item of its own.
    QTest::newRow("text standing in a list, outside its items")
        << QByteArray("<body><ul>\n  <li>one</li>\n  __TOC_PICKER__\n  __ALTDOCS__\n  <li>two</li>"
                      "\n</ul><ol><li>a</li>tail <b>words</b></ol></body>")
        << QStringList{"<ul><li>one</li> __TOC_PICKER__ __ALTDOCS__ <li>two</li></ul>",
                       "<ol><li>a</li>tail <li><b>words</b></li></ol>"}
        << QStringList{};
    // The image map keeps usemap and its areas, and the area whose href runs script loses only
    // that href.
    QTest::newRow("a picture's map of links stays")
        << QByteArray("<body><div class=\"center\"><img src=\"classA.png\" usemap=\"#A_map\" "
                      "alt=\"\"><map id=\"A_map\" name=\"A_map\"><area href=\"classB.html\" "
                      "title=\"B\" alt=\"B\" shape=\"rect\" coords=\"0,56,148,80\"><area "
                      "href=\"javascript:go()\" shape=\"rect\" coords=\"0,0,9,9\"></map></div>"
                      "</body>")
        << QStringList{"usemap=\"#A_map\"", "<map id=\"A_map\" name=\"A_map\"><area "
                       "href=\"classB.html\" title=\"B\" alt=\"B\" shape=\"rect\" "
                       "coords=\"0,56,148,80\"><area shape=\"rect\" coords=\"0,0,9,9\"></map>"}
        << QStringList{"javascript"};
    // The template's own line ends around the body show there too: the
    // look is not the original's.
    QTest::newRow("a body whose style sheet keeps its line breaks keeps those of its blocks")
        << QByteArray("<!DOCTYPE html><html><head><title>Plain</title><style>body { white-space: "
                      "pre-line }</style></head><body><p>one\ntwo</p>\n<p>three\n four</p></body>"
                      "</html>")
        << QStringList{"<body>\n<p>one\ntwo</p><p>three\n four</p>\n</body>"}
        << QStringList{};
    // The rule and both pictures pass through the editor's own picture and rule handling, yet the
    // saved text must be the plain markup with nothing added.
    QTest::newRow("rules and pictures saved without the editor's own markup")
        << QByteArray("<body><p>x</p><hr><p>y</p><figure><img src=\"p.png\" alt=\"p\"></figure>"
                      "<p><img src=\"q.png\" alt=\"q\"></p></body>")
        << QStringList{"<p>x</p><hr><p>y</p><figure><img src=\"p.png\" alt=\"p\"></figure>"
                       "<p><img src=\"q.png\" alt=\"q\"></p>"}
        << QStringList{};
}

void TestPageFidelity::openAndSave()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, holds);
    QFETCH(QStringList, lacks);

    // Every row uses the same file names, so each row's saves overwrite the previous row's.
    checkSaves(saveTwice(page, QStringLiteral("page")), holds, lacks);
}

void TestPageFidelity::checkSaves(const Saves &saves, const QStringList &holds,
                                  const QStringList &lacks)
{
    const auto &[first, second] = saves;
    // An empty first save means writing, opening or reading failed.
    QVERIFY(!first.isEmpty());
    // Nothing here clears Messages, so a message from any earlier test fails this check too.
    QVERIFY(dialogs->Messages.isEmpty());
    for (const QString &part : holds) {
        QVERIFY2(first.contains(part), qPrintable(QStringLiteral("lacks: ") + part
                                                  + QStringLiteral("\nsaved:\n") + first));
    }
    // neverSaved is checked for every row on top of its own lacks.
    for (const QString &part : lacks + neverSaved()) {
        QVERIFY2(!first.contains(part), qPrintable(QStringLiteral("holds: ") + part
                                                   + QStringLiteral("\nsaved:\n") + first));
    }
    // The second save must be the same text as the first: saving a saved page changes nothing.
    QCOMPARE(second, first);
}

void TestPageFidelity::sourceViewAndBackChangesNothing()
{
    TesseraEditor *editor = window->TesseraEditor1();
    // Of a pre, and of what its style or the page's style sheet keeps the
    // white space of, the content shows as it stands.
    const QString styleSheet = editor->PageStyleSheet();
    editor->SetPageStyleSheet(QStringLiteral(".code { white-space: pre }"));
    // Markup mixing preserved white space, loose list text, tables, forms, svg with foreignObject
    // and iframes, each a shape that switching views could alter.
    editor->SetHTML(QStringLiteral(
        "<div class=\"code\"><div>if (x)\n  y();</div>\n<div>z();</div></div><div "
        "style=\"white-space: pre-wrap\"><p>a\n b</p>\n<p>c</p></div>"
        "<h2 id=\"a\">Code</h2><pre>\n\nfirst\n  <b>second</b>\n<b>third</b></pre>"
        "<pre>line<br>break</pre><ul><li>one</li><li>two <i>x</i></li> list text</ul>"
        "<table><tbody><tr><th>h</th><td>x <b>y</b></td></tr></tbody></table>"
        "<dl><dt>term</dt><dd>meaning</dd></dl><p>a <a href=\"#a\" title=\"1 > 0\">b</a> c</p>"
        "<dir><li>d</li></dir><x-box><p>in</p></x-box><form action=\"/s\"><p><input name=\"q\">"
        "</p></form><p><svg><use href=\"#i\"></use><foreignObject><div>f</div></foreignObject>"
        "</svg></p><iframe src=\"a.html\"></iframe> <iframe src=\"b.html\"></iframe>"));
    const QString before = editor->HTML();
    // Switching views completes later; View() is polled until it reports the view asked for, up to
    // ten seconds each way.
    editor->SetView(TesseraEditor::Views::Code);
    QTRY_COMPARE_WITH_TIMEOUT(editor->View(), TesseraEditor::Views::Code, 10000);
    editor->SetView(TesseraEditor::Views::WYSIWYG);
    QTRY_COMPARE_WITH_TIMEOUT(editor->View(), TesseraEditor::Views::WYSIWYG, 10000);
    const QString after = editor->HTML();
    editor->SetPageStyleSheet(styleSheet);
    QCOMPARE(after, before);
    // SetHTML must have kept the white space and the loose list text, so equal texts cannot come
    // from both having lost them.
    QVERIFY2(before.contains(QStringLiteral("<pre>\n\nfirst\n  <b>second</b>\n<b>third</b></pre>"))
                 && before.contains(QStringLiteral("</li> list text</ul>"))
                 && before.contains(QStringLiteral("<div class=\"code\"><div>if (x)\n  y();</div>\n"
                                                   "<div>z();</div></div><div style=\"white-space: "
                                                   "pre-wrap\"><p>a\n b</p>\n<p>c</p></div>")),
             qPrintable(before));
}

// Pictures and rules made with the editor's own tools are framed and marked
// while editing; the saved page holds what they show, and opening and
// saving it again changes nothing.
void TestPageFidelity::editorFramesAreNotSaved()
{
    TesseraEditor *editor = window->TesseraEditor1();
    // The markup copies what the editor's picture and rule tools produce: a wrapper div with
    // se-component classes and contenteditable, data-image-link and other data- markers, and an
    // __se__ class on the rule.
    editor->SetHTML(QStringLiteral(
        "<p>a</p><hr class=\"__se__dashed\"><div class=\"se-component se-image-container __se__float-center\" contenteditable=\"false\">"
        "<figure style=\"margin: auto;\"><a href=\"https://example.org/\" data-image-link=\"image\">"
        "<img src=\"pic.png\" alt=\"p\" data-rotate=\"0\" data-proportion=\"true\" "
        "style=\"width: 40px; height: 30px;\"></a><figcaption contenteditable=\"true\"><div>Caption"
        "</div></figcaption></figure></div><p>b</p>"));
    // Waiting until HTML() shows the last paragraph makes sure the editor has taken in the whole
    // page.
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("<p>b</p>")), 10000);
    // Saved straight from the editor, with no Open first, then opened and saved once more.
    const QString first = saveFile(dir.filePath(QStringLiteral("framed.html")));
    const QString second = openAndSaveFile(dir.filePath(QStringLiteral("framed.html")),
                                           dir.filePath(QStringLiteral("framed-again.html")));
    // The wrapper div is gone, the figure keeps its style and link, the picture keeps its size
    // style but not data-rotate or data-proportion, and the caption loses contenteditable.
    QVERIFY2(first.contains(QStringLiteral(
                 "<p>a</p><hr><figure style=\"margin: auto;\"><a href=\"https://example.org/\">"
                 "<img src=\"pic.png\" alt=\"p\" style=\"width: 40px; height: 30px;\"></a>"
                 "<figcaption><div>Caption</div></figcaption></figure><p>b</p>")),
             qPrintable(first));
    for (const QString &part : neverSaved()) {
        QVERIFY2(!first.contains(part), qPrintable(part + QStringLiteral(" in\n") + first));
    }
    QCOMPARE(second, first);
}

// The editor's page is a temporary file: the link dialog, opened on a link
// and confirmed, and an address read as that page resolves it and written
// back, leave every address as written.
void TestPageFidelity::addressesStayAsWritten()
{
    TesseraEditor *editor = window->TesseraEditor1();
    editor->SetHTML(QStringLiteral("<p><a href=\"next.html\">next</a> <a href=\"other.html#part\">"
                                   "other</a> <a href=\"#top\">top</a> <img src=\"pic.png\" alt=\"p\">"
                                   "</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("pic.png")), 10000);
    // The script opens the link plugin's anchor form on every link and confirms each unchanged,
    // then sets the picture's src to its src property, which reads back resolved against the
    // editor's page; an error comes back as text so the compare below shows it.
    const std::optional<QString> done = editor->ExecuteJavaScriptSync(QStringLiteral(
        "(function () { try {"
        "  var core = editor.core, area = core.context.element.wysiwyg;"
        "  core.callPlugin('link', function () {"
        "    var context = core.context.anchor.caller.link;"
        "    area.querySelectorAll('a').forEach(function (link) {"
        "      context.linkAnchor = link;"
        "      core.plugins.anchor.on.call(core, context, true);"
        "      core.plugins.anchor.createAnchor.call(core, context, false);"
        "    });"
        "  }, null);"
        "  var picture = area.querySelector('img');"
        "  picture.setAttribute('src', picture.src);"
        "  return 'done';"
        "} catch (e) { return String(e); } })();"));
    // value_or gives an empty string when the script yields nothing, which fails the compare.
    QCOMPARE(done.value_or(QString()), QStringLiteral("done"));
    const QString saved = saveFile(dir.filePath(QStringLiteral("addresses.html")));
    // Each address must come back relative, exactly as written.
    for (const QString &part : {QStringLiteral("href=\"next.html\""),
                                QStringLiteral("href=\"other.html#part\""),
                                QStringLiteral("href=\"#top\""), QStringLiteral("src=\"pic.png\"")}) {
        QVERIFY2(saved.contains(part), qPrintable(part + QStringLiteral(" not in\n") + saved));
    }
    QVERIFY2(!saved.contains(QStringLiteral("file:")), qPrintable(saved));
}

// A cell that the editing area holds without its line, as editing may leave
// one, is saved with the line opening the saved page would give it: one of
// non-breaking spaces keeps them, one of white space alone gets an empty
// line.
void TestPageFidelity::cellsAreSavedWithTheirLines()
{
    TesseraEditor *editor = window->TesseraEditor1();
    editor->SetHTML(QStringLiteral("<table><tbody><tr><td>a</td><td>b</td><td>c</td></tr></tbody>"
                                   "</table>"));
    // Cell content comes back inside a div, so seeing "<div>c</div>" shows the table has been
    // taken in.
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("<div>c</div>")), 10000);
    // The script replaces each cell's content with bare text, taking away the div line the editor
    // gave it.
    const std::optional<QString> done = editor->ExecuteJavaScriptSync(QStringLiteral(
        "(function () {"
        "  var cells = editor.core.context.element.wysiwyg.querySelectorAll('td');"
        "  cells[0].innerHTML = '&nbsp;';"
        "  cells[1].innerHTML = ' ';"
        "  cells[2].innerHTML = 'x';"
        "  return 'done';"
        "})();"));
    QCOMPARE(done.value_or(QString()), QStringLiteral("done"));
    const QString saved = saveFile(dir.filePath(QStringLiteral("cells.html")));
    // A cell of &nbsp; alone keeps it inside a div, one of a single space gets a div with a br,
    // and "x" gets its div.
    QVERIFY2(saved.contains(QStringLiteral("<tr><td><div>&nbsp;</div></td><td><div><br></div></td>"
                                           "<td><div>x</div></td></tr>")),
             qPrintable(saved));
}

QImage TestPageFidelity::look(const QString &file)
{
    // A fresh view per call, 640 by 400, so both pages are grabbed at one size with nothing
    // carried over.
    QWebEngineView view;
    view.resize(640, 400);
    // The spy exists before load starts, so a load that finishes at once is not missed.
    QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
    view.load(QUrl::fromLocalFile(file));
    view.show();
    // A load taking over 30 seconds gives a null image, which compareLooks rejects for the
    // original.
    if (!QTest::qWaitFor([&loaded] { return loaded.count() > 0; }, 30000)) {
        return QImage();
    }
    // Pictures, frames and drawings are in by the load's end. Painted once
    // fonts and pictures are decoded, two frames have passed, and two
    // pictures of the view taken in turn agree.
    const QString painted = QStringLiteral(
        "if (!window.lookPainted) {"
        "  window.lookPainted = 'no';"
        "  Promise.all([document.fonts.ready].concat(Array.prototype.map.call(document.images,"
        "      function (i) { return i.decode().catch(function () {}); })))"
        "    .then(function () { requestAnimationFrame(function () {"
        "      requestAnimationFrame(function () { lookPainted = 'yes'; }); }); });"
        "}"
        "lookPainted");
    // The script starts its wait only once, storing "no" on window, so each later evaluation just
    // reads the flag instead of starting a new wait; a picture that fails to decode is caught and
    // cannot block it.
    if (!QTest::qWaitFor([&] { return EvaluateOn(view.page(), painted, 30000) == QLatin1String("yes"); },
                         30000)) {
        return QImage();
    }
    QImage shown = view.grab().toImage();
    // Grabs repeat until two in a row are equal, keeping the newest; if none settle within 30
    // seconds, the last grab is returned anyway.
    QTest::qWaitFor(
        [&] {
            const QImage again = view.grab().toImage();
            const bool same = again == shown;
            shown = again;
            return same;
        },
        30000);
    return shown;
}

// Markup that runs nothing and fetches nothing the person did not ask for,
// from pages of old and new generators: opened and saved twice, it is in
// the saved page, which looks like the original in the engine.
void TestPageFidelity::markupThatRunsNothingStays_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("holds");

    // Symbols in a hidden svg used through href and xlink:href, title and desc inside svg,
    // foreignObject holding HTML, and links around svg text all stay as written.
    QTest::newRow("drawings: icons of the page, labels, titles, links")
        << QByteArray("<div style=\"display: none\"><svg><symbol id=\"star\" viewBox=\"0 0 10 10\">"
                      "<path d=\"M5 0L6 4L10 4L7 6L8 10L5 7L2 10L3 6L0 4L4 4z\"></path></symbol>"
                      "</svg></div><p>Icons <svg width=\"20\" height=\"20\" role=\"img\" "
                      "aria-labelledby=\"star-title\"><title id=\"star-title\">Star</title><desc>A "
                      "star</desc><use href=\"#star\" fill=\"gold\"></use></svg> <svg width=\"20\" "
                      "height=\"20\"><use xlink:href=\"#star\" fill=\"red\"></use></svg></p><div><svg "
                      "width=\"260\" height=\"60\"><rect width=\"260\" height=\"60\" fill=\"#eef\">"
                      "</rect><foreignObject x=\"5\" y=\"5\" width=\"150\" height=\"50\"><div "
                      "style=\"color: navy\"><b>Start</b> here</div></foreignObject><a "
                      "href=\"next.html\"><text x=\"160\" y=\"40\">next</text></a><a "
                      "xlink:href=\"https://example.org/\"><text x=\"210\" y=\"40\">web</text></a>"
                      "</svg></div>")
        << QStringList{"<title id=\"star-title\">Star</title><desc>A star</desc><use href=\"#star\" "
                       "fill=\"gold\"></use>",
                       "<use xlink:href=\"#star\" fill=\"red\"></use>",
                       "<foreignObject x=\"5\" y=\"5\" width=\"150\" height=\"50\"><div "
                       "style=\"color: navy\"><b>Start</b> here</div></foreignObject>",
                       "<a href=\"next.html\"><text x=\"160\" y=\"40\">next</text></a>",
                       "<a xlink:href=\"https://example.org/\"><text x=\"210\" y=\"40\">web</text></a>"};
    // Every form attribute stays, bare ones gain an empty value, and the line ends inside the form
    // go.
    QTest::newRow("forms")
        << QByteArray("<form action=\"/search\" method=\"get\" enctype=\"multipart/form-data\" "
                      "target=\"_blank\" name=\"find\" id=\"find\" accept-charset=\"utf-8\" "
                      "autocomplete=\"off\" novalidate>\n<p><label for=\"q\">Word</label> <input "
                      "id=\"q\" name=\"q\" type=\"search\" list=\"words\" pattern=\"[a-z]+\" "
                      "minlength=\"2\" maxlength=\"20\" required placeholder=\"word\"><datalist "
                      "id=\"words\"><option value=\"alpha\"></option><option value=\"beta\">Beta"
                      "</option></datalist> <input type=\"file\" name=\"f\" accept=\"image/*\" "
                      "multiple> <input type=\"number\" name=\"n\" min=\"1\" max=\"9\" step=\"2\" "
                      "value=\"3\"> <button type=\"submit\" formaction=\"/other\" formmethod=\"post\" "
                      "formenctype=\"text/plain\" formtarget=\"_self\" formnovalidate>Go</button></p>"
                      "\n</form><p>after</p>")
        << QStringList{"<form action=\"/search\" method=\"get\" enctype=\"multipart/form-data\" "
                       "target=\"_blank\" name=\"find\" id=\"find\" accept-charset=\"utf-8\" "
                       "autocomplete=\"off\" novalidate=\"\"><p><label for=\"q\">Word</label> <input "
                       "id=\"q\" name=\"q\" type=\"search\" list=\"words\" pattern=\"[a-z]+\" "
                       "minlength=\"2\" maxlength=\"20\" required=\"\" placeholder=\"word\"><datalist "
                       "id=\"words\"><option value=\"alpha\"></option><option value=\"beta\">Beta"
                       "</option></datalist> <input type=\"file\" name=\"f\" accept=\"image/*\" "
                       "multiple=\"\"> <input type=\"number\" name=\"n\" min=\"1\" max=\"9\" "
                       "step=\"2\" value=\"3\"> <button type=\"submit\" formaction=\"/other\" "
                       "formmethod=\"post\" formenctype=\"text/plain\" formtarget=\"_self\" "
                       "formnovalidate=\"\">Go</button></p></form><p>after</p>"};
    // This body begins with </head>, so the test adds no body tag of its own; every attribute but
    // onload stays on the saved body tag, bare itemscope gaining an empty value.
    QTest::newRow("body attributes")
        << QByteArray("</head><body role=\"main\" aria-label=\"Manual\" data-page=\"intro\" itemscope "
                      "itemtype=\"https://schema.org/WebPage\" translate=\"no\" spellcheck=\"false\" "
                      "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" "
                      "onload=\"evil()\"><p style=\"background: #ccc\">In the corner</p>")
        << QStringList{"<body role=\"main\" aria-label=\"Manual\" data-page=\"intro\" itemscope=\"\" "
                       "itemtype=\"https://schema.org/WebPage\" translate=\"no\" spellcheck=\"false\" "
                       "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n"
                       "<p style=\"background: #ccc\">In the corner</p>"};
    // Old elements stay, except xmp, saved as pre with its content escaped so it still shows as
    // text; bare noshade gains an empty value.
    QTest::newRow("old presentational markup")
        << QByteArray("<center><marquee bgcolor=\"yellow\" scrollamount=\"0\" width=\"200\">News"
                      "</marquee></center><dir><li>one</li><li>two</li></dir><menu><li>three</li>"
                      "</menu><xmp>  <b>kept as written</b>\n    & indented</xmp><p><img "
                      "src=\"red.png\" align=\"left\" hspace=\"12\" vspace=\"6\" alt=\"r\">Beside"
                      "<br clear=\"all\">Below</p><hr noshade size=\"6\"><p>end</p>")
        << QStringList{"<center><marquee bgcolor=\"yellow\" scrollamount=\"0\" width=\"200\">News"
                       "</marquee></center>",
                       "<dir><li>one</li><li>two</li></dir><menu><li>three</li></menu>",
                       "<pre>  &lt;b&gt;kept as written&lt;/b&gt;\n    &amp; indented</pre>",
                       "<p><img src=\"red.png\" align=\"left\" hspace=\"12\" vspace=\"6\" alt=\"r\">"
                       "Beside<br clear=\"all\">Below</p><hr noshade=\"\" size=\"6\"><p>end</p>"};
    // Unknown and custom elements keep their names, classes and inline styles; the row's style
    // element comes before </head>, so it belongs to the head's style sheet.
    QTest::newRow("unknown and custom elements")
        << QByteArray("<style>x-note { font-style: italic }</style></head><body><p>Dear <x-name "
                      "class=\"who\" style=\"font-weight: bold; color: #c00\">reader</x-name>, "
                      "<headline style=\"text-decoration: underline\">news</headline> and <x-note>a "
                      "note</x-note>.</p><news-box class=\"box\" style=\"display: block; border: 2px "
                      "solid #393; padding: 4px\"><p>Inside a box of its own</p></news-box><p>after"
                      "</p>")
        << QStringList{"<p>Dear <x-name class=\"who\" style=\"font-weight: bold; color: #c00\">reader"
                       "</x-name>, <headline style=\"text-decoration: underline\">news</headline> and "
                       "<x-note>a note</x-note>.</p>",
                       "<news-box class=\"box\" style=\"display: block; border: 2px solid #393; "
                       "padding: 4px\"><p>Inside a box of its own</p></news-box><p>after</p>"};
    // picture, source and img keep srcset, sizes, media, type and loading as written, so the
    // engine picks the same source in both pages.
    QTest::newRow("responsive pictures")
        << QByteArray("<p><picture><source media=\"(min-width: 10000px)\" srcset=\"blue.png 1x, "
                      "blue.png 2x\" sizes=\"50vw\" type=\"image/png\"><source srcset=\"green.png\" "
                      "type=\"image/png\"><img src=\"red.png\" srcset=\"red.png 1x, red.png 2x\" "
                      "sizes=\"40px\" loading=\"lazy\" alt=\"p\" width=\"40\" height=\"20\"></picture>"
                      "</p>")
        << QStringList{"<p><picture><source media=\"(min-width: 10000px)\" srcset=\"blue.png 1x, "
                       "blue.png 2x\" sizes=\"50vw\" type=\"image/png\"><source srcset=\"green.png\" "
                       "type=\"image/png\"><img src=\"red.png\" srcset=\"red.png 1x, red.png 2x\" "
                       "sizes=\"40px\" loading=\"lazy\" alt=\"p\" width=\"40\" height=\"20\">"
                       "</picture></p>"};
    // The line end between the iframes becomes one space and the one before the paragraph goes;
    // bare allowfullscreen gains an empty value.
    QTest::newRow("frames in a row")
        << QByteArray("<iframe src=\"a.html\" width=\"120\" height=\"60\" frameborder=\"0\" "
                      "allowfullscreen></iframe>\n<iframe src=\"b.html\" width=\"120\" height=\"60\" "
                      "frameborder=\"0\"></iframe>\n<p>after the frames</p>")
        << QStringList{"<iframe src=\"a.html\" width=\"120\" height=\"60\" frameborder=\"0\" "
                       "allowfullscreen=\"\"></iframe> <iframe src=\"b.html\" width=\"120\" "
                       "height=\"60\" frameborder=\"0\"></iframe><p>after the frames</p>"};
    // object and embed keep data, type and size, and an object's fallback link stays inside it.
    QTest::newRow("embedded pictures and documents")
        << QByteArray("<p><object data=\"drawing.svg\" type=\"image/svg+xml\" width=\"40\" "
                      "height=\"40\">A drawing</object> <embed src=\"drawing.svg\" "
                      "type=\"image/svg+xml\" width=\"40\" height=\"40\"> <object data=\"manual.pdf\" "
                      "type=\"application/pdf\" width=\"200\" height=\"60\"><a href=\"manual.pdf\">The "
                      "manual</a></object></p>")
        << QStringList{"<p><object data=\"drawing.svg\" type=\"image/svg+xml\" width=\"40\" "
                       "height=\"40\">A drawing</object> <embed src=\"drawing.svg\" "
                       "type=\"image/svg+xml\" width=\"40\" height=\"40\"> <object data=\"manual.pdf\" "
                       "type=\"application/pdf\" width=\"200\" height=\"60\"><a href=\"manual.pdf\">"
                       "The manual</a></object></p>"};
}

void TestPageFidelity::markupThatRunsNothingStays()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, holds);

    // What the pages show beside them.
    const QList<QPair<const char *, QColor>> pictures = {
        {"red.png", Qt::red}, {"green.png", Qt::green}, {"blue.png", Qt::blue}};
    for (const auto &[name, colour] : pictures) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(colour);
        QVERIFY(picture.save(dir.filePath(QLatin1String(name))));
    }
    const QList<QPair<const char *, QByteArray>> files = {
        {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        "<circle cx=\"20\" cy=\"20\" r=\"18\" fill=\"purple\"/></svg>"},
        {"a.html", "<!DOCTYPE html><body style=\"background: #fcc\">A</body>"},
        {"b.html", "<!DOCTYPE html><body style=\"background: #ccf\">B</body>"}};
    // Files the rows embed: a drawing for object and embed, and two pages for iframes.
    for (const auto &[name, text] : files) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A body that does not close the head starts after it.
    QByteArray page = "<!DOCTYPE html><html><head><title>Kept</title>";
    // A body that holds </head> brings the rest of the head and its own body tag.
    page += body.contains("</head>") ? body : "</head><body>" + body;
    page += "</body></html>";
    // saveTwice writes kept.html, kept-1.html and kept-2.html.
    const auto [first, second] = saveTwice(page, QStringLiteral("kept"));
    QVERIFY(!first.isEmpty());
    QVERIFY(dialogs->Messages.isEmpty());
    for (const QString &part : holds) {
        QVERIFY2(first.contains(part), qPrintable(QStringLiteral("lacks: ") + part
                                                  + QStringLiteral("\nsaved:\n") + first));
    }
    // No row may let "evil" through, which covers the body row's onload.
    QVERIFY2(!first.contains(QStringLiteral("evil")), qPrintable(first));
    QCOMPARE(second, first);

    // The original and the second save are rendered and must grab to equal images.
    compareLooks(dir.filePath(QStringLiteral("kept.html")),
                 dir.filePath(QStringLiteral("kept-2.html")));
}

void TestPageFidelity::compareLooks(const QString &original, const QString &saved)
{
    const QImage before = look(original);
    const QImage after = look(saved);
    // Only the original must render; a null saved image still differs from it and fails below.
    QVERIFY(!before.isNull());
    if (before != after) {
        // Files are named after the data tag with spaces as hyphens: row "frames in a row" gives
        // frames-in-a-row-original.png.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        before.save(dir.filePath(row + QStringLiteral("-original.png")));
        after.save(dir.filePath(row + QStringLiteral("-saved.png")));
        QFile::copy(original, dir.filePath(row + QStringLiteral("-original.html")));
        QFile::copy(saved, dir.filePath(row + QStringLiteral("-saved.html")));
        // Turning auto-remove off keeps the folder and every file of the run after the test ends,
        // and the failure message names its path.
        dir.setAutoRemove(false);
        QFAIL(qPrintable(QStringLiteral("the saved page looks different; see ") + dir.path()));
    }
}

// Shapes of real pages whose look the page's own style sheet, its html
// element or a blank written as a non-breaking space gives: opened and
// saved twice, the saved page holds them, saves to the same bytes again and
// looks like the original.
void TestPageFidelity::shapesOfRealPagesKeepTheirLook_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("holds");

    // Selectors by class, by descendant and by the body's class select pre, pre-line and pre-wrap;
    // line ends inside those must stay while the plain paragraph's becomes a space.
    QTest::newRow("line breaks the style sheet keeps")
        << QByteArray("<!DOCTYPE html><html><head><title>Code</title><style>\n.code { white-space: "
                      "pre; font-family: monospace }\ndiv.poem p { white-space: pre-line }\n"
                      "body.listing .shell { white-space: pre-wrap }\nbody { font-size: 14px }\n"
                      "</style></head><body class=\"listing\"><div class=\"code\">int main() {\n"
                      "    return <b>0</b>;\n}</div><div class=\"code\"><div>if (x)\n  y();</div>\n"
                      "<div>z();</div></div><div class=\"poem\"><p>Roses are red,\n  violets are "
                      "blue.</p></div><p>A line\nthat wraps, <span class=\"shell\">$ ls\n  a  b"
                      "</span></p></body></html>")
        << QStringList{"<div class=\"code\">int main() {\n    return <b>0</b>;\n}</div>",
                       "<div class=\"code\"><div>if (x)\n  y();</div>\n<div>z();</div></div>",
                       "<p>Roses are red,\n  violets are blue.</p>",
                       "<p>A line that wraps, <span class=\"shell\">$ ls\n  a  b</span></p>"};
    // A paragraph between list items stays where it is, neither moved out of the list nor into an
    // item.
    QTest::newRow("a paragraph standing in a numbered list")
        << QByteArray("<!DOCTYPE html><html><head><title>List</title></head><body><ol><li>one</li>"
                      "<p>A note between the items.</p><li>two</li><li>three</li></ol></body></html>")
        << QStringList{"<ol><li>one</li><p>A note between the items.</p><li>two</li><li>three</li>"
                       "</ol>"};
    // Head style elements join in order: the print sheet wrapped in @media print, the all sheet
    // added as it is.
    QTest::newRow("style sheets for other media")
        << QByteArray("<!DOCTYPE html><html><head><title>Media</title><style>p { color: navy }"
                      "</style><style media=\"print\">p { color: red; font-size: 40px }</style>"
                      "<style media=\"all\">h1 { color: green }</style></head><body><h1>Title</h1>"
                      "<p>Body text</p></body></html>")
        << QStringList{"p { color: navy }\n@media print {\np { color: red; font-size: 40px }\n}\n"
                       "h1 { color: green }"};
    // The html element's data attributes stay, with the template's lang before them, so the
    // selector on data-theme still matches.
    QTest::newRow("the html element's data attributes")
        << QByteArray("<!DOCTYPE html><html data-theme=\"dark\" data-page=\"1\"><head><title>Theme"
                      "</title><style>html[data-theme=dark] body { background: #222; color: #eee }"
                      "</style></head><body><p>Dark</p></body></html>")
        << QStringList{"<html lang=\"en\" data-theme=\"dark\" data-page=\"1\">"};
    // Empty span, b and u that draw through display, size and background or border stay, where an
    // empty b with no style is dropped in openAndSave.
    QTest::newRow("empty text styles that draw by their style")
        << QByteArray("<!DOCTYPE html><html><head><title>Swatches</title></head><body><p>Red <span "
                      "style=\"display: inline-block; width: 20px; height: 10px; background: red\">"
                      "</span> swatch</p><p>Bar<b style=\"display: block; height: 4px; background: "
                      "blue\"></b>Rule<u style=\"display: block; border-top: 2px solid green\"></u>"
                      "</p></body></html>")
        << QStringList{"<span style=\"display: inline-block; width: 20px; height: 10px; background: "
                       "red\"></span>",
                       "<b style=\"display: block; height: 4px; background: blue\"></b>",
                       "<u style=\"display: block; border-top: 2px solid green\"></u>"};
    // A cell of &nbsp; gets a div around it, o:p elements are dropped while a paragraph of &nbsp;
    // keeps it, and class=MsoNormal gains quotes.
    QTest::newRow("blocks and cells of non-breaking spaces")
        << QByteArray("<!DOCTYPE html><html><head><title>Memo</title><style>td { border: 1px solid }"
                      "</style></head><body><table><tr><td>a</td><td>&nbsp;</td><td>b</td></tr>"
                      "</table><p class=MsoNormal>Line one<o:p></o:p></p><p class=MsoNormal><o:p>"
                      "&nbsp;</o:p></p><p class=MsoNormal>Line three<o:p></o:p></p><div>&nbsp;"
                      "&nbsp;</div><p>end</p></body></html>")
        << QStringList{"<td><div>&nbsp;</div></td>", "<p class=\"MsoNormal\">&nbsp;</p>",
                       "<div>&nbsp;&nbsp;</div>"};
    // Block links holding divs stay anchors around their divs, and the line ends between them go.
    QTest::newRow("block links on lines of their own")
        << QByteArray("<!DOCTYPE html><html><head><title>Links</title></head><body>\n<a href=\"a.html\">"
                      "<div>First</div></a>\n<a href=\"b.html\"><div>Second</div></a>\n<p>after</p>"
                      "</body></html>")
        << QStringList{"<a href=\"a.html\"><div>First</div></a><a href=\"b.html\"><div>Second</div>"
                       "</a><p>after</p>"};
}

void TestPageFidelity::shapesOfRealPagesKeepTheirLook()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, holds);

    // No look is taken after a failed text check.
    checkSaves(saveTwice(page, QStringLiteral("shape")), holds, {});
    if (QTest::currentTestFailed()) {
        return;
    }
    compareLooks(dir.filePath(QStringLiteral("shape.html")),
                 dir.filePath(QStringLiteral("shape-2.html")));
}

// Unlike the appless tests, these need an application object, since the window and the web views
// are widgets.
PAGELOOM_APP_TEST_MAIN(TestPageFidelity)
#include "tst_PageFidelity_engine.moc"
