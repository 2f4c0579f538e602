#pragma once

#include "webhost/ScriptSink.h"

#include <QPointer>
#include <QStringList>
#include <QWebEnginePage>

// Scripts run in a real web page. A synchronous read waits in a nested
// event loop that takes no user input; when the page is slow to answer, a
// visible wait lets the person stop waiting. A read ends at once when the
// page's renderer is gone, and gives up after the time given. Long texts
// go beside the scripts that carry them (PageTextScheme), kept until the
// script has run or the page has ended.
class WebPageScriptSink : public ScriptSink
{
public:
    // How long a read waits unseen before the visible wait shows.
    static constexpr int kQuietWaitMs = 1000;
    // Shorter texts stay inside the script: the engine's copy of them costs
    // less than a read from the host.
    static constexpr int kHandedTextLength = 1024;

    explicit WebPageScriptSink(QWebEnginePage *page);
    ~WebPageScriptSink() override;

    void Load(const QUrl &file) override;
    void Run(const QString &script) override;
    std::optional<QString> Evaluate(const QString &script, int timeoutMs) override;
    void EvaluateLater(const QString &script, Answered done) override;
    QString Quoted(const QString &text) override;

    // The evaluated script, wrapped so that a thrown error can be told apart
    // from an empty value. A script that does not parse answers empty.
    static QString EvaluationScript(const QString &script);
    static QString WaitText();
    static QString StopWaitingText();

private:
    // The keys of the handed texts the script carries, now counted as sent.
    QStringList carried(const QString &script);

    QPointer<QWebEnginePage> mPage;
    // Keys of texts handed for scripts not yet sent (held until the page
    // is ready), and of texts sent whose script may not have run yet.
    QStringList mWaiting;
    QStringList mSent;
    // A page has been loaded and its renderer has not ended since.
    bool mAlive = false;
};
