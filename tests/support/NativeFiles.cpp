/*
 * Reads, writes, lists and removes files, and makes FIFO and Unix-socket nodes, through POSIX
 * calls on byte paths. The byte paths reach the system unchanged. Each function stands alone and
 * keeps no state between calls.
 */
#include "support/NativeFiles.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

QList<QByteArray> NativeFiles::Entries(const QString &folder)
{
    QList<QByteArray> names;
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(name);
        }
    }
    ::closedir(dir);
    // The sort compares raw bytes, so the order does not depend on the locale or on whether the
    // names are valid UTF-8.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QByteArray> NativeFiles::Read(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QByteArray data;
    char buffer[65536];
    ssize_t got = 0;
    // The loop ends on 0 at end of file or on -1 at an error. The check below tells the two apart,
    // so a failed read gives nullopt rather than a short result.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        data.append(buffer, got);
    }
    ::close(fd);
    return got == 0 ? std::optional<QByteArray>(data) : std::nullopt;
}

bool NativeFiles::Write(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // The file is closed even when the write fell short. A close that fails also counts as
    // failure.
    return ::close(fd) == 0 && written;
}

bool NativeFiles::RemoveTree(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // With FTW_DEPTH a folder's contents are visited before the folder itself. By then the folder
    // is empty, so std::remove can take it. A non-zero return stops the walk at the first entry
    // that stays.
    const auto removeOne = [](const char *name, const struct stat *, int, FTW *) {
        return std::remove(name) == 0 ? 0 : -1;
    };
    struct stat info {};
    // A path that lstat cannot see counts as already gone and gives true. FTW_PHYS removes links
    // themselves without following them.
    return ::lstat(path.constData(), &info) != 0
           || ::nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool NativeFiles::MakePipe(const QByteArray &path)
{
    return ::mkfifo(path.constData(), 0600) == 0;
}

bool NativeFiles::MakeSocket(const QByteArray &path)
{
    sockaddr_un address {};
    // The name needs room for its terminating zero, which the zeroed address supplies. A name as
    // long as sun_path or longer is refused.
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    // The node stays once the socket is closed.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}
