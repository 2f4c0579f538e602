#include "windows/PageDocument.h"

#include "webhost/CharacterReferences.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// Dividing a page reads its markup as a browser does: tags in any letter
// case, with white space and attributes before their ">", quoted values that
// may hold ">", comments, and elements whose content is raw text (a script
// may mention "</body>"). Title and style sheet come from the head; the body
// from the body element that follows it.

namespace {

struct Token {
    enum Kind { Text, StartTag, EndTag, Other };
    Kind kind = Other;
    qsizetype start = 0;
    qsizetype end = 0;  // just past the token
    QString name;       // tags: the lower-case name
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

class Scanner
{
public:
    explicit Scanner(const QString &text) : mText(text) {}

    bool AtEnd() const { return mPosition >= mText.size(); }
    qsizetype Position() const { return mPosition; }
    void Seek(qsizetype position) { mPosition = position; }

    Token Next()
    {
        Token token;
        token.start = mPosition;
        const qsizetype size = mText.size();
        if (mText.at(mPosition) != u'<' || mPosition + 1 >= size) {
            token.kind = Token::Text;
            const qsizetype next = mText.indexOf(u'<', mPosition + 1);
            mPosition = next < 0 ? size : next;
        } else if (mText.mid(mPosition, 4) == QLatin1String("<!--")) {
            skipComment();
        } else if (isAsciiLetter(mText.at(mPosition + 1))) {
            token.kind = Token::StartTag;
            token.name = readTag(mPosition + 1);
        } else if (mText.at(mPosition + 1) == u'/' && mPosition + 2 < size
                   && isAsciiLetter(mText.at(mPosition + 2))) {
            token.kind = Token::EndTag;
            token.name = readTag(mPosition + 2);
        } else if (mText.at(mPosition + 1) == u'!' || mText.at(mPosition + 1) == u'?'
                   || mText.at(mPosition + 1) == u'/') {
            const qsizetype close = mText.indexOf(u'>', mPosition);
            mPosition = close < 0 ? size : close + 1;
        } else {
            token.kind = Token::Text;
            const qsizetype next = mText.indexOf(u'<', mPosition + 1);
            mPosition = next < 0 ? size : next;
        }
        token.end = mPosition;
        return token;
    }

    // After the start tag of an element whose content is raw text: the
    // content's end (the start of its end tag), and the scanner past that
    // end tag; -1 and no move when the end tag is missing.
    qsizetype SkipRawText(const QString &name)
    {
        const QString closing = QStringLiteral("</") + name;
        qsizetype at = mPosition;
        while ((at = mText.indexOf(closing, at, Qt::CaseInsensitive)) >= 0) {
            const qsizetype after = at + closing.size();
            if (after >= mText.size() || isSpace(mText.at(after)) || mText.at(after) == u'/'
                || mText.at(after) == u'>') {
                mPosition = at;
                Next();
                return at;
            }
            at = after;
        }
        return -1;
    }

private:
    void skipComment()
    {
        // "<!-->" and "<!--->" are whole comments too.
        const qsizetype size = mText.size();
        const qsizetype body = mPosition + 4;
        if (mText.mid(body, 1) == QLatin1String(">")) {
            mPosition = body + 1;
            return;
        }
        if (mText.mid(body, 2) == QLatin1String("->")) {
            mPosition = body + 2;
            return;
        }
        const qsizetype close = mText.indexOf(QLatin1String("-->"), body);
        mPosition = close < 0 ? size : close + 3;
    }

    // Reads a tag's name and attributes up to and past its ">"; a quoted
    // value ends nothing.
    QString readTag(qsizetype nameStart)
    {
        const qsizetype size = mText.size();
        qsizetype i = nameStart;
        while (i < size && !isSpace(mText.at(i)) && mText.at(i) != u'/' && mText.at(i) != u'>') {
            ++i;
        }
        const QString name = mText.mid(nameStart, i - nameStart).toLower();
        while (i < size && mText.at(i) != u'>') {
            const QChar c = mText.at(i);
            if (c == u'=') {
                ++i;
                while (i < size && isSpace(mText.at(i))) {
                    ++i;
                }
                if (i < size && (mText.at(i) == u'"' || mText.at(i) == u'\'')) {
                    const qsizetype close = mText.indexOf(mText.at(i), i + 1);
                    i = close < 0 ? size : close + 1;
                }
                continue;
            }
            ++i;
        }
        mPosition = i < size ? i + 1 : size;
        return name;
    }

    const QString &mText;
    qsizetype mPosition = 0;
};

bool isRawText(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("script"),   QStringLiteral("style"),   QStringLiteral("title"),
        QStringLiteral("textarea"), QStringLiteral("xmp"),     QStringLiteral("iframe"),
        QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("noscript")};
    return names.contains(name);
}

// Elements a browser puts into the head; anything else starts the body.
bool belongsToHead(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("html"),     QStringLiteral("head"),    QStringLiteral("title"),
        QStringLiteral("style"),    QStringLiteral("script"),  QStringLiteral("noscript"),
        QStringLiteral("template"), QStringLiteral("meta"),    QStringLiteral("link"),
        QStringLiteral("base"),     QStringLiteral("basefont"), QStringLiteral("bgsound")};
    return names.contains(name);
}

bool isBlank(QStringView text)
{
    for (const QChar c : text) {
        if (!isSpace(c)) {
            return false;
        }
    }
    return true;
}

// A title as a browser reads it: its character references read, on one
// line, without white space at either end (U+00A0 is no white space here).
QString titleText(const QString &raw)
{
    const QString line = PageDocument::TitleLine(CharacterReferences::Decode(raw));
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isSpace(line.at(start))) {
        ++start;
    }
    while (end > start && isSpace(line.at(end - 1))) {
        --end;
    }
    return line.mid(start, end - start);
}

// A style sheet without the line end that follows its tag and the one
// that precedes its end tag (with that line's indent), which composing puts
// back: the author's own blank lines and indents stay.
QString styleText(QString raw)
{
    qsizetype start = 0;
    while (start < raw.size() && (raw.at(start) == u' ' || raw.at(start) == u'\t')) {
        ++start;
    }
    if (raw.mid(start, 2) == QLatin1String("\r\n")) {
        raw.remove(0, start + 2);
    } else if (start < raw.size() && (raw.at(start) == u'\n' || raw.at(start) == u'\r')) {
        raw.remove(0, start + 1);
    } else if (start == raw.size()) {
        return QString();
    }
    qsizetype end = raw.size();
    while (end > 0 && (raw.at(end - 1) == u' ' || raw.at(end - 1) == u'\t')) {
        --end;
    }
    if (end >= 2 && raw.mid(end - 2, 2) == QLatin1String("\r\n")) {
        end -= 2;
    } else if (end >= 1 && (raw.at(end - 1) == u'\n' || raw.at(end - 1) == u'\r')) {
        end -= 1;
    } else {
        end = raw.size();
    }
    return raw.left(end);
}

// What the head of a text holds, and where its body begins.
struct Head {
    std::optional<QString> Title;
    QStringList Styles;
    bool WholeDocument = false; // a doctype, html or head tag
    bool Markup = false;        // any tag at all, so the text is no bare body
    bool BodyTag = false;
    qsizetype BodyStart = 0;
    QStringView RootTag; // the first html start tag, whole
    QStringView BodyTagText;
};

struct Attribute {
    QString Name; // lower case
    QString Value; // as written, character references and all
};

// A start tag's attributes as a browser reads them: names in any letter
// case, values quoted either way or bare; of a name given twice the first
// counts.
QList<Attribute> tagAttributes(QStringView tag)
{
    QList<Attribute> attributes;
    const qsizetype size = tag.size();
    qsizetype i = 1;
    while (i < size && !isSpace(tag.at(i)) && tag.at(i) != u'/' && tag.at(i) != u'>') {
        ++i; // the tag's name
    }
    while (i < size) {
        while (i < size && (isSpace(tag.at(i)) || tag.at(i) == u'/')) {
            ++i;
        }
        if (i >= size || tag.at(i) == u'>') {
            break;
        }
        const qsizetype nameStart = i++;
        while (i < size && !isSpace(tag.at(i)) && tag.at(i) != u'/' && tag.at(i) != u'>'
               && tag.at(i) != u'=') {
            ++i;
        }
        Attribute attribute{tag.mid(nameStart, i - nameStart).toString().toLower(), QString()};
        qsizetype after = i;
        while (after < size && isSpace(tag.at(after))) {
            ++after;
        }
        if (after < size && tag.at(after) == u'=') {
            i = after + 1;
            while (i < size && isSpace(tag.at(i))) {
                ++i;
            }
            if (i < size && (tag.at(i) == u'"' || tag.at(i) == u'\'')) {
                const qsizetype close = tag.indexOf(tag.at(i), i + 1);
                const qsizetype end = close < 0 ? size : close;
                attribute.Value = tag.mid(i + 1, end - i - 1).toString();
                i = end + 1;
            } else {
                const qsizetype start = i;
                while (i < size && !isSpace(tag.at(i)) && tag.at(i) != u'>') {
                    ++i;
                }
                attribute.Value = tag.mid(start, i - start).toString();
            }
        }
        const bool given = std::any_of(attributes.cbegin(), attributes.cend(),
                                       [&](const Attribute &a) { return a.Name == attribute.Name; });
        if (!given) {
            attributes << attribute;
        }
    }
    return attributes;
}

QString attributeText(const QString &name, const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + quoted + QLatin1Char('"');
}

// The text a style element gives the page's one style sheet: a sheet for
// some media alone (print, say) stays theirs inside a media rule, instead of
// taking effect on screen too.
QString styleSheetForMedia(QStringView tag, const QString &sheet)
{
    for (const Attribute &attribute : tagAttributes(tag)) {
        if (attribute.Name != QLatin1String("media")) {
            continue;
        }
        const QString media = CharacterReferences::Decode(attribute.Value).trimmed();
        if (media.isEmpty() || media.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0
            || isBlank(sheet)) {
            return sheet;
        }
        // No list of media holds these; one that does is for none, as a
        // browser reads it.
        static const QRegularExpression kNoMedia(QStringLiteral("[{};<>]"));
        return QStringLiteral("@media ")
               + (media.contains(kNoMedia) ? QStringLiteral("not all") : media)
               + QStringLiteral(" {\n") + sheet + QStringLiteral("\n}");
    }
    return sheet;
}

// What the page's own html element says about how it reads and looks: its
// data attributes among it, which style sheets select by (a dark theme on
// html[data-theme=dark]).
bool keptOnRoot(const QString &name)
{
    static const QStringList kFrameAttributes = {
        QStringLiteral("id"),    QStringLiteral("class"), QStringLiteral("style"),
        QStringLiteral("title"), QStringLiteral("lang"),  QStringLiteral("dir")};
    static const QRegularExpression kData(QStringLiteral("^data-[a-z0-9_.:-]+$"));
    return kFrameAttributes.contains(name) || kData.match(name).hasMatch();
}

// The html element's: its language first (the template's own when the
// page names none, an XHTML page's xml:lang when it has no lang), then the
// rest as written.
QString rootAttributes(QStringView tag)
{
    const QList<Attribute> attributes = tagAttributes(tag);
    std::optional<QString> language;
    QString rest;
    for (const Attribute &attribute : attributes) {
        if (attribute.Name == QLatin1String("lang")) {
            language = attribute.Value;
        } else if (keptOnRoot(attribute.Name)) {
            rest += attributeText(attribute.Name, attribute.Value);
        }
    }
    for (const Attribute &attribute : attributes) {
        if (!language && attribute.Name == QLatin1String("xml:lang")) {
            language = attribute.Value;
        }
    }
    if (!language && rest.isEmpty()) {
        return QString();
    }
    return attributeText(QStringLiteral("lang"), language.value_or(QStringLiteral("en"))) + rest;
}

QString bodyAttributes(QStringView tag)
{
    QString text;
    for (const Attribute &attribute : tagAttributes(tag)) {
        text += attributeText(attribute.Name, attribute.Value);
    }
    return text;
}

// Everything a browser would put into the head, up to the first token that
// belongs to the body.
Head readHead(const QString &text)
{
    Head head;
    head.BodyStart = text.size();
    Scanner scanner(text);
    while (!scanner.AtEnd()) {
        const Token token = scanner.Next();
        if (token.kind == Token::Text) {
            if (isBlank(QStringView(text).mid(token.start, token.end - token.start))) {
                continue;
            }
            head.BodyStart = token.start;
            break;
        }
        if (token.kind == Token::Other) {
            const bool doctype = text.mid(token.start, 9).compare(QLatin1String("<!doctype"),
                                                                 Qt::CaseInsensitive) == 0;
            head.WholeDocument = head.WholeDocument || doctype;
            head.Markup = head.Markup || doctype;
            continue;
        }
        if (token.kind == Token::EndTag) {
            head.Markup = true;
            continue; // a stray end tag in the head is ignored
        }
        if (token.name == QLatin1String("body")) {
            head.BodyTag = true;
            head.BodyStart = token.end;
            head.BodyTagText = QStringView(text).mid(token.start, token.end - token.start);
            break;
        }
        if (!belongsToHead(token.name)) {
            head.BodyStart = token.start;
            break;
        }
        head.Markup = true;
        head.WholeDocument = head.WholeDocument || token.name == QLatin1String("html")
                             || token.name == QLatin1String("head");
        if (token.name == QLatin1String("html") && head.RootTag.isNull()) {
            head.RootTag = QStringView(text).mid(token.start, token.end - token.start);
        }
        if (!isRawText(token.name) && token.name != QLatin1String("template")) {
            continue;
        }
        const qsizetype contentEnd = scanner.SkipRawText(token.name);
        if (contentEnd < 0) {
            continue; // without its end tag, only the tag itself is skipped
        }
        const QString content = text.mid(token.end, contentEnd - token.end);
        if (token.name == QLatin1String("title") && !head.Title) {
            head.Title = titleText(content);
        } else if (token.name == QLatin1String("style")) {
            head.Styles << styleSheetForMedia(
                QStringView(text).mid(token.start, token.end - token.start), styleText(content));
        }
    }
    return head;
}

// Where the body that begins at start ends: at its end tag, else at the
// document's, else at the end of the text.
qsizetype bodyEnd(const QString &text, qsizetype start)
{
    Scanner scanner(text);
    scanner.Seek(start);
    qsizetype htmlEnd = -1;
    while (!scanner.AtEnd()) {
        const Token token = scanner.Next();
        if (token.kind == Token::EndTag && token.name == QLatin1String("body")) {
            return token.start;
        }
        if (token.kind == Token::EndTag && token.name == QLatin1String("html") && htmlEnd < 0) {
            htmlEnd = token.start;
        } else if (token.kind == Token::StartTag && token.name == QLatin1String("plaintext")) {
            break; // the rest is its text
        } else if (token.kind == Token::StartTag && isRawText(token.name)) {
            scanner.SkipRawText(token.name);
        }
    }
    return htmlEnd >= 0 ? htmlEnd : text.size();
}

// The body as the editor is to read it. An XHTML page writes an empty link
// target as <a id="x"/>; read as HTML, that anchor stays open and is copied
// into every block that follows, and each opening and saving copied it
// again: such an anchor is closed where it stands, as its author meant it.
// What a script fallback (noscript) holds a browser never shows, while the
// editor's parser would show it always: it is left out whole.
QString bodyAsWritten(const QString &body)
{
    QString result;
    qsizetype copied = 0;
    Scanner scanner(body);
    while (!scanner.AtEnd()) {
        const Token token = scanner.Next();
        if (token.kind != Token::StartTag) {
            continue;
        }
        if (token.name == QLatin1String("noscript")) {
            const qsizetype contentEnd = scanner.SkipRawText(token.name);
            result += QStringView(body).mid(copied, token.start - copied);
            copied = contentEnd < 0 ? body.size() : scanner.Position();
            if (contentEnd < 0) {
                break;
            }
            continue;
        }
        if (token.name != QLatin1String("a")) {
            if (isRawText(token.name)) {
                scanner.SkipRawText(token.name);
            } else if (token.name == QLatin1String("plaintext")) {
                break;
            }
            continue;
        }
        const QStringView tag = QStringView(body).mid(token.start, token.end - token.start);
        // The slash of an unquoted value ("href=x/") closes nothing.
        if (tag.size() < 4 || !tag.endsWith(QLatin1String("/>"))) {
            continue;
        }
        const QChar before = tag.at(tag.size() - 3);
        const bool bare = tag.size() == 4;
        if (!bare && !isSpace(before) && before != u'"' && before != u'\'') {
            continue;
        }
        result += QStringView(body).mid(copied, token.end - 2 - copied);
        result += QLatin1String("></a>");
        copied = token.end;
    }
    return copied == 0 ? body : result + body.mid(copied);
}

} // namespace

QString PageDocument::TitleLine(const QString &title)
{
    QString line;
    qsizetype i = 0;
    while (i < title.size()) {
        if (!isSpace(title.at(i))) {
            line += title.at(i++);
            continue;
        }
        const qsizetype start = i;
        bool lineEnd = false;
        while (i < title.size() && isSpace(title.at(i))) {
            lineEnd = lineEnd || title.at(i) == u'\n' || title.at(i) == u'\r';
            ++i;
        }
        line += lineEnd ? QStringView(u" ") : QStringView(title).mid(start, i - start);
    }
    return line;
}

QString PageDocument::AttributesNamed(const QString &attributes, const QStringList &names)
{
    QString text;
    for (const Attribute &attribute : tagAttributes(QStringLiteral("<x") + attributes + QLatin1Char('>'))) {
        if (names.contains(attribute.Name)) {
            text += attributeText(attribute.Name, attribute.Value);
        }
    }
    return text;
}

PageDocument::Parts PageDocument::Divide(const QString &text)
{
    const Head head = readHead(text);
    Parts parts;
    parts.Title = head.Title;
    if (!head.Styles.isEmpty()) {
        parts.StyleSheet = StyleSheetOf(head.Styles.join(QLatin1Char('\n')));
    }
    if (head.WholeDocument || head.BodyTag) {
        parts.PageFrame = Frame{rootAttributes(head.RootTag), bodyAttributes(head.BodyTagText)};
    }
    if (head.WholeDocument) {
        // Nothing of the previous page may pass into this one.
        parts.Title = parts.Title.value_or(QString());
        parts.StyleSheet = parts.StyleSheet.value_or(QString());
    }
    if (!head.Markup && !head.BodyTag) {
        // Plain text or body markup: all of it, as it stands.
        parts.Body = bodyAsWritten(text);
        return parts;
    }
    const qsizetype end = bodyEnd(text, head.BodyStart);
    parts.Body = end > head.BodyStart
                     ? bodyAsWritten(text.mid(head.BodyStart, end - head.BodyStart).trimmed())
                     : QString();
    return parts;
}
