// The page editor's library with all the asset build's changes gives, byte
// for byte, what it gives with the changes that mend its faults alone: the
// speed changes change how, never what. Compared are the contents it makes of
// markup, the editing area, getContents (also after changes made behind the
// editor's back, some of which reading restructures, or to a block after it
// left the area), the source view's text and the area after leaving it, as it
// was and edited, what the change hook is handed and the history's
// snapshots, undo and redo with where the caret lands, on markup
// chosen to reach every branch of the changed functions and on pages made of
// many of them, each with the library's default options and with the tags and
// attributes the program keeps. PAGELOOM_PATCH_PROOF_PAGES (files
// separated by ':') adds real pages; give QTEST_FUNCTION_TIMEOUT (milliseconds)
// room for large ones.
#include "editor/TesseraEditor.h"
#include "framework/AssetLocator.h"
#include "support/AppTestMain.h"

#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <memory>
#include <vector>

namespace {

// Bounds two waits in Load: the page finishing its load, then the evaluation that sets up the
// probe and creates the editor. A slow start can therefore take up to twice this before Load gives
// up.
constexpr int kLoadTimeoutMs = 60000;
// One hour, the bound on each single probe call. The longest generated page runs every conversion
// once per build and options set. A call that reaches this bound answers "<no answer>" instead of
// a JSON array, and agree then reports that as a failure.
constexpr int kProofTimeoutMs = 60 * 60 * 1000;

// Reads an asset from the path AssetLocator gives for it. A file that cannot be opened comes back
// as an empty array, so callers cannot tell it from an empty file; initTestCase checks the three
// library builds for emptiness.
QByteArray asset(const QString &relative)
{
    QFile file(AssetLocator::Path(relative));
    // An empty result here is only rejected for the library builds; the other assets are written
    // into the page as they come.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs every conversion the changes touch on one text and answers the
// results as one JSON array.
const char *const kProbe = R"(
var kShortPage = 30000;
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
  // The steps below make the whole text many times, which the library
  // without its speed changes takes minutes over on the longest page.
  if (x.length > kShortPage) return JSON.stringify(out);
  // The history as typing builds it: a change at the start, in the middle
  // and at the end, each a snapshot; a change that leaves the text as it
  // was, which adds none; then undo and redo, with where the caret lands.
  step(function () {
    window.ed.setContents(x);
    var area = wysiwyg(), texts = [], record = [];
    var walker = document.createTreeWalker(area, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) texts.push(t);
    var caret = function () {
      var s = window.getSelection();
      return s.rangeCount ? [window.ed.util.getNodePath(s.anchorNode, null, null), s.anchorOffset] : null;
    };
    [0, Math.floor(texts.length / 2), texts.length - 1].forEach(function (i) {
      var text = texts[i];
      if (!text || !area.contains(text)) return;
      text.data += ' typed';
      core.setRange(text, text.length, text, text.length);
      core.history.push(false);
      record.push(core.history.getCurrentIndex());
    });
    if (area.firstElementChild) {
      area.firstElementChild.setAttribute('data-passing', '1');
      area.firstElementChild.removeAttribute('data-passing');
      core.history.push(false);
      record.push(core.history.getCurrentIndex());
    }
    core.history.undo();
    record.push(window.ed.getContents(true), caret());
    core.history.undo();
    record.push(window.ed.getContents(true), caret());
    core.history.redo();
    record.push(window.ed.getContents(true), caret());
    record.push(core.history.stack.map(function (entry) { return entry.contents; }));
    return record;
  });
  // The text pasted into a page of itself: behind the first text, in the
  // middle of the last, over a selection across blocks and with the pasted
  // range selected; the markup, the caret and the text after each.
  [[0, 'end', false], [-1, 'middle', false], [0, 'across', false], [-1, 'end', true]].forEach(function (paste) {
    step(function () {
      window.ed.setContents(x + '<p>after the page</p>');
      core.focus();
      var texts = [], walker = document.createTreeWalker(wysiwyg(), NodeFilter.SHOW_TEXT);
      for (var t = walker.nextNode(); t; t = walker.nextNode()) texts.push(t);
      var text = texts[paste[0] < 0 ? texts.length - 1 : 0], last = texts[texts.length - 1];
      if (paste[1] === 'end') core.setRange(text, text.length, text, text.length);
      else if (paste[1] === 'middle') core.setRange(text, text.length >> 1, text, text.length >> 1);
      else core.setRange(text, text.length >> 1, last, last.length >> 1);
      core.functions.insertHTML(x, true, false, paste[2]);
      var s = window.getSelection();
      return [wysiwyg().innerHTML, window.ed.getContents(true), s.rangeCount ? [
        window.ed.util.getNodePath(s.anchorNode, null, null), s.anchorOffset,
        window.ed.util.getNodePath(s.focusNode, null, null), s.focusOffset] : null];
    });
  });
  // To the source view and back, with the caret in the editing area before
  // and in the source view: where the caret lands, and what the area holds.
  step(function () {
    window.ed.setContents(x);
    var record = [];
    var caret = function () {
      var s = window.getSelection();
      return s.rangeCount ? [window.ed.util.getNodePath(s.anchorNode, null, null), s.anchorOffset] : null;
    };
    var text = document.createTreeWalker(wysiwyg(), NodeFilter.SHOW_TEXT).nextNode();
    if (text) core.setRange(text, 0, text, Math.min(1, text.length));
    core.toggleCodeView();
    record.push(core._getCodeView());
    core.toggleCodeView();
    record.push(wysiwyg().innerHTML, caret(), window.ed.getContents(true), core.history.getCurrentIndex());
    // Again with the source edited: a block added before the rest, one
    // dropped from the middle and one whose attributes come in a new order.
    core.toggleCodeView();
    var lines = core._getCodeView().split('\n');
    lines.splice(lines.length >> 1, 1);
    core._setCodeView('<p>added</p>\n' + lines.join('\n').replace(/<(\w+) (\w+="[^"]*") (\w+="[^"]*")/, '<$1 $3 $2'));
    core.toggleCodeView();
    record.push(wysiwyg().innerHTML, window.ed.getContents(true), core.history.getCurrentIndex());
    return record;
  });
  // A block changed after it left the area, now equal to one that came in.
  step(function () {
    window.ed.setContents(x);
    var area = wysiwyg(), first = area.firstElementChild;
    if (!first) return null;
    var html = area.innerHTML, before = first.outerHTML.length;
    area.innerHTML = '';
    first.setAttribute('title', 'changed after leaving');
    area.innerHTML = first.outerHTML + html.slice(before);
    return window.ed.getContents(true);
  });
  // Markup made behind the editor's back one piece after the other: first
  // blocks that read back alike but not from the engine's writing, then
  // markup that reading its text back restructures.
  var area = wysiwyg();
  [
    // Blocks whose markup reads back otherwise than the engine writes it,
    // each a block of its own.
    function () {
      var p = area.appendChild(document.createElement('p'));
      p.append('a', document.createComment(' inner comment '), 'b');
    },
    function () { area.appendChild(document.createElement('p')).append('a', document.createProcessingInstruction('x', 'y')); },
    function () { area.appendChild(document.createElement('p')).appendChild(document.createElement('style')).textContent = 'b > i {}'; },
    function () { area.appendChild(document.createElement('pre')).textContent = '\nopening line end'; },
    function () {
      var list = area.appendChild(document.createElement('ul'));
      list.appendChild(document.createElement('li')).textContent = 'item';
      list.appendChild(document.createTextNode('\n  '));
    },
    function () {
      var p = area.appendChild(document.createElement('p'));
      p.append('a', document.createElement('br'), 'b');
      p.querySelector('br').textContent = 'in a break';
    },
    function () { area.appendChild(document.createElement('p')).appendChild(document.createElement('template')).textContent = 'in a template'; },
    function () {
      var svg = area.appendChild(document.createElement('p')).appendChild(document.createElementNS('http://www.w3.org/2000/svg', 'svg'));
      svg.appendChild(document.createElementNS('http://www.w3.org/2000/svg', 'foreignObject')).textContent = 'x & y';
    },
    // Read back as text on a page that runs scripts, as an empty block elsewhere.
    function () { area.appendChild(document.createElement('div')).appendChild(document.createElement('noscript')).appendChild(document.createElement('p')); },
    function () { var p = area.querySelector('p'); if (p) p.appendChild(document.createElement('div')).textContent = 'block in a paragraph'; },
    function () { var t = area.querySelector('table'); if (t) t.appendChild(document.createTextNode('text in a table')); },
    function () {
      var a = area.querySelector('a');
      if (a) a.appendChild(Object.assign(document.createElement('a'), {href: '#inner', textContent: 'inner link'}));
    },
    function () {
      var b = area.appendChild(document.createElement('b'));
      b.appendChild(document.createElement('h3')).textContent = 'heading in bold';
    },
    function () {
      var p = area.insertBefore(document.createElement('p'), area.firstChild);
      p.appendChild(document.createElement('p')).textContent = 'paragraph in a paragraph';
    },
    function () { area.insertBefore(document.createTextNode(' loose '), area.children[1] || null); },
    function () { area.appendChild(document.createComment('late comment')); },
    // The library's caret placeholders: alone in a line, beside text, in
    // preformatted text and in a line the page's own already holds.
    function () { area.appendChild(document.createElement('p')).appendChild(document.createTextNode('\u200B')); },
    function () { var p = area.querySelector('p'); if (p) p.appendChild(document.createTextNode('\u200Bz')); },
    function () { var pre = area.querySelector('pre'); if (pre) pre.insertBefore(document.createTextNode('\u200B'), pre.firstChild); },
    function () {
      var own = Array.prototype.filter.call(area.querySelectorAll('p'), function (p) { return p.textContent.indexOf('\u200B') >= 0; })[0];
      if (own) own.appendChild(document.createElement('b')).appendChild(document.createTextNode('\u200B'));
    },
  ].forEach(function (change) { step(function () { change(); return window.ed.getContents(true); }); });
  return JSON.stringify(out);
};
window.ed = SUNEDITOR.create('e', Object.assign({codeMirror: CodeMirror, lang: SUNEDITOR_LANG['en'],
  buttonList: [['undo', 'redo', 'font', 'fontSize', 'formatBlock', 'paragraphStyle', 'blockquote',
    'bold', 'underline', 'italic', 'strike', 'subscript', 'superscript', 'fontColor', 'hiliteColor',
    'textStyle', 'removeFormat', 'outdent', 'indent', 'align', 'horizontalRule', 'list',
    'lineHeight', 'table', 'link', 'image', 'video', 'audio', 'codeView', 'template']]},
  OPTIONS));
true;
)";

// A bare editor page carrying one build of the library, its editor created
// with the options given (a JSON object) on top of a full toolbar.
class LibraryPage
{
public:
    // Builds the page as one self-contained file, with every script inlined in a fixed order: the
    // code view's script, outside-markup, the library build under test, then the language pack.
    // Scripts run in document order, so each one sees what the ones before it defined. The options
    // are only stored here and are used later, by Load.
    LibraryPage(const QTemporaryDir &dir, const QString &name, const QByteArray &library,
                const QString &options)
        : mOptions(options)
    {
        // Everything is inlined, so the two builds' pages differ only in the library bytes and the
        // file name. A difference in output can then come only from the library.
        const QByteArray html = "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>"
                                "<textarea id='e'></textarea><script>"
                                + asset(QStringLiteral("editor/codemirror.js")) + "</script><script>"
                                + asset(QStringLiteral("editor/outside-markup.js")) + "</script><script>"
                                + library + "</script><script>"
                                + asset(QStringLiteral("editor/suneditor-lang.js"))
                                + "</script></body></html>";
        // Each page is a separate file in the shared directory, so names must be unique within it.
        // initTestCase numbers them all-0, behaviour-0, all-1 and behaviour-1.
        mFile = dir.filePath(name);
        QFile file(mFile);
        // Nothing is reported if the write fails. The trouble shows in Load instead, whose check
        // needs the probe setup to answer true.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(html);
        }
    }

    // Loads the file, waits for loadFinished whatever its success flag, then evaluates kProbe with
    // this page's options. It succeeds only when the script's final expression, true, comes back.
    // The script reaches that expression only if defining probe and creating the editor did not
    // throw.
    bool Load()
    {
        bool loaded = false;
        // The flag from loadFinished is ignored: a failed load still ends the wait, and the
        // evaluation after it decides the result.
        QObject::connect(&mPage, &QWebEnginePage::loadFinished, [&loaded](bool) { loaded = true; });
        mPage.load(QUrl::fromLocalFile(mFile));
        // The && short-circuits, so a page that is not loaded within the timeout never runs the
        // probe setup. kProbe names OPTIONS only once, as the last argument of Object.assign, so
        // the given JSON object overrides the toolbar list where the two share keys. Replacing
        // that name with "{}" leaves the library's defaults.
        return QTest::qWaitFor([&loaded] { return loaded; }, kLoadTimeoutMs)
               && Eval(QString::fromLatin1(kProbe).replace(QStringLiteral("OPTIONS"), mOptions),
                       kLoadTimeoutMs)
                      == QLatin1String("true");
    }

    // Runs window.probe on the markup and returns the JSON text of its results array. The same
    // markup and the same page state give the same text, which is what agree compares byte for
    // byte.
    QString Probe(const QString &markup)
    {
        // The markup is encoded as the only element of a compact JSON array, which escapes quotes,
        // backslashes and control characters into a string literal. Stripping the brackets leaves
        // that literal. Example: the markup a"b becomes ["a\"b"], then "a\"b", and the script run
        // is probe("a\"b").
        const QString literal = QString::fromUtf8(
            QJsonDocument(QJsonArray{markup}).toJson(QJsonDocument::Compact));
        // Each probe call gets the long timeout, because the heavy steps on large pages take far
        // longer than loading does.
        return Eval(QStringLiteral("probe(") + literal.mid(1, literal.size() - 2)
                        + QStringLiteral(")"),
                    kProofTimeoutMs);
    }

private:
    // Runs a script in the page and blocks in a local event loop until the answer arrives or the
    // timeout quits the loop. If the loop quits on the timeout first, the callback can still
    // arrive later, after this frame is gone.
    QString Eval(const QString &script, int timeoutMs)
    {
        // A loop that the answer ends: QTest::qWaitFor sleeps between its
        // rounds, which slows the transfer of a large answer tenfold.
        auto answer = std::make_shared<std::optional<QString>>();
        // The loop lives only for this call. The answer lives in a shared pointer held by the
        // callback, so a late answer writes into memory that still exists.
        QEventLoop loop;
        // The timer is tied to the loop as its context object, so it is dropped with the loop and
        // cannot fire into a later call's loop.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // The QPointer becomes null once the loop is destroyed. A callback that comes after a
        // timeout therefore stores its answer unseen and quits nothing.
        mPage.runJavaScript(script, [answer, waiting = QPointer<QEventLoop>(&loop)](const QVariant &v) {
            *answer = v.toString();
            if (waiting) {
                waiting->quit();
            }
        });
        loop.exec();
        // An empty optional means the timeout won, giving "<no answer>". A non-string result
        // passes through QVariant::toString, which is how the setup's boolean true reaches Load as
        // "true".
        return answer->value_or(QStringLiteral("<no answer>"));
    }

    // The JSON object text put in place of OPTIONS when the probe is set up.
    QString mOptions;
    // Absolute path of the generated page, which Load opens as a local file URL.
    QString mFile;
    // Each LibraryPage has its own web page, so the two builds never share globals, a window.ed
    // editor or the onChange hook the probe sets.
    QWebEnginePage mPage;
};

// One probe input: the name is used as the data row's tag, and the markup is decoded as UTF-8 when
// the row is made.
struct Case {
    const char *name;
    // Kept as UTF-8 text, so the escaped characters of several scripts reach the probe unchanged
    // after fromUtf8.
    const char *markup;
};

// Each reaches a branch: text and inline markup outside any block (gathered
// into a new paragraph), text before a component (which the library drops),
// comments, text directly in a list, line breaks in preformatted text, tables
// with header cells, nesting that ends closing tags on a line end, text of
// line ends alone (which adds nothing before a closing tag), entities and
// text in several scripts; then what the behaviour changes change in the same
// functions: code beginning with a line end, loose markup beside blocks a
// paragraph cannot hold, scripts between paragraphs, ">" in quoted values,
// kept structure and ids.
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
    {"runs of empty blocks, with and without text beside them",
     "a<div></div> <div></div><p></p>b<div></div><div id=\"k\"></div><div></div><ul><li>c</li></ul>"
     "<div></div><!--x--><div></div>d<p><div></div></p><div></div>"},
    {"entities and scripts",
     "<p>&amp; &lt;tag&gt; &nbsp;x&nbsp; 'single' \"double\" caf\u00e9 \u65e5\u672c\u8a9e "
     "\u05e2\u05d1\u05e8\u05d9\u05ea \u0627\u0644\u0639\u0631\u0628\u064a\u0629 "
     "\u0440\u0443\u0441\u0441\u043a\u0438\u0439 \U0001F600</p>"},
    {"links and media",
     "<p><a href=\"https://example.org/?a=1&amp;b=2\" target=\"_blank\">link</a></p>"
     "<div class=\"se-component se-video-container __se__float-none\"><figure>"
     "<iframe src=\"v.html\"></iframe></figure></div><p><img src=\"b.png\"></p>"},
    {"headings and styles",
     "<h1 style=\"color: red\">H</h1><h3 class=\"x\">h3</h3><p style=\"text-align: center\">"
     "<span style=\"font-size: 20px\">big</span><sub>s</sub><sup>S</sup><del>d</del></p>"},
    {"unknown and disallowed", "<section><article><p>in</p></article></section><script>x()</script>"
                               "<custom-tag>c</custom-tag><font color=\"red\">f</font>"},
    {"pre and text areas beginning with a line end",
     "<pre>\nfirst\n\n  third</pre><textarea>\nx</textarea><p>a\nb</p><listing>\nl</listing>"},
    {"loose markup around a list and a table",
     "lead <b>b</b><ul><li>a</li></ul>mid<table><tr><td>c</td></tr></table>tail"},
    {"scripts and styles between paragraphs",
     "<p>a</p><script>x()</script><p>b</p><style>p {}</style><p>c</p><noscript>n</noscript>"},
    {"quoted greater-than signs",
     "<p title=\"a > b\">t</p><p><a href=\"#x\" title=\"<i>\">l</a> <img src=\"c.png\" alt=\">\"></p>"},
    {"sections, definitions and ids",
     "<section id=\"s\"><h2 id=\"h\" title=\"T\">h</h2><dl><dt>t</dt><dd>d</dd></dl></section>"
     "<nav><p>n</p></nav><span id=\"empty\"></span><p><tt>tt</tt> <kbd>k</kbd></p>"},
    {"start tags without attributes, pictures among them",
     "<p><img>a<IMG>b<br></p><div><span>s</span></div><p><img/></p>"},
    {"old lists, the page's own elements, forms, drawings, frames in a row",
     "<dir> <li>d</li> </dir><menu><li>m</li>\n</menu><x-box><p>in</p></x-box><form action=\"/s\">"
     "<p><input name=\"q\"></p></form><p><svg><use href=\"#i\"></use><foreignObject><div>f</div>"
     "</foreignObject></svg></p><iframe src=\"a.html\"></iframe> <iframe src=\"b.html\"></iframe>"
     "<xmp><b>x</b></xmp>"},
    {"white space a page's style sheet keeps, blocks in lists, drawn empty elements, spaces",
     "<div class=\"code\">a\n  <b>b</b>\n</div><div class=\"code\"><div>c\n d</div>\n<div>e</div>"
     "</div><h2>h</h2>\n<div class=\"poem\"><p>f\n g</p><p>h\n i</p></div><p>j\n k</p><ol><li>1</li>"
     "<p>note</p><li>2</li></ol><table><tr><td>&nbsp;</td><td> </td></tr></table><p><span "
     "style=\"display: inline-block; width: 9px\"></span><b style=\"color: red\"></b></p>\n"
     "<a href=\"x.html\"><div>x</div></a>\n<a href=\"y.html\"><div>y</div></a>"},
    {"zero-width spaces of the page",
     "<p>a&#8203;b</p><p>&#8203;</p><pre>&#8203;x<br>y\u200B</pre><ul><li>&ZeroWidthSpace;</li></ul>"
     "<table><tr><td>\u200B</td></tr></table>"},
};

} // namespace

// Keeps, for each options set, one page per build and feeds both the same markup. Every test
// function compares them through agree, so all pages must be loaded in initTestCase before any row
// runs.
class TestEditorLibraryPatch : public QObject
{
    Q_OBJECT

    // The same editor with all changes and with the behaviour changes alone.
    struct Pair {
        // Label shown in a failure message, to say which options set differed: the library's
        // defaults or the program's.
        QString Options;
        // The page carrying the build with all of the asset build's changes.
        std::unique_ptr<LibraryPage> All;
        // The page carrying the build with only the changes that mend faults.
        std::unique_ptr<LibraryPage> Behaviour;
    };

    // Holds the generated page files. It is declared before mPairs, so it is destroyed after the
    // pages that were loaded from it.
    QTemporaryDir mDir;
    // One entry per options set, in the order built in initTestCase: the library's defaults first,
    // then the program's.
    std::vector<Pair> mPairs;

    // Both builds agree on the markup under every set of options; on a
    // difference, says where.
    void agree(const QString &markup)
    {
        // Goes through the options sets in order and probes both builds with the same markup under
        // each one.
        for (const Pair &pair : mPairs) {
            const QString all = pair.All->Probe(markup);
            const QString behaviour = pair.Behaviour->Probe(markup);
            // Only the all-changes answer is checked for the shape of a JSON array. A "<no
            // answer>" here fails with its first 200 characters. A broken answer from the other
            // build shows up as a difference below.
            QVERIFY2(all.startsWith(QLatin1Char('[')), qPrintable(all.left(200)));
            if (all != behaviour) {
                // Scans for the first index where the two answers differ. If one answer is a
                // prefix of the other, the index stops at the shorter length, and that side's
                // excerpt comes out empty. Example: "[1,2]" against "[1,3]" stops at 3 and shows
                // "2]" against "3]".
                qsizetype at = 0;
                while (at < all.size() && at < behaviour.size() && all[at] == behaviour[at]) {
                    ++at;
                }
                // QFAIL returns from agree only, so options sets after the first mismatch are not
                // compared. The test function still records the failure, which
                // sameOutputOnRealPages reads to stop.
                QFAIL(qPrintable(
                    QStringLiteral("options %1, first difference at %2: all changes \"%3\", "
                                   "behaviour changes alone \"%4\"")
                        .arg(pair.Options)
                        .arg(at)
                        .arg(all.mid(at, 80), behaviour.mid(at, 80))));
            }
        }
    }

private slots:
    // Builds and loads all four pages once for the whole run. A failed QVERIFY here ends
    // initTestCase, and QtTest then runs none of the test functions.
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        // Three builds: the one the editor ships, the one with behaviour changes alone, and the
        // published library. The published one is only used in the two inequality checks below.
        const QByteArray all = asset(QStringLiteral("editor/suneditor.js"));
        const QByteArray behaviour = asset(QStringLiteral("bench/suneditor-behaviour.js"));
        const QByteArray published = asset(QStringLiteral("bench/suneditor.js"));
        // A missing build would give an empty array from asset, so this catches an absent file
        // before any page is written.
        QVERIFY(!all.isEmpty() && !behaviour.isEmpty() && !published.isEmpty());
        // The build did make both kinds of change.
        QVERIFY(all != behaviour);
        QVERIFY(behaviour != published);
        // The program's, with a page's style sheet that keeps white space
        // by class, by ancestor and by the blocks before an element.
        TesseraEditor::JSON program = TesseraEditor::KeptContentOptions();
        // Added on top of the program's own options, so the pages exercise white space kept by a
        // style sheet, which only the program's options set carries.
        program["pageStyleSheet"] = ".code { white-space: pre } h2 + .poem p:first-child "
                                    "{ white-space: pre-line }";
        // Serialised to the JSON object text that replaces OPTIONS in kProbe.
        const QString kept = QString::fromStdString(program.dump());
        int n = 0;
        // Two options sets, and n numbers their files so the four pages never share a name.
        for (const QString &options : {QStringLiteral("{}"), kept}) {
            Pair pair;
            // The program's options text always holds pageStyleSheet, so it is never "{}" and the
            // label decision is certain.
            pair.Options = options == QLatin1String("{}") ? QStringLiteral("of the library")
                                                          : QStringLiteral("of the program");
            pair.All = std::make_unique<LibraryPage>(mDir, QStringLiteral("all-%1.html").arg(n),
                                                     all, options);
            pair.Behaviour = std::make_unique<LibraryPage>(
                mDir, QStringLiteral("behaviour-%1.html").arg(n), behaviour, options);
            // On failure this returns before push_back, so only fully loaded pairs ever reach
            // mPairs.
            QVERIFY(pair.All->Load());
            QVERIFY(pair.Behaviour->Load());
            // Moved in because the pages are held by unique_ptr; the pair cannot be copied.
            mPairs.push_back(std::move(pair));
            ++n;
        }
    }
    // Destroys every page at the end of the run, before the test object and its temporary
    // directory go.
    void cleanupTestCase() { mPairs.clear(); }

    // Rows come in three kinds: each case alone, pages built by repeating all cases, and one
    // deeply nested input.
    void sameOutput_data()
    {
        QTest::addColumn<QString>("markup");
        // All cases joined in table order; the long pages repeat this block.
        QString all;
        for (const Case &c : kCases) {
            QTest::newRow(c.name) << QString::fromUtf8(c.markup);
            all += QString::fromUtf8(c.markup);
        }
        // Long enough that the published library's cost shows, short enough
        // to wait for; the shorter one goes through the history as well.
        QString page;
        QString shorter;
        // Each round appends a numbered heading and every case, and stops once the page reaches
        // 100000 UTF-16 units. shorter keeps the last state still under 25000. If one round alone
        // passes 25000, shorter stays empty and that row probes empty markup.
        for (int i = 0; page.size() < 100000; ++i) {
            page += QStringLiteral("<h2>Part %1</h2>").arg(i) + all;
            // Lengths are counted in UTF-16 units here and by x.length in the probe, so shorter
            // stays under kShortPage (30000) and gets the history, paste and source view steps,
            // while the full page skips them.
            if (page.size() < 25000) {
                shorter = page;
            }
        }
        // This row tests the history on a large input, since the probe runs those steps only on
        // inputs under kShortPage.
        QTest::newRow("shorter page of all cases") << shorter;
        // This row tests the conversions on a page long enough for the two builds' speed to
        // differ.
        QTest::newRow("page of all cases") << page;
        // The parser puts what lies deeper than it nests side by side.
        QTest::newRow("divisions nested deeper than the parser nests")
            << QStringLiteral("<div>").repeated(600) + QStringLiteral("deep")
                   + QStringLiteral("</div>").repeated(600);
    }
    // One data row: the markup must give identical answers from both builds under both options
    // sets.
    void sameOutput()
    {
        QFETCH(QString, markup);
        agree(markup);
    }

    // Compares the builds on the page files named in the environment, one after the other. If none
    // are named, the test is skipped instead of passing on nothing.
    void sameOutputOnRealPages()
    {
        const QString list = qEnvironmentVariable("PAGELOOM_PATCH_PROOF_PAGES");
        if (list.isEmpty()) {
            QSKIP("PAGELOOM_PATCH_PROOF_PAGES names no pages");
        }
        // SkipEmptyParts drops the empty pieces a doubled or trailing ':' would give, so they are
        // not opened as paths.
        for (const QString &path : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            QFile file(path);
            // A file that cannot be read fails the test and names the path.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // Prints each path before probing it, so a failure or a long wait can be tied to its
            // page.
            qInfo("%s", qPrintable(path));
            // Files are read as UTF-8, as the probe expects its markup text.
            agree(QString::fromUtf8(file.readAll()));
            // Failures inside agree only return from agree, so the loop checks the recorded state
            // and stops at the first page that differs.
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
};

// Defines the program's entry point for this test class. The moc include is needed because a
// Q_OBJECT class is declared in this source file.
PAGELOOM_APP_TEST_MAIN(TestEditorLibraryPatch)
#include "tst_EditorLibraryPatch_engine.moc"
