// Markup from the clipboard made safe for the page editor. The markup is
// read the way the page reads HTML and written back in one plain form: text
// with every "<" escaped, tags as name="value" pairs. So the page cannot
// find a tag in it that was not seen here, and what was seen here holds no
// script or style sheet, no frame or plug-in and no handler or address that
// runs script.
#include "editor/TesseraEditorSelection.h"

#include <QStringList>
#include <algorithm>

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digit's value in the base, or -1.
int digitValue(QChar c, int base)
{
    if (isAsciiDigit(c)) {
        return c.unicode() - u'0';
    }
    const char16_t lower = c.unicode() | 0x20;
    if (base == 16 && lower >= u'a' && lower <= u'f') {
        return lower - u'a' + 10;
    }
    return -1;
}

QString asciiLower(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + 32);
        }
    }
    return result;
}

// Elements whose content the page reads as text up to their own end tag.
bool isRawText(const QString &name)
{
    static const QStringList kNames = {
        QStringLiteral("iframe"),   QStringLiteral("noembed"),  QStringLiteral("noframes"),
        QStringLiteral("noscript"), QStringLiteral("plaintext"), QStringLiteral("script"),
        QStringLiteral("style"),    QStringLiteral("textarea"), QStringLiteral("title"),
        QStringLiteral("xmp")};
    return kNames.contains(name);
}

// Elements that go with everything inside them: a pasted style sheet would
// restyle the editor itself and be saved with the page.
bool dropsContent(const QString &name)
{
    return name == QLatin1String("script") || name == QLatin1String("iframe")
           || name == QLatin1String("object") || name == QLatin1String("style");
}

// Tags that go alone: plug-ins and frames, what redirects the page or its
// addresses, and the plain-text switch, which would swallow the rest of the
// page. A picture's reference to another document can carry its own
// handlers into the page.
bool dropsTag(const QString &name)
{
    static const QStringList kNames = {
        QStringLiteral("base"),      QStringLiteral("embed"), QStringLiteral("frame"),
        QStringLiteral("frameset"),  QStringLiteral("meta"),  QStringLiteral("plaintext"),
        QStringLiteral("use")};
    return kNames.contains(name);
}

// Names written back as they came; anything else drops the tag or attribute.
bool isPlainTagName(const QString &name)
{
    if (name.isEmpty() || !isAsciiLetter(name.front())) {
        return false;
    }
    for (const QChar c : name) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'-' && c != u'_' && c != u':'
            && c != u'.') {
            return false;
        }
    }
    return true;
}

bool isPlainAttributeName(const QString &name)
{
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'"' || c == u'\'' || c == u'<' || c == u'='
            || c == u'`') {
            return false;
        }
    }
    return true;
}

// The attribute value as the page reads it, as far as an address scheme
// goes: character references by number, and the named ones that give the
// colon or blanks.
QString decodedValue(const QString &raw)
{
    QString result;
    result.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != u'&') {
            result += raw.at(i);
            continue;
        }
        if (i + 1 < raw.size() && raw.at(i + 1) == u'#') {
            qsizetype j = i + 2;
            const bool hex = j < raw.size() && (raw.at(j) == u'x' || raw.at(j) == u'X');
            if (hex) {
                ++j;
            }
            const qsizetype digitsStart = j;
            char32_t code = 0;
            for (int digit; j < raw.size() && (digit = digitValue(raw.at(j), hex ? 16 : 10)) >= 0;
                 ++j) {
                // Past the last code point the value no longer matters.
                code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), 0x110000);
            }
            if (j > digitsStart) {
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                    code = 0xFFFD;
                }
                result += QString::fromUcs4(&code, 1);
                i = (j < raw.size() && raw.at(j) == u';') ? j : j - 1;
                continue;
            }
        }
        static const struct {
            const char *Name;
            char Character;
        } kNamed[] = {{"&colon;", ':'}, {"&Tab;", '\t'}, {"&NewLine;", '\n'}};
        bool named = false;
        for (const auto &entity : kNamed) {
            const QLatin1String name(entity.Name);
            if (QStringView(raw).mid(i).startsWith(name)) {
                result += QLatin1Char(entity.Character);
                i += name.size() - 1;
                named = true;
                break;
            }
        }
        if (!named) {
            result += raw.at(i);
        }
    }
    return result;
}

// True for a value that would run script as an address: the page drops
// blanks and control characters inside a scheme.
bool runsScript(const QString &rawValue)
{
    QString squeezed;
    for (const QChar c : decodedValue(rawValue)) {
        if (c.unicode() > 0x20) {
            squeezed += c;
        }
    }
    return asciiLower(squeezed).contains(QLatin1String("javascript:"));
}

QString attributeValue(const QString &raw)
{
    QString value = raw;
    value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    value.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    value.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return value;
}

class Cleaner
{
public:
    explicit Cleaner(const QString &html) : mIn(html) {}

    QString Run()
    {
        while (mAt < mIn.size()) {
            const QChar c = mIn.at(mAt);
            if (c != u'<') {
                text(c);
                ++mAt;
            } else if (QStringView(mIn).mid(mAt).startsWith(QLatin1String("<!--"))) {
                skipComment();
            } else if (next(1) == u'!' || next(1) == u'?') {
                skipTo(u'>');
            } else if (next(1) == u'/' && isAsciiLetter(next(2))) {
                tag(true);
            } else if (next(1) == u'/') {
                // "</>" is nothing; "</" before anything else but a letter
                // starts a comment up to the next ">".
                skipTo(u'>');
            } else if (isAsciiLetter(next(1))) {
                tag(false);
            } else {
                text(c);
                ++mAt;
            }
        }
        return mOut;
    }

private:
    struct Attribute {
        QString Name;
        QString Value;
        bool HasValue = false;
    };

    QChar next(qsizetype offset) const
    {
        return mAt + offset < mIn.size() ? mIn.at(mAt + offset) : QChar();
    }

    void text(QChar c)
    {
        if (mDropDepth > 0) {
            return;
        }
        if (c == u'<') {
            mOut += QLatin1String("&lt;");
        } else {
            mOut += c;
        }
    }

    void skipTo(QChar end)
    {
        const qsizetype at = mIn.indexOf(end, mAt);
        mAt = at < 0 ? mIn.size() : at + 1;
    }

    void skipComment()
    {
        // "<!-->" and "<!--->" end where they begin.
        const qsizetype close = mIn.indexOf(QLatin1String("-->"), mAt + 2);
        const qsizetype bang = mIn.indexOf(QLatin1String("--!>"), mAt + 4);
        if (close < 0 && bang < 0) {
            mAt = mIn.size();
        } else if (bang < 0 || (close >= 0 && close < bang)) {
            mAt = close + 3;
        } else {
            mAt = bang + 4;
        }
    }

    void skipSpaces()
    {
        while (mAt < mIn.size() && isSpace(mIn.at(mAt))) {
            ++mAt;
        }
    }

    // Reads a tag from its "<"; a tag that the text ends inside is dropped.
    void tag(bool end)
    {
        mAt += end ? 2 : 1;
        const qsizetype nameStart = mAt;
        while (mAt < mIn.size() && !isSpace(mIn.at(mAt)) && mIn.at(mAt) != u'/'
               && mIn.at(mAt) != u'>') {
            ++mAt;
        }
        const QString name = mIn.mid(nameStart, mAt - nameStart);
        QList<Attribute> attributes;
        bool selfClosing = false;
        bool closed = false;
        while (mAt < mIn.size()) {
            const QChar c = mIn.at(mAt);
            if (isSpace(c)) {
                ++mAt;
            } else if (c == u'>') {
                ++mAt;
                closed = true;
                break;
            } else if (c == u'/') {
                ++mAt;
                selfClosing = mAt < mIn.size() && mIn.at(mAt) == u'>';
            } else {
                attributes.append(attribute());
                selfClosing = false;
            }
        }
        if (!closed) {
            return;
        }
        const QString key = asciiLower(name);
        if (end) {
            endTag(key, name);
        } else {
            startTag(key, name, attributes, selfClosing);
        }
    }

    Attribute attribute()
    {
        Attribute result;
        const qsizetype nameStart = mAt;
        ++mAt; // the first character may be "="
        while (mAt < mIn.size() && !isSpace(mIn.at(mAt)) && mIn.at(mAt) != u'/'
               && mIn.at(mAt) != u'>' && mIn.at(mAt) != u'=') {
            ++mAt;
        }
        result.Name = mIn.mid(nameStart, mAt - nameStart);
        skipSpaces();
        if (mAt >= mIn.size() || mIn.at(mAt) != u'=') {
            return result;
        }
        ++mAt;
        skipSpaces();
        result.HasValue = true;
        if (mAt >= mIn.size()) {
            return result;
        }
        const QChar quote = mIn.at(mAt);
        if (quote == u'"' || quote == u'\'') {
            const qsizetype close = mIn.indexOf(quote, mAt + 1);
            const qsizetype stop = close < 0 ? mIn.size() : close;
            result.Value = mIn.mid(mAt + 1, stop - mAt - 1);
            mAt = close < 0 ? mIn.size() : close + 1;
        } else if (quote != u'>') {
            const qsizetype valueStart = mAt;
            while (mAt < mIn.size() && !isSpace(mIn.at(mAt)) && mIn.at(mAt) != u'>') {
                ++mAt;
            }
            result.Value = mIn.mid(valueStart, mAt - valueStart);
        }
        return result;
    }

    void startTag(const QString &key, const QString &name, const QList<Attribute> &attributes,
                  bool selfClosing)
    {
        const bool dropped = mDropDepth > 0;
        if (dropsContent(key) && (!dropped || key == mDropName)) {
            if (!dropped) {
                mDropName = key;
            }
            ++mDropDepth;
        }
        const bool written = mDropDepth == 0 && !dropsTag(key) && isPlainTagName(name);
        if (written) {
            mOut += QLatin1Char('<') + name;
            for (const Attribute &attribute : attributes) {
                if (!isPlainAttributeName(attribute.Name)
                    || asciiLower(attribute.Name).startsWith(QLatin1String("on"))
                    || runsScript(attribute.Value)) {
                    continue;
                }
                mOut += QLatin1Char(' ') + attribute.Name;
                if (attribute.HasValue) {
                    mOut += QStringLiteral("=\"") + attributeValue(attribute.Value)
                            + QLatin1Char('"');
                }
            }
            mOut += selfClosing ? QStringLiteral(" />") : QStringLiteral(">");
        }
        if (isRawText(key)) {
            rawText(key, written);
        }
    }

    void endTag(const QString &key, const QString &name)
    {
        if (mDropDepth > 0) {
            if (key == mDropName) {
                --mDropDepth;
            }
            return;
        }
        if (!dropsContent(key) && !dropsTag(key) && isPlainTagName(name)) {
            mOut += QStringLiteral("</") + name + QLatin1Char('>');
        }
    }

    // The content of a raw-text element, up to its end tag, as text. Its
    // end tag is always written, so nothing after it can end up inside.
    void rawText(const QString &key, bool written)
    {
        const qsizetype contentStart = mAt;
        qsizetype contentEnd = mIn.size();
        qsizetype resume = mIn.size();
        if (key != QLatin1String("plaintext")) {
            const QString closing = QStringLiteral("</") + key;
            for (qsizetype at = mIn.indexOf(closing, mAt, Qt::CaseInsensitive); at >= 0;
                 at = mIn.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
                const qsizetype after = at + closing.size();
                if (after >= mIn.size() || isSpace(mIn.at(after)) || mIn.at(after) == u'/'
                    || mIn.at(after) == u'>') {
                    contentEnd = at;
                    const qsizetype close = mIn.indexOf(QLatin1Char('>'), after);
                    resume = close < 0 ? mIn.size() : close + 1;
                    break;
                }
            }
        }
        mAt = resume;
        if (dropsContent(key)) {
            if (mDropDepth > 0 && key == mDropName) {
                --mDropDepth;
            }
            return;
        }
        if (mDropDepth > 0) {
            return;
        }
        mOut += mIn.mid(contentStart, contentEnd - contentStart)
                    .replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        if (written) {
            mOut += QStringLiteral("</") + key + QLatin1Char('>');
        }
    }

    const QString &mIn;
    qsizetype mAt = 0;
    QString mOut;
    // Inside an element that goes with its content: its name and how many
    // of it are open.
    QString mDropName;
    int mDropDepth = 0;
};

} // namespace

QString TesseraEditorSelection::CleanHTML(const QString &html)
{
    return Cleaner(html).Run();
}
