#pragma once

#include "framework/TextFileDecoder.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Reading and writing whole document files. A write goes to a temporary file
// beside the target, which replaces the target only once everything is on
// disk: a failed save leaves the previous file as it was. The temporary file
// of a save that was killed outright goes at the next save into its folder.
// Paths are file names as FileName carries them.
class DocumentFile
{
public:
    // The largest file read as a page.
    static constexpr qint64 kMaxReadBytes = TextFileDecoder::kLargestFile;

    // Why a file was not read or written, when the system had no error for
    // it.
    enum class Refusal { None, NotAFile, TooLarge };

    // A file as the program last read or wrote it: the file its name leads
    // to, its size and a digest of its bytes.
    struct Stamp {
        QByteArray Target;
        qint64 Size = -1;
        QByteArray Digest;
    };

    struct Result {
        bool Ok = false;
        Refusal Refused = Refusal::None;
        int ErrorNumber = 0;
        QString ErrorText;
        QByteArray Data; // reading: the whole file
        std::optional<DocumentFile::Stamp> Stamp; // once read or written
    };

    // Regular files only, never more than kMaxReadBytes: a pipe, a device
    // or a socket is refused unread, so nothing waits on one for good.
    static Result Read(const QString &path);
    // Asks stop between steps; once it answers true, the write ends as a
    // failure (ECANCELED) and leaves the target as it was. A name that
    // leads to a pipe, a device or a socket is refused as Read refuses it:
    // replaced by a file, it would no longer be what it was.
    static Result Write(const QString &path, const QByteArray &data,
                        const std::function<bool()> &stop = {});
    // Whether the file that path leads to holds other bytes than it held
    // when stamp was taken: someone wrote it since, in place or by putting
    // another file in its place. A name that leads elsewhere than stamp's,
    // or to nothing any more, holds nothing of it: false.
    static bool ChangedSince(const QString &path, const Stamp &stamp);

    // A failed step: the system's own number and its text, always together.
    static Result Failure(int error);

    // A page as a browser reads it (TextFileDecoder::Decode); nullopt when
    // the file is no text.
    static std::optional<QString> Decode(const QByteArray &data);
    // Files are written as UTF-8 without a byte-order mark. A NUL character
    // is written as U+FFFD, as browsers read it.
    static QByteArray Encode(const QString &text);

private:
    // The folder part of a name, as the system takes it.
    static QByteArray folderOf(const QByteArray &path);
    // Where a name leads, followed through its links as far as they go.
    static QByteArray resolvedTarget(const QByteArray &path);
    static Stamp stampOf(const QByteArray &target, const QByteArray &data);
};
