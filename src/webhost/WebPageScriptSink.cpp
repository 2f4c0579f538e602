#include "webhost/WebPageScriptSink.h"

#include "framework/DialogService.h"
#include "webhost/PageTextScheme.h"
#include "webhost/ScriptValueText.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QVariantMap>
#include <memory>

namespace {

// The key of the answer that tells a thrown error.
const QString kErrorKey = QStringLiteral("pageloomScriptError");

// The text of an evaluation's value, nothing for a thrown error.
std::optional<QString> answerOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap && value.toMap().contains(kErrorKey)) {
        return std::nullopt;
    }
    return ScriptValueText::Of(value);
}

} // namespace

WebPageScriptSink::WebPageScriptSink(QWebEnginePage *page) : mPage(page)
{
    if (mPage) {
        QObject::connect(mPage, &QWebEnginePage::renderProcessTerminated, mPage, [this] {
            mAlive = false;
            // Scripts sent to the page that ended read nothing any more.
            PageTextScheme::Drop(mSent);
            mSent.clear();
        });
    }
}

WebPageScriptSink::~WebPageScriptSink()
{
    PageTextScheme::Drop(mWaiting + mSent);
}

QString WebPageScriptSink::Quoted(const QString &text)
{
    if (text.size() < kHandedTextLength) {
        return ScriptSink::Quoted(text);
    }
    // The value the quoted form would give: its line ends are made CR.
    QString value = text;
    value.replace(QLatin1String("\r\n"), QLatin1String("\r"))
        .replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QString key = PageTextScheme::Keep(value);
    mWaiting.append(key);
    return PageTextScheme::Reading(key);
}

QStringList WebPageScriptSink::carried(const QString &script)
{
    mSent.removeIf([](const QString &key) { return !PageTextScheme::Holds(key); });
    QStringList keys;
    mWaiting.removeIf([&](const QString &key) {
        const bool inScript = script.contains(key);
        if (inScript) {
            keys.append(key);
        }
        return inScript;
    });
    mSent += keys;
    return keys;
}

void WebPageScriptSink::Load(const QUrl &file)
{
    if (mPage) {
        mAlive = true;
        mPage->load(file);
    }
}

void WebPageScriptSink::Run(const QString &script)
{
    const QStringList keys = carried(script);
    if (!mPage || !mAlive) {
        // No page of ours is there to read the texts.
        PageTextScheme::Drop(keys);
    }
    if (!mPage) {
        return;
    }
    if (keys.isEmpty() || !mAlive) {
        mPage->runJavaScript(script);
        return;
    }
    // The texts go once the script has run, read or not. Its value is not
    // wanted: the statement after it makes it nothing to carry back.
    mPage->runJavaScript(script + QStringLiteral("\nvoid 0;"),
                         [keys](const QVariant &) { PageTextScheme::Drop(keys); });
}

QString WebPageScriptSink::EvaluationScript(const QString &script)
{
    // Run as it stands, so its var declarations stay in the page and its
    // last value is the answer; the page's policy allows no evaluation of
    // text. A thrown error gives the catch's value instead.
    return QStringLiteral("try {\n") + script + QStringLiteral("\n} catch (e) { ({")
           + kErrorKey + QStringLiteral(": String(e)}); }");
}

QString WebPageScriptSink::WaitText()
{
    return QStringLiteral("Waiting for the editor to answer...");
}

QString WebPageScriptSink::StopWaitingText()
{
    return QStringLiteral("Stop Waiting");
}

std::optional<QString> WebPageScriptSink::Evaluate(const QString &script, int timeoutMs)
{
    const QStringList keys = carried(script);
    if (!mPage || !mAlive) {
        PageTextScheme::Drop(keys);
        return std::nullopt;
    }
    // The callback may come after we gave up; it must not touch this frame.
    auto answer = std::make_shared<std::optional<QString>>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    mPage->runJavaScript(EvaluationScript(script), [answer, done, loopGuard, keys](const QVariant &v) {
        PageTextScheme::Drop(keys);
        *done = true;
        *answer = answerOf(v);
        if (loopGuard) {
            loopGuard->quit();
        }
    });
    if (*done) {
        return *answer;
    }
    QElapsedTimer waited;
    waited.start();
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(mPage, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(mPage, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    quiet.start(qMin(timeoutMs, kQuietWaitMs));
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    const int left = timeoutMs - int(waited.elapsed());
    if (!*done && mPage && mAlive && left > 0) {
        // Slow, or not answering at all: the person sees it and may stop.
        QPointer<QWebEnginePage> page(mPage);
        DialogService::Current().WaitFor(
            WaitText(), StopWaitingText(),
            [done, page, this] { return *done || !page || !mAlive; }, left);
    }
    return *answer;
}

void WebPageScriptSink::EvaluateLater(const QString &script, Answered done)
{
    const QStringList keys = carried(script);
    if (!mPage || !mAlive) {
        PageTextScheme::Drop(keys);
        done(std::nullopt);
        return;
    }
    mPage->runJavaScript(EvaluationScript(script), [done, keys](const QVariant &v) {
        PageTextScheme::Drop(keys);
        done(answerOf(v));
    });
}
