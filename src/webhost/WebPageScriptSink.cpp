#include "webhost/WebPageScriptSink.h"

#include "framework/DialogService.h"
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
        QObject::connect(mPage, &QWebEnginePage::renderProcessTerminated, mPage,
                         [this] { mAlive = false; });
    }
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
    if (mPage) {
        mPage->runJavaScript(script);
    }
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
    if (!mPage || !mAlive) {
        return std::nullopt;
    }
    // The callback may come after we gave up; it must not touch this frame.
    auto answer = std::make_shared<std::optional<QString>>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    mPage->runJavaScript(EvaluationScript(script), [answer, done, loopGuard](const QVariant &v) {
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
    if (!mPage || !mAlive) {
        done(std::nullopt);
        return;
    }
    mPage->runJavaScript(EvaluationScript(script),
                         [done](const QVariant &v) { done(answerOf(v)); });
}
