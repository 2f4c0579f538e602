/*
 * Checks ButtonLook's look calculations with data-driven Qt tests: which colour set is used, which
 * style colour paints the face, border and caption, the contrast colour, the caption font, and
 * where the face, icon, caption and menu indicator sit. Each *_data slot fills rows that QTest
 * feeds one at a time to the slot of the same name, which reads them with QFETCH and compares one
 * ButtonLook call with the expected value. Colour results are turned back into property names
 * through a style whose colours all differ, so a wrong branch shows up as the wrong name. No
 * widget is created; every input is a plain value.
 */
#include "controls/ButtonLook.h"

#include <QtTest>

// These declarations let QTest columns and QFETCH carry Color and State values; without them
// addColumn for these types does not compile.
Q_DECLARE_METATYPE(Color)
Q_DECLARE_METATYPE(ButtonLook::State)

namespace {

// A style whose every colour is different, so that a result names the
// property it came from.
ButtonLook::Style distinctColours()
{
    ButtonLook::Style s;
    s.BackgroundColor = Color::FromRGB(0x000001);
    s.BackgroundColorDk = Color::FromRGB(0x000002);
    s.BackgroundColorHover = Color::FromRGB(0x000003);
    s.BackgroundColorHoverDk = Color::FromRGB(0x000004);
    s.BackgroundColorPressed = Color::FromRGB(0x000005);
    s.BackgroundColorPressedDk = Color::FromRGB(0x000006);
    s.BackgroundColorToggle = Color::FromRGB(0x000007);
    s.BackgroundColorToggleDk = Color::FromRGB(0x000008);
    s.BorderColor = Color::FromRGB(0x000011);
    s.BorderColorDk = Color::FromRGB(0x000012);
    s.BorderColorHover = Color::FromRGB(0x000013);
    s.BorderColorHoverDk = Color::FromRGB(0x000014);
    s.BorderColorPressed = Color::FromRGB(0x000015);
    s.BorderColorPressedDk = Color::FromRGB(0x000016);
    s.TextColor = Color::FromRGB(0x000021);
    s.TextColorDk = Color::FromRGB(0x000022);
    s.TextColorPressed = Color::FromRGB(0x000023);
    s.TextColorPressedDk = Color::FromRGB(0x000024);
    return s;
}

// Maps a colour from distinctColours back to the name of its property, so failures read as names;
// any other value becomes an upper-case "#RRGGBB" string, padded to six hex digits, which is how
// the fixed disabled greys and the contrast results are compared.
QString colourName(const Color &c)
{
    static const QHash<quint32, QString> names{
        {0x000001, "BackgroundColor"},        {0x000002, "BackgroundColorDk"},
        {0x000003, "BackgroundColorHover"},   {0x000004, "BackgroundColorHoverDk"},
        {0x000005, "BackgroundColorPressed"}, {0x000006, "BackgroundColorPressedDk"},
        {0x000007, "BackgroundColorToggle"},  {0x000008, "BackgroundColorToggleDk"},
        {0x000011, "BorderColor"},            {0x000012, "BorderColorDk"},
        {0x000013, "BorderColorHover"},       {0x000014, "BorderColorHoverDk"},
        {0x000015, "BorderColorPressed"},     {0x000016, "BorderColorPressedDk"},
        {0x000021, "TextColor"},              {0x000022, "TextColorDk"},
        {0x000023, "TextColorPressed"},       {0x000024, "TextColorPressedDk"},
    };
    return names.value(c.Value(), QStringLiteral("#%1").arg(c.Value(), 6, 16, QLatin1Char('0')).toUpper());
}

// Builds the flag set for a row; enabled defaults to true, so only the disabled rows pass the
// fourth argument.
ButtonLook::State state(bool over, bool down, bool pressed, bool enabled = true)
{
    ButtonLook::State s;
    s.MouseOver = over;
    s.MouseDown = down;
    s.Pressed = pressed;
    s.Enabled = enabled;
    return s;
}

} // namespace

class TestButtonLook : public QObject
{
    Q_OBJECT

private slots:
    void darkSet_data();
    void darkSet();
    void faceAndBorderColours_data();
    void faceAndBorderColours();
    void captionColour_data();
    void captionColour();
    void contrastColour_data();
    void contrastColour();
    void captionFont();
    void faceHeight_data();
    void faceHeight();
    void iconRect_data();
    void iconRect();
    void captionX_data();
    void captionX();
    void captionBaseline_data();
    void captionBaseline();
    void menuIndicator_data();
    void menuIndicator();
};

// The rows expect support 0 to follow the system setting, 1 to force the dark set even on a light
// system, and every other value, negative included, to keep the light set even on a dark system.
void TestButtonLook::darkSet_data()
{
    QTest::addColumn<int>("support");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<bool>("expected");
    QTest::newRow("follow, light") << 0 << false << false;
    QTest::newRow("follow, dark") << 0 << true << true;
    QTest::newRow("always, light system") << 1 << false << true;
    QTest::newRow("other value, dark system") << 2 << true << false;
    QTest::newRow("negative, dark system") << -1 << true << false;
}

void TestButtonLook::darkSet()
{
    QFETCH(int, support);
    QFETCH(bool, systemDark);
    QFETCH(bool, expected);
    QCOMPARE(ButtonLook::UsesDarkSet(support, systemDark), expected);
}

// The rows fix the precedence Pressed over MouseDown over MouseOver over idle; a pressed face
// takes the Toggle colour while its border takes the Pressed border colour, as there is no Toggle
// border colour.
void TestButtonLook::faceAndBorderColours_data()
{
    QTest::addColumn<ButtonLook::State>("flags");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("border");
    QTest::newRow("idle") << state(false, false, false) << false << "BackgroundColor"
                          << "BorderColor";
    QTest::newRow("idle dark") << state(false, false, false) << true << "BackgroundColorDk"
                               << "BorderColorDk";
    QTest::newRow("hover") << state(true, false, false) << false << "BackgroundColorHover"
                           << "BorderColorHover";
    QTest::newRow("hover dark") << state(true, false, false) << true
                                << "BackgroundColorHoverDk" << "BorderColorHoverDk";
    QTest::newRow("held") << state(false, true, false) << false << "BackgroundColorPressed"
                          << "BorderColorPressed";
    QTest::newRow("held over hover") << state(true, true, false) << false
                                     << "BackgroundColorPressed" << "BorderColorPressed";
    QTest::newRow("pressed") << state(false, false, true) << false << "BackgroundColorToggle"
                             << "BorderColorPressed";
    QTest::newRow("pressed wins over hover") << state(true, false, true) << false
                                             << "BackgroundColorToggle" << "BorderColorPressed";
    QTest::newRow("pressed wins over held, dark") << state(false, true, true) << true
                                                  << "BackgroundColorToggleDk"
                                                  << "BorderColorPressedDk";
}

void TestButtonLook::faceAndBorderColours()
{
    QFETCH(ButtonLook::State, flags);
    QFETCH(bool, dark);
    QFETCH(QString, face);
    QFETCH(QString, border);
    const ButtonLook::Style style = distinctColours();
    QCOMPARE(colourName(ButtonLook::FaceColor(style, flags, dark)), face);
    QCOMPARE(colourName(ButtonLook::BorderColor(style, flags, dark)), border);
}

// Type 0 switches to the pressed caption colour while held, type 1 when pressed, and type 2 only
// when pressed, not while held. MouseOver never changes the caption ("idle dark" is hovered yet
// gets TextColorDk). A disabled state wins over everything, even Pressed, and gives a fixed grey
// per colour set that no style field sets.
void TestButtonLook::captionColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<ButtonLook::State>("flags");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("expected");
    QTest::newRow("idle") << 0 << state(false, false, false) << false << "TextColor";
    QTest::newRow("idle dark") << 0 << state(true, false, false) << true << "TextColorDk";
    QTest::newRow("push held") << 0 << state(false, true, false) << false << "TextColorPressed";
    QTest::newRow("toggle pressed dark") << 1 << state(false, false, true) << true
                                         << "TextColorPressedDk";
    QTest::newRow("sticky held keeps normal") << 2 << state(false, true, false) << false
                                              << "TextColor";
    QTest::newRow("sticky pressed") << 2 << state(false, false, true) << false
                                    << "TextColorPressed";
    QTest::newRow("disabled") << 0 << state(false, false, false, false) << false << "#909090";
    QTest::newRow("disabled dark") << 0 << state(false, false, false, false) << true << "#7E7E7E";
    QTest::newRow("disabled pressed") << 2 << state(false, false, true, false) << false
                                      << "#909090";
}

void TestButtonLook::captionColour()
{
    QFETCH(int, type);
    QFETCH(ButtonLook::State, flags);
    QFETCH(bool, dark);
    QFETCH(QString, expected);
    ButtonLook::Style style = distinctColours();
    // ButtonType is the only style field the caption colour rows vary; the colours stay distinct.
    style.ButtonType = type;
    QCOMPARE(colourName(ButtonLook::CaptionColor(style, flags, dark)), expected);
}

// The rows pin the switch from white to black text between grey 0x80 and 0x81. Pure red and pure
// green each have a single full channel yet land on opposite sides, so the brightness is weighted
// per channel rather than averaged. Without a face, the background is ignored: light gives black
// and dark gives 0xEEEEEE.
void TestButtonLook::contrastColour_data()
{
    QTest::addColumn<Color>("background");
    QTest::addColumn<bool>("hasBackground");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Color>("expected");
    const Color white = Color::FromRGB(0xFFFFFF);
    const Color black = Color::FromRGB(0x000000);
    QTest::newRow("grey 128 is cut to 127: white") << Color::FromRGB(0x808080) << true << false
                                                   << white;
    QTest::newRow("grey 129: black") << Color::FromRGB(0x818181) << true << false << black;
    QTest::newRow("grey 127: white") << Color::FromRGB(0x7F7F7F) << true << false << white;
    QTest::newRow("white face") << white << true << true << black;
    QTest::newRow("black face") << black << true << false << white;
    QTest::newRow("red is dark") << Color::FromRGB(0xFF0000) << true << false << white;
    QTest::newRow("green is light") << Color::FromRGB(0x00FF00) << true << false << black;
    QTest::newRow("tab blue") << Color::FromRGB(0x2568FE) << true << false << white;
    QTest::newRow("no face, light") << white << false << false << black;
    QTest::newRow("no face, dark") << black << false << true << Color::FromRGB(0xEEEEEE);
}

void TestButtonLook::contrastColour()
{
    QFETCH(Color, background);
    QFETCH(bool, hasBackground);
    QFETCH(bool, dark);
    QFETCH(Color, expected);
    // Both sides go through colourName so that a failure prints readable hex strings instead of
    // two opaque Color values.
    QCOMPARE(colourName(ButtonLook::ContrastColor(background, hasBackground, dark)),
             colourName(expected));
}

// A default style falls back to the system font's family and size and is not bold; once TextFont,
// TextSize and Bold are set they replace all three. The second check compares families() because
// the family was set by name on the style.
void TestButtonLook::captionFont()
{
    QFont system(QStringLiteral("DejaVu Sans"));
    system.setPointSizeF(9);
    ButtonLook::Style style;
    QFont font = ButtonLook::CaptionFont(style, system);
    QCOMPARE(font.family(), system.family());
    QCOMPARE(font.pointSizeF(), 9.0);
    QVERIFY(!font.bold());

    style.TextFont = QStringLiteral("Liberation Serif");
    style.TextSize = 14;
    style.Bold = true;
    font = ButtonLook::CaptionFont(style, system);
    QCOMPARE(font.families(), QStringList{QStringLiteral("Liberation Serif")});
    QCOMPARE(font.pointSizeF(), 14.0);
    QVERIFY(font.bold());
}

void TestButtonLook::faceHeight_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("deltaY");
    QTest::addColumn<double>("expected");
    QTest::newRow("centred") << 0 << 2 << 40.0;
    QTest::newRow("bottom") << 2 << 2 << 40.0;
    // With the caption below the face, the face shrinks by the caption height and the delta: 40 -
    // 15 - 2 = 23. The other placements keep the full 40.
    QTest::newRow("below the face") << 3 << 2 << 23.0;
}

void TestButtonLook::faceHeight()
{
    QFETCH(int, placement);
    QFETCH(int, deltaY);
    QFETCH(double, expected);
    ButtonLook::Style style;
    style.CaptionPlacement = placement;
    style.CaptionDeltaY = deltaY;
    QCOMPARE(ButtonLook::FaceHeight(style, 40, 15), expected);
}

// Traced from the rows with a 16 x 16 icon and a border offset of 1: start plus delta x 4 gives x
// = 1 + 4 = 5; centring on a face 25 high gives y = (25 - 16) / 2 = 4.5; end on 90 wide gives 90 -
// 1 - 16 = 73; bottom on 25 gives 25 - 1 - 16 = 8; top with delta y 2 gives 1 + 2 = 3. Unknown
// codes put the icon at 0,0 and drop both deltas.
void TestButtonLook::iconRect_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("deltaX");
    QTest::addColumn<int>("deltaY");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("control"); // width, face height
    QTest::addColumn<QRectF>("expected");
    const QSizeF icon(16, 16);
    QTest::newRow("toolbar: start, centred") << 1 << 0 << 4 << 0 << false << icon << QSizeF(80, 25)
                                             << QRectF(5, 4.5, 16, 16);
    QTest::newRow("undo: centred both ways") << 0 << 0 << 0 << 0 << false << icon
                                             << QSizeF(22, 22) << QRectF(3, 3, 16, 16);
    QTest::newRow("centred applies delta x") << 0 << 0 << 2 << 1 << false << icon
                                             << QSizeF(22, 22) << QRectF(5, 4, 16, 16);
    QTest::newRow("end") << 2 << 0 << 0 << 0 << false << icon << QSizeF(90, 22)
                         << QRectF(73, 3, 16, 16);
    QTest::newRow("top") << 1 << 1 << 0 << 2 << false << icon << QSizeF(90, 22)
                         << QRectF(1, 3, 16, 16);
    QTest::newRow("bottom") << 1 << 2 << 0 << 0 << false << icon << QSizeF(90, 25)
                            << QRectF(1, 8, 16, 16);
    QTest::newRow("unknown codes at 0") << 7 << 9 << 3 << 3 << false << icon << QSizeF(90, 25)
                                        << QRectF(0, 0, 16, 16);
    // A 32 x 16 picture scaled on a 40 x 20 control becomes a 15 x 15 square that is then centred:
    // (40 - 15) / 2 = 12.5 and (20 - 15) / 2 = 2.5.
    QTest::newRow("scaled to a square") << 0 << 0 << 0 << 0 << true << QSizeF(32, 16)
                                        << QSizeF(40, 20) << QRectF(12.5, 2.5, 15, 15);
}

void TestButtonLook::iconRect()
{
    QFETCH(int, align);
    QFETCH(int, placement);
    QFETCH(int, deltaX);
    QFETCH(int, deltaY);
    QFETCH(bool, scale);
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, control);
    QFETCH(QRectF, expected);
    ButtonLook::Style style;
    style.IconAlign = align;
    style.IconPlacement = placement;
    style.IconDeltaX = deltaX;
    style.IconDeltaY = deltaY;
    style.ScaleIcon = scale;
    // The control size column holds the width and the face height, passed as the last two
    // arguments.
    QCOMPARE(ButtonLook::IconRect(style, picture, control.width(), control.height()), expected);
}

void TestButtonLook::captionX_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("deltaX");
    QTest::addColumn<int>("menuStyle");
    QTest::addColumn<double>("expected");
    // A caption 30 wide on a button 80 wide with a border of 1.
    QTest::newRow("centred ignores delta") << 0 << 5 << 0 << 25.0;
    // Start: border 1 plus delta 26 gives 27.
    QTest::newRow("start: toolbar") << 1 << 26 << 1 << 27.0;
    // End: 80 - 1 - 30 = 49; a delta of -3 then gives 46.
    QTest::newRow("end") << 2 << 0 << 0 << 49.0;
    QTest::newRow("end with delta") << 2 << -3 << 0 << 46.0;
    // Any nonzero MenuStyle, even an unknown one that draws no indicator, takes 12 more off the
    // end position: 49 - 12 = 37.
    QTest::newRow("end leaves room for the indicator") << 2 << 0 << 1 << 37.0;
    QTest::newRow("room also for a style that draws nothing") << 2 << 0 << 5 << 37.0;
    QTest::newRow("unknown code at 0") << 4 << 5 << 0 << 0.0;
}

void TestButtonLook::captionX()
{
    QFETCH(int, align);
    QFETCH(int, deltaX);
    QFETCH(int, menuStyle);
    QFETCH(double, expected);
    ButtonLook::Style style;
    style.CaptionAlign = align;
    style.CaptionDeltaX = deltaX;
    style.MenuStyle = menuStyle;
    QCOMPARE(ButtonLook::CaptionX(style, 80, 30), expected);
}

void TestButtonLook::captionBaseline_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("deltaY");
    QTest::addColumn<double>("faceHeight");
    QTest::addColumn<double>("expected");
    // A control 30 high; the caption 15 high with a descent of 3.
    QTest::newRow("centred on the face") << 0 << 0 << 25.0 << 17.0;
    QTest::newRow("centred, moved down") << 0 << 2 << 25.0 << 19.0;
    QTest::newRow("top") << 1 << 1 << 25.0 << 13.0;
    // Bottom of the control: 30 - 3 = 27, measured from the control height, not from the face
    // height.
    QTest::newRow("bottom of the control") << 2 << 0 << 25.0 << 27.0;
    QTest::newRow("line below the face") << 3 << -1 << 12.0 << 26.0;
    // An unknown placement gives 0 and ignores the delta.
    QTest::newRow("unknown code at 0") << 8 << 4 << 25.0 << 0.0;
}

void TestButtonLook::captionBaseline()
{
    QFETCH(int, placement);
    QFETCH(int, deltaY);
    QFETCH(double, faceHeight);
    QFETCH(double, expected);
    ButtonLook::Style style;
    style.CaptionPlacement = placement;
    style.CaptionDeltaY = deltaY;
    QCOMPARE(ButtonLook::CaptionBaseline(style, 30, faceHeight, 15, 3), expected);
}

void TestButtonLook::menuIndicator_data()
{
    QTest::addColumn<int>("menuStyle");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<bool>("figure");
    QTest::addColumn<QList<QPointF>>("points");
    // A toolbar button, 80 x 25: the right end R = 80 - border.
    QTest::newRow("none") << 0 << 1 << false << QList<QPointF>{};
    QTest::newRow("unknown") << 4 << 1 << false << QList<QPointF>{};
    // With border 1, R = 79 and the triangle spans R - 11 to R - 5, its top edge at half the
    // height (12.5) and its tip 3 below.
    QTest::newRow("downward triangle, top at 12.5")
        << 1 << 1 << true << QList<QPointF>{{68, 12.5}, {71, 15.5}, {74, 12.5}};
    // A border of 3 moves every x left by 2 (R = 77), while the y values stay the same.
    QTest::newRow("triangle follows the border")
        << 1 << 3 << true << QList<QPointF>{{66, 12.5}, {69, 15.5}, {72, 12.5}};
    QTest::newRow("chevron") << 2 << 1 << false
                             << QList<QPointF>{{68, 10.5}, {71, 14.5}, {74, 10.5}};
    QTest::newRow("rightward triangle")
        << 3 << 1 << true << QList<QPointF>{{70, 10.5}, {70, 16.5}, {73, 13.5}};
}

void TestButtonLook::menuIndicator()
{
    QFETCH(int, menuStyle);
    QFETCH(int, borderWidth);
    QFETCH(bool, figure);
    QFETCH(QList<QPointF>, points);
    const ButtonLook::Indicator got = ButtonLook::MenuIndicator(menuStyle, 80, 25, borderWidth);
    QCOMPARE(got.Points, points);
    // Figure is compared only when there are points, so the styles that draw nothing leave it
    // unchecked.
    if (!points.isEmpty()) {
        QCOMPARE(got.Figure, figure);
    }
}

QTEST_MAIN(TestButtonLook)
#include "tst_ButtonLook.moc"
