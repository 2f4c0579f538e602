// The base web-view control in the real embedded engine.
#include "support/AppTestMain.h"
#include "support/ProbeControl.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QAction>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr int kLoadTimeoutMs = 30000;

bool waitReady(ProbeControl &control)
{
    return QTest::qWaitFor([&] { return control.isReady(); }, kLoadTimeoutMs);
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

    void navigationAfterReady()
    {
        auto *dialogs = TestDialogs::Install();
        ProbeControl control;
        control.show();
        QVERIFY(waitReady(control));
        const QUrl page = control.WebView()->url();

        control.ExecuteJavaScript(QStringLiteral("location.href = 'https://example.org/';"));
        QTRY_COMPARE(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/")});
        control.ExecuteJavaScript(QStringLiteral("window.open('https://example.com/x');"));
        QTRY_COMPARE(dialogs->OpenedUrls.size(), 2);
        QCOMPARE(dialogs->OpenedUrls.at(1), QStringLiteral("https://example.com/x"));

        // A file arrives as a drop; the page stays.
        control.ExecuteJavaScript(QStringLiteral("location.href = 'file:///tmp/dropped.css';"));
        QTRY_VERIFY(control.Events.contains(QStringLiteral("FileDropped file:///tmp/dropped.css")));
        QTest::qWait(200);
        QCOMPARE(control.WebView()->url(), page);
        QCOMPARE(control.ExecuteJavaScriptSync(QStringLiteral("typeof triggerServerEvent")),
                 std::optional<QString>(QStringLiteral("function")));
        // Still only the two addresses: the new window did not stick.
        QCOMPARE(dialogs->OpenedUrls.size(), 2);

        // Nor does the context menu offer a way off the page.
        for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                            QWebEnginePage::ViewSource}) {
            QVERIFY(!control.WebView()->page()->action(action)->isVisible());
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestDesktopControlEngine)
#include "tst_TesseraDesktopControl_engine.moc"
