#pragma once

#include "framework/Color.h"

#include <QImage>
#include <QString>

class QWidget;

// Pokes a widget the way the desktop would and reads back what it drew.
class WidgetProbe
{
public:
    // The pointer crossing into and out of the widget, and a move over it
    // with no button held.
    static void SendEnter(QWidget *widget);
    static void SendLeave(QWidget *widget);
    static void SendHover(QWidget *widget);

    // The widget alone on a transparent ground: where it does not paint,
    // its parent would show.
    static QImage Capture(QWidget &widget);

    // "#RRGGBB", upper case.
    static QString Hex(const QColor &colour);
    static QString Hex(const Color &colour);
};
