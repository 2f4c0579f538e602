/*
 * Forwards each paint event to Paint listeners with a Graphics over a painter for the whole
 * widget, valid only while the signal runs.
 */
#include "framework/Canvas.h"

#include "framework/Graphics.h"

#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Graphics g(painter, width(), height());
    emit Paint(this, g);
}
