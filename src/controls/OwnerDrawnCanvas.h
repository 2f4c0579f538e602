#pragma once

#include <QWidget>

class Graphics;

// The base of the controls that draw themselves. It turns Qt's events into
// the simpler ones these controls are written against:
// - Opening, once, when the control is first shown;
// - MouseDown for a press of the left button, also for the second press of
//   a double click (Qt reports that one as a double click); MouseUp for the
//   release that ends a press the control took;
// - MouseEnter and MouseExit when the pointer crosses the control's edge,
//   also while a press is held (Qt itself holds those back until release);
// - MouseMove without a button held, MouseDrag with one;
// - Paint with a Graphics of the whole control, drawn anti-aliased.
// The control repaints when the desktop's appearance changes. A disabled
// control receives no mouse events from Qt.
class OwnerDrawnCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit OwnerDrawnCanvas(QWidget *parent = nullptr);

    // The deferred repaint; never paints at once.
    void Refresh() { update(); }
    // Whether the control has opened.
    bool IsOpen() const { return mOpen; }

protected:
    virtual void OnOpening() {}
    // True takes the press: the matching release comes to OnMouseUp.
    virtual bool OnMouseDown(int x, int y) = 0;
    virtual void OnMouseUp(int x, int y) = 0;
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseDrag(int x, int y);
    virtual void OnPaint(Graphics &g) = 0;

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void press(QMouseEvent *event);
    void pointerInside(bool inside);

    bool mOpen = false;
    bool mPressTaken = false;
    bool mPointerInside = false;
};
