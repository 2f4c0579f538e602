// Insertion, zoom, export, the source view's theme and option updates of
// the rich page editor on its real page in the embedded engine.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorHistory.h"
#include "framework/Appearance.h"
#include "webhost/TesseraDesktopControl.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/PageScript.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEngineView>

namespace {

const QString kCodeMirror = QStringLiteral("editor.core.options.codeMirrorEditor");

// The source view's text.
QString sourceText(EditorPageFixture &f)
{
    return f.Eval(kCodeMirror + QStringLiteral(".getValue()"));
}

// The declarations of the style attribute of the paragraph with the text.
QStringList styleOf(const QString &markup, const QString &text)
{
    const QRegularExpression paragraph(QStringLiteral("<p[^>]*style=\"([^\"]*)\"[^>]*>")
                                       + QRegularExpression::escape(text) + QStringLiteral("</p>"));
    const QRegularExpressionMatch match = paragraph.match(markup);
    QStringList declarations;
    for (const QString &part : match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        declarations << part.trimmed();
    }
    return declarations;
}

bool codeViewOpen(EditorPageFixture &f)
{
    return f.Editor.View() == TesseraEditor::Views::Code;
}

// Opens the source view and types into it as a user would.
bool typeIntoSourceView(EditorPageFixture &f, const QString &typed)
{
    f.Editor.SetView(TesseraEditor::Views::Code);
    if (!QTest::qWaitFor([&f] { return codeViewOpen(f); }, 5000)) {
        return false;
    }
    f.Editor.WebView()->setFocus();
    f.Eval(kCodeMirror + QStringLiteral(".focus(); ") + kCodeMirror
           + QStringLiteral(".setCursor(") + kCodeMirror + QStringLiteral(".lineCount(), 0);"));
    QTest::keyClicks(f.Editor.WebView()->focusProxy(), typed);
    return QTest::qWaitFor([&] { return sourceText(f).contains(typed); }, 5000);
}

// A page in a plain view of the engine, as the saved page shows.
struct PlainPage {
    QTemporaryDir Folder;
    QWebEngineView View;

    bool Load(const QString &html)
    {
        QFile file(Folder.filePath(QStringLiteral("page.html")));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(html.toUtf8());
        file.close();
        bool loaded = false;
        QObject::connect(&View, &QWebEngineView::loadFinished, &View,
                         [&loaded](bool ok) { loaded = ok; });
        View.resize(900, 500);
        View.load(QUrl::fromLocalFile(file.fileName()));
        View.show();
        return QTest::qWaitFor([&loaded] { return loaded; }, 30000);
    }
    QString Eval(const QString &script) { return EvaluateOn(View.page(), script, 10000); }
};

} // namespace

class TestTesseraEditorContentEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestDialogs::Install();
        Appearance::Instance().SetOverride(false);
    }
    void cleanup() { Appearance::Instance().SetOverride(std::nullopt); }

    void insertedContentAppears()
    {
        QTemporaryDir folder;
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QFileInfo pictureFile(folder.filePath(QStringLiteral("Bob's.png")));
        QVERIFY(picture.save(pictureFile.filePath()));

        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>start</p>"));
        f.Editor.InsertImage(&pictureFile);
        f.Editor.InsertLink(QStringLiteral("https://example.com/?a=1&b='2'"), QStringLiteral("<b>here</b>"),
                            true, QStringLiteral("no'opener"));
        f.Editor.InsertTable(2, 3, true);
        f.Editor.InsertVideo(QStringLiteral("https://youtu.be/abc123?t=4"));
        f.Editor.InsertHorizontalRule(TesseraEditor::HorizontalRuleStyles::Dashed);
        f.Editor.Append(QStringLiteral("<p>the end</p>"));

        QTRY_COMPARE(f.Count(QStringLiteral(".sun-editor-editable img")), QStringLiteral("1"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable img').attr('alt')")),
                 QStringLiteral("Bob's.png"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable img')[0].naturalWidth + 'x' + "
                                       "$('.sun-editor-editable img')[0].naturalHeight")),
                 QStringLiteral("7x5"));
        QVERIFY(f.Eval(QStringLiteral("$('.sun-editor-editable img').attr('src')"))
                    .startsWith(QStringLiteral("data:image/png;base64,")));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable a').attr('href')")),
                 QStringLiteral("https://example.com/?a=1&b='2'"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable a').attr('rel')")),
                 QStringLiteral("no'opener"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable a b').text().replace(/\\u200B/g, '')")),
                 QStringLiteral("here"));
        QCOMPARE(f.Count(QStringLiteral(".sun-editor-editable table th")), QStringLiteral("3"));
        QCOMPARE(f.Count(QStringLiteral(".sun-editor-editable table tbody td")), QStringLiteral("6"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable iframe').attr('src')")),
                 QStringLiteral("https://www.youtube.com/embed/abc123"));
        QCOMPARE(f.Count(QStringLiteral(".sun-editor-editable hr.__se__dashed")), QStringLiteral("1"));
        QTRY_VERIFY(f.Editor.HTML().endsWith(QStringLiteral("<p>the end</p>")));
    }

    // What the cleaning of outside markup keeps, set as the body and
    // inserted where the caret is: what the parser would move out of the
    // place it stands in is judged where it stands.
    void outsideMarkupKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("lacks");
        QTest::newRow("a leading script fallback goes whole")
            << "<noscript><p>hidden</p></noscript><p>shown</p>" << "shown" << "hidden";
        QTest::newRow("a pasted document's title is no content")
            << "<title>Heading of the file</title><p>shown</p>" << "shown" << "Heading of the file";
        QTest::newRow("a frame keeps its fallback text")
            << "<p><iframe src=\"https://example.org/e\">Fallback</iframe></p>"
            << "\">Fallback</iframe>" << "<b>";
        QTest::newRow("an empty frame stays empty")
            << "<p><b>before</b></p><p><iframe src=\"https://example.org/e\"></iframe></p>"
            << "<p><b>before</b></p>" << "Fallback";
        QTest::newRow("a frame's fallback that reads as markup goes")
            << "<p><iframe src=\"https://example.org/e\"><b>x</b></iframe></p>"
            << "\"></iframe>" << "<b>";
        QTest::newRow("a blank first line of preformatted text")
            << "<pre>\n\ncode</pre>" << "<pre>\n\ncode</pre>" << "<pre>code";
    }
    void outsideMarkupKeepsItsPlace()
    {
        QFETCH(QString, markup);
        QFETCH(QString, kept);
        QFETCH(QString, lacks);
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(markup);
        QTRY_VERIFY2(f.Editor.HTML().contains(kept), qPrintable(f.Editor.HTML()));
        QVERIFY2(!f.Editor.HTML().contains(lacks), qPrintable(f.Editor.HTML()));

        f.Editor.SetHTML(QStringLiteral("<p>start</p>"));
        QTRY_COMPARE(f.Editor.HTML(), QStringLiteral("<p>start</p>"));
        f.Editor.Insert(markup);
        QTRY_VERIFY2(f.Editor.HTML().contains(kept), qPrintable(f.Editor.HTML()));
        QVERIFY2(!f.Editor.HTML().contains(lacks), qPrintable(f.Editor.HTML()));
    }

    // The cleaning with the program's lists takes out what runs or fetches
    // without the person and keeps the rest.
    void outsideMarkupKeepsWhatRunsNothing_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("a drawing's references stay within the page, but for links and pictures")
            << "<svg><use href=\"#i\"></use><use href=\"sprite.svg#i\"></use><use xlink:href=\" #j\">"
               "</use><pattern href=\"p.svg#p\"></pattern><image href=\"data:image/png;base64,AA\">"
               "</image><a href=\"next.html\"><text>n</text></a><a xlink:href=\"javascript:x()\">"
               "<text>s</text></a></svg>"
            << "<svg><use href=\"#i\"></use><use></use><use xlink:href=\" #j\"></use><pattern>"
               "</pattern><image href=\"data:image/png;base64,AA\"></image><a href=\"next.html\"><text>"
               "n</text></a><a><text>s</text></a></svg>";
        QTest::newRow("HTML in a drawing is cleaned as HTML; a drawing's title is no document's")
            << "<title>T</title><svg><title>S</title><foreignObject><p onclick=\"x()\">f<script>x()"
               "</script><math><mi>m</mi></math></p></foreignObject></svg><math><mtext><svg><circle "
               "r=\"1\"></circle></svg></mtext></math>"
            << "<svg><title>S</title><foreignObject><p>f<math><mi>m</mi></math></p></foreignObject>"
               "</svg><math><mtext><svg><circle r=\"1\"></circle></svg></mtext></math>";
        QTest::newRow("text read as plain text stays literal")
            << "<xmp title=\"x\"><b>x</b></xmp><plaintext><i>y"
            << "<pre title=\"x\">&lt;b&gt;x&lt;/b&gt;</pre><pre>&lt;i&gt;y</pre>";
        // The library, reshaping a drawing, would make them HTML ones.
        QTest::newRow("in a drawing, elements named as plain-text ones keep their text alone")
            << "<svg><xmp>a</xmp><plaintext>b</plaintext></svg>" << "<svg>ab</svg>";
        QTest::newRow("what reports clicks or shows a document by a data address goes")
            << "<a href=\"x.html\" ping=\"https://t.example/\">l</a><img srcset=\"data:image/png;"
               "base64,AA 1x, b.png 2x\"><object data=\"data:text/html,x\">o</object><iframe "
               "src=\"pages/a.html\"></iframe>"
            << "<a href=\"x.html\">l</a><img srcset=\"data:image/png;base64,AA 1x, b.png 2x\"><object>"
               "o</object><iframe src=\"pages/a.html\"></iframe>";
        // A control outside any form too: pasted, it can land in one.
        QTest::newRow("names that would stand for a form's or the document's members go")
            << "<form id=\"f\" action=\"/s\"><input name=\"firstChild\"><input name=\"q\" "
               "id=\"attributes\"><img name=\"title\" src=\"a.png\"></form><input form=\"f\" "
               "name=\"localName\"><img name=\"body\" src=\"b.png\"><form name=\"forms\"></form>"
               "<input name=\"firstChild\">"
            << "<form id=\"f\" action=\"/s\"><input><input name=\"q\"><img src=\"a.png\"></form>"
               "<input form=\"f\"><img src=\"b.png\"><form></form><input>";
        // The library reads tags by patterns: "<form&>" would come out a form.
        QTest::newRow("elements whose names the library would read as others go, their text stays")
            << "<form&><textarea& id=\"nodeType\">t</textarea&></form&><scr\u00efpt>u</scr\u00efpt>"
            << "tu";
    }
    void outsideMarkupKeepsWhatRunsNothing()
    {
        QFETCH(QString, markup);
        QFETCH(QString, cleaned);
        EditorPageFixture f;
        QVERIFY(f.Show());
        QCOMPARE(f.Eval(QStringLiteral("OutsideMarkup.markup('%1', editor.core._outsideRules())")
                            .arg(TesseraDesktopControl::EscapeString(markup))),
                 cleaned);
    }

    // What the cleaning gives nests no deeper than the engine's parser nests
    // elements it reads from markup (deeper ones stand beside the deepest),
    // also where the parser nested the outside markup deeper first: its
    // repair of formatting elements never closed does. Every word stays.
    void outsideMarkupNestsAsTheEngineReadsIt()
    {
        QString markup;
        static const char *const kTags[] = {"b", "i", "u", "s", "em", "strong", "font", "small",
                                            "big", "code", "tt", "strike", "nobr"};
        for (int i = 0; i < 1300; ++i) {
            markup += QStringLiteral("<%1>w ").arg(QLatin1String(kTags[i % 13]));
        }
        EditorPageFixture f;
        QVERIFY(f.Show());
        QCOMPARE(f.Eval(QStringLiteral(
                     "(function (body) {"
                     "  var walker = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT);"
                     "  var depths = new Map([[body, 0]]), deepest = 0;"
                     "  for (var e = walker.nextNode(); e; e = walker.nextNode()) {"
                     "    depths.set(e, depths.get(e.parentNode) + 1);"
                     "    deepest = Math.max(deepest, depths.get(e)); }"
                     "  return [deepest <= 512 ? 'bounded' : deepest,"
                     "      (body.textContent.match(/w/g) || []).length].join(' ');"
                     "})(OutsideMarkup.body(%1, editor.core._outsideRules()))")
                     .arg(ScriptLiteral(markup))),
                 QStringLiteral("bounded 1300"));
    }

    // The cleaning writes with the engine's own writer where that gives the
    // markup its own writer gives: the cases where the two could part.
    void outsideMarkupWrittenAsItsOwnWriterWould_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::newRow("angle brackets in attribute values")
            << "<p title=\"a < b > c\">x</p><img src=\"x.png\" alt=\"<b>\">";
        QTest::newRow("leading line breaks of preformatted text")
            << "<pre>\n\ncode</pre><textarea>\n\nt</textarea><listing>\n\nl</listing><pre>\nx</pre>";
        QTest::newRow("foreign elements and their attributes")
            << "<svg viewBox=\"0 0 1 1\"><a xlink:href=\"#a\" xml:lang=\"en\"><path d=\"M0\"/></a>"
               "<textPath>t</textPath></svg><math><mi>x<b>y</b></mi></math>";
        QTest::newRow("references in text and values")
            << "<p title=\"a\u00a0&amp;&quot;\">e\u00a0f &lt;g&gt; &amp; \u2028</p><!-- c -->";
        QTest::newRow("markup that reads back differently")
            << "<table><tr><td>1</td></tr>x</table><form><form>y</form></form><p><div>z</div></p>";
    }
    void outsideMarkupWrittenAsItsOwnWriterWould()
    {
        QFETCH(QString, markup);
        EditorPageFixture f;
        QVERIFY(f.Show());
        const QString compare = QStringLiteral(
            "(function (html) {"
            "  var rules = editor.core._outsideRules();"
            "  var parse = function (h) {"
            "    return new DOMParser().parseFromString('<body>' + h, 'text/html').body; };"
            "  var own = OutsideMarkup.serialize(OutsideMarkup.cleanBody(html, rules, parse), false);"
            "  var engine = OutsideMarkup.write(OutsideMarkup.body(html, rules));"
            "  return own === engine ? 'same' : JSON.stringify([own, engine]);"
            "})('%1')");
        QCOMPARE(f.Eval(compare.arg(TesseraDesktopControl::EscapeString(markup))), QStringLiteral("same"));
    }

    void zoomReadsBack()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        const QString zoom = QStringLiteral("$('.se-wrapper').css('zoom')");
        f.Editor.ZoomText(150);
        QTRY_COMPARE(f.Eval(zoom), QStringLiteral("1.5"));
        f.Editor.ZoomTextIn();
        QTRY_COMPARE(f.Eval(zoom), QStringLiteral("1.6"));
        f.Editor.ZoomTextOut();
        f.Editor.ZoomTextOut();
        QTRY_COMPARE(f.Eval(zoom), QStringLiteral("1.4"));
        // Out at the least zoom stays there instead of jumping to normal size.
        f.Editor.ZoomText(10);
        f.Editor.ZoomTextOut();
        f.Editor.ZoomTextOut();
        QTRY_COMPARE(f.Eval(zoom), QStringLiteral("0.1"));
        // The toolbar keeps its size.
        QCOMPARE(f.Eval(QStringLiteral("$('.se-toolbar').css('zoom')")), QStringLiteral("1"));
        f.Editor.ZoomReset();
        QTRY_COMPARE(f.Eval(zoom), QStringLiteral("1"));
    }

    void inlineStylesFromTheRules()
    {
        EditorPageFixture f;
        f.Editor.SetCustomCSS(QStringLiteral(
            ".sun-editor-inline p.tinted { color: rgb(1, 2, 3); }"
            ".sun-editor-inline p.untestable { color: rgb(7, 8, 9); }"
            ".sun-editor-inline p.tinted { font-weight: 700; }"));
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p class=\"tinted\" style=\"color: rgb(4, 5, 6);\">own</p>"
                                        "<p class=\"tinted\">ruled</p><p>plain</p>"));
        QTRY_COMPARE(f.Count(QStringLiteral(".sun-editor-editable p.tinted")), QStringLiteral("2"));
        // A selector the engine cannot test skips only its own rule.
        f.Eval(QStringLiteral(
            "window.plainQuery = Element.prototype.querySelectorAll;"
            "Element.prototype.querySelectorAll = function (selector) {"
            "  if (selector.indexOf('untestable') >= 0) throw new SyntaxError('untestable');"
            "  return window.plainQuery.call(this, selector);"
            "};"));
        const QString inlined = f.Editor.HTMLInline();
        f.Eval(QStringLiteral("Element.prototype.querySelectorAll = window.plainQuery;"));
        const QStringList own = styleOf(inlined, QStringLiteral("own"));
        QVERIFY2(own.contains(QStringLiteral("color: rgb(4, 5, 6)")), qPrintable(inlined));
        QVERIFY(own.contains(QStringLiteral("font-weight: 700")));
        QVERIFY(!own.contains(QStringLiteral("color: rgb(1, 2, 3)")));
        const QStringList ruled = styleOf(inlined, QStringLiteral("ruled"));
        QVERIFY2(ruled.contains(QStringLiteral("color: rgb(1, 2, 3)")), qPrintable(inlined));
        QVERIFY(ruled.contains(QStringLiteral("font-weight: 700")));
        // The inline export's own sheet shapes every paragraph.
        QVERIFY(styleOf(inlined, QStringLiteral("plain")).contains(QStringLiteral("margin: 0px 0px 10px")));
        // The copy is gone again; the editing area is untouched.
        QCOMPARE(f.Count(QStringLiteral(".sun-editor-inline")), QStringLiteral("0"));
        QCOMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable p.tinted').last().attr('style') || ''")),
                 QString());
    }

    // A light/dark switch sets the theme on the live source view: what was
    // typed there, the view and the undo history stay.
    void themeSwitchKeepsTheSourceView()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>first</p>"));
        f.Editor.Insert(QStringLiteral("<p>second</p>"));
        QTRY_VERIFY(f.Editor.History()->CanUndo());
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        const QString typed = sourceText(f);

        int viewChanges = 0;
        connect(&f.Editor, &TesseraEditor::viewChanged, this, [&viewChanges] { ++viewChanges; });
        const QString theme = QStringLiteral("$('.CodeMirror')[0].className");
        Appearance::Instance().SetOverride(true);
        QTRY_VERIFY(f.Eval(theme).contains(QStringLiteral("cm-s-lesser-dark")));
        QVERIFY(codeViewOpen(f));
        QCOMPARE(sourceText(f), typed);
        Appearance::Instance().SetOverride(false);
        QTRY_VERIFY(f.Eval(theme).contains(QStringLiteral("cm-s-default")));
        QVERIFY(codeViewOpen(f));
        QCOMPARE(sourceText(f), typed);
        QCOMPARE(viewChanges, 0);
        QVERIFY(f.Editor.History()->CanUndo());

        f.Editor.SetView(TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY(f.Editor.HTML().contains(QStringLiteral("typed")));
    }

    // A later rebuild makes its source view in the theme of the appearance.
    void rebuildKeepsTheTheme()
    {
        Appearance::Instance().SetOverride(true);
        EditorPageFixture f;
        QVERIFY(f.Show());
        Appearance::Instance().SetOverride(false);
        f.Editor.Fonts()->Add(QStringLiteral("Zeta"));
        QTRY_COMPARE(f.Eval(QStringLiteral("editor.core.options.font.indexOf('Zeta') >= 0")),
                     QStringLiteral("true"));
        QTRY_VERIFY(f.Eval(QStringLiteral("$('.CodeMirror')[0].className"))
                        .contains(QStringLiteral("cm-s-default")));
    }

    // An option update rebuilds the page editor; an open source view is
    // committed first and shown again afterwards.
    void optionUpdateKeepsTheSourceView()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>first</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        f.Editor.Fonts()->Add(QStringLiteral("Zeta"));
        QTRY_COMPARE(f.Eval(QStringLiteral("editor.core.options.font.indexOf('Zeta') >= 0")),
                     QStringLiteral("true"));
        QVERIFY(codeViewOpen(f));
        QVERIFY2(sourceText(f).contains(QStringLiteral("typed")), qPrintable(sourceText(f)));
        QVERIFY(f.Editor.HTML().contains(QStringLiteral("typed")));
        // The rebuilt toolbar knows the view: its source button is pressed.
        QCOMPARE(f.Count(QStringLiteral(".se-toolbar button[data-command=\"codeView\"].active")),
                 QStringLiteral("1"));
    }

    // Text the editor cannot read leaves the source view as it was, with
    // its text and the toolbar of the view, and says why; once it can be
    // read, the button leaves the view with it.
    void sourceViewStaysWhenItsTextCannotBeRead()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>before</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        const QString typed = sourceText(f);
        QCOMPARE(f.Eval(QStringLiteral("window.keptCleaning = OutsideMarkup;"
                                       "window.OutsideMarkup = Object.assign({}, keptCleaning, {"
                                       "  body: function () { throw new Error('unreadable'); } }); true")),
                 QStringLiteral("true"));
        const QString bold = QStringLiteral(".se-toolbar button[data-command=bold]:disabled");
        QCOMPARE(f.Count(bold), QStringLiteral("1"));
        const QPoint button = ElementCentre(
            f.Editor.WebView()->page(), QStringLiteral(".se-toolbar button[data-command=codeView]"), 5000);
        QVERIFY(!button.isNull());

        QTest::mouseClick(f.Editor.WebView()->focusProxy(), Qt::LeftButton, {}, button);
        QTRY_VERIFY(f.Eval(QStringLiteral("$('.se-notice').is(':visible') && $('.se-notice span').text()"))
                        .contains(QStringLiteral("unreadable")));
        QVERIFY(codeViewOpen(f));
        QCOMPARE(sourceText(f), typed);
        QCOMPARE(f.Count(bold), QStringLiteral("1"));

        QCOMPARE(f.Eval(QStringLiteral("window.OutsideMarkup = keptCleaning; true")), QStringLiteral("true"));
        QTest::mouseClick(f.Editor.WebView()->focusProxy(), Qt::LeftButton, {}, button);
        QTRY_VERIFY(!codeViewOpen(f));
        QVERIFY(f.Editor.HTML().contains(QStringLiteral("typed")));
        QCOMPARE(f.Count(bold), QStringLiteral("0"));
    }

    // While the source view is open, every read of the content answers
    // what the person sees there, and the view stays open.
    void readsTakeWhatTheSourceViewShows()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>before</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        const QString page = f.Editor.ToPage(QStringLiteral("T"), false, QString());
        QVERIFY2(page.contains(QStringLiteral("typed")), qPrintable(page));
        const QString inlined = f.Editor.HTMLInline();
        QVERIFY2(inlined.contains(QStringLiteral("typed")), qPrintable(inlined));
        QVERIFY2(f.Editor.HTML().contains(QStringLiteral("typed")), qPrintable(f.Editor.HTML()));
        QVERIFY(codeViewOpen(f));
        QVERIFY(sourceText(f).contains(QStringLiteral("typed")));
        // Typing on in the view counts too.
        QTest::keyClicks(f.Editor.WebView()->focusProxy(), QStringLiteral(" more"));
        QTRY_VERIFY(sourceText(f).contains(QStringLiteral("typed more")));
        QVERIFY(f.Editor.ToPage(QString(), false, QString()).contains(QStringLiteral("typed more")));
        f.Editor.SetView(TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY(!codeViewOpen(f));
        QVERIFY(f.Editor.HTML().contains(QStringLiteral("typed more")));
    }

    // An edit in the source view that a read took into the page (as saving
    // does) and that is then taken back in the view is gone from the page
    // too once the view closes.
    void sourceViewEditTakenBackAfterARead()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>before</p>"));
        QTRY_COMPARE(f.Editor.HTML(), QStringLiteral("<p>before</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        QVERIFY(f.Editor.HTML().contains(QStringLiteral("typed")));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(f.Editor.WebView()->focusProxy(), Qt::Key_Backspace);
        }
        // The view's text is as it was shown: no "t" stands in "<p>before</p>".
        QTRY_VERIFY(!sourceText(f).contains(QLatin1Char('t')));
        f.Editor.SetView(TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY(!codeViewOpen(f));
        QCOMPARE(f.Editor.HTML(), QStringLiteral("<p>before</p>"));
    }

    // The editor rebuilt (the language changed, a font added) or resized
    // while the person types in the source view: the view stays as it was,
    // the text as typed, the caret after it, and the view's own undo.
    void sourceViewStaysAsTypedWhenTheEditorChanges_data()
    {
        QTest::addColumn<bool>("resized");
        QTest::newRow("options set") << false;
        QTest::newRow("editor resized") << true;
    }

    void sourceViewStaysAsTypedWhenTheEditorChanges()
    {
        QFETCH(bool, resized);
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetHTML(QStringLiteral("<p>before</p>"));
        QTRY_COMPARE(f.Editor.HTML(), QStringLiteral("<p>before</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        const QString typed = sourceText(f);
        if (resized) {
            const QString height = QStringLiteral("$('.CodeMirror').css('height')");
            const QString before = f.Eval(height);
            f.Editor.resize(900, 600);
            QTRY_VERIFY(f.Eval(height) != before);
        } else {
            f.Editor.SetLocale(TesseraEditor::Languages::German);
            QCOMPARE(f.Eval(QStringLiteral("editor.core.lang.toolbar.bold")), QStringLiteral("Fett"));
        }
        QVERIFY(codeViewOpen(f));
        QCOMPARE(sourceText(f), typed);
        QTest::keyClicks(f.Editor.WebView()->focusProxy(), QStringLiteral(" more"));
        QTRY_VERIFY(sourceText(f).contains(QStringLiteral("typed more")));
        // Each burst of typing is a step of the view's undo.
        QTest::keyClick(f.Editor.WebView()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(sourceText(f), typed);
        QTest::keyClick(f.Editor.WebView()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(!sourceText(f).contains(QStringLiteral("typed")));
        QVERIFY(sourceText(f).contains(QStringLiteral("<p>before</p>")));
    }

    // An edit in the source view keeps the lines and indents of what the
    // page's style sheet keeps the white space of, as in a pre: the view
    // writes that content as it stands, not laid out as other markup.
    void sourceViewEditKeepsWhiteSpaceTheStyleSheetKeeps()
    {
        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetPageStyleSheet(QStringLiteral(".code { white-space: pre }"));
        const QString code = QStringLiteral("<div class=\"code\"><div>if (x)\n  y();</div>\n<div>z();</div></div>");
        f.Editor.SetHTML(code + QStringLiteral("<p>before</p>"));
        QTRY_COMPARE(f.Editor.HTML(), code + QStringLiteral("<p>before</p>"));
        QVERIFY(typeIntoSourceView(f, QStringLiteral("typed")));
        f.Editor.SetView(TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY(!codeViewOpen(f));
        const QString html = f.Editor.HTML();
        QVERIFY2(html.startsWith(code) && html.contains(QStringLiteral("typed")), qPrintable(html));
    }

    // A page's own pictures, frames, films and sound players keep the sizes
    // they or the page's style sheet give them and stand in their lines, and
    // lists are marked as their type and nesting say: the editor shows them
    // as the saved page does.
    void pageContentLooksAsSaved()
    {
        QImage picture(160, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString body =
            QStringLiteral(
                "<p>Words <img src=\"data:image/png;base64,%1\" width=\"320\" height=\"200\"> after.</p>"
                "<p><video width=\"320\" height=\"200\"></video><iframe width=\"320\" height=\"200\">"
                "</iframe></p><p><audio controls=\"\"></audio></p>"
                "<ol><li>one<ol><li>two<ol><li>three</li></ol></li></ol></li></ol>"
                "<ul><li>x<ul><li>y<ul><li>z<ol><li>n</li></ol></li></ul></li></ul></li></ul>"
                "<ol type=\"a\"><li>a</li></ol><ul type=\"square\"><li>s</li></ul>")
                .arg(TesseraDesktopControl::PNGBase64(picture));
        // Size, display and line of each medium, then each list's marks.
        const QString probe = QStringLiteral(
            "(function (root) {"
            "  var media = Array.prototype.map.call(root.querySelectorAll('img,video,iframe,audio'), function (e) {"
            "    var box = e.getBoundingClientRect(), style = getComputedStyle(e);"
            "    return e.localName + ' ' + box.width + 'x' + box.height + ' ' + style.display;"
            "  });"
            "  var lists = Array.prototype.map.call(root.querySelectorAll('ol,ul'), function (e) {"
            "    return e.localName + ' ' + getComputedStyle(e).listStyleType;"
            "  });"
            "  return media.concat(lists).join(', ');"
            "})(%1)");

        PlainPage plain;
        const QString sheet = QStringLiteral("audio { width: 200px; }");
        QVERIFY(plain.Load(QStringLiteral("<!DOCTYPE html><html><head><style>") + sheet
                           + QStringLiteral("</style></head><body>") + body
                           + QStringLiteral("</body></html>")));
        const QString saved = plain.Eval(probe.arg(QStringLiteral("document.body")));
        QVERIFY2(saved.startsWith(QStringLiteral("img 320x200 inline")), qPrintable(saved));

        EditorPageFixture f;
        QVERIFY(f.Show());
        f.Editor.SetCustomCSS(sheet);
        f.Editor.SetHTML(body);
        QTRY_COMPARE(f.Count(QStringLiteral(".sun-editor-editable iframe")), QStringLiteral("1"));
        QTRY_COMPARE(f.Eval(QStringLiteral("$('.sun-editor-editable img')[0].naturalWidth")),
                     QStringLiteral("160"));
        QCOMPARE(f.Eval(probe.arg(QStringLiteral("document.querySelector('.sun-editor-editable')"))),
                 saved);
    }

    void exportedPageLooksLikeTheEditor()
    {
        EditorPageFixture f;
        f.Editor.SetCustomCSS(QStringLiteral("h1 { color: rgb(0, 96, 160); }"));
        const QString content = QStringLiteral(
            "<h1>Café menu</h1><p>Soup &amp; bread, <strong>fresh</strong> daily.</p>"
            "<hr class=\"__se__dotted\">"
            "<table><tbody><tr><td><div>one</div></td><td><div>two</div></td></tr></tbody></table>");
        f.Editor.SetHTML(content);
        QVERIFY(f.Show());

        const QString page = f.Editor.ToPage(QStringLiteral("Menu"), true, QString());
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html><html>  <head>    <title> Menu</title>")));
        PlainPage plain;
        QVERIFY(plain.Load(page));
        const auto eval = [&plain](const QString &script) { return plain.Eval(script); };
        QCOMPARE(eval(QStringLiteral("document.title")), QStringLiteral("Menu"));
        QCOMPARE(eval(QStringLiteral("document.querySelector('.sun-editor-editable h1').textContent")),
                 QStringLiteral("Café menu"));
        // The same rules shape the content in both places.
        for (const QString &probe :
             {QStringLiteral("getComputedStyle(document.querySelector('.sun-editor-editable h1')).color"),
              QStringLiteral("getComputedStyle(document.querySelector('.sun-editor-editable strong'))"
                             ".fontWeight"),
              QStringLiteral("getComputedStyle(document.querySelector('.sun-editor-editable p'))"
                             ".margin"),
              QStringLiteral("getComputedStyle(document.querySelector('.sun-editor-editable hr'))"
                             ".borderTopStyle"),
              QStringLiteral("getComputedStyle(document.querySelector('.sun-editor-editable table'))"
                             ".borderCollapse")}) {
            QCOMPARE(eval(probe), f.Eval(probe));
        }

        const QString dir = qEnvironmentVariable("PAGELOOM_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QVERIFY(PageSettled::Timers(&plain.View));
            QVERIFY(PageSettled::Wait(f.Editor));
            QVERIFY(plain.View.grab().toImage().save(dir + QStringLiteral("/export-page.png")));
            QVERIFY(f.Editor.grab().toImage().save(dir + QStringLiteral("/export-editor.png")));
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorContentEngine)
#include "tst_TesseraEditorContent_engine.moc"
