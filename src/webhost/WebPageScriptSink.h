#pragma once

#include "webhost/ScriptSink.h"

#include <QPointer>
#include <QWebEnginePage>

// Scripts run in a real web page. Synchronous reads wait in a nested event
// loop that takes no user input and gives up after the time given.
class WebPageScriptSink : public ScriptSink
{
public:
    explicit WebPageScriptSink(QWebEnginePage *page);

    void Load(const QUrl &file) override;
    void Run(const QString &script) override;
    std::optional<QString> Evaluate(const QString &script, int timeoutMs) override;

    // The evaluated script, wrapped so that a thrown error can be told apart
    // from an empty value.
    static QString EvaluationScript(const QString &script);

private:
    QPointer<QWebEnginePage> mPage;
    bool mLoaded = false;
};
