#include "windows/DocumentFile.h"

#include "framework/FileName.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write is asked whether to stop between pieces of this size.
constexpr qsizetype kPieceBytes = 1024 * 1024;

const char kTemporaryPrefix[] = ".pageloom-";
const char kTemporarySuffix[] = ".tmp";
const char kTemporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTemporaryLength = 8;

// How long an empty temporary file is left to the save that made it, which
// locks it only just after creating it.
constexpr time_t kFreshSeconds = 60;

// A name as createBeside gives it.
bool isTemporaryName(const QByteArray &name)
{
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix) - 1;
    if (name.size() != prefix + kTemporaryLength + qsizetype(sizeof kTemporarySuffix) - 1
        || !name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix)) {
        return false;
    }
    const QByteArray letters = name.mid(prefix, kTemporaryLength);
    return std::all_of(letters.begin(), letters.end(), [](char c) {
        return c != 0 && std::strchr(kTemporaryLetters, c) != nullptr;
    });
}

// A save holds its temporary file locked from just after creating it until
// the file has the target's name, and the system lets go of the lock of a
// process that ended, however it ended: a temporary file of ours that no one
// holds was left by a save that was killed. Only regular files of this user
// go, and only when the name still names the file that was found unheld.
void removeStaleTemporaries(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (dir == nullptr) {
        return;
    }
    const uid_t self = ::geteuid();
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTemporaryName(name)) {
            continue;
        }
        const QByteArray path = folder + '/' + name;
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode)
            || named.st_uid != self) {
            continue;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0
            && (held.st_size > 0 || held.st_mtime + kFreshSeconds < ::time(nullptr))
            && ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino) {
            ::unlink(path.constData());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// A new file in the target's folder under a short name of its own, so that
// any name the folder takes can be saved, locked for as long as it is open;
// the mask applies as to any new file.
int createIn(const QByteArray &folder, QByteArray &createdPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = folder + '/' + kTemporaryPrefix;
        for (int i = 0; i < kTemporaryLength; ++i) {
            name += kTemporaryLetters[QRandomGenerator::global()->bounded(
                int(sizeof kTemporaryLetters) - 1)];
        }
        name += kTemporarySuffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        createdPath = name;
        // Another save's clean-up may hold it a moment; a file system without
        // locks cleans up nothing, and the save goes on without.
        while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        return fd;
    }
    return -1;
}

// The system's error number, or ECANCELED when stop asked for the end.
int writeAll(int fd, const QByteArray &data, const std::function<bool()> &stop)
{
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        if (stop && stop()) {
            return ECANCELED;
        }
        const ssize_t written = ::write(fd, at, size_t(std::min(left, kPieceBytes)));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        at += written;
        left -= written;
    }
    return 0;
}

} // namespace

DocumentFile::Result DocumentFile::Write(const QString &path, const QByteArray &data,
                                         const std::function<bool()> &stop)
{
    const QByteArray targetName = resolvedTarget(FileName::Native(path));
    const QByteArray folderName = folderOf(targetName);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return Failure(errno);
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return Failure(EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        Result refused;
        refused.Refused = Refusal::NotAFile;
        return refused;
    }
    // A file the person may not write is not replaced, though its folder
    // would allow it.
    if (exists && ::access(targetName.constData(), W_OK) != 0) {
        return Failure(errno);
    }

    // What killed saves left goes first: it may be what fills the disk.
    removeStaleTemporaries(folderName);
    QByteArray temporary;
    const int fd = createIn(folderName, temporary);
    if (fd < 0) {
        return Failure(errno);
    }
    int error = 0;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        error = errno;
    } else if ((error = writeAll(fd, data, stop)) == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error == 0 && stop && stop()) {
        error = ECANCELED;
    }
    // Renamed while still open, so that the lock holds until the file is
    // no temporary one.
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0) {
        error = errno;
    }
    const bool renamed = error == 0;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        if (!renamed) {
            ::unlink(temporary.constData());
        }
        return Failure(error);
    }
    // The replacement itself on disk too.
    const int folder = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Result result;
    result.Ok = true;
    result.Stamp = stampOf(targetName, data);
    return result;
}
