#include "controls/mxToggle.h"

#include "framework/Appearance.h"
#include "framework/Graphics.h"

#include <algorithm>

namespace {

const Color kKnobOutline = Color::FromRGB(0x929292);

} // namespace

mxToggle::mxToggle(QWidget *parent) : OwnerDrawnCanvas(parent)
{
    connect(&mTimer, &QTimer::timeout, this, &mxToggle::timerAction);
}

void mxToggle::SetValue(bool value)
{
    // Every assignment raises Action and restarts the move, also when
    // nothing changes.
    mValue = value;
    emit Action(this);
    moveSwitch();
}

void mxToggle::SetBackColorOff(const Color &color) { mBackColorOff = color; Refresh(); }
void mxToggle::SetBackColorOffDk(const Color &color) { mBackColorOffDk = color; Refresh(); }
void mxToggle::SetBackColorOn(const Color &color) { mBackColorOn = color; Refresh(); }
void mxToggle::SetBackColorOnDk(const Color &color) { mBackColorOnDk = color; Refresh(); }

Color mxToggle::DarkerColor(const Color &color, int amount)
{
    const auto darker = [amount](int channel) { return std::max(channel - amount, 0); };
    return Color(darker(color.Red()), darker(color.Green()), darker(color.Blue()));
}

int mxToggle::KnobX(double width, double height, int steps, int position, bool value)
{
    steps = std::max(steps, 1);
    position = std::clamp(position, 0, steps);
    const double travel = width - height + 1;
    // Division first, then multiplication, then truncation toward zero.
    return int(travel / steps * (value ? position : steps - position));
}

int mxToggle::KnobLeft(double width, double height, int x)
{
    const int maxX = int(width - height + 1);
    x = std::max(x, 1);
    // On a switch narrower than high the end wins over the start.
    return std::min(x, maxX);
}

Color mxToggle::KnobFillColor(bool enabled, bool dark)
{
    if (!enabled) {
        return Color::FromRGB(0xC7C7C7);
    }
    return dark ? Color::FromRGB(0xDADADA) : Color::FromRGB(0xFAFAFA);
}

Color mxToggle::TrackColor(bool dark) const
{
    if (mValue) {
        return dark ? mBackColorOnDk : mBackColorOn;
    }
    return dark ? mBackColorOffDk : mBackColorOff;
}

int mxToggle::effectiveSteps() const
{
    return std::max(mAnimationSteps, 1);
}

void mxToggle::moveSwitch()
{
    // A slide needs a start and an end; with fewer steps the knob jumps.
    if (!mAnimation || mAnimationSteps < 2) {
        mTimer.stop();
        mSwitchPosition = effectiveSteps();
        Refresh();
        return;
    }
    // A new move replaces one still running.
    mSwitchPosition = 1;
    mTimer.start(std::max(mAnimationTimer, 0));
    Refresh();
}

void mxToggle::timerAction()
{
    ++mSwitchPosition;
    // Stop at the end also when the steps shrank during the move.
    if (mSwitchPosition >= effectiveSteps()) {
        mSwitchPosition = effectiveSteps();
        mTimer.stop();
    }
    Refresh();
}

void mxToggle::OnOpening()
{
    // A value set before opening shows at rest.
    mTimer.stop();
    mSwitchPosition = effectiveSteps();
    emit Opening(this);
}

bool mxToggle::OnMouseDown(int x, int y)
{
    emit MouseDown(this, x, y);
    return true;
}

void mxToggle::OnMouseUp(int x, int y)
{
    // Released anywhere, the press flips the switch.
    SetValue(!mValue);
    emit MouseUp(this, x, y);
}

void mxToggle::OnPaint(Graphics &g)
{
    const double width = g.Width();
    const double height = g.Height();
    const Color track = TrackColor(Appearance::Instance().IsDarkMode());

    g.SetDrawingColor(track);
    g.FillRoundRectangle(0, 0, width, height, height, height);
    // Three outlines, darker toward the edge; the outermost lies over the
    // edge of the fill.
    g.SetDrawingColor(DarkerColor(track, 5));
    g.DrawRoundRectangle(2, 2, width - 4, height - 4, height - 4, height - 4);
    g.SetDrawingColor(DarkerColor(track, 18));
    g.DrawRoundRectangle(1, 1, width - 2, height - 2, height - 2, height - 2);
    g.SetDrawingColor(DarkerColor(track, 62));
    g.DrawRoundRectangle(0, 0, width, height, height, height);

    drawButton(g, KnobX(width, height, mAnimationSteps, mSwitchPosition, mValue));
    emit Paint(this, g);
}

void mxToggle::drawButton(Graphics &g, int x)
{
    const double height = g.Height();
    x = KnobLeft(g.Width(), height, x);
    g.SetDrawingColor(kKnobOutline);
    g.DrawOval(x, 1, height - 2, height - 2);
    g.SetDrawingColor(KnobFillColor(isEnabled(), Appearance::Instance().IsDarkMode()));
    g.FillOval(x + 1, 2, height - 4, height - 4);
}
