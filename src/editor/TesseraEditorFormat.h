#pragma once

#include "framework/Color.h"

#include <QPointer>
#include <QString>

class TesseraEditor;

// The formatting at the page editor's caret or selection: alignment, block
// kind, the six character toggles, colours, font face, size and line
// height. Nothing is kept here: every read asks the page, every change runs
// there at once. Without an editor reads give fixed values and changes do
// nothing.
class TesseraEditorFormat
{
public:
    enum class Alignments : qint64 {
        Full = 0,
        Left = 1,
        Center = 2,
        Right = 3,
    };

    enum class Blocks : qint64 {
        Paragraph = 0,
        Blockquote = 1,
        Preformatted = 2,
        Heading1 = 3,
        Heading2 = 4,
        Heading3 = 5,
        Heading4 = 6,
        Heading5 = 7,
        Heading6 = 8,
    };

    virtual ~TesseraEditorFormat() = default;

    // Full when the paragraph has no alignment of its own.
    Alignments Alignment();
    void SetAlignment(Alignments value);
    // Paragraph for any block kind outside the list.
    Blocks Block();
    void SetBlock(Blocks value);

    // Each toggle is read first and flipped only when it differs.
    bool Bold();
    void SetBold(bool value);
    bool Italic();
    void SetItalic(bool value);
    bool Strikethrough();
    void SetStrikethrough(bool value);
    bool Subscript();
    void SetSubscript(bool value);
    bool Superscript();
    void SetSuperscript(bool value);
    bool Underline();
    void SetUnderline(bool value);

    Color FontColor();
    void SetFontColor(const Color &value);
    // The colour behind the text; fully transparent where there is none.
    Color HighlightColor();
    void SetHighlightColor(const Color &value);

    // The family list as the page has it, each quoted name read as the
    // name it quotes; the editor's default face when the page names none.
    QString FontFace();
    // The face goes to the page as the family list CSSFamilies makes of it.
    void SetFontFace(const QString &value);
    // In CSS pixels, to the nearest whole pixel; the editor's default size
    // when the page gives none.
    qint64 FontSize();
    void SetFontSize(qint64 value);
    // As a multiple of the font size; the editor's default line height when
    // the page gives none.
    double LineHeight();
    void SetLineHeight(double value);

    // The page's CSS text of a colour: "#RRGGBB" when opaque, else
    // "#RRGGBBAA" with the CSS opacity as its last pair.
    static QString CSSHex(const Color &color);
    // Text as a double-quoted CSS string that reads back as exactly that
    // text.
    static QString CSSString(const QString &text);
    // A face as a CSS family list: of its comma-separated families, generic
    // names, other names of plain words and quoted names stay as they are;
    // any other goes in as a CSS string, so that nothing in it reads as CSS.
    // Empty families are left out.
    static QString CSSFamilies(const QString &face);
    // A family list as the page writes it, with each double-quoted string
    // replaced by the text it stands for; the rest stays as it is.
    static QString UnquotedFamilies(const QString &families);

    QPointer<TesseraEditor> mParent;

private:
    // The page's state of an editing command; false without an answer.
    bool queryCommandState(const QString &command);
    void setToggle(const QString &command, bool value);
    // The computed font size in pixels, or the editor's default size.
    double fontSizePixels();
    // The page's answer as text; empty without one.
    QString ask(const QString &script);
    void run(const QString &script);
};
