#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text files as a browser reads them, for every way a file comes in.
class TextFileDecoder
{
public:
    // By the byte-order mark, else by the encoding the markup declares near
    // the top, else as UTF-8 when the bytes are valid UTF-8, else as
    // Windows-1252. nullopt when the file is no text (NUL bytes outside
    // UTF-16). Line ends are left alone.
    static std::optional<QString> Decode(const QByteArray &data);
};
