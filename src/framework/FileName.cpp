/*
 * Converts between file names as bytes and the QString the program carries. Native writes code
 * points as UTF-8 but each escape unit back as the byte it holds; FromNative decodes valid UTF-8
 * and escapes each byte that starts no valid sequence. ForDialog shows those bytes as U+FFFD, and
 * FromDialog undoes that by matching the chosen name, part by part, against folder entries
 * ForDialog lists the same way.
 */
#include "framework/FileName.h"

#include <QStringList>
#include <QUrl>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// An escape is this base plus the byte; only bytes 0x80..0xFF are escaped, since a byte below 0x80
// is valid UTF-8 alone.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

// One to four bytes by range; e.g. U+00E9 is below 0x800 and gives 0xC3 0xA9.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at i and its code point; 0 when
// the byte there starts none.
int sequenceAt(const QByteArray &bytes, qsizetype i, char32_t &c)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    int length = 0;
    char32_t lowest = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 only
    // values past U+10FFFF, so they fall to the rejecting branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name is invalid; the caller escapes its lead byte and
    // goes on.
    if (i + length > bytes.size()) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    if (c < lowest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return 0;
    }
    return length;
}

bool exists(const QByteArray &path)
{
    struct stat info {};
    // lstat, so a dangling symbolic link still counts as an existing name.
    return ::lstat(path.constData(), &info) == 0;
}

// The entries of a folder whose names list as shown.
QList<QByteArray> entriesListedAs(const QByteArray &folder, const QString &shown)
{
    QList<QByteArray> found;
    DIR *dir = ::opendir(folder.constData());
    if (dir == nullptr) {
        return found;
    }
    // Each entry, . and .. included, is compared by its dialog form; different byte names can
    // share one form, so callers count the matches.
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (FileName::ForDialog(FileName::FromNative(name)) == shown) {
            found.append(name);
        }
    }
    ::closedir(dir);
    return found;
}

// A name as a dialog listed it, each part with U+FFFD matched against the
// entries of the folder that holds it.
QString resolved(const QString &listed)
{
    if (!listed.contains(QChar(kReplacement)) || exists(FileName::Native(listed))) {
        return listed;
    }
    const QStringList parts = listed.split(QLatin1Char('/'));
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // The folder that holds this part: the current one for the first
        // part of a relative name, the root for that of an absolute one.
        const QByteArray folder = i == 0 ? QByteArray(".") : path.isEmpty() ? QByteArray("/") : path;
        // e.g. /a/b splits into empty, a and b; the empty first part leaves path empty, so a is
        // sought in / and b in /a, while the first part of x/y is sought in the current folder.
        const QByteArray prefix = i == 0 ? QByteArray() : path + '/';
        QByteArray next = FileName::Native(part);
        if (part.contains(QChar(kReplacement)) && !exists(prefix + next)) {
            const QList<QByteArray> matches = entriesListedAs(folder, part);
            // With no match, or several, the part keeps its encoded form with U+FFFD as UTF-8
            // bytes, so an ambiguous name is not guessed.
            if (matches.size() == 1) {
                next = matches.first();
            }
        }
        path = prefix + next;
    }
    return FileName::FromNative(path);
}

} // namespace

QByteArray FileName::Native(const QString &name)
{
    QByteArray out;
    out.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += char(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QString FileName::FromNative(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t c = 0;
        const int length = sequenceAt(bytes, i, c);
        if (length == 0) {
            // Only the lead byte is escaped; the bytes after it are tried again, each possibly
            // starting a valid sequence.
            name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        name += QString::fromUcs4(&c, 1);
        i += length;
    }
    return name;
}

QString FileName::ForDialog(const QString &name)
{
    return QString::fromUtf8(Native(name));
}

QString FileName::FromUrl(const QUrl &url)
{
    if (url.isEmpty()) {
        return QString();
    }
    if (!url.isLocalFile()) {
        return url.toString();
    }
    // The path's own percent-encoding keeps bytes that are no UTF-8.
    return FromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString FileName::FromDialog(const QUrl &chosen)
{
    return chosen.isLocalFile() ? resolved(FromUrl(chosen)) : FromUrl(chosen);
}

