#pragma once

#include "webhost/ScriptSink.h"

#include <QPointer>
#include <QWebEnginePage>

// Scripts run in a real web page. A synchronous read waits in a nested
// event loop that takes no user input; when the page is slow to answer, a
// visible wait lets the person stop waiting. A read ends at once when the
// page's renderer is gone, and gives up after the time given.
class WebPageScriptSink : public ScriptSink
{
public:
    // How long a read waits unseen before the visible wait shows.
    static constexpr int kQuietWaitMs = 1000;

    explicit WebPageScriptSink(QWebEnginePage *page);

    void Load(const QUrl &file) override;
    void Run(const QString &script) override;
    std::optional<QString> Evaluate(const QString &script, int timeoutMs) override;
    void EvaluateLater(const QString &script, Answered done) override;

    // The evaluated script, wrapped so that a thrown error can be told apart
    // from an empty value. A script that does not parse answers empty.
    static QString EvaluationScript(const QString &script);
    static QString WaitText();
    static QString StopWaitingText();

private:
    QPointer<QWebEnginePage> mPage;
    // A page has been loaded and its renderer has not ended since.
    bool mAlive = false;
};
