/*
 * Each Qt event recolours the label's text through SetTextColor and then emits the matching
 * signal. mOpen limits the first-show work to one run. mPressed pairs a left release with an
 * earlier left press, and only such a paired release can open mURL.
 */
#include "controls/LinkLabel.h"

#include "framework/DialogService.h"

#include <QMouseEvent>
#include <QUrl>
#include <QtMath>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    // The default text colour goes into the palette here, so the palette and mTextColor agree from
    // construction onward.
    SetTextColor(mTextColor);
}

void LinkLabel::SetTextColor(const Color &color)
{
    mTextColor = color;
    QPalette colours = palette();
    // Only the WindowText role changes; every other palette role keeps the label's own colour.
    colours.setColor(QPalette::WindowText, color.ToQColor());
    setPalette(colours);
}

void LinkLabel::SetUnderline(bool on)
{
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void LinkLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // Later shows change nothing and emit no Open.
    if (mOpen) {
        return;
    }
    mOpen = true;
    SetUnderline(mUnderlineLink);
    SetTextColor(mLinkColor);
    emit Open(this);
}

void LinkLabel::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mPressed = true;
    SetTextColor(mHighlightColor);
    const QPointF at = event->position();
    // Coordinates are floored to whole pixels, so -0.5 becomes -1.
    emit MouseDown(this, qFloor(at.x()), qFloor(at.y()));
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt reports the second press of a quick double click as a double
    // click; it is a press like any other.
    press(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no left press on this label before it is ignored and passed on.
    if (event->button() != Qt::LeftButton || !mPressed) {
        event->ignore();
        return;
    }
    mPressed = false;
    const int x = qFloor(event->position().x());
    const int y = qFloor(event->position().y());
    // Strictly inside: a release on the first row or column opens nothing.
    if (0 < x && 0 < y && x < width() && y < height()) {
        DialogService::Current().OpenUrl(QUrl(mURL));
    }
    // The colour returns to LinkColor even when the pointer is still over the label.
    SetTextColor(mLinkColor);
    emit MouseUp(this, x, y);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    SetTextColor(mHighlightColor);
    setCursor(Qt::PointingHandCursor);
    emit MouseEnter(this);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    SetTextColor(mLinkColor);
    emit MouseExit(this);
}
