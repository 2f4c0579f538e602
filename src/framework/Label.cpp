/*
 * Keeps a label's text in its fixed colour and applies it again whenever the shared appearance
 * changes. While the appearance is dark, a fixed colour that is too dark gives way to the dark
 * palette's text colour.
 */
#include "framework/Label.h"

#include "framework/Appearance.h"

#include <QPalette>

Label::Label(QWidget *parent) : QLabel(parent)
{
    // Texts such as a page template must never be read as markup.
    setTextFormat(Qt::PlainText);
    connect(&Appearance::Instance(), &Appearance::Changed, this, &Label::applyColor);
    applyColor();
}

void Label::SetTextColor(const Color &color)
{
    mTextColor = color;
    applyColor();
}

Color Label::ShownColor(const Color &fixed, bool dark)
{
    // Lightness runs from 0 to 255, so in dark mode black (0) is replaced, while a mid grey of 128
    // stays as it is.
    if (dark && fixed.ToQColor().lightness() < 96) {
        return Color::FromQColor(Appearance::DarkPalette().color(QPalette::WindowText));
    }
    return fixed;
}

void Label::applyColor()
{
    QPalette p = palette();
    const QColor shown = ShownColor(mTextColor, Appearance::Instance().IsDarkMode()).ToQColor();
    p.setColor(QPalette::Active, QPalette::WindowText, shown);
    p.setColor(QPalette::Inactive, QPalette::WindowText, shown);
    setPalette(p);
}
