#include "framework/TemporaryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("pageloom-");

// Seconds of leeway between a process's start and its folder's time: clocks
// are read in steps, and a folder kept by mistake costs little.
constexpr qint64 kLeewaySeconds = 2;

// The boot time, for turning a process's start in clock ticks into a time.
std::optional<qint64> bootTime()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray &line : stat.readAll().split('\n')) {
        if (line.startsWith("btime ")) {
            bool ok = false;
            const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
            return ok ? std::optional<qint64>(seconds) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<QTemporaryDir> TemporaryFolders::Create()
{
    return std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + kPrefix
                                           + QString::number(QCoreApplication::applicationPid())
                                           + QStringLiteral("-XXXXXX"));
}

std::optional<QDateTime> TemporaryFolders::SystemProcessStart(qint64 pid)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) {
        return std::nullopt;
    }
    // It runs; when it started is field 22 of its stat line, after the
    // command name in parentheses, which may hold anything.
    const QDateTime unknown = QDateTime::fromSecsSinceEpoch(0);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The boot time stays; read once for all processes asked about.
    static const std::optional<qint64> boot = bootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (!boot || ticks <= 0 || !stat.open(QIODevice::ReadOnly)) {
        return unknown;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields counted from the state, the third field of the line.
    constexpr int kStartTime = 22 - 3;
    bool ok = false;
    const qint64 started = fields.size() > kStartTime ? fields.at(kStartTime).toLongLong(&ok) : 0;
    if (!ok) {
        return unknown;
    }
    return QDateTime::fromSecsSinceEpoch(*boot + started / ticks);
}

bool TemporaryFolders::IsLeftBehind(const std::optional<QDateTime> &processStarted,
                                    const QDateTime &modified)
{
    if (!processStarted) {
        return true;
    }
    return processStarted->toSecsSinceEpoch() > modified.toSecsSinceEpoch() + kLeewaySeconds;
}

int TemporaryFolders::RemoveStale(const QString &folder, const ProcessStart &processStart)
{
    static const QRegularExpression sName(QStringLiteral("^pageloom-(\\d+)-[A-Za-z0-9]{6}$"));
    const QDir base(folder.isEmpty() ? QDir::tempPath() : folder);
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    const QFileInfoList entries =
        base.entryInfoList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = sName.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != ::getuid()) {
            continue;
        }
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == self
            || !IsLeftBehind(processStart(pid), entry.lastModified())) {
            continue;
        }
        if (QDir(entry.absoluteFilePath()).removeRecursively()) {
            ++removed;
        }
    }
    return removed;
}
