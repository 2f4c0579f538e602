#pragma once

#include "webhost/ScriptSink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// A script sink that records every script a control sends and answers its
// synchronous reads from the test. Install() makes every control built
// afterwards use a recorder; Last() is the newest one.
class RecordingScriptSink : public ScriptSink
{
public:
    enum class Road { AtOnce, Queued, Sync, Later };

    struct Entry {
        Road Way;
        QString Script;
    };

    // From now on each control gets a fresh recorder.
    static void Install();
    // Back to the real page.
    static void Uninstall();
    // The recorder of the most recently built control (null before any).
    static RecordingScriptSink *Last();
    // The recorder of a given control (null when it has none).
    static RecordingScriptSink *Of(const TesseraDesktopControl *control);

    ~RecordingScriptSink() override;

    // The control the recorder belongs to.
    const TesseraDesktopControl *Owner = nullptr;
    QList<Entry> Entries;
    // The time the newest synchronous read was given.
    int LastTimeoutMs = 0;
    QList<QUrl> Loads;
    // The texts scripts carry through Quoted, in order. The scripts read
    // as the page reads them: with the quoted, escaped text in place.
    QStringList Handed;
    // Answers a synchronous read; the default answers nothing (nullopt).
    std::function<std::optional<QString>(const QString &script)> Answer;

    void Load(const QUrl &file) override;
    void Run(const QString &script) override;
    std::optional<QString> Evaluate(const QString &script, int timeoutMs) override;
    void Queued(const QString &script) override;
    // Answered at once, from Answer, as a read that does not wait; while
    // HoldLater is set, only once AnswerHeld is called.
    void EvaluateLater(const QString &script, Answered done) override;
    bool HoldLater = false;
    void AnswerHeld();
    QString Quoted(const QString &text) override;

    // The scripts that took one road, in order.
    QStringList Scripts(Road way) const;
    // Every script as "road: script", handy in failure messages.
    QStringList Describe() const;
    // One entry as Describe writes it.
    static QString Line(Road way, const QString &script);
    // Every synchronous read answers the same from now on.
    void AnswerAll(const std::optional<QString> &answer);
    void Clear()
    {
        Entries.clear();
        Handed.clear();
    }

    static QString RoadName(Road way);

private:
    QList<QPair<QString, Answered>> mHeld;
};
