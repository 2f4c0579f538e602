#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Fuzzed bytes as text: mostly UTF-8, as files and pages hold it; when the
// first byte is odd, the rest as raw UTF-16, so that lone surrogates and
// other text no decoder would make reach the code too.
inline QString FuzzText(const uint8_t *data, size_t size)
{
    if (size > 0 && (data[0] & 1) != 0) {
        return QString(reinterpret_cast<const QChar *>(data + 1), qsizetype((size - 1) / 2));
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
