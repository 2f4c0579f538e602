// The page editor's library as the asset build patches it gives, byte for
// byte, what the library as published gives: the contents it makes of
// markup, the editing area, getContents (also after changes made behind the
// editor's back), the source view's text and what the change hook is handed, on
// markup chosen to reach every branch of the patched functions and on a page
// made of many of them. PAGELOOM_PATCH_PROOF_PAGES (files separated by ':')
// adds real pages; the published library takes minutes over half a megabyte, so give
// QTEST_FUNCTION_TIMEOUT (milliseconds) room for them.
#include "framework/AssetLocator.h"
#include "support/AppTestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <memory>

namespace {

constexpr int kLoadTimeoutMs = 60000;
constexpr int kProofTimeoutMs = 60 * 60 * 1000;

QByteArray asset(const QString &relative)
{
    QFile file(AssetLocator::Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs every conversion the patches touch on one text and answers the
// results as one JSON array.
const char *const kProbe = R"(
window.probe = function (x) {
  var core = window.ed.core, out = [];
  // A step that throws is an outcome too; the steps after it still run.
  function step(f) { try { out.push(f()); } catch (e) { out.push('threw ' + e); } }
  var wysiwyg = function () { return core.context.element.wysiwyg; };
  var changes = [];
  window.ed.onChange = function (contents) { changes.push(contents); };
  step(function () { return core.convertContentsForEditor(x); });
  step(function () { return core.convertHTMLForCodeView(x, false); });
  step(function () { return core.convertHTMLForCodeView(x, true); });
  step(function () { window.ed.setContents(x); return wysiwyg().innerHTML; });
  step(function () { return window.ed.getContents(true); });
  step(function () { return core.convertHTMLForCodeView(wysiwyg(), false); });
  // Again with the focus in the editing area, then an undo.
  step(function () {
    core.focus();
    window.ed.setContents(x + '<p>again</p>');
    core.history.undo();
    return wysiwyg().innerHTML;
  });
  out.push(changes);
  // Changes made behind the editor's back show in its contents at once.
  var first = wysiwyg().querySelector('*');
  if (first) {
    step(function () { first.appendChild(document.createTextNode('added')); return window.ed.getContents(true); });
    step(function () { first.setAttribute('title', 'changed'); return window.ed.getContents(true); });
    step(function () { first.lastChild.data = 'edited'; return window.ed.getContents(true); });
  }
  return JSON.stringify(out);
};
window.ed = SUNEDITOR.create('e', {codeMirror: CodeMirror, lang: SUNEDITOR_LANG['en'],
  buttonList: [['undo', 'redo', 'font', 'fontSize', 'formatBlock', 'paragraphStyle', 'blockquote',
    'bold', 'underline', 'italic', 'strike', 'subscript', 'superscript', 'fontColor', 'hiliteColor',
    'textStyle', 'removeFormat', 'outdent', 'indent', 'align', 'horizontalRule', 'list',
    'lineHeight', 'table', 'link', 'image', 'video', 'audio', 'codeView', 'template']]});
true;
)";

// A bare editor page carrying one build of the library.
class LibraryPage
{
public:
    LibraryPage(const QTemporaryDir &dir, const QString &name, const QByteArray &library)
    {
        const QByteArray html = "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>"
                                "<textarea id='e'></textarea><script>"
                                + asset(QStringLiteral("editor/codemirror.js")) + "</script><script>"
                                + library + "</script><script>"
                                + asset(QStringLiteral("editor/suneditor-lang.js"))
                                + "</script></body></html>";
        mFile = dir.filePath(name);
        QFile file(mFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(html);
        }
    }

    bool Load()
    {
        bool loaded = false;
        QObject::connect(&mPage, &QWebEnginePage::loadFinished, [&loaded](bool) { loaded = true; });
        mPage.load(QUrl::fromLocalFile(mFile));
        return QTest::qWaitFor([&loaded] { return loaded; }, kLoadTimeoutMs)
               && Eval(QString::fromLatin1(kProbe), kLoadTimeoutMs) == QLatin1String("true");
    }

    QString Probe(const QString &markup)
    {
        const QString literal = QString::fromUtf8(
            QJsonDocument(QJsonArray{markup}).toJson(QJsonDocument::Compact));
        return Eval(QStringLiteral("probe(") + literal.mid(1, literal.size() - 2)
                        + QStringLiteral(")"),
                    kProofTimeoutMs);
    }

private:
    QString Eval(const QString &script, int timeoutMs)
    {
        auto answer = std::make_shared<std::optional<QString>>();
        mPage.runJavaScript(script, [answer](const QVariant &v) { *answer = v.toString(); });
        (void)QTest::qWaitFor([answer] { return answer->has_value(); }, timeoutMs);
        return answer->value_or(QStringLiteral("<no answer>"));
    }

    QString mFile;
    QWebEnginePage mPage;
};

struct Case {
    const char *name;
    const char *markup;
};

// Each reaches a branch: text and inline markup outside any block (gathered
// into a new paragraph), text before a component (which the library drops),
// comments, text directly in a list, line breaks in preformatted text, tables
// with header cells, nesting that ends closing tags on a line end, text of
// line ends alone (which adds nothing before a closing tag), entities and
// text in several scripts.
const Case kCases[] = {
    {"empty", ""},
    {"bare text", "just text"},
    {"text with line ends", "one\ntwo\n\nthree"},
    {"inline outside blocks", "lead <b>bold</b> and <i>italic</i><p>para</p> tail <u>u</u>"},
    {"text before a component",
     "before<div class=\"se-component se-image-container __se__float-none\"><figure>"
     "<img src=\"a.png\" alt=\"a\"></figure></div>after<p>end</p>"},
    {"comments", "<!-- top --><p>a<!-- inner -->b</p><!--x-->"},
    {"list with bare text", "<ul>loose<li>a<ul><li>b</li><li>c</li></ul></li></ul><ol><li>1</li></ol>"},
    {"preformatted", "<pre>line one<br>line two\n  indented</pre><pre><code>x &lt; y</code></pre>"},
    {"table",
     "<table><thead><tr><th>h1</th><th>h2</th></tr></thead><tbody><tr><td><p>p in cell</p></td>"
     "<td>plain <b>b</b></td></tr><tr><td colspan=\"2\"><ul><li>li</li></ul></td></tr></tbody>"
     "</table>"},
    {"quotes and rules",
     "<blockquote><p>q1</p><blockquote><p>q2</p></blockquote></blockquote><hr><p>a<br>b</p>"},
    {"line ends alone before closing tags",
     "<blockquote><p>x</p>\n\n</blockquote><ul><li>a</li>\n</ul><table><tr><td>c</td>\n</tr></table>"},
    {"empty blocks", "<p></p><p><br></p><div></div><h2></h2>"},
    {"entities and scripts",
     "<p>&amp; &lt;tag&gt; &nbsp;x&nbsp; 'single' \"double\" caf\u00e9 \u65e5\u672c\u8a9e "
     "\u05e2\u05d1\u05e8\u05d9\u05ea \u0627\u0644\u0639\u0631\u0628\u064a\u0629 "
     "\u0440\u0443\u0441\u0441\u043a\u0438\u0439 \U0001F600</p>"},
    {"links and media",
     "<p><a href=\"https://example.org/?a=1&amp;b=2\" target=\"_blank\">link</a></p>"
     "<div class=\"se-component se-video-container __se__float-none\"><figure>"
     "<iframe src=\"https://example.org/v\"></iframe></figure></div><p><img src=\"b.png\"></p>"},
    {"headings and styles",
     "<h1 style=\"color: red\">H</h1><h3 class=\"x\">h3</h3><p style=\"text-align: center\">"
     "<span style=\"font-size: 20px\">big</span><sub>s</sub><sup>S</sup><del>d</del></p>"},
    {"unknown and disallowed", "<section><article><p>in</p></article></section><script>x()</script>"
                               "<custom-tag>c</custom-tag><font color=\"red\">f</font>"},
};

} // namespace

class TestEditorLibraryPatch : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    std::unique_ptr<LibraryPage> mPatched;
    std::unique_ptr<LibraryPage> mPublished;

    // Both builds agree on the markup; on a difference, says where.
    void agree(const QString &markup)
    {
        const QString patched = mPatched->Probe(markup);
        const QString published = mPublished->Probe(markup);
        QVERIFY2(patched.startsWith(QLatin1Char('[')), qPrintable(patched.left(200)));
        if (patched != published) {
            qsizetype at = 0;
            while (at < patched.size() && at < published.size() && patched[at] == published[at]) {
                ++at;
            }
            QFAIL(qPrintable(QStringLiteral("first difference at %1: patched \"%2\", published \"%3\"")
                                 .arg(at)
                                 .arg(patched.mid(at, 80), published.mid(at, 80))));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        const QByteArray patched = asset(QStringLiteral("editor/suneditor.js"));
        const QByteArray published = asset(QStringLiteral("bench/suneditor.js"));
        QVERIFY(!patched.isEmpty() && !published.isEmpty());
        // The build did patch the library.
        QVERIFY(patched != published);
        mPatched = std::make_unique<LibraryPage>(mDir, QStringLiteral("patched.html"), patched);
        mPublished = std::make_unique<LibraryPage>(mDir, QStringLiteral("published.html"), published);
        QVERIFY(mPatched->Load());
        QVERIFY(mPublished->Load());
    }
    void cleanupTestCase()
    {
        mPatched.reset();
        mPublished.reset();
    }

    void sameOutput_data()
    {
        QTest::addColumn<QString>("markup");
        QString all;
        for (const Case &c : kCases) {
            QTest::newRow(c.name) << QString::fromUtf8(c.markup);
            all += QString::fromUtf8(c.markup);
        }
        // Long enough that the published library's cost shows, short enough
        // to wait for.
        QString page;
        for (int i = 0; page.size() < 100000; ++i) {
            page += QStringLiteral("<h2>Part %1</h2>").arg(i) + all;
        }
        QTest::newRow("page of all cases") << page;
    }
    void sameOutput()
    {
        QFETCH(QString, markup);
        agree(markup);
    }

    void sameOutputOnRealPages()
    {
        const QString list = qEnvironmentVariable("PAGELOOM_PATCH_PROOF_PAGES");
        if (list.isEmpty()) {
            QSKIP("PAGELOOM_PATCH_PROOF_PAGES names no pages");
        }
        for (const QString &path : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            qInfo("%s", qPrintable(path));
            agree(QString::fromUtf8(file.readAll()));
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorLibraryPatch)
#include "tst_EditorLibraryPatch_engine.moc"
