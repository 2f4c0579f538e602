/*
 * One ControlLocks per parent, a child QObject of it, records each placed child with its design
 * rectangle and locks. On every resize of the parent it recomputes all their geometries from the
 * design size. Arrange depends only on its arguments: it moves or stretches a rectangle by the
 * difference between the present size and the design size.
 */
#include "framework/ControlLocks.h"

#include <QEvent>
#include <QWidget>

ControlLocks::ControlLocks(QWidget *parent, const QSize &designSize)
    : QObject(parent), mParentWidget(parent), mDesignSize(designSize)
{
    parent->installEventFilter(this);
}

ControlLocks *ControlLocks::For(QWidget *parent, const QSize &designSize)
{
    // Only direct children count, and once one exists the designSize of a later request is
    // ignored.
    auto *existing = parent->findChild<ControlLocks *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing != nullptr) {
        return existing;
    }
    return new ControlLocks(parent, designSize);
}

void ControlLocks::Place(QWidget *child, const QRect &rect, Locks locks, const QSize &parentDesignSize)
{
    QWidget *parent = child->parentWidget();
    Q_ASSERT(parent != nullptr);
    ControlLocks *owner = For(parent, parentDesignSize);
    // Entries are never removed: a deleted child leaves a null pointer that Apply skips, and
    // placing the same child twice adds a second entry that is applied last and wins.
    owner->mEntries.append(Entry{child, rect, locks});
    child->setGeometry(Arrange(rect, locks, owner->mDesignSize, parent->size()));
}

QRect ControlLocks::Arrange(const QRect &rect, Locks locks, const QSize &designSize,
                            const QSize &parentSize)
{
    // A design of 400×300 in a parent of 500×320 gives dw 100 and dh 20.
    const int dw = parentSize.width() - designSize.width();
    const int dh = parentSize.height() - designSize.height();
    QRect placed = rect;
    // With dw 100, Left and Right stretch a width of 120 to 220, Right alone moves a left edge of
    // 300 to 400, and Left alone or no lock leaves it as designed.
    if (locks.testFlag(Left) && locks.testFlag(Right)) {
        // qMax stops the width going negative when the parent shrinks far below its design size.
        placed.setWidth(qMax(0, rect.width() + dw));
    } else if (locks.testFlag(Right)) {
        placed.moveLeft(rect.left() + dw);
    }
    if (locks.testFlag(Top) && locks.testFlag(Bottom)) {
        placed.setHeight(qMax(0, rect.height() + dh));
    } else if (locks.testFlag(Bottom)) {
        placed.moveTop(rect.top() + dh);
    }
    return placed;
}

void ControlLocks::Apply()
{
    const QSize size = mParentWidget->size();
    for (const Entry &entry : mEntries) {
        if (entry.child) {
            entry.child->setGeometry(Arrange(entry.rect, entry.locks, mDesignSize, size));
        }
    }
}

bool ControlLocks::eventFilter(QObject *watched, QEvent *event)
{
    // Children follow each resize of the parent; other events pass through untouched.
    if (watched == mParentWidget && event->type() == QEvent::Resize) {
        Apply();
    }
    return QObject::eventFilter(watched, event);
}
