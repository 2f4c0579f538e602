#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing whole document files. A write goes to a temporary file
// beside the target, which replaces the target only once everything is on
// disk: a failed save leaves the previous file as it was.
class DocumentFile
{
public:
    struct Result {
        bool Ok = false;
        bool Opened = false; // reading: the file opened, so a failure came later
        int ErrorNumber = 0;
        QString ErrorText;
        QByteArray Data; // reading: the whole file
    };

    static Result Read(const QString &path);
    static Result Write(const QString &path, const QByteArray &data);

    // A page as a browser reads it (TextFileDecoder::Decode); nullopt when
    // the file is no text.
    static std::optional<QString> Decode(const QByteArray &data);
    // Files are written as UTF-8 without a byte-order mark.
    static QByteArray Encode(const QString &text);
};
