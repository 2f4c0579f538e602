#pragma once

#include "controls/OwnerDrawnCanvas.h"
#include "framework/Color.h"

#include <QTimer>

// An on/off switch that draws itself: a pill-shaped track in the colour of
// its state, ringed by three darker outlines, and a round knob resting at
// the left end when off and at the right end when on. A click flips Value;
// every assignment to Value raises Action, changed or not, and moves the
// knob: at once, or with Animation over AnimationSteps positions, one every
// AnimationTimer milliseconds.
//
// Properties are pairs named after the property: Value() reads, SetValue()
// writes. Every signal names the switch that raised it first. The enabled
// state is QWidget's: a disabled switch draws a grey knob and, as Qt sends
// it no mouse events, does not flip on a click.
class mxToggle : public OwnerDrawnCanvas
{
    Q_OBJECT

public:
    explicit mxToggle(QWidget *parent = nullptr);

    bool Value() const { return mValue; }
    void SetValue(bool value);
    // Whether the knob slides; takes effect at the next move.
    bool Animation() const { return mAnimation; }
    void SetAnimation(bool on) { mAnimation = on; }
    // Knob positions in one move, also the divisor of the knob's travel.
    // Below 1 counts as 1; below 2 the knob moves at once.
    int AnimationSteps() const { return mAnimationSteps; }
    void SetAnimationSteps(int steps) { mAnimationSteps = steps; }
    // Milliseconds a step.
    int AnimationTimer() const { return mAnimationTimer; }
    void SetAnimationTimer(int milliseconds) { mAnimationTimer = milliseconds; }
    // Track colours, off and on, light and dark.
    Color BackColorOff() const { return mBackColorOff; }
    void SetBackColorOff(const Color &color);
    Color BackColorOffDk() const { return mBackColorOffDk; }
    void SetBackColorOffDk(const Color &color);
    Color BackColorOn() const { return mBackColorOn; }
    void SetBackColorOn(const Color &color);
    Color BackColorOnDk() const { return mBackColorOnDk; }
    void SetBackColorOnDk(const Color &color);

    // Progress of the knob: 1 when a slide starts, the step count at rest.
    int SwitchPosition() const { return mSwitchPosition; }
    // Whether the knob is sliding.
    bool IsMoving() const { return mTimer.isActive(); }

    // Drawing decisions, pure so that they can be checked by table.
    // The colour darkened by amount in each channel, down to 0; opaque.
    static Color DarkerColor(const Color &color, int amount);
    // The knob's left edge as the move's progress puts it.
    static int KnobX(double width, double height, int steps, int position, bool value);
    // The same edge kept on the track: at least 1, at most the travel.
    static int KnobLeft(double width, double height, int x);
    static Color KnobFillColor(bool enabled, bool dark);
    Color TrackColor(bool dark) const;

signals:
    void Action(mxToggle *sender);
    void MouseDown(mxToggle *sender, int x, int y);
    void MouseUp(mxToggle *sender, int x, int y);
    void Opening(mxToggle *sender);
    // After the switch is drawn; what is drawn here lands on top.
    void Paint(mxToggle *sender, Graphics &g);

protected:
    void OnOpening() override;
    bool OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnPaint(Graphics &g) override;

private:
    int effectiveSteps() const;
    void moveSwitch();
    void timerAction();
    void drawButton(Graphics &g, int x);

    bool mValue = false;
    bool mAnimation = false;
    int mAnimationSteps = 6;
    int mAnimationTimer = 10;
    Color mBackColorOff = Color::FromRGB(0xE7E7E7);
    Color mBackColorOffDk = Color::FromRGB(0x393939);
    Color mBackColorOn = Color::FromRGB(0x6FA550);
    Color mBackColorOnDk = Color::FromRGB(0x6FA550);
    int mSwitchPosition = 0;
    QTimer mTimer;
};
