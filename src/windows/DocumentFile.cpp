#include "windows/DocumentFile.h"

#include "framework/TextFileDecoder.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// The system's error where the failing call left one, else the file
// layer's own code and text.
void fail(DocumentFile::Result &result, const QFileDevice &file, int systemError)
{
    result.Ok = false;
    if (systemError != 0) {
        result.ErrorNumber = systemError;
        result.ErrorText = QString::fromLocal8Bit(std::strerror(systemError));
        return;
    }
    result.ErrorNumber = int(file.error());
    result.ErrorText = file.errorString();
}

} // namespace

DocumentFile::Result DocumentFile::Read(const QString &path)
{
    Result result;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        fail(result, file, errno);
        return result;
    }
    result.Opened = true;
    errno = 0;
    result.Data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(result, file, errno);
        result.Data.clear();
        return result;
    }
    result.Ok = true;
    return result;
}

std::optional<QString> DocumentFile::Decode(const QByteArray &data)
{
    return TextFileDecoder::Decode(data);
}

QByteArray DocumentFile::Encode(const QString &text)
{
    return text.toUtf8();
}
