// Colours, font face, size and line height at the page editor's selection.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorSelection.h"
#include "webhost/TesseraColors.h"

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
    face.remove(QLatin1Char('"'));
    return face.isEmpty() ? mParent->Fonts()->DefaultFace() : face;
}

void TesseraEditorFormat::SetFontFace(const QString &value)
{
    if (!mParent) {
        return;
    }
    // The editing area's style sheet gives every element its parent's
    // family, so a face has to go on as a style, not as a font tag.
    run(valueCommandScript(QStringLiteral("fontName"), TesseraDesktopControl::EscapeString(value),
                           true));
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
