#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

// The program's temporary folders. Each is named after the process that
// made it, "pageloom-<process id>-XXXXXX", so that one left behind by a
// program that was killed can be told from one in use and removed at the
// next start.
class TemporaryFolders
{
public:
    // A fresh folder in the system's temporary folder, removed with the
    // object; check isValid().
    static std::unique_ptr<QTemporaryDir> Create();

    // When a running process started; nothing when there is no such
    // process. The system's answer unless a test gives its own.
    using ProcessStart = std::function<std::optional<QDateTime>(qint64 pid)>;
    static std::optional<QDateTime> SystemProcessStart(qint64 pid);

    // Removes from folder (the system's temporary folder when empty) the
    // folders of ours whose process is no longer running: none of this
    // process, none of another running instance, none of another user.
    // Answers how many went.
    static int RemoveStale(const QString &folder = QString(),
                           const ProcessStart &processStart = SystemProcessStart);

    // Whether a folder last changed at modified belongs to a process that
    // is gone: none runs under its id, or the one that does started after
    // the folder was last touched (the id was given again).
    static bool IsLeftBehind(const std::optional<QDateTime> &processStarted,
                             const QDateTime &modified);
};
