#include "windows/DocumentFile.h"

#include "framework/FileName.h"

#include <QCryptographicHash>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Change detection, not security: the fastest digest Qt has.
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Blake2b_256;

} // namespace

QByteArray DocumentFile::folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArray(".");
    }
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Followed as far as it goes, so that saving replaces the file a link names
// rather than the link; a loop is left to the system to report.
QByteArray DocumentFile::resolvedTarget(const QByteArray &path)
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

DocumentFile::Stamp DocumentFile::stampOf(const QByteArray &target, const QByteArray &data)
{
    return Stamp{target, data.size(), QCryptographicHash::hash(data, kDigest)};
}

bool DocumentFile::ChangedSince(const QString &path, const Stamp &stamp)
{
    const QByteArray target = resolvedTarget(FileName::Native(path));
    struct stat info {};
    if (target != stamp.Target || ::stat(target.constData(), &info) != 0) {
        return false;
    }
    if (qint64(info.st_size) != stamp.Size) {
        return true;
    }
    // By its bytes, not its times: the file system's clock may not tell a
    // write of the same moment, and a file touched or put back as it was
    // holds nothing new. What cannot be read as a page is not what was read.
    const Result now = Read(path);
    return !now.Ok || QCryptographicHash::hash(now.Data, kDigest) != stamp.Digest;
}
