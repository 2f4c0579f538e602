#pragma once

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps a parent's children at their places as the parent is resized: a
// child locked to the left and right edges stretches with the parent's width,
// one locked to the right only keeps its distance to the right edge, and so
// on; vertically likewise with top and bottom.
class ControlLocks : public QObject
{
    Q_OBJECT

public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    // The locks of parent, whose size as designed is designSize; made on
    // the first request and owned by the parent.
    static ControlLocks *For(QWidget *parent, const QSize &designSize);

    // Places child at rect (in its parent's coordinates, for the parent's
    // design size) and keeps it there by its locks from now on.
    static void Place(QWidget *child, const QRect &rect, Locks locks, const QSize &parentDesignSize);

    // Where a child with these locks stands in a parent of the given size.
    static QRect Arrange(const QRect &rect, Locks locks, const QSize &designSize,
                         const QSize &parentSize);

    // Moves every child to its place for the parent's present size.
    void Apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ControlLocks(QWidget *parent, const QSize &designSize);

    struct Entry {
        QPointer<QWidget> child;
        QRect rect;
        Locks locks;
    };
    QWidget *mParentWidget;
    QSize mDesignSize;
    QList<Entry> mEntries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ControlLocks::Locks)
