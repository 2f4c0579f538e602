#include "windows/DocumentFile.h"

#include "framework/FileName.h"
#include "framework/TextFileDecoder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DocumentFile::Result refusal(DocumentFile::Refusal why)
{
    DocumentFile::Result result;
    result.Refused = why;
    return result;
}

// What a file is, judged before and after opening it: a directory is the
// system's own error, anything else that is no regular file is refused.
std::optional<DocumentFile::Result> unreadable(const struct stat &info)
{
    if (S_ISDIR(info.st_mode)) {
        return DocumentFile::Failure(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return refusal(DocumentFile::Refusal::NotAFile);
    }
    if (info.st_size > DocumentFile::kMaxReadBytes) {
        return refusal(DocumentFile::Refusal::TooLarge);
    }
    return std::nullopt;
}

} // namespace

DocumentFile::Result DocumentFile::Failure(int error)
{
    Result result;
    result.ErrorNumber = error;
    result.ErrorText = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

DocumentFile::Result DocumentFile::Read(const QString &path)
{
    const QByteArray name = FileName::Native(path);
    // Looked at before it is opened: opening a device can do something.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return Failure(errno);
    }
    if (std::optional<Result> refused = unreadable(info)) {
        return *refused;
    }
    const QByteArray target = resolvedTarget(name);
    // Without waiting, should a pipe have taken the name meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Failure(errno);
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure(error);
    }
    if (std::optional<Result> refused = unreadable(info)) {
        ::close(fd);
        return *refused;
    }
    // Read up to one byte past the bound: a file that grows while it is
    // read, or reports no size, is held to the bound all the same.
    Result result;
    result.Data.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    int error = 0;
    for (;;) {
        if (filled == result.Data.size()) {
            if (filled > kMaxReadBytes) {
                break;
            }
            result.Data.resize(std::min<qsizetype>(filled * 2 + 4096, kMaxReadBytes + 1));
        }
        const ssize_t got = ::read(fd, result.Data.data() + filled, size_t(result.Data.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (error != 0) {
        ::close(fd);
        return Failure(error);
    }
    if (filled > kMaxReadBytes) {
        ::close(fd);
        return refusal(Refusal::TooLarge);
    }
    result.Data.truncate(filled);
    ::close(fd);
    result.Stamp = stampOf(target, result.Data);
    result.Ok = true;
    return result;
}

std::optional<QString> DocumentFile::Decode(const QByteArray &data)
{
    return TextFileDecoder::Decode(data);
}

QByteArray DocumentFile::Encode(const QString &text)
{
    if (!text.contains(QChar(0))) {
        return text.toUtf8();
    }
    QString written = text;
    written.replace(QChar(0), QChar(0xFFFD));
    return written.toUtf8();
}
