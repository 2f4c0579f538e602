#pragma once

#include <QObject>

class QWidget;

// Tells the navigations a person asked for from the ones a page makes by
// itself: a click or an Enter key in a web view counts for a moment, and
// the first navigation after it uses it up. The engine reports a link a
// script follows exactly as one that was clicked.
class UserGesture : public QObject
{
    Q_OBJECT

public:
    // How long after the click a navigation still counts as its result.
    static constexpr double kWindowMicroseconds = 1500000.0;

    // Watches view and every widget the engine puts inside it.
    explicit UserGesture(QWidget *view);

    // Whether a click or Enter key came a moment ago; the answer true is
    // given once per gesture.
    bool Take();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);

    double mLastGesture = -1.0;
};
