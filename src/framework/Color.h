#pragma once

#include <QColor>
#include <QtGlobal>

// A colour value as the program stores it: red, green and blue bytes and an
// alpha byte in which 0 means opaque and 255 fully transparent (the opposite
// of CSS opacity). Packed as 0xAARRGGBB.
class Color
{
public:
    constexpr Color() = default;
    // Channel values outside 0..255 keep their low byte.
    constexpr Color(int red, int green, int blue, int alpha = 0)
        : mValue((quint32(alpha & 0xFF) << 24) | (quint32(red & 0xFF) << 16)
                 | (quint32(green & 0xFF) << 8) | quint32(blue & 0xFF))
    {
    }

    // &hRRGGBB notation, opaque.
    static constexpr Color FromRGB(quint32 rgb) { return FromValue(rgb & 0xFFFFFFu); }
    static constexpr Color FromValue(quint32 value)
    {
        Color c;
        c.mValue = value;
        return c;
    }
    static Color FromQColor(const QColor &color);

    constexpr int Red() const { return int((mValue >> 16) & 0xFF); }
    constexpr int Green() const { return int((mValue >> 8) & 0xFF); }
    constexpr int Blue() const { return int(mValue & 0xFF); }
    constexpr int Alpha() const { return int((mValue >> 24) & 0xFF); }
    constexpr quint32 Value() const { return mValue; }

    QColor ToQColor() const;

    constexpr bool operator==(const Color &other) const { return mValue == other.mValue; }
    constexpr bool operator!=(const Color &other) const { return mValue != other.mValue; }

private:
    quint32 mValue = 0;
};
