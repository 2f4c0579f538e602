// Markup from the clipboard made safe for the page editor. The markup is
// read the way the page reads HTML and written back in one plain form: text
// with every "<" escaped, tags as name="value" pairs. So the page cannot
// find a tag in it that was not seen here, and what was seen here holds no
// script or style sheet, no frame or plug-in and no handler or address that
// runs script.
#include "editor/TesseraEditorSelection.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <vector>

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

// Start tags that end an open drawing or formula: the page reads them as
// HTML after the drawing.
bool leavesDrawing(const QString &name, bool fontLooks)
{
    static const QStringList kNames = {
        QStringLiteral("b"),      QStringLiteral("big"),     QStringLiteral("blockquote"),
        QStringLiteral("body"),   QStringLiteral("br"),      QStringLiteral("center"),
        QStringLiteral("code"),   QStringLiteral("dd"),      QStringLiteral("div"),
        QStringLiteral("dl"),     QStringLiteral("dt"),      QStringLiteral("em"),
        QStringLiteral("embed"),  QStringLiteral("h1"),      QStringLiteral("h2"),
        QStringLiteral("h3"),     QStringLiteral("h4"),      QStringLiteral("h5"),
        QStringLiteral("h6"),     QStringLiteral("head"),    QStringLiteral("hr"),
        QStringLiteral("i"),      QStringLiteral("img"),     QStringLiteral("li"),
        QStringLiteral("listing"), QStringLiteral("menu"),   QStringLiteral("meta"),
        QStringLiteral("nobr"),   QStringLiteral("ol"),      QStringLiteral("p"),
        QStringLiteral("pre"),    QStringLiteral("ruby"),    QStringLiteral("s"),
        QStringLiteral("small"),  QStringLiteral("span"),    QStringLiteral("strong"),
        QStringLiteral("strike"), QStringLiteral("sub"),     QStringLiteral("sup"),
        QStringLiteral("table"),  QStringLiteral("tt"),      QStringLiteral("u"),
        QStringLiteral("ul"),     QStringLiteral("var")};
    return kNames.contains(name) || (name == QLatin1String("font") && fontLooks);
}

// Elements of a drawing (or of a formula) whose content the page reads as
// HTML again.
bool holdsHTML(const QString &name, bool formula)
{
    static const QStringList kDrawing = {QStringLiteral("foreignobject"), QStringLiteral("desc"),
                                         QStringLiteral("title")};
    static const QStringList kFormula = {QStringLiteral("mi"), QStringLiteral("mo"),
                                         QStringLiteral("mn"), QStringLiteral("ms"),
                                         QStringLiteral("mtext")};
    return (formula ? kFormula : kDrawing).contains(name);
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
        const bool drawn = followDrawingStart(key, attributes, selfClosing);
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
        if (!drawn && isRawText(key)) {
            rawText(key, written);
        }
    }

    // Inside a drawing or formula (and outside its elements that hold HTML)
    // the page reads "title", "style" and the like as elements with markup
    // inside, not as text: taken for text here, a "</title>" inside a value
    // would end it, and the rest of the value would become elements.
    bool inDrawing() const { return !mDrawing.empty() && !mDrawing.back().HoldsHTML; }

    void leaveDrawing()
    {
        while (inDrawing()) {
            mDrawing.pop_back();
        }
    }

    // Follows the drawings and formulas a start tag opens or ends; true when
    // the page reads the tag as a drawing's or formula's own.
    bool followDrawingStart(const QString &key, const QList<Attribute> &attributes, bool selfClosing)
    {
        const auto looks = [](const Attribute &attribute) {
            const QString name = asciiLower(attribute.Name);
            return name == QLatin1String("color") || name == QLatin1String("face")
                   || name == QLatin1String("size");
        };
        if (inDrawing()
            && leavesDrawing(key, std::any_of(attributes.begin(), attributes.end(), looks))) {
            leaveDrawing();
        }
        const bool drawn = inDrawing();
        // Deeper than the page's parser nests, elements stand side by side.
        if (selfClosing || mDrawing.size() >= kDeepest
            || (!drawn && key != QLatin1String("svg") && key != QLatin1String("math"))) {
            return drawn;
        }
        const bool formula = drawn ? mDrawing.back().Formula : key == QLatin1String("math");
        mDrawing.push_back({key, formula, holdsHTML(key, formula)});
        return drawn;
    }

    // An end tag closes the drawing's elements up to its own; the page reads
    // "</p>" and "</br>" there as HTML after the drawing.
    void followDrawingEnd(const QString &key)
    {
        if (inDrawing() && (key == QLatin1String("p") || key == QLatin1String("br"))) {
            leaveDrawing();
            return;
        }
        const auto open = std::find_if(mDrawing.rbegin(), mDrawing.rend(),
                                       [&key](const Open &element) { return element.Name == key; });
        if (open != mDrawing.rend()) {
            mDrawing.erase(std::prev(open.base()), mDrawing.end());
        }
    }

    void endTag(const QString &key, const QString &name)
    {
        followDrawingEnd(key);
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
    // The open elements of drawings and formulas, outermost first, no more
    // than the page's parser nests.
    static constexpr std::size_t kDeepest = 512;
    struct Open {
        QString Name;
        bool Formula = false;
        bool HoldsHTML = false;
    };
    std::vector<Open> mDrawing;
};

} // namespace

QString TesseraEditorSelection::CleanHTML(const QString &html)
{
    return Cleaner(html).Run();
}
