#pragma once

#include "framework/Color.h"
#include "framework/Picture.h"

#include <QFont>
#include <QString>

class QPainter;

// Drawing on a canvas as the program's painting code expects it: a current
// drawing colour, rectangles whose outlines lie inside their bounds, rounded
// rectangles whose corner arcs are given as diameters, no anti-aliasing
// unless asked for.
class Graphics
{
public:
    Graphics(QPainter &painter, int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    Color DrawingColor() const { return mColor; }
    void SetDrawingColor(const Color &color) { mColor = color; }
    int PenSize() const { return mPenSize; }
    void SetPenSize(int size) { mPenSize = qMax(1, size); }
    bool AntiAlias() const { return mAntiAlias; }
    void SetAntiAlias(bool on) { mAntiAlias = on; }

    void FillRectangle(double x, double y, double width, double height);
    void DrawRectangle(double x, double y, double width, double height);
    void FillRoundRectangle(double x, double y, double width, double height, double arcWidth,
                            double arcHeight);
    void DrawRoundRectangle(double x, double y, double width, double height, double arcWidth,
                            double arcHeight);
    void FillOval(double x, double y, double width, double height);
    // The outline of the oval that fills the rectangle, inside its bounds.
    void DrawOval(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillPolygon(const QList<QPointF> &points);
    // The closed outline through the points, the pen centred on them as on
    // a vector figure.
    void DrawPolygon(const QList<QPointF> &points);

    QFont Font() const { return mFont; }
    void SetFont(const QFont &font) { mFont = font; }
    double TextWidth(const QString &text) const;
    double TextHeight() const;
    // Height of the text when wrapped at wrapWidth.
    double TextHeight(const QString &text, double wrapWidth) const;
    double TextAscent() const;
    // Draws text with its baseline at y.
    void DrawText(const QString &text, double x, double y);
    // Draws a picture scaled into the rectangle; opacity 0..1.
    void DrawPicture(const Picture &picture, double x, double y, double width, double height,
                     double opacity = 1.0);

    QPainter &Painter() { return mPainter; }

private:
    void prepareFill();
    void prepareOutline();

    QPainter &mPainter;
    int mWidth;
    int mHeight;
    Color mColor;
    int mPenSize = 1;
    bool mAntiAlias = false;
    QFont mFont;
};
