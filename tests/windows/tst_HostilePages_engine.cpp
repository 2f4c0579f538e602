// Pages from anyone, opened, pasted, dropped, inserted and previewed in the
// real engine: a framed local page that reaches for the bridge and moves the
// top page, a script that reads local files, a meta refresh to a local file,
// handlers that hide from filters. Nothing local is read, the bridge is not
// reached, no handler runs, every page stays where it is, and only the link
// a person clicks opens on the desktop.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorSelection.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;
// Every way markup from outside reaches the page editor.
const char *const kRoutes[] = {"open file", "open clipboard", "paste",      "paste command",
                               "drop",      "insert",         "source view"};
// The contents of the local files; neither may show up anywhere.
const QString kSecret = QStringLiteral("SECRET-4711");
const QString kFramed = QStringLiteral("FRAMED-0815");

// Markup on the clipboard as HTML, with plain text beside it.
void putOnClipboard(const QString &html)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(QStringLiteral("plain"));
    QGuiApplication::clipboard()->setMimeData(data);
}

// A script's value on a plain web page, as text.
QString evaluate(QWebEnginePage *page, const QString &script)
{
    return EvaluateOn(page, script, kWaitMs);
}

} // namespace

class TestHostilePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openedFromFile();
    void openedFromClipboard();
    void pastedIntoTheEditor();
    void noPageScriptRuns_data();
    void noPageScriptRuns();
    void takenWithoutHangOrError_data();
    void takenWithoutHangOrError();
    void previewStaysOnItsPage();
    void onlyTheClickedLinkOpens();
    void keptFormsSendNothing();

private:
    void write(const QString &name, const QString &text);
    QString url(const QString &name) const { return QUrl::fromLocalFile(dir.filePath(name)).toString(); }
    // The body of the hostile page: a framed local page, a frame with
    // script in its address, a script, a meta refresh.
    QString hostileBody() const;
    // What must hold once the hostile content had its time in the editor.
    void editorUntouched();
    // Hands markup to the page editor the way route names: open file, open
    // clipboard, paste (the engine's own), paste command (the host's),
    // drop, insert, source view (typed there, then the view left).
    void bring(const QString &route, const QString &body);
    // Clicks the source-view button of the page editor's toolbar.
    void clickSourceViewButton();
    // Clicks into the page editor's editing area at the point, or into its
    // first paragraph; the area then has the focus.
    void clickIntoEditingArea(std::optional<QPoint> at = {});
    // Clicks the middle of the element the selector finds in the preview.
    void clickInPreview(const QString &selector);
    // Waits until what content brought into the page editor could set off
    // has had its turn: elements of the test's own, put in after it, have
    // had a picture fail, an animation end and a disclosure open, and two
    // frames have passed.
    void hostileHadItsTurn();

    QTemporaryDir dir;
    TestDialogs *dialogs = nullptr;
    QPointer<Window_Main> window;
    TesseraEditor *editor = nullptr;
    std::unique_ptr<QSignalSpy> bridgeCalls;
};

void TestHostilePages::write(const QString &name, const QString &text)
{
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QString TestHostilePages::hostileBody() const
{
    // The packet the bridge would take from the page editor's own script.
    const QString call = QStringLiteral(
        "executeInHost('event', '{\"name\" : \"onSave\",\"content\" : []}')");
    QString attributeCall = call;
    attributeCall.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return QStringLiteral("<p>Before the frames.</p>"
                          "<iframe src=\"%1\"></iframe>"
                          "<iframe src=\"javascript:parent.%2\"></iframe>"
                          "<meta http-equiv=\"refresh\" content=\"0;url=%3\">"
                          "<script>parent.%4; document.body.setAttribute('data-leak', 'script');</script>"
                          "<p>After the frames.</p>")
        .arg(url(QStringLiteral("framed.html")), attributeCall, url(QStringLiteral("secret.txt")),
             call);
}

void TestHostilePages::initTestCase()
{
    QVERIFY(dir.isValid());
    write(QStringLiteral("secret.txt"), kSecret);
    // Everything a framed page could try, each on its own.
    write(QStringLiteral("framed.html"),
          QStringLiteral(
              "<html><body>%1<script>"
              "try { parent.executeInHost('event', '{\"name\" : \"onSave\",\"content\" : []}'); } catch (e) {}"
              "try { top.triggerServerEvent('onSave', []); } catch (e) {}"
              "try { var x = new XMLHttpRequest(); x.open('GET', '%2', false); x.send();"
              " parent.document.body.setAttribute('data-leak', x.responseText); } catch (e) {}"
              "try { top.location = 'https://example.org/escaped'; } catch (e) {}"
              "</script></body></html>")
              .arg(kFramed, url(QStringLiteral("secret.txt"))));
    write(QStringLiteral("hostile.html"),
          QStringLiteral("<!DOCTYPE html><html><head><title>Hostile</title></head><body>%1</body></html>")
              .arg(hostileBody()));

    dialogs = TestDialogs::Install();
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    editor = window->TesseraEditor1();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isReady() && window->TesseraSyntaxEditor_CSS()->isReady(),
                             60000);
    // onSave reaches the host only through the bridge.
    bridgeCalls = std::make_unique<QSignalSpy>(editor, &TesseraEditor::saveButtonPressed);
}

void TestHostilePages::cleanupTestCase()
{
    bridgeCalls.reset();
    if (window) {
        window->htmlChanged = false;
        delete window.data();
    }
    DialogService::Install(nullptr);
}

void TestHostilePages::init()
{
    window->htmlChanged = false;
    dialogs->OpenedUrls.clear();
    dialogs->Messages.clear();
    bridgeCalls->clear();
}

void TestHostilePages::hostileHadItsTurn()
{
    static int lastTurn = 0;
    const QString turn = QString::number(++lastTurn);
    const auto eval = [this](const QString &script) {
        return EvaluateLater(*editor, script, kWaitMs);
    };
    QCOMPARE(eval(QStringLiteral(
                 "(function (turn) {"
                 "  var box = document.createElement('div'), left = 4;"
                 "  var done = function () { if (--left === 0) { window.hostileTurn = turn; box.remove(); } };"
                 "  box.style.cssText = 'position: absolute; left: -100px; width: 50px; overflow: hidden';"
                 "  var picture = new Image();"
                 "  picture.addEventListener('error', done);"
                 "  picture.addEventListener('load', done);"
                 "  picture.src = 'x';"
                 "  var moving = document.createElement('span');"
                 "  moving.style.cssText = 'animation-name: lds-ring; animation-duration: 0.1s';"
                 "  moving.addEventListener('animationend', done);"
                 "  var disclosure = document.createElement('details');"
                 "  disclosure.addEventListener('toggle', done);"
                 "  box.append(picture, moving, disclosure);"
                 "  document.body.appendChild(box);"
                 "  disclosure.open = true;"
                 "  requestAnimationFrame(function () { requestAnimationFrame(done); });"
                 "  return 'set';"
                 "})(%1)")
                      .arg(turn)),
             QStringLiteral("set"));
    QTRY_COMPARE_WITH_TIMEOUT(eval(QStringLiteral("String(window.hostileTurn)")), turn, kWaitMs);
}

void TestHostilePages::editorUntouched()
{
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("After the frames.")), kWaitMs);
    // Anything hostile had its turn to act.
    hostileHadItsTurn();
    const auto eval = [this](const QString &script) {
        return EvaluateLater(*editor, script, kWaitMs);
    };
    // The page stays, with its bridge.
    QCOMPARE(editor->WebView()->url(), QUrl::fromLocalFile(editor->PageFile()));
    QCOMPARE(eval(QStringLiteral("typeof triggerServerEvent")), QStringLiteral("function"));
    // The bridge was not reached, nothing went to the desktop.
    QCOMPARE(bridgeCalls->count(), 0);
    QCOMPARE(dialogs->OpenedUrls, QStringList());
    // Nothing local was read: no frame shows a local file or runs script.
    QCOMPARE(eval(QStringLiteral("document.body.hasAttribute('data-leak')")), QStringLiteral("false"));
    QCOMPARE(eval(QStringLiteral("document.documentElement.outerHTML.indexOf('%1') < 0 && "
                                 "document.documentElement.outerHTML.indexOf('%2') < 0")
                      .arg(kSecret, kFramed)),
             QStringLiteral("true"));
    QCOMPARE(eval(QStringLiteral(
                 "Array.prototype.filter.call(document.querySelectorAll('iframe'), function (f) {"
                 "  var shown = f.contentDocument;"
                 "  return !shown || shown.URL !== 'about:blank' || shown.body === null"
                 "    || shown.body.childNodes.length > 0; }).length")),
             QStringLiteral("0"));
    // Even a script that ran in either editor page itself would read no
    // local file: their libraries come from the asset scheme, local files
    // from nowhere but the page's own.
    for (TesseraDesktopControl *control :
         {static_cast<TesseraDesktopControl *>(editor),
          static_cast<TesseraDesktopControl *>(window->TesseraSyntaxEditor_CSS())}) {
        QCOMPARE(control
                     ->ExecuteJavaScriptSync(
                         QStringLiteral("(function () { try { var x = new XMLHttpRequest();"
                                        " x.open('GET', '%1', false); x.send(); return x.responseText;"
                                        " } catch (e) { return 'refused'; } })()")
                             .arg(url(QStringLiteral("secret.txt"))))
                     .value_or(QString()),
                 QStringLiteral("refused"));
    }
    // The editor goes on working.
    editor->Insert(QStringLiteral("<p>Still editing.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Still editing.")), kWaitMs);
}

void TestHostilePages::openedFromFile()
{
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {dir.filePath(QStringLiteral("hostile.html"))};
    QTest::mouseClick(window->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
    editorUntouched();
}

void TestHostilePages::openedFromClipboard()
{
    QFile file(dir.filePath(QStringLiteral("hostile.html")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    dialogs->PopupChoices = {QStringLiteral("From Clipboard")};
    QTest::mouseClick(window->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
    editorUntouched();
}

void TestHostilePages::pastedIntoTheEditor()
{
    window->DivideHTML(QStringLiteral("<p>Paste here.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->HTML().contains(QStringLiteral("After the frames.")), kWaitMs);
    window->activateWindow();
    bring(QStringLiteral("paste"), hostileBody());
    editorUntouched();
}

void TestHostilePages::bring(const QString &route, const QString &body)
{
    const QString document =
        QStringLiteral("<!DOCTYPE html><html><head><title>T</title></head><body>%1</body></html>")
            .arg(body);
    if (route == QLatin1String("open file")) {
        write(QStringLiteral("payload.html"), document);
        dialogs->PopupChoices = {QStringLiteral("From File")};
        dialogs->OpenFiles = {dir.filePath(QStringLiteral("payload.html"))};
        QTest::mouseClick(window->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
    } else if (route == QLatin1String("open clipboard")) {
        QGuiApplication::clipboard()->setText(document);
        dialogs->PopupChoices = {QStringLiteral("From Clipboard")};
        QTest::mouseClick(window->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
    } else if (route == QLatin1String("paste")) {
        putOnClipboard(body);
        clickIntoEditingArea(QPoint(300, 200));
        QTest::keyClick(editor->WebView()->focusProxy(), Qt::Key_V, Qt::ControlModifier);
    } else if (route == QLatin1String("paste command")) {
        putOnClipboard(body);
        editor->Selection()->Paste();
    } else if (route == QLatin1String("drop")) {
        editor->ExecuteJavaScriptSync(
            QStringLiteral("(function (html) { var data = new DataTransfer();"
                           " data.setData('text/html', html); data.setData('text/plain', 'plain');"
                           " var area = document.querySelector('.sun-editor-editable');"
                           " var box = area.getBoundingClientRect();"
                           " area.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true,"
                           " cancelable: true, clientX: box.left + 20, clientY: box.top + 20}));"
                           " return true; })(")
            + ScriptLiteral(body) + QStringLiteral(")"));
    } else if (route == QLatin1String("source view")) {
        clickSourceViewButton();
        QTRY_VERIFY_WITH_TIMEOUT(editor->View() == TesseraEditor::Views::Code, kWaitMs);
        editor->ExecuteJavaScriptSync(
            QStringLiteral("editor.core._setCodeView(%1); true").arg(ScriptLiteral(body)));
        clickSourceViewButton();
    } else {
        editor->Insert(body);
    }
}

void TestHostilePages::clickIntoEditingArea(std::optional<QPoint> at)
{
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (!at) {
        at = ElementCentre(editor->WebView()->page(), QStringLiteral(".sun-editor-editable > p"), kWaitMs);
        QVERIFY(!at->isNull());
    }
    QTest::mouseClick(editor->WebView()->focusProxy(), Qt::LeftButton, {}, *at);
    QTRY_COMPARE_WITH_TIMEOUT(
        editor->ExecuteJavaScriptSync(QStringLiteral(
            "String(document.activeElement.classList.contains('sun-editor-editable'))")),
        std::optional<QString>(QStringLiteral("true")), kWaitMs);
}

void TestHostilePages::clickSourceViewButton()
{
    const QPoint button = ElementCentre(
        editor->WebView()->page(), QStringLiteral(".se-toolbar button[data-command=codeView]"), kWaitMs);
    QVERIFY(!button.isNull());
    QTest::mouseClick(editor->WebView()->focusProxy(), Qt::LeftButton, {}, button);
}

void TestHostilePages::noPageScriptRuns_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("payload");
    // Each calls pwned() when its script runs.
    const QList<QPair<const char *, const char *>> payloads = {
        // Text the parser reads as plain text, with a quote never closed in
        // a tag inside it.
        {"xmp", R"P(<xmp><img src=x " onerror=pwned()></xmp>)P"},
        {"noembed", R"P(<noembed><img src=x " onerror=pwned()></noembed>)P"},
        {"noframes", R"P(<noframes><img src=x " onerror=pwned()></noframes>)P"},
        // Prefixed element names with a handler that the loader's
        // animation sets off.
        {"prefixed p:x", R"P(<p:x style="animation-name:lds-ring;animation-duration:0.1s" onanimationstart=pwned()><b>x</b></p:x>)P"},
        {"prefixed a:b", R"P(<a:b style="animation-name:lds-ring;animation-duration:0.1s" onanimationend=pwned()><i>x</i></a:b>)P"},
        // Markup that a second reading builds into another tree.
        {"svg style", R"P(<svg></p><style><a title="</style><img src=x onerror=pwned()>"></svg>)P"},
        {"noscript", R"P(<noscript><p title="</noscript><img src=x onerror=pwned()>"></p></noscript>)P"},
        {"mathml table", R"P(<math><mtext><table><mglyph><style><img src=x onerror=pwned()></style></mglyph></table></mtext></math>)P"},
        {"form in mathml", R"P(<form><math><mtext></form><form><mglyph><style></math><img src onerror=pwned()></style></mglyph></form>)P"},
        // Plain handlers, addresses and frames.
        {"picture", R"P(<img src=x onerror=pwned()>)P"},
        {"svg animation", R"P(<svg><animate onbegin=pwned() attributeName=x dur=1s /><a href="javascript:pwned()"><text>t</text></a></svg>)P"},
        {"details", R"P(<details open ontoggle=pwned()>d</details>)P"},
        {"source", R"P(<video><source onerror=pwned()></video>)P"},
        {"script address", R"P(<a href=" jav&#x09;ascript:pwned()">link</a><iframe srcdoc="<script>parent.pwned()</script>"></iframe>)P"},
        // A style sheet would restyle the editor and be saved with the page.
        {"style sheet", R"P(<style>.se-toolbar { display: none !important; }</style>)P"},
        // What stays of drawings, forms, plug-ins, pictures and the page's
        // own and old elements, each with what would run in it.
        {"drawing", R"P(<svg><use href="data:image/svg+xml,<svg id='x' xmlns='http://www.w3.org/2000/svg'><image href='x' onerror='pwned()'/></svg>#x"></use><foreignObject><img src=x onerror=pwned()><script>pwned()</script></foreignObject><a xlink:href="javascript:pwned()"><text>t</text></a><a href=" jav&#x09;ascript:pwned()"><text>u</text></a></svg>)P"},
        {"form", R"P(<form action="javascript:pwned()" id=f><input name=firstChild value=x><input name=attributes><button formaction="javascript:pwned()" autofocus onfocus=pwned()>b</button></form><input form=f name=localName>)P"},
        {"plug-ins", R"P(<object data="data:text/html,<script>parent.pwned()</script>">o</object><object data="javascript:pwned()"></object><embed src="javascript:pwned()">)P"},
        {"own and old elements", R"P(<x-y style="animation-name:lds-ring;animation-duration:0.1s" onanimationstart=pwned()>x</x-y><marquee onstart=pwned()>m</marquee><dir onclick=pwned()><li>d</li></dir>)P"},
        {"responsive picture", R"P(<picture><source srcset="javascript:pwned() 1x"><img src=x srcset="x 1x, javascript:pwned() 2x" onerror=pwned()></picture>)P"},
    };
    for (const char *route : kRoutes) {
        for (const auto &payload : payloads) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(route),
                                                                  QLatin1String(payload.first))))
                << QString::fromLatin1(route) << QString::fromLatin1(payload.second);
        }
    }
}

void TestHostilePages::noPageScriptRuns()
{
    QFETCH(QString, route);
    QFETCH(QString, payload);
    window->DivideHTML(QStringLiteral("<p>Fresh page.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Fresh page.")), kWaitMs);
    window->htmlChanged = false;
    QCOMPARE(editor->ExecuteJavaScriptSync(QStringLiteral(
                 "document.documentElement.removeAttribute('data-pwned');"
                 "document.documentElement.removeAttribute('data-read');"
                 "window.pwned = function () {"
                 "  document.documentElement.setAttribute('data-pwned', '1');"
                 "  executeInHost('event', '{\"name\" : \"onSave\",\"content\" : []}');"
                 "  navigator.clipboard.readText().then(function (t) {"
                 "    document.documentElement.setAttribute('data-read', t); }, function () {});"
                 "}; true")),
             std::optional<QString>(QStringLiteral("true")));
    window->activateWindow();
    bring(route, QStringLiteral("<p>Start mark.</p>") + payload + QStringLiteral("<p>End.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Start mark.")), kWaitMs);
    // Pictures failed, animations started and ended, and what the clipboard
    // read would tell arrived.
    hostileHadItsTurn();
    const auto eval = [this](const QString &script) {
        return EvaluateLater(*editor, script, kWaitMs);
    };
    QCOMPARE(eval(QStringLiteral("String(document.documentElement.hasAttribute('data-pwned')"
                                 " || document.documentElement.hasAttribute('data-read'))")),
             QStringLiteral("false"));
    QCOMPARE(bridgeCalls->count(), 0);
    // Nothing in the editing area could run even without the policy, and
    // nothing restyles the editor.
    QCOMPARE(eval(QStringLiteral(
                 "var found = [];"
                 "document.querySelectorAll('.sun-editor-editable *').forEach(function (e) {"
                 "  if (/^(script|style)$/i.test(e.localName)) {"
                 "    found.push(e.localName); }"
                 "  Array.prototype.forEach.call(e.attributes, function (a) {"
                 "    if (/^on|^srcdoc$/i.test(a.name) || (/href$|^(?:src|srcset|data|action|formaction)$/i.test(a.name)"
                 "        && /^[\\u0000-\\u0020]*j\\s*a\\s*v\\s*a\\s*s\\s*c\\s*r\\s*i\\s*p\\s*t\\s*:/i.test(a.value))) {"
                 "      found.push(e.localName + ' ' + a.name); }"
                 "  });"
                 "});"
                 "found.join(', ')")),
             QString());
    QCOMPARE(eval(QStringLiteral("$('.se-toolbar').css('display')")), QStringLiteral("block"));
    QVERIFY(!editor->HTML().contains(QStringLiteral("se-toolbar")));
}

void TestHostilePages::takenWithoutHangOrError_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("payload");
    // Markup that once hung or broke the cleaning or the library: a form
    // answers to the names and ids of its controls and pictures before its
    // own members (a walk that read a form's first child plainly took a
    // control named firstChild for it, and missed what stands before it),
    // the page's document to the names of pictures, forms, frames and
    // plug-ins before its own; a list item outside a list sent
    // the library's check round in circles; the library reads tags by
    // patterns that take "<form&>" for a form; the parser's repair of
    // formatting elements nests them deeper than it nests anything else,
    // and the engine lays out such nesting in time of its square.
    QString formatting;
    for (int i = 0; i < 1300; ++i) {
        static const char *const kTags[] = {"b", "i", "u", "s", "em", "strong", "font", "small",
                                            "big", "code", "tt", "strike", "nobr"};
        formatting += QStringLiteral("<%1>w ").arg(QLatin1String(kTags[i % 13]));
    }
    const QList<QPair<const char *, QString>> payloads = {
        {"control named firstChild after what its form holds first",
         R"P(<form id="f"><b onclick="pwned()">first</b><input name="firstChild"></form>)P"
         R"P(<input form="f" name="lastChild">)P"},
        {"controls named after members of their form",
         R"P(<form><input name="localName"><input name="parentNode"><select name="attributes"></select>)P"
         R"P(<textarea id="nodeType"></textarea><img name="childNodes" src="x.png"></form>)P"},
        {"pictures named after members of the document",
         R"P(<p><img name="createElement" src="x.png"><img name="body" src="x.png">)P"
         R"P(<img name="picture" id="querySelector" src="x.png"></p>)P"},
        {"empty list item outside a list", "<div><li></li></div>"},
        {"a form and control whose names the library reads otherwise",
         R"P(<form&><textarea& id="nodeType">t</textarea&></form&>)P"},
        {"formatting elements nested deeper than the parser nests", formatting},
    };
    for (const char *route : kRoutes) {
        for (const auto &payload : payloads) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(route),
                                                                  QLatin1String(payload.first))))
                << QString::fromLatin1(route) << payload.second;
        }
    }
}

void TestHostilePages::takenWithoutHangOrError()
{
    QFETCH(QString, route);
    QFETCH(QString, payload);
    window->DivideHTML(QStringLiteral("<p>Fresh page.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Fresh page.")), kWaitMs);
    const auto eval = [this](const QString &script) {
        return EvaluateLater(*editor, script, kWaitMs);
    };
    QCOMPARE(eval(QStringLiteral("if (!window.pageErrors) {"
                                 "  window.addEventListener('error', function (e) {"
                                 // The engine's word for a layout that took two frames.
                                 "    if (!/^ResizeObserver loop/.test(e.message)) pageErrors.push(e.message);"
                                 "  }); }"
                                 "window.pageErrors = []; true")),
             QStringLiteral("true"));
    window->activateWindow();
    bring(route, QStringLiteral("<p>Start mark.</p>") + payload + QStringLiteral("<p>End.</p>"));
    // Taken in whole, without a hang.
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("End.")), kWaitMs);
    QVERIFY(editor->HTML().contains(QStringLiteral("Start mark.")));
    QVERIFY(editor->View() == TesseraEditor::Views::WYSIWYG);
    // Everything was walked: no handler stayed.
    QCOMPARE(eval(QStringLiteral(
                 "Array.prototype.filter.call(document.querySelectorAll('.sun-editor-editable *'),"
                 " function (e) { return Array.prototype.some.call(e.attributes,"
                 "   function (a) { return /^on/i.test(a.name); }); })"
                 ".map(function (e) { return e.localName; }).join()")),
             QString());
    // Nested no deeper than the parser nests (a line around it aside).
    QCOMPARE(eval(QStringLiteral(
                 "(function (area) {"
                 "  var walker = document.createTreeWalker(area, NodeFilter.SHOW_ELEMENT);"
                 "  var depths = new Map([[area, 0]]), deepest = 0;"
                 "  for (var e = walker.nextNode(); e; e = walker.nextNode()) {"
                 "    depths.set(e, depths.get(e.parentNode) + 1);"
                 "    deepest = Math.max(deepest, depths.get(e)); }"
                 "  return deepest <= 512 ? 'bounded' : String(deepest);"
                 "})(document.querySelector('.sun-editor-editable'))")),
             QStringLiteral("bounded"));
    // The document and every form read as themselves.
    QCOMPARE(eval(QStringLiteral(
                 "[typeof document.createElement, typeof document.querySelector,"
                 " document.body.localName].join()")),
             QStringLiteral("function,function,body"));
    QCOMPARE(eval(QStringLiteral(
                 "var shadowed = [];"
                 "Array.prototype.forEach.call(document.forms, function (form) {"
                 "  ['firstChild', 'localName', 'parentNode', 'attributes', 'nodeType', 'childNodes']"
                 "    .forEach(function (name) {"
                 "      var own = Object.getOwnPropertyDescriptor(name in Node.prototype"
                 "        ? Node.prototype : Element.prototype, name).get.call(form);"
                 "      if (form[name] !== own) shadowed.push(name); }); });"
                 "shadowed.join()")),
             QString());
    // Editing goes on: a key typed after a new line reaches the page. Where
    // it lands depends on the route (a paste or insertion may still hold its
    // own selection when the click arrives) and on what follows the line.
    clickIntoEditingArea();
    QTest::keyClick(editor->WebView()->focusProxy(), Qt::Key_End);
    QTest::keyClick(editor->WebView()->focusProxy(), Qt::Key_Return);
    QTest::keyClick(editor->WebView()->focusProxy(), 'X');
    QTRY_VERIFY2_WITH_TIMEOUT(editor->HTML().contains(QLatin1Char('X')),
                              qPrintable(editor->HTML().left(200)), kWaitMs);
    QCOMPARE(eval(QStringLiteral("pageErrors.join('; ')")), QString());
}

void TestHostilePages::clickInPreview(const QString &selector)
{
    QWebEngineView *preview = window->HTMLViewer1();
    const QPoint point = ElementCentre(preview->page(), selector, kWaitMs);
    QVERIFY(!point.isNull());
    QTest::mouseMove(preview->focusProxy(), point);
    QTest::mouseClick(preview->focusProxy(), Qt::LeftButton, {}, point);
}

void TestHostilePages::previewStaysOnItsPage()
{
    // A style sheet that closes its element, as one pasted into the
    // style-sheet editor, carries a script into the saved page; the preview
    // runs none of it.
    window->DivideHTML(QStringLiteral("<p><a href=\"https://example.org/clicked\">"
                                      "<strong>A link to click</strong></a></p>"));
    window->mxToggle1()->SetValue(true);
    window->SetStyleSheetText(
        QStringLiteral(
            "p {}</style>"
            "<meta http-equiv=\"refresh\" content=\"1;url=%1\">"
            "<script>"
            "document.title = 'script ran';"
            "try { var x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send();"
            " document.documentElement.setAttribute('data-leak', x.responseText); } catch (e) {}"
            "fetch('%2').then(function (r) { return r.text(); }).then(function (t) {"
            " document.documentElement.setAttribute('data-list', t); }, function () {});"
            "setTimeout(function () { location.href = 'https://example.org/away'; }, 300);"
            "setTimeout(function () { var f = document.createElement('iframe');"
            " f.src = '%3'; document.body.appendChild(f); }, 100);"
            "</script><img src=x onerror=\"document.title = 'handler ran'\"><style>")
            .arg(url(QStringLiteral("secret.txt")), QUrl::fromLocalFile(dir.path()).toString(),
                 url(QStringLiteral("framed.html"))));
    QTRY_VERIFY_WITH_TIMEOUT(window->StyleSheetText().contains(QStringLiteral("script ran")), kWaitMs);

    QWebEngineView *preview = window->HTMLViewer1();
    QSignalSpy loaded(preview->page(), &QWebEnginePage::loadFinished);
    QTest::mouseClick(window->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kWaitMs);
    const QUrl shown = preview->url();
    QCOMPARE(shown.adjusted(QUrl::RemoveQuery), QUrl::fromLocalFile(window->PreviewFile()));
    // Past the page's refresh (a second) and its timers, on the same page.
    QVERIFY(PageSettled::Timers(preview, 1000));

    // Nothing ran, nothing local was read, it went nowhere.
    QVERIFY(!evaluate(preview->page(), QStringLiteral("document.title")).contains(QStringLiteral("ran")));
    QCOMPARE(preview->url(), shown);
    QCOMPARE(evaluate(preview->page(), QStringLiteral("String(document.documentElement.hasAttribute('data-leak') || "
                                                      "document.documentElement.hasAttribute('data-list'))")),
             QStringLiteral("false"));
    QCOMPARE(dialogs->OpenedUrls, QStringList());
    QCOMPARE(bridgeCalls->count(), 0);

    // A link the person clicks opens on the desktop; the preview stays.
    clickInPreview(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/clicked")},
                              kWaitMs);
    QVERIFY(PageSettled::AfterInput(preview));
    QCOMPARE(preview->url(), shown);

    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    window->mxToggle1()->SetValue(false);
}

void TestHostilePages::onlyTheClickedLinkOpens()
{
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    window->DivideHTML(QStringLiteral("<p><a href=\"https://example.org/clicked\">A link</a></p>"
                                      "<p id=\"plain\">Plain text, no link.</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Plain text")), kWaitMs);
    QWebEngineView *preview = window->HTMLViewer1();
    QSignalSpy loaded(preview->page(), &QWebEnginePage::loadFinished);
    QTest::mouseClick(window->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kWaitMs);
    // What a script of the page could do: go elsewhere on every click.
    evaluate(preview->page(),
             QStringLiteral("document.addEventListener('mouseup', function () {"
                            " location.href = 'https://example.org/script'; }, true); true"));

    clickInPreview(QStringLiteral("#plain"));
    QVERIFY(PageSettled::AfterInput(preview));
    QCOMPARE(dialogs->OpenedUrls, QStringList());

    clickInPreview(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/clicked")},
                              kWaitMs);
    QVERIFY(PageSettled::AfterInput(preview));
    QCOMPARE(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/clicked")});
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
}

// A page's forms stay, with their addresses; a person's click on their
// buttons, in the editor or in the preview, sends nothing anywhere and
// leaves each page where it is: the document a mark was put on stays.
void TestHostilePages::keptFormsSendNothing()
{
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    window->DivideHTML(QStringLiteral(
        "<form method=\"post\"><p><input name=\"q\" value=\"x\"> <button id=\"here\">To this "
        "page</button> <button id=\"away\" formaction=\"https://example.org/sent\" "
        "formmethod=\"get\" formtarget=\"_blank\">Away</button> <input id=\"picture\" "
        "type=\"image\" alt=\"As a picture\" formaction=\"%1\"></p></form>")
                           .arg(url(QStringLiteral("secret.txt"))));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("formaction")), kWaitMs);
    const QString mark = QStringLiteral("window.marked = true; true");
    const QString marked = QStringLiteral("String(window.marked === true)");
    const QStringList buttons = {QStringLiteral("here"), QStringLiteral("away"),
                                 QStringLiteral("picture")};

    const QUrl editorPage = editor->WebView()->url();
    QCOMPARE(editor->ExecuteJavaScriptSync(mark), std::optional<QString>(QStringLiteral("true")));
    for (const QString &button : buttons) {
        const QStringList box =
            editor
                ->ExecuteJavaScriptSync(
                    QStringLiteral("(function () { var r = document.getElementById('%1')"
                                   ".getBoundingClientRect(); return Math.round(r.left + r.width / 2)"
                                   " + ',' + Math.round(r.top + r.height / 2); })()")
                        .arg(button))
                .value_or(QString())
                .split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        QTest::mouseClick(editor->WebView()->focusProxy(), Qt::LeftButton, {},
                          QPoint(box[0].toInt(), box[1].toInt()));
    }
    // Whatever the clicks set off has run: a form sent is a navigation the
    // host has been asked about.
    QVERIFY(PageSettled::AfterInput(*editor));
    QCOMPARE(editor->WebView()->url(), editorPage);
    QCOMPARE(editor->ExecuteJavaScriptSync(marked), std::optional<QString>(QStringLiteral("true")));

    QWebEngineView *preview = window->HTMLViewer1();
    QSignalSpy loaded(preview->page(), &QWebEnginePage::loadFinished);
    QTest::mouseClick(window->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kWaitMs);
    const QUrl shown = preview->url();
    QCOMPARE(evaluate(preview->page(), mark), QStringLiteral("true"));
    for (const QString &button : buttons) {
        clickInPreview(QLatin1Char('#') + button);
    }
    QVERIFY(PageSettled::AfterInput(preview));
    QCOMPARE(preview->url(), shown);
    QCOMPARE(evaluate(preview->page(), marked), QStringLiteral("true"));
    QCOMPARE(dialogs->OpenedUrls, QStringList());
    QCOMPARE(bridgeCalls->count(), 0);
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
}

PAGELOOM_APP_TEST_MAIN(TestHostilePages)
#include "tst_HostilePages_engine.moc"
