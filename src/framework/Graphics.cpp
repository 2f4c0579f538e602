/*
 * Wraps a QPainter with state of its own: colour, pen size, anti-aliasing and font live in this
 * object and are written onto the painter before each shape, by prepareFill for filled shapes and
 * prepareOutline for outlines, while DrawText sets font and pen itself. Pen, brush and
 * anti-aliasing set on Painter() directly therefore last only until the next shape.
 */
#include "framework/Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

// The font starts as the painter's; width and height are only stored for the accessors.
Graphics::Graphics(QPainter &painter, int width, int height)
    : mPainter(painter), mWidth(width), mHeight(height), mFont(painter.font())
{
}

void Graphics::prepareFill()
{
    mPainter.setRenderHint(QPainter::Antialiasing, mAntiAlias);
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(mColor.ToQColor());
}

void Graphics::prepareOutline()
{
    mPainter.setRenderHint(QPainter::Antialiasing, mAntiAlias);
    QPen pen(mColor.ToQColor());
    pen.setWidth(mPenSize);
    // Miter joins and square caps keep outline corners sharp and filled to the point.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    mPainter.setPen(pen);
    mPainter.setBrush(Qt::NoBrush);
}

void Graphics::FillRectangle(double x, double y, double width, double height)
{
    prepareFill();
    mPainter.drawRect(QRectF(x, y, width, height));
}

void Graphics::DrawRectangle(double x, double y, double width, double height)
{
    prepareOutline();
    // The pen's centre line runs half a pen inside the bounds, so the whole
    // stroke stays within them.
    const double inset = mPenSize / 2.0;
    // e.g. pen 3 on (0,0,10,10): the path runs on (1.5,1.5,7,7) and the stroke covers 0 to 10 on
    // each axis.
    mPainter.drawRect(QRectF(x + inset, y + inset, width - mPenSize, height - mPenSize));
}

void Graphics::FillRoundRectangle(double x, double y, double width, double height,
                                  double arcWidth, double arcHeight)
{
    prepareFill();
    // Qt takes corner radii while callers give diameters, so each is halved; e.g. arcWidth 20
    // gives radius 10.
    mPainter.drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::DrawRoundRectangle(double x, double y, double width, double height,
                                  double arcWidth, double arcHeight)
{
    prepareOutline();
    const double inset = mPenSize / 2.0;
    mPainter.drawRoundedRect(QRectF(x + inset, y + inset, width - mPenSize, height - mPenSize),
                             arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::FillOval(double x, double y, double width, double height)
{
    prepareFill();
    mPainter.drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawOval(double x, double y, double width, double height)
{
    prepareOutline();
    const double inset = mPenSize / 2.0;
    mPainter.drawEllipse(QRectF(x + inset, y + inset, width - mPenSize, height - mPenSize));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    prepareOutline();
    QPen pen = mPainter.pen();
    // A flat cap ends the stroke at the end points, so a line adds no half pen beyond x1 or x2.
    pen.setCapStyle(Qt::FlatCap);
    mPainter.setPen(pen);
    // Pixel centres, so that a line along row r covers exactly row r.
    const double half = mPenSize / 2.0;
    if (y1 == y2) {
        // e.g. pen 1 from (0,5) to (10,5) is drawn at y 5.5, so the stroke spans y 5 to 6, exactly
        // row 5.
        mPainter.drawLine(QPointF(x1, y1 + half), QPointF(x2, y2 + half));
    } else if (x1 == x2) {
        mPainter.drawLine(QPointF(x1 + half, y1), QPointF(x2 + half, y2));
    } else {
        mPainter.drawLine(QPointF(x1 + half, y1 + half), QPointF(x2 + half, y2 + half));
    }
}

void Graphics::FillPolygon(const QList<QPointF> &points)
{
    prepareFill();
    mPainter.drawPolygon(QPolygonF(points));
}

void Graphics::DrawPolygon(const QList<QPointF> &points)
{
    prepareOutline();
    // No inset here: the pen is centred on the points themselves.
    mPainter.drawPolygon(QPolygonF(points));
}

double Graphics::TextWidth(const QString &text) const
{
    return QFontMetricsF(mFont).horizontalAdvance(text);
}

double Graphics::TextHeight() const
{
    return QFontMetricsF(mFont).height();
}

double Graphics::TextHeight(const QString &text, double wrapWidth) const
{
    // A very tall area, so the height comes from the wrapped text alone.
    const QRectF area(0, 0, wrapWidth, 1.0e6);
    return QFontMetricsF(mFont).boundingRect(area, Qt::TextWordWrap, text).height();
}

double Graphics::TextAscent() const
{
    return QFontMetricsF(mFont).ascent();
}

void Graphics::DrawText(const QString &text, double x, double y)
{
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
    mPainter.setFont(mFont);
    mPainter.setPen(mColor.ToQColor());
    mPainter.drawText(QPointF(x, y), text);
}

void Graphics::DrawPicture(const Picture &picture, double x, double y, double width,
                           double height, double opacity)
{
    const double previous = mPainter.opacity();
    // Opacity multiplies what the painter already had and is restored after, so a picture drawn
    // inside a faded area stays faded.
    mPainter.setOpacity(previous * opacity);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    picture.Draw(mPainter, QRectF(x, y, width, height));
    mPainter.setOpacity(previous);
}
