#include "webhost/WebPageScriptSink.h"

#include "framework/DialogService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QVariantMap>
#include <memory>

namespace {

// The text of an evaluation's value, nothing for a thrown error.
std::optional<QString> answerOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    if (map.contains(QStringLiteral("v"))) {
        return map.value(QStringLiteral("v")).toString();
    }
    return std::nullopt;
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
    // Global eval keeps the script's var declarations in the page, as a plain
    // run would; the result travels as text.
    const QString literal = QString::fromUtf8(
        QJsonDocument(QJsonArray{script}).toJson(QJsonDocument::Compact));
    return QStringLiteral("(function(){try{var r=(0,eval)(") + literal.mid(1, literal.size() - 2)
           + QStringLiteral(");return {v:(r===undefined||r===null)?'':String(r)};}"
                            "catch(e){return {e:String(e)};}})()");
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
