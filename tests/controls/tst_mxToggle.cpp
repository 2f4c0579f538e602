/*
 * Checks mxToggle, a switch whose knob slides along a pill-shaped track. The static helpers
 * DarkerColor, KnobX, KnobLeft and KnobFillColor are tested with fixed numbers, and the drawing
 * tests then find the same values on screen: the rings are the track darkened by 62, 18 and 5, and
 * the knob stands where KnobLeft puts it. Every SetValue raises Action, a press flips the value,
 * and with animation on a timer moves SwitchPosition from 1 up to AnimationSteps. init styles each
 * fresh switch like the main window's with animation off, so only the animation tests see a moving
 * knob.
 */
#include "controls/mxToggle.h"
#include "framework/Appearance.h"
#include "framework/Graphics.h"
#include "support/WidgetProbe.h"

#include <QtTest>

// Lets Color be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Color)

namespace {

// The main window's switch: 40 x 18, five steps, its own track colours.
void styleAsTemplateSwitch(mxToggle &t)
{
    t.resize(40, 18);
    // With animation off, SetValue puts the knob at its end at once, so captures need no waiting.
    t.SetAnimation(false);
    t.SetAnimationSteps(5);
    t.SetAnimationTimer(10);
    t.SetBackColorOff(Color::FromRGB(0xE7E7E7));
    t.SetBackColorOffDk(Color::FromRGB(0x000000));
    t.SetBackColorOn(Color::FromRGB(0x6FA550));
    t.SetBackColorOnDk(Color::FromRGB(0x6FA550));
}

} // namespace

class TestMxToggle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void darkerColor_data();
    void darkerColor();
    void knobSequence_data();
    void knobSequence();
    void knobEdges_data();
    void knobEdges();
    void knobAndTrackColours();

    void everyAssignmentRaisesAction();
    void clickFlipsAnywhere();
    void fastDoubleClickFlipsTwice();
    void openingPutsTheKnobAtRest();

    void animationSlidesAndStops();
    void assignmentDuringMoveStartsOver();
    void shortStepCountsMoveAtOnce_data();
    void shortStepCountsMoveAtOnce();
    void timerStopsWhenStepsShrinkOrOpeningInterrupts();

    void drawnLightAndDark_data();
    void drawnLightAndDark();
    void ownerPaintsOnTop();

private:
    std::unique_ptr<mxToggle> mToggle;
};

void TestMxToggle::init()
{
    Appearance::Instance().SetOverride(false);
    mToggle = std::make_unique<mxToggle>();
    styleAsTemplateSwitch(*mToggle);
}

void TestMxToggle::cleanup()
{
    mToggle.reset();
    Appearance::Instance().SetOverride(false);
}

void TestMxToggle::darkerColor_data()
{
    QTest::addColumn<Color>("colour");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("expected");
    // Each channel loses the amount and stops at 0: 0x6F − 5 = 0x6A, 0xA5 − 5 = 0xA0 and 0x50 − 5
    // = 0x4B.
    QTest::newRow("green 5") << Color::FromRGB(0x6FA550) << 5 << "#6AA04B";
    QTest::newRow("green 18") << Color::FromRGB(0x6FA550) << 18 << "#5D933E";
    QTest::newRow("green 62") << Color::FromRGB(0x6FA550) << 62 << "#316712";
    QTest::newRow("grey 5") << Color::FromRGB(0xE7E7E7) << 5 << "#E2E2E2";
    QTest::newRow("grey 18") << Color::FromRGB(0xE7E7E7) << 18 << "#D5D5D5";
    QTest::newRow("grey 62") << Color::FromRGB(0xE7E7E7) << 62 << "#A9A9A9";
    // 0x39 is 57, less than 62, so every channel clamps to 0.
    QTest::newRow("stops at 0") << Color::FromRGB(0x393939) << 62 << "#000000";
    QTest::newRow("black stays black") << Color::FromRGB(0x000000) << 5 << "#000000";
    // 0x04 − 5 clamps to 0, while 0xFF and 0x10 drop to 0xFA and 0x0B.
    QTest::newRow("one channel at 0") << Color::FromRGB(0xFF0410) << 5 << "#FA000B";
}

void TestMxToggle::darkerColor()
{
    QFETCH(Color, colour);
    QFETCH(int, amount);
    QFETCH(QString, expected);
    QCOMPARE(WidgetProbe::Hex(mxToggle::DarkerColor(colour, amount)), expected);
    // The result is opaque whatever the colour's alpha.
    const Color translucent(colour.Red(), colour.Green(), colour.Blue(), 128);
    QCOMPARE(mxToggle::DarkerColor(translucent, amount).Alpha(), 0);
}

void TestMxToggle::knobSequence_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<QList<int>>("drawn");
    // At 40 by 18 with five steps, the knob's drawn left edge climbs from 4 to 23 as the position
    // goes from 1 to 5.
    QTest::newRow("switching on") << true << QList<int>{4, 9, 13, 18, 23};
    QTest::newRow("switching off, computed 0 drawn at 1") << false << QList<int>{18, 13, 9, 4, 1};
}

void TestMxToggle::knobSequence()
{
    QFETCH(bool, value);
    QFETCH(QList<int>, drawn);
    QList<int> got;
    for (int position = 1; position <= 5; ++position) {
        // KnobX gives the computed place for a step, and KnobLeft turns it into the drawn left
        // edge for that size.
        got << mxToggle::KnobLeft(40, 18, mxToggle::KnobX(40, 18, 5, position, value));
    }
    QCOMPARE(got, drawn);
    if (!value) {
        // The off end computes to 0, though KnobLeft draws it at 1.
        QCOMPARE(mxToggle::KnobX(40, 18, 5, 5, false), 0);
    }
}

void TestMxToggle::knobEdges_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("drawn");
    // With the width of 10 below the height of 18, the off end at position 5 is drawn at -7, left
    // of the widget.
    QTest::newRow("narrower than high: the end wins") << 10.0 << 5 << 5 << false << -7;
    // A step count of 0 or less counts as one step, so position 1 is already the end: 23 when on,
    // 1 when off.
    QTest::newRow("no steps counts as one, on") << 40.0 << 0 << 1 << true << 23;
    QTest::newRow("negative steps, off") << 40.0 << -3 << 1 << false << 1;
    // Positions past the step count stay at the end; below 0, an on switch is drawn at the off
    // side, 1.
    QTest::newRow("position past the steps stays at the end") << 40.0 << 5 << 7 << true << 23;
    QTest::newRow("position past the steps, off") << 40.0 << 5 << 9 << false << 1;
    QTest::newRow("position below 0") << 40.0 << 5 << -2 << true << 1;
}

void TestMxToggle::knobEdges()
{
    QFETCH(double, width);
    QFETCH(int, steps);
    QFETCH(int, position);
    QFETCH(bool, value);
    QFETCH(int, drawn);
    QCOMPARE(mxToggle::KnobLeft(width, 18, mxToggle::KnobX(width, 18, steps, position, value)),
             drawn);
}

void TestMxToggle::knobAndTrackColours()
{
    // The first argument picks the enabled colours and the second the dark one, as
    // drawnLightAndDark finds on screen; disabled gives the same grey in both palettes.
    QCOMPARE(WidgetProbe::Hex(mxToggle::KnobFillColor(true, false)), QStringLiteral("#FAFAFA"));
    QCOMPARE(WidgetProbe::Hex(mxToggle::KnobFillColor(true, true)), QStringLiteral("#DADADA"));
    QCOMPARE(WidgetProbe::Hex(mxToggle::KnobFillColor(false, false)), QStringLiteral("#C7C7C7"));
    QCOMPARE(WidgetProbe::Hex(mxToggle::KnobFillColor(false, true)), QStringLiteral("#C7C7C7"));

    mxToggle defaults;
    // TrackColor takes the dark flag: when off, the default switch uses E7E7E7 in light and 393939
    // in dark.
    QCOMPARE(WidgetProbe::Hex(defaults.TrackColor(false)), QStringLiteral("#E7E7E7"));
    QCOMPARE(WidgetProbe::Hex(defaults.TrackColor(true)), QStringLiteral("#393939"));
    // These are the unstyled switch's defaults, not the five steps that styleAsTemplateSwitch
    // sets.
    QCOMPARE(defaults.AnimationSteps(), 6);
    QCOMPARE(defaults.AnimationTimer(), 10);
    defaults.SetValue(true);
    // When on, both palettes give the same green.
    QCOMPARE(WidgetProbe::Hex(defaults.TrackColor(false)), QStringLiteral("#6FA550"));
    QCOMPARE(WidgetProbe::Hex(defaults.TrackColor(true)), QStringLiteral("#6FA550"));
}

void TestMxToggle::everyAssignmentRaisesAction()
{
    mxToggle &t = *mToggle;
    QList<bool> seen;
    connect(&t, &mxToggle::Action, this, [&](mxToggle *sender) { seen << sender->Value(); });
    // Assigning the value it already has still raises Action, so three calls give three entries,
    // each showing the new value.
    t.SetValue(false);
    t.SetValue(true);
    t.SetValue(true);
    QCOMPARE(seen, (QList<bool>{false, true, true}));
    QVERIFY(t.Value());
}

void TestMxToggle::clickFlipsAnywhere()
{
    mxToggle &t = *mToggle;
    QStringList events;
    connect(&t, &mxToggle::MouseDown, this, [&](mxToggle *, int x, int y) {
        events << QStringLiteral("MouseDown(%1,%2)").arg(x).arg(y);
    });
    connect(&t, &mxToggle::Action, this,
            [&](mxToggle *s) { events << QStringLiteral("Action:%1").arg(int(s->Value())); });
    connect(&t, &mxToggle::MouseUp, this, [&](mxToggle *, int x, int y) {
        events << QStringLiteral("MouseUp(%1,%2)").arg(x).arg(y);
    });
    t.show();
    // A press flips the value at once, so Action falls between MouseDown and MouseUp.
    QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(5, 6));
    // Released outside, the press still flips the switch.
    QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(30, 9));
    // MouseUp reports the release point even outside the widget, here (-20, 50).
    QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(-20, 50));
    QCOMPARE(events, (QStringList{"MouseDown(5,6)", "Action:1", "MouseUp(5,6)", "MouseDown(30,9)",
                                  "Action:0", "MouseUp(-20,50)"}));
}

void TestMxToggle::fastDoubleClickFlipsTwice()
{
    QWidget window;
    window.resize(100, 60);
    auto *toggle = new mxToggle(&window);
    styleAsTemplateSwitch(*toggle);
    toggle->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int actions = 0;
    connect(toggle, &mxToggle::Action, this, [&] { ++actions; });
    // Window point (20, 15) is (10, 5) inside the switch moved to (10, 10); two flips bring it
    // back to off.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 15));
    QCOMPARE(actions, 2);
    QVERIFY(!toggle->Value());
}

void TestMxToggle::openingPutsTheKnobAtRest()
{
    mxToggle &t = *mToggle;
    // Position 0 before opening; opening puts an on switch at its end, 5 with five steps, before
    // Opening is raised.
    QCOMPARE(t.SwitchPosition(), 0);
    t.SetValue(true);
    int opened = 0;
    connect(&t, &mxToggle::Opening, this, [&](mxToggle *sender) {
        ++opened;
        QCOMPARE(sender->SwitchPosition(), 5);
    });
    t.show();
    QCOMPARE(opened, 1);
    // (31, 9) is the knob's middle when on: its left edge 23 plus 8.
    QCOMPARE(WidgetProbe::Hex(WidgetProbe::Capture(t).pixelColor(31, 9)), QStringLiteral("#FAFAFA"));
}

void TestMxToggle::animationSlidesAndStops()
{
    mxToggle &t = *mToggle;
    t.SetAnimation(true);
    t.SetAnimationTimer(30);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QList<int> painted;
    connect(&t, &mxToggle::Paint, this, [&](mxToggle *sender, Graphics &) {
        painted << sender->SwitchPosition();
    });
    int positionAtAction = -1;
    connect(&t, &mxToggle::Action, this,
            [&](mxToggle *sender) { positionAtAction = sender->SwitchPosition(); });

    t.SetValue(true);
    // Action comes before the knob moves.
    QCOMPARE(positionAtAction, 5);
    // When SetValue returns, the move has started at position 1, and the timer carries it up to 5.
    QCOMPARE(t.SwitchPosition(), 1);
    QVERIFY(t.IsMoving());
    QTRY_VERIFY(!t.IsMoving());
    QCOMPARE(t.SwitchPosition(), 5);
    // The positions drawn climb to the end, one step at a time or faster.
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted.last(), 5);
    // Equal neighbours and jumps of more than one step both pass.
    for (int i = 1; i < painted.size(); ++i) {
        QVERIFY2(painted.at(i - 1) <= painted.at(i), qPrintable(QString::number(i)));
    }
    QVERIFY(painted.first() >= 1);
}

void TestMxToggle::assignmentDuringMoveStartsOver()
{
    mxToggle &t = *mToggle;
    t.SetAnimation(true);
    t.SetAnimationTimer(20);
    t.show();
    t.SetValue(true);
    // Waits until the move is under way before assigning the same value again.
    QTRY_VERIFY(t.SwitchPosition() >= 3);
    t.SetValue(true);
    // Assigning again restarts the slide from position 1, even though the value did not change.
    QCOMPARE(t.SwitchPosition(), 1);
    QVERIFY(t.IsMoving());
    // Animation off: the next assignment ends the slide at once.
    t.SetAnimation(false);
    t.SetValue(false);
    // With animation off, the assignment jumps to the end, 5, and stops the timer.
    QCOMPARE(t.SwitchPosition(), 5);
    QVERIFY(!t.IsMoving());
}

void TestMxToggle::shortStepCountsMoveAtOnce_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("timer");
    QTest::addColumn<int>("knobOn");
    QTest::newRow("one step") << 1 << 10 << 23;
    QTest::newRow("no steps") << 0 << 10 << 23;
    QTest::newRow("negative steps") << -4 << 10 << 23;
}

void TestMxToggle::shortStepCountsMoveAtOnce()
{
    QFETCH(int, steps);
    QFETCH(int, timer);
    QFETCH(int, knobOn);
    mxToggle &t = *mToggle;
    t.SetAnimation(true);
    t.SetAnimationSteps(steps);
    t.SetAnimationTimer(timer);
    t.show();
    t.SetValue(true);
    // A count of 1 or less moves at once: the timer never runs and the position stays 1, yet the
    // knob is drawn at its end.
    QVERIFY(!t.IsMoving());
    QCOMPARE(t.SwitchPosition(), 1);
    // The knob is drawn at its end: its fill just right of knobOn.
    const QImage image = WidgetProbe::Capture(t);
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(knobOn + 8, 9)), QStringLiteral("#FAFAFA"));
    // x 8 is on the track left of the knob and shows the on green.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(8, 9)), QStringLiteral("#6FA550"));
}

void TestMxToggle::timerStopsWhenStepsShrinkOrOpeningInterrupts()
{
    mxToggle &t = *mToggle;
    t.SetAnimation(true);
    t.SetAnimationSteps(8);
    t.SetAnimationTimer(20);
    t.show();
    t.SetValue(true);
    QTRY_VERIFY(t.SwitchPosition() >= 3);
    // Shrinking the count below the position already reached ends the move at the new count, 2.
    t.SetAnimationSteps(2);
    QTRY_VERIFY(!t.IsMoving());
    QCOMPARE(t.SwitchPosition(), 2);

    // A negative period still arrives.
    t.SetAnimationSteps(4);
    // A negative period still runs the move to its end, position 4 with four steps.
    t.SetAnimationTimer(-5);
    t.SetValue(false);
    QTRY_VERIFY(!t.IsMoving());
    QCOMPARE(t.SwitchPosition(), 4);

    // A move started before the switch opens ends when it opens.
    mxToggle early;
    styleAsTemplateSwitch(early);
    early.SetAnimation(true);
    // A long period keeps the move from ending on its own before show.
    early.SetAnimationTimer(1000);
    early.SetValue(true);
    QVERIFY(early.IsMoving());
    early.show();
    // Opening ends the move and sets the position to the end, 5.
    QVERIFY(!early.IsMoving());
    QCOMPARE(early.SwitchPosition(), 5);
}

void TestMxToggle::drawnLightAndDark_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("knobMiddle");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QStringList>("rings"); // outermost first
    QTest::addColumn<QString>("knob");
    // The rings are the track darkened by 62, 18 and 5 from the outside in, as in the DarkerColor
    // rows; a black track stays black.
    QTest::newRow("off, light") << false << false << true << 9 << "#E7E7E7"
                                << QStringList{"#A9A9A9", "#D5D5D5", "#E2E2E2"} << "#FAFAFA";
    QTest::newRow("off, dark") << false << true << true << 9 << "#000000"
                               << QStringList{"#000000", "#000000", "#000000"} << "#DADADA";
    QTest::newRow("on, light") << true << false << true << 31 << "#6FA550"
                               << QStringList{"#316712", "#5D933E", "#6AA04B"} << "#FAFAFA";
    // Disabled in dark, the on track stays green because TrackColor gives the same green in both
    // palettes, while the knob takes the disabled grey.
    QTest::newRow("on, dark, disabled") << true << true << false << 31 << "#6FA550"
                                        << QStringList{"#316712", "#5D933E", "#6AA04B"}
                                        << "#C7C7C7";
}

void TestMxToggle::drawnLightAndDark()
{
    QFETCH(bool, value);
    QFETCH(bool, dark);
    QFETCH(bool, enabled);
    QFETCH(int, knobMiddle);
    QFETCH(QString, track);
    QFETCH(QStringList, rings);
    QFETCH(QString, knob);
    Appearance::Instance().SetOverride(dark);
    mxToggle &t = *mToggle;
    t.SetValue(value);
    t.setEnabled(enabled);
    t.show();
    const QImage image = WidgetProbe::Capture(t);
    // The track is sampled on the side away from the knob: x 8 when on, x 30 when off.
    const int trackX = value ? 8 : 30;
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(trackX, 9)), track);
    // The rings along the straight top edge, outermost at row 0.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(20, 0)), rings.at(0));
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(20, 1)), rings.at(1));
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(20, 2)), rings.at(2));
    // The knob middles 9 and 31 are the drawn left edges 1 and 23 plus 8.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(knobMiddle, 9)), knob);
    // Pill ends: the corner belongs to the parent.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestMxToggle::ownerPaintsOnTop()
{
    mxToggle &t = *mToggle;
    Color colourSeen;
    connect(&t, &mxToggle::Paint, this, [&](mxToggle *, Graphics &g) {
        // Paint comes after the switch's own drawing, which leaves the knob fill as the drawing
        // colour.
        colourSeen = g.DrawingColor();
        g.SetDrawingColor(Color::FromRGB(0x0000FF));
        g.FillRectangle(8, 8, 2, 2);
    });
    t.show();
    const QImage image = WidgetProbe::Capture(t);
    QCOMPARE(WidgetProbe::Hex(colourSeen), QStringLiteral("#FAFAFA"));
    // (8, 8) lies near the off knob's middle at (9, 9), so the blue shows over the knob.
    QCOMPARE(WidgetProbe::Hex(image.pixelColor(8, 8)), QStringLiteral("#0000FF"));
}

QTEST_MAIN(TestMxToggle)
#include "tst_mxToggle.moc"
