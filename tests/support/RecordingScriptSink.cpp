/*
 * Keeps the recorders that the Install factory builds, in a map by control, along with the newest
 * one. Each recorder files every script with the road it came by. Reads are answered from the
 * test's Answer function, and later reads can be held until AnswerHeld.
 */
#include "support/RecordingScriptSink.h"

#include <QHash>
#include <utility>

namespace {
RecordingScriptSink *sLast = nullptr;
// A function-local static, so the map exists from its first use.
QHash<const TesseraDesktopControl *, RecordingScriptSink *> &owners()
{
    static QHash<const TesseraDesktopControl *, RecordingScriptSink *> sOwners;
    return sOwners;
}
} // namespace

void RecordingScriptSink::Install()
{
    ScriptSink::SetFactoryForTesting([](TesseraDesktopControl &control) {
        // The caller owns the recorder. The map and sLast keep only plain pointers, which the
        // destructor clears.
        auto sink = std::make_unique<RecordingScriptSink>();
        sink->Owner = &control;
        // A control at the same address replaces the earlier entry.
        owners().insert(&control, sink.get());
        sLast = sink.get();
        return sink;
    });
}

void RecordingScriptSink::Uninstall()
{
    // The map is not cleared here. Recorders already made stay reachable through Of until they are
    // destroyed.
    ScriptSink::SetFactoryForTesting(nullptr);
    sLast = nullptr;
}

RecordingScriptSink *RecordingScriptSink::Last()
{
    return sLast;
}

RecordingScriptSink *RecordingScriptSink::Of(const TesseraDesktopControl *control)
{
    return owners().value(control, nullptr);
}

RecordingScriptSink::~RecordingScriptSink()
{
    // The entry may already name a newer recorder for the same address, so it is removed only if
    // it still points here.
    if (owners().value(Owner) == this) {
        owners().remove(Owner);
    }
    if (sLast == this) {
        sLast = nullptr;
    }
}

void RecordingScriptSink::Load(const QUrl &file)
{
    Loads.append(file);
}

void RecordingScriptSink::Run(const QString &script)
{
    Entries.append({Road::AtOnce, script});
}

std::optional<QString> RecordingScriptSink::Evaluate(const QString &script, int timeoutMs)
{
    // The timeout is kept before answering, even when no Answer is set and nullopt comes back.
    LastTimeoutMs = timeoutMs;
    Entries.append({Road::Sync, script});
    if (Answer) {
        return Answer(script);
    }
    return std::nullopt;
}

void RecordingScriptSink::EvaluateLater(const QString &script, Answered done)
{
    // The script is recorded at once, even while its answer is held.
    Entries.append({Road::Later, script});
    if (HoldLater) {
        mHeld.append({script, std::move(done)});
        return;
    }
    done(Answer ? Answer(script) : std::nullopt);
}

void RecordingScriptSink::AnswerHeld()
{
    // mHeld is emptied first, so a callback that sends another held read adds to the new list
    // rather than the one being walked. Answers come from Answer as it is now, not as it was at
    // the call.
    const auto held = std::exchange(mHeld, {});
    for (const auto &[script, done] : held) {
        done(Answer ? Answer(script) : std::nullopt);
    }
}

QString RecordingScriptSink::Quoted(const QString &text)
{
    Handed.append(text);
    return ScriptSink::Quoted(text);
}

void RecordingScriptSink::Queued(const QString &script)
{
    Entries.append({Road::Queued, script});
}

QStringList RecordingScriptSink::Scripts(Road way) const
{
    QStringList result;
    for (const Entry &entry : Entries) {
        if (entry.Way == way) {
            result.append(entry.Script);
        }
    }
    return result;
}

QStringList RecordingScriptSink::Describe() const
{
    QStringList result;
    for (const Entry &entry : Entries) {
        result.append(Line(entry.Way, entry.Script));
    }
    return result;
}

QString RecordingScriptSink::Line(Road way, const QString &script)
{
    return RoadName(way) + QStringLiteral(": ") + script;
}

void RecordingScriptSink::AnswerAll(const std::optional<QString> &answer)
{
    // The answer is copied into the function, so later changes to the caller's value do not reach
    // it.
    Answer = [answer](const QString &) { return answer; };
}

QString RecordingScriptSink::RoadName(Road way)
{
    switch (way) {
    case Road::AtOnce:
        return QStringLiteral("at once");
    case Road::Queued:
        return QStringLiteral("queued");
    case Road::Sync:
        return QStringLiteral("sync");
    case Road::Later:
        return QStringLiteral("later");
    }
    // Reached only by a value outside the four roads.
    return {};
}
