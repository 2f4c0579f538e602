#pragma once

#include "framework/Color.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The drawing decisions of the owner-drawn button (mxButton), kept apart
// from the widget so that each can be checked on plain values: which colour
// each part takes in each state and appearance, and where the icon, the
// caption and the drop-down indicator go. Coordinates are in points of the
// control; nothing is rounded.
class ButtonLook
{
public:
    // Everything the button's painting reads of its properties. The member
    // initialisers are the button's defaults.
    struct Style {
        int ArcSize = 0;
        bool AutoTextColor = false;
        Color BackgroundColor = Color::FromRGB(0xFFFFFF);
        Color BackgroundColorDk = Color::FromRGB(0x4C4C4C);
        Color BackgroundColorHover = Color::FromRGB(0xD7D7D7);
        Color BackgroundColorHoverDk = Color::FromRGB(0x2D2D2D);
        Color BackgroundColorPressed = Color::FromRGB(0x215BE5);
        Color BackgroundColorPressedDk = Color::FromRGB(0x215BE5);
        Color BackgroundColorToggle = Color::FromRGB(0x7591A2);
        Color BackgroundColorToggleDk = Color::FromRGB(0x7591A2);
        bool Bold = false;
        Color BorderColor = Color::FromRGB(0xB2B2B2);
        Color BorderColorDk = Color::FromRGB(0x5E5E5E);
        Color BorderColorHover = Color::FromRGB(0xB2B2B2);
        Color BorderColorHoverDk = Color::FromRGB(0x5E5E5E);
        Color BorderColorPressed = Color::FromRGB(0xB2B2B2);
        Color BorderColorPressedDk = Color::FromRGB(0xB2B2B2);
        int BorderStyle = 0;
        int BorderWidth = 1;
        int ButtonType = 0;
        QString Caption = QStringLiteral("\"Untitled\"");
        int CaptionAlign = 2;
        int CaptionDeltaX = 0;
        int CaptionDeltaY = 0;
        int CaptionPlacement = 0;
        int DarkModeSupport = 0;
        bool HasBackgroundColor = false;
        int IconAlign = 1;
        int IconDeltaX = 0;
        int IconDeltaY = 0;
        int IconPlacement = 0;
        int MenuStyle = 0;
        int PercentOfButtonHeight = 75;
        bool ScaleIcon = false;
        Color TextColor = Color::FromRGB(0x000000);
        Color TextColorDk = Color::FromRGB(0xEEEEEE);
        Color TextColorPressed = Color::FromRGB(0x000000);
        Color TextColorPressedDk = Color::FromRGB(0xEEEEEE);
        QString TextFont = QStringLiteral("System");
        int TextSize = 0;
    };

    // The flags the look follows.
    struct State {
        bool MouseOver = false; // hover
        bool MouseDown = false; // a press in progress
        bool Pressed = false;   // toggled or selected
        bool Enabled = true;    // the control's enabled state
    };

    // A drop-down indicator: a closed figure, outlined and filled, or an
    // open line through the points; no points draw nothing.
    struct Indicator {
        bool Figure = false;
        QList<QPointF> Points;
    };

    // Grey captions of a disabled button.
    static constexpr Color kDisabledText = Color::FromRGB(0x909090);
    static constexpr Color kDisabledTextDk = Color::FromRGB(0x7E7E7E);
    // Room an end-aligned caption leaves for the indicator.
    static constexpr double kIndicatorRoom = 12;

    // Whether the dark colour set applies: always with support 1, with the
    // system's appearance with support 0, never otherwise.
    static bool UsesDarkSet(int darkModeSupport, bool systemDark);

    // Colour of the face and of the border; the last applying state wins.
    static Color FaceColor(const Style &style, const State &state, bool dark);
    static Color BorderColor(const Style &style, const State &state, bool dark);

    // A held sticky button keeps its normal caption until it is pressed.
    static bool CaptionPressed(const Style &style, const State &state);
    // The caption colour before any contrast choice: grey when disabled.
    static Color CaptionColor(const Style &style, const State &state, bool dark);
    // Black or white, whichever stands out on background; without a face,
    // a fixed colour by appearance.
    static Color ContrastColor(const Color &background, bool hasBackgroundColor, bool dark);

    // The caption's font; "System" and size 0 keep the system font's.
    static QFont CaptionFont(const Style &style, const QFont &systemFont);

    // Height of the face: a caption placed below it takes a line off.
    static double FaceHeight(const Style &style, double height, double lineHeight);
    // Where the icon goes and how large it is drawn.
    static QRectF IconRect(const Style &style, const QSizeF &pictureSize, double width,
                           double faceHeight);
    // Left end and baseline of the caption. textHeight is the height of the
    // wrapped caption, descent the font's line height less its ascent.
    static double CaptionX(const Style &style, double width, double textWidth);
    static double CaptionBaseline(const Style &style, double height, double faceHeight,
                                  double textHeight, double descent);
    // The indicator in control coordinates, centred on the whole height.
    static Indicator MenuIndicator(int menuStyle, double width, double height, int borderWidth);
};
