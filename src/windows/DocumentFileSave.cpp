#include "windows/DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed step: the system's own number and its text, always together.
DocumentFile::Result failure(int error)
{
    DocumentFile::Result result;
    result.ErrorNumber = error;
    result.ErrorText = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

// Where a link leads, followed as far as it goes, so that saving replaces
// the file it names rather than the link.
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.filePath();
}

// A new file beside the target under a short name of its own, so that any
// name the folder takes can be saved; the mask applies as to any new file.
int createBeside(const QString &target, QByteArray &createdPath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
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

bool writeAll(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

DocumentFile::Result DocumentFile::Write(const QString &path, const QByteArray &data)
{
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return failure(errno);
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return failure(EISDIR);
    }
    // A file the person may not write is not replaced, though its folder
    // would allow it.
    if (exists && ::access(targetName.constData(), W_OK) != 0) {
        return failure(errno);
    }

    QByteArray temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) {
        return failure(errno);
    }
    int error = 0;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        error = errno;
    } else if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        return failure(error);
    }
    // The replacement itself on disk too.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Result result;
    result.Opened = true;
    result.Ok = true;
    return result;
}
