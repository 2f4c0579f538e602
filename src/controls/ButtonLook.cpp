/*
 * Turns a button's Style and State flags into drawing values: the colours of face, border and
 * caption, the caption font, and the positions of the icon, the caption and the menu indicator.
 * Every ButtonLook function is static and reads only its arguments, so the widget calls
 * UsesDarkSet once for the dark flag and passes that flag to each colour function. FaceHeight
 * feeds IconRect and CaptionBaseline, so a caption placed under the face shrinks the area the icon
 * is placed in. Numeric style codes select switch cases, and an unknown code gives 0 offsets or an
 * empty indicator.
 */
#include "controls/ButtonLook.h"

namespace {

// The result is a reference into the style passed in; the Color return values of the callers copy
// it out.
const Color &pick(bool dark, const Color &light, const Color &darkColor)
{
    return dark ? darkColor : light;
}

} // namespace

bool ButtonLook::UsesDarkSet(int darkModeSupport, bool systemDark)
{
    // Any support value other than 0 or 1 gives the light set, whatever the system's appearance.
    return darkModeSupport == 1 || (darkModeSupport == 0 && systemDark);
}

Color ButtonLook::FaceColor(const Style &style, const State &state, bool dark)
{
    // The order sets priority: toggled beats a press in progress, which beats hover; with Pressed
    // and MouseOver both set, the toggle colour is used.
    if (state.Pressed) {
        return pick(dark, style.BackgroundColorToggle, style.BackgroundColorToggleDk);
    }
    if (state.MouseDown) {
        return pick(dark, style.BackgroundColorPressed, style.BackgroundColorPressedDk);
    }
    if (state.MouseOver) {
        return pick(dark, style.BackgroundColorHover, style.BackgroundColorHoverDk);
    }
    return pick(dark, style.BackgroundColor, style.BackgroundColorDk);
}

Color ButtonLook::BorderColor(const Style &style, const State &state, bool dark)
{
    // The border has no toggle colour of its own, so both press states share the pressed border.
    if (state.MouseDown || state.Pressed) {
        return pick(dark, style.BorderColorPressed, style.BorderColorPressedDk);
    }
    if (state.MouseOver) {
        return pick(dark, style.BorderColorHover, style.BorderColorHoverDk);
    }
    return pick(dark, style.BorderColor, style.BorderColorDk);
}

bool ButtonLook::CaptionPressed(const Style &style, const State &state)
{
    // With ButtonType 2, a press in progress alone keeps the normal caption, but Pressed still
    // switches it.
    return (state.MouseDown && style.ButtonType != 2) || state.Pressed;
}

Color ButtonLook::CaptionColor(const Style &style, const State &state, bool dark)
{
    if (!state.Enabled) {
        // Disabled overrides every other state and uses the class's fixed greys.
        return dark ? kDisabledTextDk : kDisabledText;
    }
    if (CaptionPressed(style, state)) {
        return pick(dark, style.TextColorPressed, style.TextColorPressedDk);
    }
    return pick(dark, style.TextColor, style.TextColorDk);
}

Color ButtonLook::ContrastColor(const Color &background, bool hasBackgroundColor, bool dark)
{
    if (!hasBackgroundColor) {
        return dark ? Color::FromRGB(0xEEEEEE) : Color::FromRGB(0x000000);
    }
    // Perceived brightness; the sum is cut, not rounded, so a grey of 128
    // still counts as dark.
    const double brightness =
        (0.299 * background.Red() + 0.587 * background.Green()) + 0.114 * background.Blue();
    // With white, the weights sum to 1.0, giving 255, which is over 127, so the result is black.
    // Pure red gives 76.245, cut to 76, so the result is white.
    return int(brightness) > 127 ? Color::FromRGB(0x000000) : Color::FromRGB(0xFFFFFF);
}

QFont ButtonLook::CaptionFont(const Style &style, const QFont &systemFont)
{
    QFont font = systemFont;
    // The name is compared with the literal "System"; any other name replaces the whole family
    // list with that one name.
    if (style.TextFont != QLatin1String("System")) {
        font.setFamilies({style.TextFont});
    }
    // A TextSize of 0 or less keeps the system font's size.
    if (style.TextSize > 0) {
        font.setPointSizeF(style.TextSize);
    }
    font.setBold(style.Bold);
    return font;
}

double ButtonLook::FaceHeight(const Style &style, double height, double lineHeight)
{
    if (style.CaptionPlacement == 3) {
        return height - lineHeight - style.CaptionDeltaY;
    }
    return height;
}

QRectF ButtonLook::IconRect(const Style &style, const QSizeF &pictureSize, double width,
                            double faceHeight)
{
    double w = pictureSize.width();
    double h = pictureSize.height();
    if (style.ScaleIcon) {
        // A square of the given share of the face, whatever the picture's
        // proportions.
        const double side = style.PercentOfButtonHeight / 100.0 * faceHeight;
        w = side;
        h = side;
    }
    const double border = style.BorderWidth;
    double y = 0;
    switch (style.IconPlacement) {
    // Placement 0 centres the icon in the face, 1 puts it below the top border and 2 above the
    // bottom border; IconDeltaY shifts each.
    case 0: y = (faceHeight - h) / 2 + style.IconDeltaY; break;
    case 1: y = border + style.IconDeltaY; break;
    case 2: y = faceHeight - h - border + style.IconDeltaY; break;
    default: break;
    }
    double x = 0;
    switch (style.IconAlign) {
    // With width 100, an icon 18 wide and border 1, x is 41 when centred, 1 at the start and 81 at
    // the end.
    case 0: x = (width - w) / 2 + style.IconDeltaX; break;
    case 1: x = border + style.IconDeltaX; break;
    case 2: x = width - w - border + style.IconDeltaX; break;
    default: break;
    }
    return QRectF(x, y, w, h);
}

double ButtonLook::CaptionX(const Style &style, double width, double textWidth)
{
    switch (style.CaptionAlign) {
    case 0:
        // A centred caption ignores CaptionDeltaX and the border width.
        return (width - textWidth) / 2;
    case 1:
        return style.BorderWidth + style.CaptionDeltaX;
    case 2: {
        double x = width - textWidth - style.BorderWidth + style.CaptionDeltaX;
        if (style.MenuStyle != 0) {
            // When a menu style is set, an end-aligned caption moves left by kIndicatorRoom so it
            // clears the indicator.
            x -= kIndicatorRoom;
        }
        return x;
    }
    default:
        return 0;
    }
}

double ButtonLook::CaptionBaseline(const Style &style, double height, double faceHeight,
                                   double textHeight, double descent)
{
    switch (style.CaptionPlacement) {
    case 0:
        // Each case finds the top of the text, adds its height and subtracts the descent. With a
        // face of 30, text 14, delta 0 and descent 3, the top is 8 and the baseline 19.
        return ((faceHeight - textHeight) / 2 + style.CaptionDeltaY + textHeight) - descent;
    case 1:
        return (style.CaptionDeltaY + textHeight) - descent;
    case 2:
    case 3:
        // Placements 2 and 3 put the text's bottom at the control's full height, not the face's,
        // so the baseline is height plus delta less descent.
        return ((height - textHeight) + style.CaptionDeltaY + textHeight) - descent;
    default:
        return 0;
    }
}

ButtonLook::Indicator ButtonLook::MenuIndicator(int menuStyle, double width, double height,
                                                int borderWidth)
{
    // Indicator offsets are measured from the inner right edge, which is the width less the
    // border.
    const double right = width - borderWidth;
    Indicator indicator;
    switch (menuStyle) {
    case 1: {
        // A downward triangle 6 wide and 3 high.
        const QPointF at(right - 11, height / 2);
        // Figure marks the triangles as closed shapes; style 2 leaves it false, so its chevron is
        // an open line.
        indicator.Figure = true;
        indicator.Points = {at, at + QPointF(3, 3), at + QPointF(6, 0)};
        break;
    }
    case 2: {
        // A downward chevron 6 wide and 4 high.
        const QPointF at(right - 11, height / 2 - 2);
        indicator.Points = {at, at + QPointF(3, 4), at + QPointF(6, 0)};
        break;
    }
    case 3: {
        // A rightward triangle 3 wide and 6 high.
        const QPointF at(right - 9, height / 2 - 2);
        indicator.Figure = true;
        indicator.Points = {at, at + QPointF(0, 6), at + QPointF(3, 3)};
        break;
    }
    // Any other style, 0 included, yields no points and so draws nothing.
    default:
        break;
    }
    return indicator;
}
