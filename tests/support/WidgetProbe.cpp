/*
 * Sends synthetic pointer events to a widget at a fixed point, and renders widgets into images for
 * pixel checks.
 */
#include "support/WidgetProbe.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Every event lands at local (5, 5), so the widget must be larger than that for the point to fall
// inside it.
const QPointF kInside(5, 5);

} // namespace

void WidgetProbe::SendEnter(QWidget *widget)
{
    const QPointF global = widget->mapToGlobal(kInside);
    QEnterEvent enter(kInside, global, global);
    QCoreApplication::sendEvent(widget, &enter);
}

void WidgetProbe::SendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

void WidgetProbe::SendHover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, kInside, widget->mapToGlobal(kInside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

QImage WidgetProbe::Capture(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // The transparent fill stays wherever neither the widget nor its children paint.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QString WidgetProbe::Hex(const QColor &colour)
{
    // HexRgb drops alpha, so colours that differ only in transparency give the same text.
    return colour.name(QColor::HexRgb).toUpper();
}

QString WidgetProbe::Hex(const Color &colour)
{
    return Hex(colour.ToQColor());
}
