// Long texts a control hands to its page beside the script, in the real
// engine: the page reads the value the quoted text would give, in the
// order of the host's scripts, and the host keeps a text no longer than
// its script needs it.
#include "support/AppTestMain.h"
#include "support/ProbeControl.h"
#include "support/TestDialogs.h"
#include "webhost/PageTextScheme.h"
#include "webhost/WebPageScriptSink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

namespace {

constexpr int kLoadTimeoutMs = 30000;

// Waits in an event loop of its own, as the program does. QTest's waits run
// one pass of the loop every few milliseconds: while the page's loading
// overlay spins, the engine's tasks on the host's side then crawl, and a
// page's synchronous read from the host waits for many seconds.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = kLoadTimeoutMs)
{
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return done();
}

// At least as long as the sink hands over.
QString longText(const QString &text)
{
    return text + QString(WebPageScriptSink::kHandedTextLength, QLatin1Char('x'));
}

// The key a quoted expression reads; empty for a literal.
QString keyOf(const QString &quoted)
{
    static const QRegularExpression sKey(QStringLiteral("^pageloomText\\('([0-9a-f]+)'\\)$"));
    return sKey.match(quoted).captured(1);
}

QString literal(const QString &text)
{
    return QLatin1Char('\'') + TesseraDesktopControl::EscapeString(text) + QLatin1Char('\'');
}

} // namespace

class TestPageTextSchemeEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProbeControl> mControl;

private slots:
    void init()
    {
        TestDialogs::Install();
        mControl = std::make_unique<ProbeControl>();
        mControl->resize(300, 200);
    }
    void cleanup() { mControl.reset(); }

    void readsWhatTheQuotedTextGives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes and backslashes") << longText("it's \"a\" \\ b \\' \\\\'");
        QTest::newRow("line ends of every kind") << longText("a\r\nb\nc\rd\n\r\ne\r");
        QTest::newRow("other scripts and beyond the first plane")
            << longText(QString::fromUtf8("caf\u00e9 \u65e5\u672c \U0001F600 \u05d8"));
        QTest::newRow("a byte-order mark first") << QString(QChar(0xFEFF)) + longText("after");
        QTest::newRow("line and paragraph separators, a closing tag")
            << longText(QString::fromUtf8("a\u2028b\u2029c</script><p>"));
        QTest::newRow("a NUL") << longText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("short: stays in the script") << QStringLiteral("short 'one'\n");
    }
    void readsWhatTheQuotedTextGives()
    {
        QFETCH(QString, text);
        mControl->show();
        QVERIFY(waitUntil([&] { return mControl->isReady(); }));

        const QString quoted = mControl->Quoted(text);
        const QString key = keyOf(quoted);
        const bool handed = text.size() >= WebPageScriptSink::kHandedTextLength;
        QCOMPARE(!key.isEmpty(), handed);
        QVERIFY(!handed || PageTextScheme::Holds(key));
        QCOMPARE(mControl->ExecuteJavaScriptSync(QStringLiteral("(%1) === (%2) ? 'same' : 'differs'")
                                                     .arg(quoted, literal(text))),
                 std::optional<QString>(QStringLiteral("same")));
        // Gone once its script has run.
        QVERIFY(!handed || !PageTextScheme::Holds(key));
    }

    void queuedScriptsReadTheirTextsInOrder()
    {
        // Held until the page is ready, each with its own text.
        const QString first = longText(QStringLiteral("first"));
        const QString second = longText(QStringLiteral("second"));
        mControl->ExecuteJS(QStringLiteral("window.texts = [%1];").arg(mControl->Quoted(first)));
        const QString secondQuoted = mControl->Quoted(second);
        mControl->ExecuteJS(QStringLiteral("window.texts.push(%1);").arg(secondQuoted));
        mControl->ExecuteJS(QStringLiteral("window.lengths = texts.map(function (t) { return t.length; });"));
        QVERIFY(PageTextScheme::Holds(keyOf(secondQuoted)));
        mControl->show();
        QVERIFY(waitUntil([&] { return mControl->isReady(); }));
        QCOMPARE(mControl->ExecuteJavaScriptSync(QStringLiteral("lengths.join(',')")),
                 std::optional<QString>(QStringLiteral("%1,%2").arg(first.size()).arg(second.size())));
        QCOMPARE(mControl->ExecuteJavaScriptSync(QStringLiteral("texts[1] === %1").arg(literal(second))),
                 std::optional<QString>(QStringLiteral("true")));
        QVERIFY(!PageTextScheme::Holds(keyOf(secondQuoted)));
    }

    void textsGoWithTheirScript()
    {
        mControl->show();
        QVERIFY(waitUntil([&] { return mControl->isReady(); }));
        // A script that fails before it reads its text lets it go all the same.
        const QString unread = keyOf(mControl->Quoted(longText(QStringLiteral("unread"))));
        mControl->ExecuteJS(QStringLiteral("null.fails(pageloomText('%1'));").arg(unread));
        QVERIFY(waitUntil([&] { return !PageTextScheme::Holds(unread); }));
        // A text read twice in its script, as by either of two branches.
        const QString twice = mControl->Quoted(longText(QStringLiteral("twice")));
        QCOMPARE(mControl->ExecuteJavaScriptSync(QStringLiteral("(%1) === (%1)").arg(twice)),
                 std::optional<QString>(QStringLiteral("true")));
        // A key the host does not hold reads nothing: the script stops.
        QCOMPARE(mControl->ExecuteJavaScriptSync(QStringLiteral("pageloomText('%1')").arg(unread)),
                 std::nullopt);
        // The texts of scripts that never went go with the control.
        const QString waiting = keyOf(mControl->Quoted(longText(QStringLiteral("waiting"))));
        QVERIFY(PageTextScheme::Holds(waiting));
        mControl.reset();
        QVERIFY(!PageTextScheme::Holds(waiting));
    }
};

PAGELOOM_APP_TEST_MAIN(TestPageTextSchemeEngine)
#include "tst_PageTextScheme_engine.moc"
