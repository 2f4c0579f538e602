/*
 * Drives mxButton through direct events, real window events and code-set properties, and checks
 * the signals it raises, its Pressed and LookState results, how icon data is decoded into
 * pictures, and the pixels it paints. Recorder turns signals into text that stateMachine compares
 * with a row's expected string, while run turns a row's step words into events or setters. init
 * makes a fresh 80 by 25 button for each test and resets the dark override, which several tests
 * switch on. Pixel checks read colours through WidgetProbe, mostly after shown has put the button
 * on screen.
 */
#include "controls/mxButton.h"
#include "framework/Appearance.h"
#include "framework/Graphics.h"
#include "framework/RuntimeException.h"
#include "support/WidgetProbe.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QPainter>
#include <QtTest>

namespace {

// Every signal of a button as one line of text, in the order raised. An
// Action notes the Pressed state its handler sees.
class Recorder
{
public:
    explicit Recorder(mxButton &button)
    {
        // Reading Pressed inside the handler lets rows tell whether a kind stores its new state
        // before or after raising Action.
        QObject::connect(&button, &mxButton::Action, [this](mxButton *b) {
            Events << QStringLiteral("Action:%1").arg(int(b->Pressed()));
        });
        QObject::connect(&button, &mxButton::MouseDown,
                         [this](mxButton *, int, int) { Events << QStringLiteral("MouseDown"); });
        QObject::connect(&button, &mxButton::MouseUp,
                         [this](mxButton *, int, int) { Events << QStringLiteral("MouseUp"); });
        QObject::connect(&button, &mxButton::MouseEnter,
                         [this](mxButton *) { Events << QStringLiteral("MouseEnter"); });
        QObject::connect(&button, &mxButton::MouseExit,
                         [this](mxButton *) { Events << QStringLiteral("MouseExit"); });
    }
    // Kept as a list so tests can join it into one string, count entries or take the last one.
    QStringList Events;
};

// Runs steps separated by blanks: enter, exit, move, down, up, upOutside,
// press1 and press0 (Pressed set), typeN (ButtonType set), disable.
void run(mxButton &button, const QString &steps)
{
    // SkipEmptyParts makes an empty steps string run nothing, as in rows with no steps.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("enter")) {
            WidgetProbe::SendEnter(&button);
        } else if (step == QLatin1String("exit")) {
            WidgetProbe::SendLeave(&button);
        } else if (step == QLatin1String("move")) {
            WidgetProbe::SendHover(&button);
        } else if (step == QLatin1String("down")) {
            // (5, 5) lies inside the 80 by 25 button, while upOutside releases at (-5, 40), to the
            // left of and below it.
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (step == QLatin1String("up")) {
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (step == QLatin1String("upOutside")) {
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, 40));
        } else if (step == QLatin1String("press1")) {
            button.SetPressed(true);
        } else if (step == QLatin1String("press0")) {
            button.SetPressed(false);
        } else if (step.startsWith(QLatin1String("type"))) {
            // The digits after "type" become the kind: mid(4) drops the four letters, so "type3"
            // sets 3.
            button.SetButtonType(step.mid(4).toInt());
        } else if (step == QLatin1String("disable")) {
            button.setEnabled(false);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Returns a solid PNG as base64 text, the form the SetIconData setters take after
// QString::fromLatin1, which leaves base64's ASCII unchanged.
QByteArray pngBase64(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// The second image is left null, so the picture has no double-resolution copy.
Picture::Ref solidPicture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return std::make_shared<Picture>(image, QImage());
}

// A button at (20, 20) in a window of its own, the pointer away from it, for
// events that go all the way through Qt as the desktop delivers them.
struct HostedButton {
    // Window is declared before Button, so it is built first and can be the parent; as the parent
    // it also deletes the button.
    HostedButton() : Button(new mxButton(&Window))
    {
        Window.resize(200, 100);
        Button->setGeometry(20, 20, 80, 25);
        Window.show();
        // Left for the test to check, since a QVERIFY here would only leave the constructor.
        Exposed = QTest::qWaitForWindowExposed(&Window);
        // (150, 80) is outside the button's area of 20 to 100 by 20 to 45, so the test's first
        // move onto the button raises MouseEnter.
        QTest::mouseMove(Handle(), QPoint(150, 80));
    }
    QWindow *Handle() { return Window.windowHandle(); }

    QWidget Window;
    mxButton *Button;
    bool Exposed = false;
};

// The colours of the main window's toolbar and tab buttons.
void styleAsToolbarButton(mxButton &b)
{
    b.SetArcSize(0);
    b.SetBackgroundColor(Color::FromRGB(0xEFEFEF));
    b.SetBackgroundColorDk(Color::FromRGB(0x1B1B1B));
    b.SetBackgroundColorHover(Color::FromRGB(0xF4F4F4));
    b.SetBackgroundColorHoverDk(Color::FromRGB(0x000000));
    b.SetBorderStyle(0);
    b.SetCaptionAlign(1);
    b.SetCaptionDeltaX(26);
    b.SetHasBackgroundColor(true);
    b.SetIconAlign(1);
    b.SetIconDeltaX(4);
    b.SetTextColor(Color::FromRGB(0x515151));
    b.SetTextColorDk(Color::FromRGB(0xE4E4E4));
}

void styleAsTab(mxButton &b)
{
    b.SetArcSize(5);
    b.SetBackgroundColor(Color::FromRGB(0xFFFFFF));
    b.SetBackgroundColorDk(Color::FromRGB(0x2E292B));
    b.SetBackgroundColorToggle(Color::FromRGB(0x2568FE));
    b.SetBackgroundColorToggleDk(Color::FromRGB(0x5F5B5D));
    b.SetBorderColor(Color::FromRGB(0xFFFFFF));
    b.SetBorderColorDk(Color::FromRGB(0x2E292B));
    b.SetBorderColorPressed(Color::FromRGB(0x2568F3));
    b.SetBorderColorPressedDk(Color::FromRGB(0x5F5B5D));
    b.SetBorderStyle(2);
    // On a sticky button, SetPressed(true) or a click selects it, and a second click raises no
    // Action; see stateMachine.
    b.SetButtonType(mxButton::Sticky);
    b.SetCaptionAlign(0);
    b.SetHasBackgroundColor(true);
    b.SetTextColor(Color::FromRGB(0x000000));
    b.SetTextColorDk(Color::FromRGB(0xE5E5E5));
    b.SetTextColorPressed(Color::FromRGB(0xFFFFFF));
    b.SetTextColorPressedDk(Color::FromRGB(0xE5E5E5));
}

QImage shown(mxButton &button)
{
    // Showing raises Open, which rebuilds icons from any stored data before the capture.
    button.show();
    return WidgetProbe::Capture(button);
}

} // namespace

class TestMxButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void stateMachine_data();
    void stateMachine();
    void fastDoubleClickCountsTwice();
    void draggingOffCancelsThePress();
    void resetButton();
    void isEventImplemented();

    void iconsFromData_data();
    void iconsFromData();
    void emptyIconDataKeepsAssignedPictures();
    void badIconDataThrows();
    void openingRebuildsIconsAndRaisesOpen();

    void toolbarFaceLightAndDark();
    void tabLooks_data();
    void tabLooks();
    void captionColourReachesTheScreen_data();
    void captionColourReachesTheScreen();
    void menuIndicatorDrawn();
    void disabledIconIsFaded();
    void denseScreenDrawsTheDoubleImage_data();
    void denseScreenDrawsTheDoubleImage();
    void hiddenContentStillPaintsOwner();
    void appearanceChangeRepaints();

private:
    // Replaced in init and destroyed in cleanup, so each test starts from a button with default
    // properties.
    std::unique_ptr<mxButton> mButton;
};

void TestMxButton::init()
{
    // The dark override is global through Appearance::Instance, so each test starts from light
    // whatever the test before it set.
    Appearance::Instance().SetOverride(false);
    mButton = std::make_unique<mxButton>();
    mButton->resize(80, 25);
}

void TestMxButton::cleanup()
{
    // The button goes first, so the override reset that follows reaches no widget of this test.
    mButton.reset();
    Appearance::Instance().SetOverride(false);
}

void TestMxButton::defaults()
{
    mxButton &b = *mButton;
    // The default caption includes its two quote characters: eight letters plus two quotes give
    // the size of 10.
    QCOMPARE(b.Caption(), QStringLiteral("\"Untitled\""));
    QCOMPARE(b.Caption().size(), 10);
    QCOMPARE(b.BorderWidth(), 1);
    QCOMPARE(b.CaptionAlign(), 2);
    QCOMPARE(b.IconAlign(), 1);
    QCOMPARE(b.PercentOfButtonHeight(), 75);
    QCOMPARE(b.TextFont(), QStringLiteral("System"));
    QCOMPARE(b.BackgroundColorDk(), Color::FromRGB(0x4C4C4C));
    QCOMPARE(b.TextColorPressedDk(), Color::FromRGB(0xEEEEEE));
    QVERIFY(b.ContentVisible());
    QVERIFY(!b.Pressed());
    QVERIFY(!b.Icon());
    QVERIFY(!b.HasBackgroundColor());
}

void TestMxButton::stateMachine_data()
{
    // The kind is given as a number so that unlisted kinds can be tried. By the row names, 0 is
    // push, 1 toggle, 2 sticky and 3 inert, while 7 and 9 are none of these.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("events");
    // pressed is Pressed after the steps; over and down are the LookState flags after the steps.
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("down");

    // Clicks by kind.
    QTest::newRow("push click") << 0 << "enter down up" << "MouseEnter MouseDown MouseUp Action:0"
                                << false << true << false;
    // While the mouse is held, LookState shows MouseDown but not MouseOver; the release in "push
    // click" brings MouseOver back.
    QTest::newRow("push held") << 0 << "enter down" << "MouseEnter MouseDown" << false << false
                               << true;
    // A click on a toggle stores the new state before raising Action, so the handler reads 1.
    QTest::newRow("toggle click sees new state")
        << 1 << "enter down up" << "MouseEnter MouseDown MouseUp Action:1" << true << true
        << false;
    QTest::newRow("toggle two clicks")
        << 1 << "enter down up down up"
        << "MouseEnter MouseDown MouseUp Action:1 MouseDown MouseUp Action:0" << false << true
        << false;
    // Sticky stays pressed, so its second click raises only MouseDown and MouseUp.
    QTest::newRow("sticky second click raises no Action")
        << 2 << "enter down up down up" << "MouseEnter MouseDown MouseUp Action:1 MouseDown MouseUp"
        << true << true << false;
    QTest::newRow("sticky re-armed by Pressed false")
        << 2 << "enter down up press0 down up"
        << "MouseEnter MouseDown MouseUp Action:1 MouseDown MouseUp Action:1" << true << true
        << false;
    QTest::newRow("inert ignores the mouse") << 3 << "enter move down up exit" << "" << false
                                             << false << false;
    // Kind 7 clicks like push, while kind 9 below stores nothing when Pressed is set from code.
    QTest::newRow("unknown type clicks like push")
        << 7 << "enter down up" << "MouseEnter MouseDown MouseUp Action:0" << false << true
        << false;
    QTest::newRow("disabled ignores the mouse") << 0 << "disable enter move down up exit" << ""
                                                << false << false << false;

    // Hover, cancel and odd releases.
    QTest::newRow("hover raises no event on move") << 0 << "enter move" << "MouseEnter" << false
                                                   << true << false;
    QTest::newRow("exit") << 0 << "enter exit" << "MouseEnter MouseExit" << false << false
                          << false;
    // Leaving while held cancels the press: the release after it raises nothing, and the Action
    // never comes.
    QTest::newRow("exit cancels the press") << 0 << "enter down exit up"
                                            << "MouseEnter MouseDown MouseExit" << false << false
                                            << false;
    // A toggle here: entering again before the release does not restore the press, so Pressed
    // stays false.
    QTest::newRow("re-entry does not re-arm")
        << 1 << "enter down exit enter up" << "MouseEnter MouseDown MouseExit MouseEnter" << false
        << true << false;
    // With no exit between them, a release off the button still counts as a click, unlike in
    // draggingOffCancelsThePress.
    QTest::newRow("release outside still clicks")
        << 0 << "enter down upOutside" << "MouseEnter MouseDown MouseUp Action:0" << false << true
        << false;
    // A release with no press before it raises no MouseUp.
    QTest::newRow("release without press") << 0 << "enter up" << "MouseEnter" << false << true
                                           << false;

    // Pressed set from code.
    QTest::newRow("push: true raises, stays unpressed") << 0 << "press1" << "Action:0" << false
                                                        << false << false;
    QTest::newRow("push: false raises nothing") << 0 << "press0" << "" << false << false << false;
    // Set from code, a toggle raises Action before storing, the opposite of a click, so the
    // handler reads 0 and Pressed ends true.
    QTest::newRow("toggle: handler sees previous state") << 1 << "press1" << "Action:0" << true
                                                         << false << false;
    // Only changes raise Action: the repeated press1 and press0 add nothing.
    QTest::newRow("toggle: same state raises nothing")
        << 1 << "press1 press1 press0 press0" << "Action:0 Action:1" << false << false << false;
    // Sticky raises with the new state on the first true. press0 clears it without raising and
    // re-arms it, so the final press1 raises again.
    QTest::newRow("sticky: once until released")
        << 2 << "press1 press1 press0 press0 press1" << "Action:1 Action:1" << true << false
        << false;
    QTest::newRow("sticky: pressed from code, then clicked")
        << 2 << "press1 enter down up" << "Action:1 MouseEnter MouseDown MouseUp" << true << true
        << false;
    QTest::newRow("inert: true stores nothing") << 3 << "press1" << "" << false << false << false;
    // Pressed as a toggle first, then made inert: setting true adds nothing, but false is still
    // stored.
    QTest::newRow("inert: false stores false") << 1 << "press1 type3 press1 press0" << "Action:0"
                                               << false << false << false;
    QTest::newRow("inert: true keeps true") << 1 << "press1 type3 press1" << "Action:0" << true
                                            << false << false;
    QTest::newRow("unknown type: true stores nothing") << 9 << "press1" << "" << false << false
                                                       << false;
}

void TestMxButton::stateMachine()
{
    QFETCH(int, type);
    QFETCH(QString, steps);
    QFETCH(QString, events);
    QFETCH(bool, pressed);
    QFETCH(bool, over);
    QFETCH(bool, down);

    // Qt hands a disabled widget no mouse events and says so.
    if (steps.startsWith(QLatin1String("disable"))) {
        // One expected warning each for the press and the release in the disable row.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    }
    mxButton &b = *mButton;
    // The kind is set before the Recorder connects, so anything raised while setting it never
    // reaches the row's expected events.
    b.SetButtonType(type);
    Recorder recorder(b);
    run(b, steps);
    QCOMPARE(recorder.Events.join(QLatin1Char(' ')), events);
    QCOMPARE(b.Pressed(), pressed);
    QCOMPARE(b.LookState().MouseOver, over);
    QCOMPARE(b.LookState().MouseDown, down);
}

void TestMxButton::fastDoubleClickCountsTwice()
{
    HostedButton host;
    QVERIFY(host.Exposed);
    Recorder recorder(*host.Button);

    // Through the window, as the desktop delivers it: Qt turns the second
    // press into a double click.
    QTest::mouseDClick(host.Handle(), Qt::LeftButton, {}, QPoint(30, 30));
    // Two of each means the double-click event that replaces the second press is handled as a
    // press.
    QCOMPARE(recorder.Events.count(QStringLiteral("Action:0")), 2);
    QCOMPARE(recorder.Events.count(QStringLiteral("MouseDown")), 2);
}

void TestMxButton::draggingOffCancelsThePress()
{
    HostedButton host;
    QVERIFY(host.Exposed);
    QWindow *window = host.Handle();
    mxButton *button = host.Button;
    Recorder recorder(*button);

    // Window coordinates: (30, 30) is inside the button at (20, 20), and (150, 80) is outside it.
    QTest::mouseMove(window, QPoint(30, 30));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(window, QPoint(150, 80));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 80));
    // No MouseUp and no Action: the exit while held cancelled the press, so releasing off the
    // button is not a click.
    QCOMPARE(recorder.Events.join(QLatin1Char(' ')),
             QStringLiteral("MouseEnter MouseDown MouseExit"));
    QCOMPARE(button->LookState().MouseDown, false);

    // Back on the button, a plain click works as before.
    recorder.Events.clear();
    QTest::mouseMove(window, QPoint(30, 30));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(recorder.Events.join(QLatin1Char(' ')),
             QStringLiteral("MouseEnter MouseDown MouseUp Action:0"));
}

void TestMxButton::resetButton()
{
    mxButton &b = *mButton;
    Recorder recorder(b);
    // Left held, so ResetButton has both flags to clear.
    run(b, QStringLiteral("enter down"));
    b.ResetButton();
    QCOMPARE(recorder.Events.last(), QStringLiteral("MouseExit"));
    QCOMPARE(b.LookState().MouseOver, false);
    QCOMPARE(b.LookState().MouseDown, false);
    // Also on an inert button.
    b.SetButtonType(mxButton::Inert);
    // An inert button ignores the mouse, yet ResetButton still raises MouseExit, making two in
    // all.
    b.ResetButton();
    QCOMPARE(recorder.Events.count(QStringLiteral("MouseExit")), 2);
}

void TestMxButton::isEventImplemented()
{
    mxButton &b = *mButton;
    // False until something is connected to Action.
    QVERIFY(!b.IsEventImplemented(QStringLiteral("Action")));
    QObject context;
    // The context object only limits the connection to this test; the lambda does nothing.
    connect(&b, &mxButton::Action, &context, [] {});
    QVERIFY(b.IsEventImplemented(QStringLiteral("Action")));
    // The name matches regardless of case.
    QVERIFY(b.IsEventImplemented(QStringLiteral("action")));
    // Paint is a real signal, but with nothing connected to it, it counts as not implemented.
    QVERIFY(!b.IsEventImplemented(QStringLiteral("Paint")));
    QVERIFY(!b.IsEventImplemented(QStringLiteral("NoSuchEvent")));
}

void TestMxButton::iconsFromData_data()
{
    QTest::addColumn<QByteArray>("x1");
    QTest::addColumn<QByteArray>("x2");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasDoubled");
    // Different sizes and colours, so a check can tell which source a picture came from.
    const QByteArray single = pngBase64(16, 16, Qt::red);
    const QByteArray doubled = pngBase64(32, 32, Qt::blue);
    QTest::newRow("single") << single << QByteArray() << QSize(16, 16) << false;
    // With both halves, the picture takes the single image's size and keeps the 32 by 32 image as
    // its double.
    QTest::newRow("both: size of the single") << single << doubled << QSize(16, 16) << true;
    // An empty QByteArray becomes an empty string, which leaves that half without data.
    QTest::newRow("double alone: its own size") << QByteArray() << doubled << QSize(32, 32)
                                                << false;
}

void TestMxButton::iconsFromData()
{
    QFETCH(QByteArray, x1);
    QFETCH(QByteArray, x2);
    QFETCH(QSize, size);
    QFETCH(bool, hasDoubled);
    // Each pass uses a fresh button and only one side's setters, so the other side's picture must
    // stay null.
    for (const bool dark : {false, true}) {
        mxButton b;
        if (dark) {
            b.SetIconData_x1Dk(QString::fromLatin1(x1));
            b.SetIconData_x2Dk(QString::fromLatin1(x2));
        } else {
            b.SetIconData_x1(QString::fromLatin1(x1));
            b.SetIconData_x2(QString::fromLatin1(x2));
        }
        const Picture::Ref built = dark ? b.IconDk() : b.Icon();
        const Picture::Ref other = dark ? b.Icon() : b.IconDk();
        QVERIFY(built);
        QVERIFY(!other);
        QCOMPARE(QSize(built->Width(), built->Height()), size);
        QCOMPARE(!built->Doubled().isNull(), hasDoubled);
    }
}

void TestMxButton::emptyIconDataKeepsAssignedPictures()
{
    mxButton &b = *mButton;
    const Picture::Ref light = solidPicture(16, 16, Qt::green);
    const Picture::Ref dark = solidPicture(16, 16, Qt::black);
    b.SetIcon(light);
    b.SetIconDk(dark);
    // Empty light data is not decoded, so the rebuild keeps both pictures given by SetIcon and
    // SetIconDk.
    b.SetIconData_x1(QString());
    b.BuildIconsFromData();
    QCOMPARE(b.Icon(), light);
    QCOMPARE(b.IconDk(), dark);
    // Dark data replaces only the dark picture.
    b.SetIconData_x1Dk(QString::fromLatin1(pngBase64(8, 8, Qt::white)));
    QCOMPARE(b.Icon(), light);
    QVERIFY(b.IconDk() != dark);
    QCOMPARE(b.IconDk()->Width(), 8);
}

void TestMxButton::badIconDataThrows()
{
    mxButton &b = *mButton;
    const Picture::Ref light = solidPicture(16, 16, Qt::green);
    b.SetIcon(light);
    // The text is stored even though decoding fails, and the earlier picture survives the throw.
    QVERIFY_THROWS_EXCEPTION(RuntimeException, b.SetIconData_x1(QStringLiteral("not a picture")));
    QCOMPARE(b.Icon(), light);
    QCOMPARE(b.IconData_x1(), QStringLiteral("not a picture"));

    // The dark picture is built first and stays built when the light data
    // then fails.
    QVERIFY_THROWS_EXCEPTION(RuntimeException,
                             b.SetIconData_x1Dk(QString::fromLatin1(pngBase64(8, 8, Qt::white))));
    QVERIFY(b.IconDk());
    QCOMPARE(b.IconDk()->Width(), 8);
    QCOMPARE(b.Icon(), light);
}

void TestMxButton::openingRebuildsIconsAndRaisesOpen()
{
    mxButton &b = *mButton;
    // Once the button opens, stored data wins over a picture set after it.
    b.SetIconData_x1(QString::fromLatin1(pngBase64(16, 16, Qt::red)));
    const Picture::Ref replaced = solidPicture(4, 4, Qt::blue);
    b.SetIcon(replaced);
    int opened = 0;
    connect(&b, &mxButton::Open, this, [&] { ++opened; });
    // Opening raises Open once and rebuilds Icon from the stored 16-pixel data.
    b.show();
    QCOMPARE(opened, 1);
    QVERIFY(b.Icon() != replaced);
    QCOMPARE(b.Icon()->Width(), 16);
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    b.hide();
    // A second show after hide raises no second Open.
    b.show();
    QCOMPARE(opened, 1);
}

void TestMxButton::toolbarFaceLightAndDark()
{
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    b.SetCaption(QString());
    b.SetIcon(solidPicture(16, 16, QColor(0xFF, 0, 0)));
    // (60, 2) is past the icon and near the top, so it samples the plain face.
    QImage image = shown(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(60, 2)), QStringLiteral("#EFEFEF"));
    // The icon 5 from the left edge, vertically centred on the 25-point face.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(5, 12)), QStringLiteral("#FF0000"));
    // Columns 5 to 20 are red and columns 4 and 21 are not, so the icon is exactly 16 wide.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(4, 12)), QStringLiteral("#EFEFEF"));
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(20, 12)), QStringLiteral("#FF0000"));
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(21, 12)), QStringLiteral("#EFEFEF"));

    // The override switches the button to its Dk colours without rebuilding it.
    Appearance::Instance().SetOverride(true);
    image = WidgetProbe::Capture(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(60, 2)), QStringLiteral("#1B1B1B"));
    // Hovering in dark uses BackgroundColorHoverDk.
    WidgetProbe::SendEnter(&b);
    image = WidgetProbe::Capture(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(60, 2)), QStringLiteral("#000000"));
}

void TestMxButton::tabLooks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("border");
    QTest::newRow("light") << false << false << "#FFFFFF" << "#FFFFFF";
    QTest::newRow("light, selected") << false << true << "#2568FE" << "#2568F3";
    QTest::newRow("dark") << true << false << "#2E292B" << "#2E292B";
    QTest::newRow("dark, selected") << true << true << "#5F5B5D" << "#5F5B5D";
}

void TestMxButton::tabLooks()
{
    QFETCH(bool, dark);
    QFETCH(bool, pressed);
    QFETCH(QString, face);
    QFETCH(QString, border);
    // Set before the button is shown, so its first paint already uses the chosen palette.
    Appearance::Instance().SetOverride(dark);
    mxButton &b = *mButton;
    // At 90 by 22, x 45 is the middle column, and rows 0 and 21 and columns 0 and 89 hold the
    // border, one pixel wide by the default BorderWidth of 1.
    b.resize(90, 22);
    styleAsTab(b);
    b.SetCaption(QString());
    // On a sticky tab, SetPressed(true) selects it, which switches to the Toggle face and the
    // Pressed border colours.
    b.SetPressed(pressed);
    const QImage image = shown(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(45, 11)), face);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(45, 1)), face);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(45, 0)), border);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(45, 21)), border);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(0, 11)), border);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(89, 11)), border);
    // Rounded corners leave the corner pixel mostly to the parent.
    QVERIFY(image.pixelColor(0, 0).alpha() < 64);
}

void TestMxButton::captionColourReachesTheScreen_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("autoText");
    QTest::addColumn<QString>("expected");
    // An empty steps string runs nothing, leaving the tab unselected.
    QTest::newRow("tab") << false << "" << false << "#000000";
    QTest::newRow("tab selected") << false << "press1" << false << "#FFFFFF";
    // Held but not yet released, a sticky tab is not pressed, so the caption keeps its normal
    // colour.
    QTest::newRow("tab held keeps normal") << false << "enter down" << false << "#000000";
    QTest::newRow("tab dark") << true << "" << false << "#E5E5E5";
    // Disabled captions use fixed greys that none of the tab's text colours set.
    QTest::newRow("disabled") << false << "disable" << false << "#909090";
    QTest::newRow("disabled dark") << true << "disable" << false << "#7E7E7E";
    // With AutoTextColor the caption contrasts with the face: white on the selected blue even
    // while disabled, and black on the white face.
    QTest::newRow("contrast on blue, disabled too") << false << "press1 disable" << true
                                                    << "#FFFFFF";
    QTest::newRow("contrast on white") << false << "" << true << "#000000";
}

void TestMxButton::captionColourReachesTheScreen()
{
    QFETCH(bool, dark);
    QFETCH(QString, steps);
    QFETCH(bool, autoText);
    QFETCH(QString, expected);
    Appearance::Instance().SetOverride(dark);
    mxButton &b = *mButton;
    // 40 high with text size 24, so the block glyphs cover the middle pixel (45, 20).
    b.resize(90, 40);
    styleAsTab(b);
    b.SetAutoTextColor(autoText);
    b.SetTextSize(24);
    // A full block fills its glyph box: its middle is the caption colour.
    b.SetCaption(QStringLiteral("\u2588\u2588"));
    b.show();
    // The steps run after show, so their events reach a visible widget.
    run(b, steps);
    const QImage image = WidgetProbe::Capture(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(45, 20)), expected);
}

void TestMxButton::menuIndicatorDrawn()
{
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    b.SetCaption(QString());
    // MenuStyle 1 adds a downward triangle near the right edge, drawn in the caption colour.
    b.SetMenuStyle(1);
    QImage image = shown(b);
    // Inside the triangle (68,12.5) (71,15.5) (74,12.5): the caption colour.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(71, 13)), QStringLiteral("#515151"));
    // Rows 9 and 18 lie above and below the triangle's span from 12.5 to 15.5.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(71, 9)), QStringLiteral("#EFEFEF"));
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(71, 18)), QStringLiteral("#EFEFEF"));
    b.SetMenuStyle(0);
    image = WidgetProbe::Capture(b);
    // Style 0 removes the triangle, leaving the face colour.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(71, 13)), QStringLiteral("#EFEFEF"));
}

void TestMxButton::disabledIconIsFaded()
{
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    b.SetCaption(QString());
    // A white face lets the faded black be measured as a grey.
    b.SetBackgroundColor(Color::FromRGB(0xFFFFFF));
    b.SetIcon(solidPicture(16, 16, QColor(0, 0, 0)));
    QImage image = shown(b);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(10, 12)), QStringLiteral("#000000"));
    b.setEnabled(false);
    image = WidgetProbe::Capture(b);
    // 60 percent transparent black over white.
    const QColor faded = image.pixelColor(10, 12);
    // Black at 40 percent over white gives 255 × 0.6 = 153 in each channel, with 2 allowed for
    // rounding.
    QVERIFY2(qAbs(faded.red() - 153) <= 2, qPrintable(WidgetProbe::Hex(faded)));
    // Equal red and blue shows the result is a neutral grey.
    QCOMPARE(faded.red(), faded.blue());

    // The faded copy keeps the size and both resolutions.
    QImage sharp(32, 32, QImage::Format_ARGB32);
    sharp.fill(Qt::black);
    // The 16 by 16 single image is left uninitialised; only its size is checked.
    const auto picture = std::make_shared<Picture>(QImage(16, 16, QImage::Format_ARGB32), sharp);
    const Picture::Ref copy = b.FadeIcon(picture, 60);
    QCOMPARE(copy->Width(), 16);
    QCOMPARE(copy->Doubled().size(), QSize(32, 32));
    // Fading by 60 leaves alpha 255 × 0.4 = 102 on the doubled image's opaque black.
    QVERIFY(qAbs(qAlpha(copy->Doubled().pixel(5, 5)) - 102) <= 1);
    // A null picture gives a null result.
    QVERIFY(!b.FadeIcon(nullptr, 60));
}

void TestMxButton::denseScreenDrawsTheDoubleImage_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("colour");
    QTest::newRow("normal screen") << qreal(1) << "#FF0000";
    QTest::newRow("twice as dense") << qreal(2) << "#0000FF";
}

void TestMxButton::denseScreenDrawsTheDoubleImage()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, colour);
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    b.SetCaption(QString());
    b.SetIconData_x1(QString::fromLatin1(pngBase64(16, 16, Qt::red)));
    b.SetIconData_x2(QString::fromLatin1(pngBase64(32, 32, Qt::blue)));
    b.show();
    // The target has ratio times more pixels but keeps the button's logical size, so the widget
    // draws for that density.
    QImage image(b.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The icon stands at 5, 4.5 and is 16 points wide either way.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(QPoint(12, 12) * ratio)), colour);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(QPoint(30, 12) * ratio)), QStringLiteral("#EFEFEF"));
}

void TestMxButton::hiddenContentStillPaintsOwner()
{
    // The category is switched on so the button's debug line is produced; ignoreMessage then
    // requires that line and keeps it out of the log.
    QLoggingCategory::setFilterRules(QStringLiteral("pageloom.controls.button.debug=true"));
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    b.SetContentVisible(false);
    int paints = 0;
    connect(&b, &mxButton::Paint, this, [&](mxButton *, Graphics &g) {
        ++paints;
        g.SetDrawingColor(Color::FromRGB(0x00FF00));
        // A 4 by 4 square at the corner marks what the owner drew.
        g.FillRectangle(0, 0, 4, 4);
    });
    QTest::ignoreMessage(QtDebugMsg, "Not Visible");
    const QImage image = shown(b);
    // The rules are cleared again so later tests run without the debug output.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(paints >= 1);
    // Alpha 0 at the face sample: with its content hidden, the button draws no face, only what the
    // owner paints.
    QCOMPARE(image.pixelColor(60, 2).alpha(), 0);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(1, 1)), QStringLiteral("#00FF00"));
    // Still a button: it clicks.
    Recorder recorder(b);
    run(b, QStringLiteral("enter down up"));
    QVERIFY(recorder.Events.contains(QStringLiteral("Action:0")));
}

void TestMxButton::appearanceChangeRepaints()
{
    mxButton &b = *mButton;
    styleAsToolbarButton(b);
    int paints = 0;
    // Connected with no arguments, since Qt allows a slot that takes fewer arguments than the
    // signal sends.
    connect(&b, &mxButton::Paint, this, [&] { ++paints; });
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    // QTRY_VERIFY spins the event loop until the condition holds or its default timeout passes,
    // because painting happens later than show.
    QTRY_VERIFY(paints > 0);
    const int before = paints;
    // Switching the global override alone must schedule a new paint, with no call on the button.
    Appearance::Instance().SetOverride(true);
    QTRY_VERIFY(paints > before);
}

QTEST_MAIN(TestMxButton)
#include "tst_mxButton.moc"
