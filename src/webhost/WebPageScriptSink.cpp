#include "webhost/WebPageScriptSink.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QVariantMap>
#include <memory>

WebPageScriptSink::WebPageScriptSink(QWebEnginePage *page) : mPage(page) {}

void WebPageScriptSink::Load(const QUrl &file)
{
    if (mPage) {
        mLoaded = true;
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

std::optional<QString> WebPageScriptSink::Evaluate(const QString &script, int timeoutMs)
{
    if (!mPage || !mLoaded) {
        return std::nullopt;
    }
    // The callback may come after we gave up; it must not touch this frame.
    auto answer = std::make_shared<std::optional<QString>>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    mPage->runJavaScript(EvaluationScript(script), [answer, done, loopGuard](const QVariant &v) {
        *done = true;
        const QVariantMap map = v.toMap();
        if (map.contains(QStringLiteral("v"))) {
            *answer = map.value(QStringLiteral("v")).toString();
        }
        if (loopGuard) {
            loopGuard->quit();
        }
    });
    if (!*done) {
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(mPage, &QObject::destroyed, &loop, &QEventLoop::quit);
        timeout.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return *answer;
}
