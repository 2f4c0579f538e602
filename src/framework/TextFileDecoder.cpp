#include "framework/TextFileDecoder.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

// Which encoding a page is in, found the way browsers find it, so that a
// page opens with the characters a browser shows for it.

namespace {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Named };

struct Declared {
    Encoding Kind = Encoding::Utf8;
    QByteArray Name; // for Named: a label the text converter knows
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(QByteArrayView data, qsizetype at, QByteArrayView prefix)
{
    if (at + prefix.size() > data.size()) {
        return false;
    }
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (lower(data[at + i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// An encoding label as a page may declare it; nullopt for one we cannot
// decode, so that looking goes on. A declared UTF-16 cannot be true of a
// page whose declaration was readable as ASCII, so it reads as UTF-8.
std::optional<Declared> fromLabel(QByteArray label)
{
    label = label.trimmed().toLower();
    static const std::array<const char *, 10> utf8 = {
        "utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
        "x-unicode20utf8", "utf-16", "utf-16le", "utf-16be", "unicode"};
    static const std::array<const char *, 18> latin = {
        "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
        "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
        "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252", "x-cp1252",
        "x-user-defined"};
    for (const char *name : utf8) {
        if (label == name) {
            return Declared{Encoding::Utf8, {}};
        }
    }
    for (const char *name : latin) {
        if (label == name) {
            return Declared{Encoding::Windows1252, {}};
        }
    }
    if (label.isEmpty() || !QStringDecoder(label.constData()).isValid()) {
        return std::nullopt;
    }
    return Declared{Encoding::Named, label};
}

// Reads one attribute of a tag at position; false at the tag's end.
bool readAttribute(QByteArrayView data, qsizetype &position, QByteArray &name, QByteArray &value)
{
    while (position < data.size() && (isSpace(data[position]) || data[position] == '/')) {
        ++position;
    }
    if (position >= data.size() || data[position] == '>') {
        return false;
    }
    name.clear();
    value.clear();
    while (position < data.size() && data[position] != '=' && data[position] != '>'
           && data[position] != '/' && !isSpace(data[position])) {
        name += lower(data[position++]);
    }
    while (position < data.size() && isSpace(data[position])) {
        ++position;
    }
    if (position >= data.size() || data[position] != '=') {
        return true;
    }
    ++position;
    while (position < data.size() && isSpace(data[position])) {
        ++position;
    }
    if (position < data.size() && (data[position] == '"' || data[position] == '\'')) {
        const char quote = data[position++];
        while (position < data.size() && data[position] != quote) {
            value += data[position++];
        }
        ++position;
        return true;
    }
    while (position < data.size() && data[position] != '>' && !isSpace(data[position])) {
        value += data[position++];
    }
    return true;
}

// The charset named in a content attribute such as "text/html; charset=x".
QByteArray charsetOfContent(const QByteArray &content)
{
    const QByteArray lowered = content.toLower();
    qsizetype at = 0;
    while ((at = lowered.indexOf("charset", at)) >= 0) {
        at += 7;
        qsizetype i = at;
        while (i < content.size() && isSpace(content[i])) {
            ++i;
        }
        if (i >= content.size() || content[i] != '=') {
            continue;
        }
        ++i;
        while (i < content.size() && isSpace(content[i])) {
            ++i;
        }
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            const qsizetype end = content.indexOf(content[i], i + 1);
            return end < 0 ? QByteArray() : content.mid(i + 1, end - i - 1);
        }
        qsizetype end = i;
        while (end < content.size() && content[end] != ';' && !isSpace(content[end])) {
            ++end;
        }
        return content.mid(i, end - i);
    }
    return {};
}

// The encoding that a meta element in the first kilobyte declares, found
// as browsers find it: comments and other tags are stepped over whole, so a
// ">" in a quoted value ends nothing.
std::optional<Declared> declaredByMarkup(QByteArrayView data)
{
    data = data.first(std::min<qsizetype>(data.size(), 1024));
    QByteArray name;
    QByteArray value;
    qsizetype position = 0;
    while (position < data.size()) {
        if (startsWithNoCase(data, position, "<!--")) {
            const qsizetype end = QByteArrayView(data).indexOf("-->", position + 2);
            if (end < 0) {
                return std::nullopt;
            }
            position = end + 3;
            continue;
        }
        if (startsWithNoCase(data, position, "<meta") && position + 5 < data.size()
            && (isSpace(data[position + 5]) || data[position + 5] == '/')) {
            position += 5;
            bool pragma = false;
            QByteArray charset;
            QByteArray content;
            while (readAttribute(data, position, name, value)) {
                if (name == "http-equiv" && value.trimmed().toLower() == "content-type") {
                    pragma = true;
                } else if (name == "content" && content.isEmpty()) {
                    content = charsetOfContent(value);
                } else if (name == "charset" && charset.isEmpty()) {
                    charset = value;
                }
            }
            if (charset.isEmpty() && pragma) {
                charset = content;
            }
            if (!charset.isEmpty()) {
                if (const auto declared = fromLabel(charset)) {
                    return declared;
                }
            }
            continue;
        }
        const bool closing = position + 1 < data.size() && data[position + 1] == '/';
        const qsizetype nameStart = position + (closing ? 2 : 1);
        if (data[position] == '<' && nameStart < data.size()
            && std::isalpha(static_cast<unsigned char>(data[nameStart]))) {
            position = nameStart;
            while (position < data.size() && !isSpace(data[position]) && data[position] != '>') {
                ++position;
            }
            while (readAttribute(data, position, name, value)) {
            }
            continue;
        }
        if (data[position] == '<' && position + 1 < data.size()
            && (data[position + 1] == '!' || data[position + 1] == '/'
                || data[position + 1] == '?')) {
            const qsizetype end = QByteArrayView(data).indexOf('>', position);
            if (end < 0) {
                return std::nullopt;
            }
            position = end + 1;
            continue;
        }
        ++position;
    }
    return std::nullopt;
}

// The encoding that a style sheet's @charset rule names. A browser reads
// it only in exactly this form, first in the file and within its first
// kilobyte; a declared UTF-16 reads as UTF-8 here as in a page.
std::optional<Declared> declaredByStyleSheet(QByteArrayView data)
{
    static constexpr QByteArrayView kStart("@charset \"");
    data = data.first(std::min<qsizetype>(data.size(), 1024));
    if (!data.startsWith(kStart)) {
        return std::nullopt;
    }
    qsizetype end = kStart.size();
    while (end < data.size() && data[end] != '"' && data[end] != ';') {
        ++end;
    }
    if (!data.sliced(end).startsWith("\";")) {
        return std::nullopt;
    }
    return fromLabel(data.sliced(kStart.size(), end - kStart.size()).toByteArray());
}

std::optional<Declared> declaredBy(TextFileDecoder::Kind kind, QByteArrayView data)
{
    return kind == TextFileDecoder::Kind::StyleSheet ? declaredByStyleSheet(data)
                                                     : declaredByMarkup(data);
}

// UTF-16 without a byte-order mark, told by markup's ASCII at the start.
std::optional<Encoding> unmarkedUtf16(QByteArrayView data)
{
    if (data.size() < 4) {
        return std::nullopt;
    }
    const auto ascii = [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; };
    if (ascii(data[0]) && data[1] == 0 && ascii(data[2]) && data[3] == 0) {
        return Encoding::Utf16LE;
    }
    if (data[0] == 0 && ascii(data[1]) && data[2] == 0 && ascii(data[3])) {
        return Encoding::Utf16BE;
    }
    return std::nullopt;
}

QString decodeWindows1252(QByteArrayView data)
{
    // 0x80 to 0x9F; the five unassigned bytes stand for themselves.
    static const std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(data.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView data)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(data);
}

// Text may hold a stray NUL, which browsers read as U+FFFD; a file of
// another kind (UTF-32 read as UTF-16 among them) is full of them.
bool tooManyNuls(const QString &text)
{
    const qsizetype nuls = text.count(QChar(0));
    return nuls > 1 && nuls * 10 > text.size();
}

bool validUtf8(QByteArrayView data)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(data);
    return !decoder.hasError();
}

// The text by the rules above, the count of NULs aside.
std::optional<QString> decodeText(QByteArrayView bytes, TextFileDecoder::Kind kind)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return decodeWith(QStringConverter::Utf8, bytes.sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        return decodeWith(QStringConverter::Utf16LE, bytes.sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return decodeWith(QStringConverter::Utf16BE, bytes.sliced(2));
    }
    if (bytes.contains('\0')) {
        if (const std::optional<Encoding> utf16 = unmarkedUtf16(bytes)) {
            return decodeWith(*utf16 == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE,
                              bytes);
        }
        // Files of other kinds are seldom valid UTF-8; text with a stray
        // NUL is.
        if (!validUtf8(bytes)) {
            return std::nullopt;
        }
    }
    const std::optional<Declared> declared = declaredBy(kind, bytes);
    if (!declared) {
        // Undeclared: valid UTF-8 is taken as such, anything else as Windows-1252.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (decoder.hasError()) {
            return decodeWindows1252(bytes);
        }
        return text;
    }
    const Declared &encoding = *declared;
    switch (encoding.Kind) {
    case Encoding::Windows1252:
        return decodeWindows1252(bytes);
    case Encoding::Named: {
        QStringDecoder decoder(encoding.Name.constData(), QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    default:
        return decodeWith(QStringConverter::Utf8, bytes);
    }
}

} // namespace

std::optional<QString> TextFileDecoder::Decode(const QByteArray &data, Kind kind)
{
    std::optional<QString> text = decodeText(QByteArrayView(data), kind);
    if (!text || tooManyNuls(*text)) {
        return std::nullopt;
    }
    return text;
}

QString TextFileDecoder::NotTextMessage()
{
    return QStringLiteral("The selected file is not a text file.");
}

QString TextFileDecoder::TooLargeMessage()
{
    return QStringLiteral("The selected file is larger than %1 MB, more than a page Pageloom "
                          "opens, so it was not opened.")
        .arg(kLargestFile / (1024 * 1024));
}

namespace {

// How many bytes at the end start a character that later bytes finish.
qsizetype unfinishedCharacter(QByteArrayView bytes)
{
    const qsizetype longest = std::min<qsizetype>(4, bytes.size());
    for (qsizetype back = 1; back <= longest; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

void TextFileDecoder::Append(const QByteArray &part)
{
    mBytes += part;
    if (mUtf8Failed) {
        return;
    }
    // Whole characters now; one cut at the part's end waits for the next.
    const qsizetype end = mBytes.size() - unfinishedCharacter(mBytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    mText += decoder.decode(QByteArrayView(mBytes).sliced(mDecoded, end - mDecoded));
    mDecoded = end;
    mUtf8Failed = decoder.hasError();
}

void TextFileDecoder::Reserve(qsizetype size)
{
    mBytes.reserve(size);
    // UTF-8 has no more characters than bytes.
    mText.reserve(size);
}

std::optional<QString> TextFileDecoder::Finish(Kind kind)
{
    const QByteArray bytes = std::exchange(mBytes, QByteArray());
    QString text = std::exchange(mText, QString());
    const bool utf8 = !mUtf8Failed && mDecoded == bytes.size();
    mDecoded = 0;
    mUtf8Failed = false;
    // The text decoded on the way stands where Decode could only read the
    // file as UTF-8: no byte-order mark, no NUL, no declared encoding.
    const QByteArrayView view(bytes);
    if (utf8 && !view.startsWith("\xEF\xBB\xBF") && !view.contains('\0')
        && !declaredBy(kind, view)) {
        return text;
    }
    return Decode(bytes, kind);
}
