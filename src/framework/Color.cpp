/*
 * Converts between the stored alpha, where 0 is opaque, and QColor's opacity alpha by subtracting
 * from 255.
 */
#include "framework/Color.h"

Color Color::FromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // A QColor alpha of 255 (opaque) is stored as 0, and 64 as 191.
    return Color(rgb.red(), rgb.green(), rgb.blue(), 255 - rgb.alpha());
}

QColor Color::ToQColor() const
{
    return QColor(Red(), Green(), Blue(), 255 - Alpha());
}
