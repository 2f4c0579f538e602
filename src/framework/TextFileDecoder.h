#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text files as a browser reads them, for every way a file comes in: whole,
// or in parts as they arrive.
class TextFileDecoder
{
public:
    // Where a file declares its encoding: a page in a meta element near its
    // top, a style sheet in an @charset rule at its very start.
    enum class Kind { Page, StyleSheet };

    // By the byte-order mark, else by the encoding the file declares, else
    // as UTF-8 when the bytes are valid UTF-8, else as Windows-1252.
    // nullopt when the file is no text: NUL characters beyond a stray one
    // and one in ten, or NUL bytes in an unmarked file that is neither
    // UTF-16 nor valid UTF-8. Line ends are left alone.
    static std::optional<QString> Decode(const QByteArray &data, Kind kind = Kind::Page);
    // What a person is told when a file is refused as no text.
    static QString NotTextMessage();
    // The largest file read as text, however it comes in.
    static constexpr qint64 kLargestFile = 256 * 1024 * 1024;
    // What a person is told when a file is refused as larger than that.
    static QString TooLargeMessage();

    // A file in parts, with the same outcome as Decode on the whole. The
    // common file, UTF-8 that declares nothing, is decoded as its parts
    // come, so that its end costs no more than any part.
    void Append(const QByteArray &part);
    // Room for a file of this many bytes, so that its parts go in without
    // copying what came before.
    void Reserve(qsizetype size);
    // The bytes so far.
    qsizetype Size() const { return mBytes.size(); }
    // The file's text; the decoder is empty again.
    std::optional<QString> Finish(Kind kind = Kind::Page);

private:
    QByteArray mBytes;
    QString mText;            // the UTF-8 text of the bytes decoded so far
    qsizetype mDecoded = 0;   // how many bytes that is
    bool mUtf8Failed = false; // the bytes are no UTF-8
};
