// The scheme the editor pages load their libraries from: a local page gets
// the scripts and style sheets of the asset folder, and nothing else.
#include "framework/RuntimeException.h"
#include "support/AppTestMain.h"
#include "webhost/PageAssetScheme.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// A page that tries to load each address as a script and records whether it
// loaded, in order.
QByteArray probePage(const QStringList &addresses)
{
    // window.loads exists before the probe scripts. Scripts without async run one after another,
    // so each onload or onerror handler appends in document order.
    QByteArray html = "<!DOCTYPE html><html><head><meta charset='utf-8'><script>"
                      "window.loads = [];</script>";
    for (const QString &address : addresses) {
        html += "<script src='" + address.toUtf8()
                + "' onload='loads.push(\"ok\")' onerror='loads.push(\"refused\")'></script>";
    }
    return html + "</head><body></body></html>";
}

} // namespace

class TestPageAssetScheme : public QObject
{
    Q_OBJECT

private slots:
    void servesScriptsAndNothingElse()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("probe.html"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Only the first address comes from Address and names a real script. The others are a
        // missing file, a path climbing out of the asset folder and a JSON file, and each is
        // expected to be refused.
        out.write(probePage({PageAssetScheme::Address(QStringLiteral("editor/suneditor.js")),
                             QStringLiteral("pageloom-asset:editor/missing.js"),
                             QStringLiteral("pageloom-asset:../assets/editor/suneditor.js"),
                             QStringLiteral("pageloom-asset:editor/toolbar-icons.json")}));
        out.close();

        QWebEnginePage page;
        PageAssetScheme::InstallOn(page.profile());
        bool loaded = false;
        connect(&page, &QWebEnginePage::loadFinished, [&loaded](bool) { loaded = true; });
        page.load(QUrl::fromLocalFile(file));
        QVERIFY(QTest::qWaitFor([&loaded] { return loaded; }, 60000));

        QString answer;
        // The typeof check gives "object" only if the served script actually ran, not merely
        // loaded.
        page.runJavaScript(QStringLiteral("loads.join(',') + ' ' + typeof SUNEDITOR"),
                           [&answer](const QVariant &v) { answer = v.toString(); });
        // runJavaScript answers asynchronously, so the test waits until the callback has filled
        // answer.
        QTRY_VERIFY_WITH_TIMEOUT(!answer.isEmpty(), 10000);
        QCOMPARE(answer, QStringLiteral("ok,refused,refused,refused object"));
    }

    void missingAssetStopsThePage()
    {
        // Address checks the file when it is called, and throws rather than return an address the
        // page could not load.
        QVERIFY_THROWS_EXCEPTION(RuntimeException,
                                 PageAssetScheme::Address(QStringLiteral("editor/missing.js")));
    }
};

PAGELOOM_APP_TEST_MAIN(TestPageAssetScheme)
#include "tst_PageAssetScheme_engine.moc"
