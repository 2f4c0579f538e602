// Colours, font face, size and line height at the page editor's selection.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorSelection.h"
#include "webhost/TesseraColors.h"

#include <QRegularExpression>

#include <cctype>
#include <cmath>

namespace {

const Color kOpaqueBlack(0, 0, 0, 0);
const Color kOpaqueWhite(255, 255, 255, 0);

// A colour in the page's notation. The page writes the opacity into the
// last pair of an eight-digit hex colour, where ours holds the opposite.
Color fromPageColor(const QString &answer, const Color &otherwise)
{
    if (answer.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive)) {
        return TesseraColors::FromRGBAString(answer);
    }
    if (answer.startsWith(QLatin1Char('#'))) {
        const Color color = TesseraColors::FromHex(answer);
        if (QString(answer).remove(QLatin1Char('#')).size() == 8) {
            return Color(color.Red(), color.Green(), color.Blue(), 255 - color.Alpha());
        }
        return color;
    }
    return otherwise;
}

// The page's number in an answer; 0 for one that is no number.
double pageNumber(const QString &answer)
{
    bool ok = false;
    const double value = answer.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The computed style property of the parent of the selection's common
// ancestor.
QString selectionStyle(const QString &property)
{
    return QStringLiteral("var sel = window.getSelection();"
                          "window.getComputedStyle(sel.getRangeAt(0).commonAncestorContainer"
                          ".parentNode)['")
           + property + QStringLiteral("']");
}

// The same in pixels, without the unit.
QString selectionPixels(const QString &property)
{
    return selectionStyle(property) + QStringLiteral(".replaceAll('px', '').toString(10);");
}

// Puts a style value on the selection's element of the given tag, or, when
// the selection is in another element, on a new one made around it.
QString styleSelectionScript(const QString &tag, const QString &property, const QString &variable,
                             const QString &value)
{
    return TesseraEditorSelection::InOwnScope(
        QStringLiteral("var element = window.getSelection().getRangeAt(0)"
                       ".commonAncestorContainer.parentNode;"
                       "if (element.tagName == '")
        + tag + QStringLiteral("') {  $(element).css('") + property + QStringLiteral("', '") + value
        + QStringLiteral("');} else {  var newNode = editor.util.createElement('") + tag
        + QStringLiteral("');  editor.core.nodeChange(newNode, ['") + property
        + QStringLiteral("'], null, null);  var ") + variable
        + QStringLiteral(" = $(window.getSelection().getRangeAt(0).commonAncestorContainer"
                         ".parentNode);  ")
        + variable + QStringLiteral(".css('") + property + QStringLiteral("', '") + value
        + QStringLiteral("');}"));
}

// Runs one of the page's editing commands with a value, in the given style
// mode: with styleWithCSS the page writes styles rather than font tags.
QString valueCommandScript(const QString &command, const QString &value, bool styleWithCSS)
{
    return TesseraEditorSelection::InOwnScope(
        QStringLiteral("if (document.execCommand) {  var newValue = '") + value
        + QStringLiteral("';  document.execCommand('styleWithCSS', false, ")
        + (styleWithCSS ? QStringLiteral("true") : QStringLiteral("false"))
        + QStringLiteral(");  document.execCommand('") + command
        + QStringLiteral("', false, newValue);}"));
}

bool isCSSSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
           || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

QString trimmedCSS(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isCSSSpace(text.at(from))) {
        ++from;
    }
    while (to > from && isCSSSpace(text.at(to - 1))) {
        --to;
    }
    return text.mid(from, to - from);
}

// The families of a list, split at the commas outside quoted names; a
// quote left open takes the rest.
QStringList familiesOf(const QString &list)
{
    QStringList families;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(',')) {
            families << trimmedCSS(list.mid(start, i - start));
            start = i + 1;
        }
    }
    families << trimmedCSS(list.mid(start));
    return families;
}

// One whole CSS string: its closing quote last, no line end inside.
bool isQuotedName(const QString &family)
{
    if (family.size() < 2
        || (family.front() != QLatin1Char('"') && family.front() != QLatin1Char('\''))) {
        return false;
    }
    for (qsizetype i = 1; i < family.size(); ++i) {
        const QChar c = family.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == family.front()) {
            return i == family.size() - 1;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f')) {
            return false;
        }
    }
    return false;
}

// Words that CSS reads unquoted as the same name: identifiers without
// escapes, one space apart (more would read as one), and not one of the
// keywords that stand for something else in a family list. Generic names
// are such words.
bool isPlainName(const QString &family)
{
    static const QString kWord =
        QStringLiteral("(?:--|-?[A-Za-z_\\x{80}-\\x{10FFFF}])[A-Za-z0-9_\\x{80}-\\x{10FFFF}-]*");
    static const QRegularExpression kWords(QStringLiteral("^") + kWord + QStringLiteral("(?: ")
                                           + kWord + QStringLiteral(")*$"));
    static const QStringList kKeywords{QStringLiteral("inherit"), QStringLiteral("initial"),
                                       QStringLiteral("unset"), QStringLiteral("revert"),
                                       QStringLiteral("revert-layer"), QStringLiteral("default")};
    return kWords.match(family).hasMatch() && !kKeywords.contains(family, Qt::CaseInsensitive);
}

} // namespace

QString TesseraEditorFormat::CSSHex(const Color &color)
{
    if (color.Alpha() == 0) {
        return TesseraColors::toHex(color);
    }
    return TesseraColors::toHex8(
        Color(color.Red(), color.Green(), color.Blue(), 255 - color.Alpha()));
}

Color TesseraEditorFormat::FontColor()
{
    if (!mParent) {
        return kOpaqueWhite;
    }
    return fromPageColor(ask(QStringLiteral("var value = 'rgba(0,0,0)';"
                                            "if (document.queryCommandValue) {"
                                            "  value = document.queryCommandValue('foreColor');"
                                            "}"
                                            "value;")),
                         kOpaqueBlack);
}

void TesseraEditorFormat::SetFontColor(const Color &value)
{
    if (!mParent) {
        return;
    }
    run(valueCommandScript(QStringLiteral("foreColor"), CSSHex(value), true));
}

Color TesseraEditorFormat::HighlightColor()
{
    if (!mParent) {
        return kOpaqueWhite;
    }
    return fromPageColor(ask(selectionStyle(QStringLiteral("background-color")) + QLatin1Char(';')),
                         kOpaqueWhite);
}

void TesseraEditorFormat::SetHighlightColor(const Color &value)
{
    if (!mParent) {
        return;
    }
    run(valueCommandScript(QStringLiteral("hiliteColor"), TesseraColors::toRGBAStringWeb(value),
                           false));
}

QString TesseraEditorFormat::FontFace()
{
    if (!mParent) {
        return {};
    }
    QString face = ask(QStringLiteral("var value = '';"
                                      "if (document.queryCommandValue) {"
                                      "  value = document.queryCommandValue('fontName');"
                                      "}"
                                      "value;"));
    face = UnquotedFamilies(face);
    return face.isEmpty() ? mParent->Fonts()->DefaultFace() : face;
}

void TesseraEditorFormat::SetFontFace(const QString &value)
{
    if (!mParent) {
        return;
    }
    // The editing area's style sheet gives every element its parent's
    // family, so a face has to go on as a style, not as a font tag.
    run(valueCommandScript(QStringLiteral("fontName"),
                           TesseraDesktopControl::EscapeString(CSSFamilies(value)), true));
}

QString TesseraEditorFormat::CSSFamilies(const QString &face)
{
    QStringList written;
    for (const QString &family : familiesOf(face)) {
        if (family.isEmpty()) {
            continue;
        }
        written << (isQuotedName(family) || isPlainName(family) ? family : CSSString(family));
    }
    return written.isEmpty() ? CSSString(face) : written.join(QStringLiteral(", "));
}

QString TesseraEditorFormat::CSSString(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
            quoted += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Control characters, line ends among them, only as escapes.
            quoted += QLatin1Char('\\') + QString::number(c.unicode(), 16) + QLatin1Char(' ');
        } else {
            quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

QString TesseraEditorFormat::UnquotedFamilies(const QString &families)
{
    const auto isHex = [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()); };
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QChar c = families.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted || c != QLatin1Char('\\')) {
            result += c;
        } else if (i + 1 < families.size() && isHex(families.at(i + 1))) {
            // Up to six hex digits and one white space after them.
            qsizetype end = i + 1;
            while (end < families.size() && end < i + 7 && isHex(families.at(end))) {
                ++end;
            }
            const char32_t code = families.mid(i + 1, end - i - 1).toUInt(nullptr, 16);
            const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            result += valid ? QString::fromUcs4(&code, 1) : QString(QChar::ReplacementCharacter);
            if (end < families.size() && families.at(end).isSpace()) {
                ++end;
            }
            i = end - 1;
        } else if (i + 1 < families.size()) {
            // An escaped line end stands for nothing; anything else for itself.
            ++i;
            if (families.at(i) != QLatin1Char('\n')) {
                result += families.at(i);
            }
        }
    }
    return result;
}

qint64 TesseraEditorFormat::FontSize()
{
    if (!mParent) {
        return 0;
    }
    return std::llround(fontSizePixels());
}

double TesseraEditorFormat::fontSizePixels()
{
    // Computed sizes can be fractional (13.33 pixels); a rounded one would
    // put line heights off.
    const double size = pageNumber(ask(selectionPixels(QStringLiteral("fontSize"))));
    return std::llround(size) == 0 ? static_cast<double>(mParent->Fonts()->DefaultSize()) : size;
}

void TesseraEditorFormat::SetFontSize(qint64 value)
{
    if (!mParent) {
        return;
    }
    run(styleSelectionScript(QStringLiteral("SPAN"), QStringLiteral("font-size"),
                             QStringLiteral("$span"), QString::number(value) + QStringLiteral("px")));
}

double TesseraEditorFormat::LineHeight()
{
    if (!mParent) {
        return 1.0;
    }
    const QString answer = ask(selectionPixels(QStringLiteral("lineHeight")));
    const double pixels = answer == QLatin1String("normal") ? 0.0 : pageNumber(answer);
    if (pixels == 0.0) {
        return mParent->Fonts()->DefaultLineHeight();
    }
    // A size of 0 can only come from a default size of 0.
    const double size = fontSizePixels();
    if (size == 0.0) {
        return mParent->Fonts()->DefaultLineHeight();
    }
    return pixels / size;
}

void TesseraEditorFormat::SetLineHeight(double value)
{
    if (!mParent) {
        return;
    }
    run(styleSelectionScript(QStringLiteral("P"), QStringLiteral("line-height"),
                             QStringLiteral("$para"), TesseraEditorFonts::formatFactor(value)));
}
