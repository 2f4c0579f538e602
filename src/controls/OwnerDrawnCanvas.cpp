#include "controls/OwnerDrawnCanvas.h"

#include "framework/Appearance.h"
#include "framework/Graphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

// The pixel under the pointer, also left of or above the control.
QPoint pixelOf(const QMouseEvent *event)
{
    const QPointF at = event->position();
    return QPoint(qFloor(at.x()), qFloor(at.y()));
}

} // namespace

OwnerDrawnCanvas::OwnerDrawnCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    connect(&Appearance::Instance(), &Appearance::Changed, this, [this] { Refresh(); });
}

void OwnerDrawnCanvas::OnMouseMove(int, int) {}

void OwnerDrawnCanvas::OnMouseDrag(int, int) {}

void OwnerDrawnCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mOpen) {
        mOpen = true;
        OnOpening();
    }
}

void OwnerDrawnCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Graphics g(painter, width(), height());
    g.SetAntiAlias(true);
    OnPaint(g);
}

void OwnerDrawnCanvas::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press is inside the control, whether or not Qt told of the entry.
    mPointerInside = true;
    const QPoint at = pixelOf(event);
    mPressTaken = OnMouseDown(at.x(), at.y());
    event->setAccepted(mPressTaken);
}

void OwnerDrawnCanvas::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void OwnerDrawnCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt reports the second press of a quick double click as a double
    // click; it is a press like any other.
    press(event);
}

void OwnerDrawnCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mPressTaken) {
        event->ignore();
        return;
    }
    mPressTaken = false;
    const QPoint at = pixelOf(event);
    OnMouseUp(at.x(), at.y());
}

void OwnerDrawnCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = pixelOf(event);
    if (event->buttons() == Qt::NoButton) {
        pointerInside(true);
        OnMouseMove(at.x(), at.y());
        return;
    }
    // Qt keeps a held press on this control and tells of no crossing until
    // the release; tell of it now.
    pointerInside(rect().contains(at));
    OnMouseDrag(at.x(), at.y());
}

void OwnerDrawnCanvas::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    pointerInside(true);
}

void OwnerDrawnCanvas::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerInside(false);
}

void OwnerDrawnCanvas::pointerInside(bool inside)
{
    if (inside == mPointerInside) {
        return;
    }
    mPointerInside = inside;
    if (inside) {
        OnMouseEnter();
    } else {
        OnMouseExit();
    }
}
