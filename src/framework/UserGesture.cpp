/*
 * Records the time of each left or middle button release and each Return or Enter press in a view
 * and every widget below it, including widgets added later, and lets Take spend that record once
 * while it is fresh. The filter only takes notes: every event still goes on to its target.
 */
#include "framework/UserGesture.h"

#include "framework/MonotonicClock.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

UserGesture::UserGesture(QWidget *view) : QObject(view)
{
    watch(view);
}

void UserGesture::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType()) {
            watch(child);
        }
    }
}

bool UserGesture::Take()
{
    // A negative mark means no gesture, or one already spent. With a click at 10.0 s, Take at 11.2
    // s is within 1.5 s and answers true; at 11.6 s the mark is too old and Take answers false,
    // though the mark is not cleared.
    if (mLastGesture < 0 || MonotonicClock::Microseconds() - mLastGesture > kWindowMicroseconds) {
        return false;
    }
    // Spent here, so a second navigation after the same click counts as the page's own.
    mLastGesture = -1.0;
    return true;
}

bool UserGesture::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine makes its render widget late, and anew after a crash.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType()) {
            watch(child);
        }
        break;
    case QEvent::MouseButtonRelease: {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton || button == Qt::MiddleButton) {
            mLastGesture = MonotonicClock::Microseconds();
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mLastGesture = MonotonicClock::Microseconds();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
