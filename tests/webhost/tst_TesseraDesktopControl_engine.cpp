// The base web-view control in the real embedded engine.
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/ProbeControl.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QAction>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {
constexpr int kLoadTimeoutMs = 30000;

bool waitReady(ProbeControl &control)
{
    return QTest::qWaitFor([&] { return control.isReady(); }, kLoadTimeoutMs);
}

// Waits until the host has decided on every navigation the page asked for
// before: the host decides them in turn, and a file the page goes to next
// arrives as a drop.
bool navigationsDecided(ProbeControl &control)
{
    static int lastMark = 0;
    const QString file = QStringLiteral("file:///tmp/pageloom-decided-%1.css").arg(++lastMark);
    control.ExecuteJavaScript(QStringLiteral("location.href = '%1';").arg(file));
    return QTest::qWaitFor([&] { return control.Events.contains(QStringLiteral("FileDropped ") + file); },
                           kLoadTimeoutMs);
}
} // namespace

class TestDesktopControlEngine : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestDialogs::Install(); }

    void pageFileAndHandshake()
    {
        ProbeControl control;
        control.SetName(QStringLiteral("Probe1"));
        control.Framework = QStringLiteral("window.setupRan = 1;");
        control.resize(400, 300);
        // Queued before the page is ready: runs after the set-up script.
        control.ExecuteJS(QStringLiteral("window.queued = window.setupRan + 1;"));
        control.Open();

        const QFileInfo file(control.PageFile());
        QVERIFY(file.exists());
        QVERIFY(QRegularExpression(QStringLiteral("^tesseradesktopcontrol[A-Za-z]{25}\\.html$"))
                    .match(file.fileName())
                    .hasMatch());
        QVERIFY(file.absolutePath().startsWith(QDir::tempPath()));

        control.show();
        QVERIFY(waitReady(control));
        control.Events.removeIf([](const QString &e) { return e.startsWith("Focus"); });
        QCOMPARE(control.Events.mid(0, 2), (QStringList{"Opening", "Resized"}));
        const qsizetype setup = control.Events.indexOf("SetupJavascriptFramework");
        const qsizetype uiReady = control.Events.indexOf("UIReady");
        QVERIFY(setup >= 0);
        QCOMPARE(control.Events.at(uiReady + 1), QStringLiteral("ControlReady"));
        QVERIFY(setup < uiReady);
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("window.queued")),
                 std::optional<QString>(QStringLiteral("2")));
        QVERIFY(control.Buffer().isEmpty());
        // The overlay is hidden once ready.
        QTRY_COMPARE(control.ExecuteJavaScriptSync(QStringLiteral("$('#loader').css('display')")),
                     std::optional<QString>(QStringLiteral("none")));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("$('#Probe1').length")),
                 std::optional<QString>(QStringLiteral("1")));
    }

    // The engine can start a page without the scripts given for it (a
    // renderer made before they reached it, as after another page's renderer
    // ended): the page still comes up, its bridge and all.
    void scriptsTheEngineLeftOutStillRun()
    {
        ProbeControl control;
        control.WebView()->page()->scripts().clear();
        control.resize(400, 300);
        control.Open();
        control.show();
        QVERIFY(waitReady(control));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("typeof executeInHost")),
                 std::optional<QString>(QStringLiteral("function")));
    }

    void folderGoesWithTheControl()
    {
        QString folder;
        {
            ProbeControl first;
            ProbeControl second;
            first.Open();
            second.Open();
            QVERIFY(QFileInfo(first.PageFile()).absolutePath()
                    != QFileInfo(second.PageFile()).absolutePath());
            QVERIFY(QFileInfo(first.PageFile()).fileName()
                    != QFileInfo(second.PageFile()).fileName());
            folder = QFileInfo(first.PageFile()).absolutePath();
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    void eventsConsoleAndErrors()
    {
        ProbeControl control;
        control.resize(300, 200);
        control.show();
        QVERIFY(waitReady(control));

        control.ExecuteJS(QStringLiteral("triggerServerEvent('custom', ['a', 2]);"));
        QTRY_VERIFY(control.Events.contains(QStringLiteral("ExecuteEvent custom [\"a\",2]")));

        // A thrown error comes back as a script exception, at level 2.
        control.ExecuteJS(QStringLiteral("null.boom();"));
        QTRY_COMPARE(control.MessagesAt(ProbeControl::MessageLevels::ScriptException).size(), 1);
        QVERIFY(control.MessagesAt(ProbeControl::MessageLevels::ScriptException)
                    .first()
                    .startsWith(QStringLiteral("[\"type\",")));

        control.ExecuteJavaScript(QStringLiteral("console.warn('careful', {b: 1, a: 2});"));
        QTRY_COMPARE(control.MessagesAt(ProbeControl::MessageLevels::Warning),
                     QStringList{QStringLiteral("{\"0\":\"careful\",\"1\":{\"b\":1,\"a\":2}}")});
        control.ExecuteJavaScript(QStringLiteral("console.error('bad');"));
        QTRY_COMPARE(control.MessagesAt(ProbeControl::MessageLevels::Error),
                     QStringList{QStringLiteral("{\"0\":\"bad\"}")});
    }

    void synchronousReads()
    {
        ProbeControl control;
        control.show();
        QVERIFY(waitReady(control));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("'a\\'b' + \"\\u00e4\"")),
                 std::optional<QString>(QStringLiteral("a'b\u00e4")));
        // An empty answer is an answer; an error is none.
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("''")),
                 std::optional<QString>(QString()));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("undefined")),
                 std::optional<QString>(QString()));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("noSuchName.x")), std::nullopt);
        // Declarations stay in the page, as with a plain run.
        control.ExecuteJavaScriptSync(QStringLiteral("var kept = 5;"));
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("kept")),
                 std::optional<QString>(QStringLiteral("5")));
        // An event sent while a read waits reaches the control after it.
        control.Events.clear();
        QCOMPARE(control.ExecuteJavaScriptSync(
                     QStringLiteral("triggerServerEvent('during', []); 'x'")),
                 std::optional<QString>(QStringLiteral("x")));
        QTRY_VERIFY(control.Events.contains(QStringLiteral("ExecuteEvent during []")));
    }

    // A read answers a number as the page writes it. (The engine hands
    // Infinity and NaN over as null, which reads empty.)
    void numbersReadAsThePageWritesThem()
    {
        ProbeControl control;
        control.show();
        QVERIFY(waitReady(control));
        for (const QString &value :
             {QStringLiteral("100000"), QStringLiteral("1e6"), QStringLiteral("3e9"),
              QStringLiteral("1e21"), QStringLiteral("1e-6"), QStringLiteral("1e-7"),
              QStringLiteral("0.1 + 0.2"), QStringLiteral("-2.5e-7"), QStringLiteral("-0"),
              QStringLiteral("2 ** 53"), QStringLiteral("[1e5, 0.5, [3e9]]")}) {
            const std::optional<QString> written =
                control.ExecuteJavaScriptSync(QStringLiteral("String(") + value + QLatin1Char(')'));
            const std::optional<QString> answer = control.ExecuteJavaScriptSync(value);
            QVERIFY(written);
            QVERIFY2(answer == written,
                     qPrintable(value + QStringLiteral(": ") + answer.value_or("<none>")
                                + QStringLiteral(" for ") + *written));
        }
    }

    void navigationAfterReady()
    {
        auto *dialogs = TestDialogs::Install();
        ProbeControl control;
        control.Body = QStringLiteral(
            "<a href='https://example.org/clicked' style='position:absolute;left:0;top:0;"
            "width:200px;height:40px'>here</a>"
            "<a href='https://example.com/tab' target='_blank' style='position:absolute;left:0;"
            "top:60px;width:200px;height:40px'>new window</a>");
        control.resize(400, 300);
        control.show();
        QVERIFY(waitReady(control));
        const QUrl page = control.WebView()->url();
        QWidget *input = control.WebView()->focusProxy();

        // Addresses a script goes to, here or in a new window, go nowhere.
        control.ExecuteJavaScript(QStringLiteral("location.href = 'https://example.org/';"));
        control.ExecuteJavaScript(QStringLiteral("window.open('https://example.com/x');"));
        QVERIFY(navigationsDecided(control));
        QCOMPARE(dialogs->OpenedUrls, QStringList());

        // A link the person clicks opens on the desktop, in this window or a
        // new one; the page stays.
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/clicked")});
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 80));
        QTRY_COMPARE(dialogs->OpenedUrls.size(), 2);
        QCOMPARE(dialogs->OpenedUrls.at(1), QStringLiteral("https://example.com/tab"));
        // The click is used up: a script's jump right after it goes nowhere.
        control.ExecuteJavaScript(QStringLiteral("location.href = 'https://example.org/late';"));
        QVERIFY(navigationsDecided(control));
        QCOMPARE(dialogs->OpenedUrls.size(), 2);

        // A file arrives as a drop; the page stays.
        control.ExecuteJavaScript(QStringLiteral("location.href = 'file:///tmp/dropped.css';"));
        QTRY_VERIFY(control.Events.contains(QStringLiteral("FileDropped file:///tmp/dropped.css")));
        // Still there to ask for the next.
        QVERIFY(navigationsDecided(control));
        QCOMPARE(control.WebView()->url(), page);
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("typeof triggerServerEvent")),
                 std::optional<QString>(QStringLiteral("function")));

        // Nor does the context menu offer a way off the page.
        for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                            QWebEnginePage::ViewSource}) {
            QVERIFY(!control.WebView()->page()->action(action)->isVisible());
        }
    }

    // A frame shows no document, whatever its address says: no local file,
    // not the page itself or another beside it (which would share its
    // origin, and with it the bridge), none from the web, and none a script
    // sets later. Its address stays, for saving. A document written into a
    // frame (srcdoc) is no address: the cleaning of outside markup takes it
    // out, and here, set by the host itself, it runs nothing.
    void framesShowNoDocument()
    {
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("SECRET");
        secret.close();
        const QString secretUrl = QUrl::fromLocalFile(secret.fileName()).toString();
        // Notes every request that reaches it, and answers none.
        QTcpServer web;
        QStringList asked;
        QVERIFY(web.listen(QHostAddress::LocalHost));
        connect(&web, &QTcpServer::newConnection, &web, [&web, &asked] {
            while (QTcpSocket *socket = web.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, &asked] {
                    asked << QString::fromLatin1(socket->readLine().split(' ').value(1));
                    socket->disconnectFromHost();
                });
            }
        });
        const QString webAddress = QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort());

        ProbeControl control;
        control.show();
        QVERIFY(waitReady(control));
        // A page beside the control's own, named by a relative address.
        QFile near(QFileInfo(control.PageFile()).dir().filePath(QStringLiteral("near.html")));
        QVERIFY(near.open(QIODevice::WriteOnly));
        near.write("<body>NEAR<script>parent.reached.push(5)</script></body>");
        near.close();
        const QString frames = QStringLiteral(
            "<iframe id=\"file\" src=\"%1\"></iframe>"
            "<iframe id=\"script\" src=\"javascript:parent.reached.push(1)\"></iframe>"
            "<iframe id=\"coded\" src=\"jav&#x61;script:parent.reached.push(2)\"></iframe>"
            "<iframe id=\"inline\" srcdoc=\"<script>parent.reached.push(3)</script>\"></iframe>"
            "<iframe id=\"self\" src=\"\"></iframe>"
            "<iframe id=\"data\" src=\"data:text/html,<script>parent.reached.push(4)</script>\"></iframe>"
            "<iframe id=\"web\" src=\"%2frame.html\"></iframe>"
            "<iframe id=\"near\" src=\"near.html\"></iframe>").arg(secretUrl, webAddress);
        control.ExecuteJavaScript(
            QStringLiteral("window.reached = [];"
                           "document.body.insertAdjacentHTML('beforeend', %1);"
                           "document.getElementById('near').setAttribute('src', '%2later.html');"
                           "document.body.insertAdjacentHTML('beforeend', '<img src=\"%2after.png\">');")
                .arg(ScriptLiteral(frames), webAddress));
        const auto eval = [&control](const QString &script) {
            return EvaluateLater(control, script, kLoadTimeoutMs);
        };
        // The picture after the frames is asked for; by then the frames
        // before it would have been.
        QTRY_VERIFY_WITH_TIMEOUT(asked.contains(QStringLiteral("/after.png")), kLoadTimeoutMs);
        QTRY_COMPARE(eval(QStringLiteral(
                         "Array.prototype.filter.call(document.querySelectorAll('iframe[src]'), function (f) {"
                         "  var shown = f.contentDocument;"
                         "  return !shown || shown.URL !== 'about:blank' || shown.body === null"
                         "    || shown.body.childNodes.length > 0;"
                         "}).map(function (f) { return f.id; }).join(' ')")),
                     QString());
        QCOMPARE(asked, QStringList{QStringLiteral("/after.png")});
        QCOMPARE(eval(QStringLiteral("window.reached.join(',')")), QString());
        QCOMPARE(eval(QStringLiteral(
                     "Array.prototype.map.call(document.querySelectorAll('iframe'), function (f) {"
                     " return f.id + '=' + f.getAttribute(f.hasAttribute('src') ? 'src' : 'srcdoc'); })"
                     ".join(' ')")),
                 QStringLiteral("file=%1 script=javascript:parent.reached.push(1) "
                                "coded=javascript:parent.reached.push(2) "
                                "inline=<script>parent.reached.push(3)</script> self= "
                                "data=data:text/html,<script>parent.reached.push(4)</script> "
                                "web=%2frame.html near=%2later.html")
                     .arg(secretUrl, webAddress));

        // Nor does the page read a local file by request.
        QCOMPARE(eval(QStringLiteral(
                     "(function () { try { var x = new XMLHttpRequest(); x.open('GET', '%1', false);"
                     " x.send(); return 'read ' + x.responseText; } catch (e) { return 'refused'; } })()")
                          .arg(secretUrl)),
                 QStringLiteral("refused"));
        control.ExecuteJavaScript(QStringLiteral(
            "window.fetched = 'waiting'; fetch('%1').then(function (r) { return r.text(); })"
            ".then(function (t) { window.fetched = 'read ' + t; },"
            " function () { window.fetched = 'refused'; });").arg(secretUrl));
        QTRY_COMPARE(eval(QStringLiteral("window.fetched")), QStringLiteral("refused"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestDesktopControlEngine)
#include "tst_TesseraDesktopControl_engine.moc"
