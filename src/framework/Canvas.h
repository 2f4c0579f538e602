#pragma once

#include <QWidget>

class Graphics;

// A control that carries no content of its own and is drawn by its Paint
// event, which redraws the whole canvas each time.
class Canvas : public QWidget
{
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent = nullptr);

signals:
    void Paint(Canvas *sender, Graphics &g);

protected:
    void paintEvent(QPaintEvent *event) override;
};
