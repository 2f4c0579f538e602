#include "windows/DocumentFile.h"

#include "framework/FileName.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write is asked whether to stop between pieces of this size.
constexpr qsizetype kPieceBytes = 1024 * 1024;

// The folder part of a name, as the system takes it.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArray(".");
    }
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Where a link leads, followed as far as it goes, so that saving replaces
// the file it names rather than the link; a loop is left to the system to
// report.
QByteArray resolvedTarget(const QByteArray &path)
{
    QByteArray at = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(at.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;
        }
        QByteArray link(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t length = ::readlink(at.constData(), link.data(), size_t(link.size()));
        if (length < 0 || length >= link.size()) {
            return path;
        }
        link.truncate(length);
        at = link.startsWith('/') ? link : folderOf(at) + '/' + link;
    }
    return path;
}

// A new file beside the target under a short name of its own, so that any
// name the folder takes can be saved; the mask applies as to any new file.
int createBeside(const QByteArray &target, QByteArray &createdPath)
{
    const QByteArray folder = folderOf(target);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = folder + "/.pageloom-";
        for (int i = 0; i < 8; ++i) {
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        }
        name += ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            createdPath = name;
            return fd;
        }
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
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return Failure(errno);
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return Failure(EISDIR);
    }
    // A file the person may not write is not replaced, though its folder
    // would allow it.
    if (exists && ::access(targetName.constData(), W_OK) != 0) {
        return Failure(errno);
    }

    QByteArray temporary;
    const int fd = createBeside(targetName, temporary);
    if (fd < 0) {
        return Failure(errno);
    }
    int error = 0;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        error = errno;
    } else if ((error = writeAll(fd, data, stop)) == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && stop && stop()) {
        error = ECANCELED;
    }
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        return Failure(error);
    }
    // The replacement itself on disk too.
    const int folder = ::open(folderOf(targetName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Result result;
    result.Ok = true;
    return result;
}
