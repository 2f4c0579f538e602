/*
 * Keeps one process-wide table from a widget to its menu handlers and availability callback.
 * Register and RegisterAvailability fill the table, and each widget's row is removed when that
 * widget is destroyed. Receiver walks from the focus widget up through its parents, stopping at
 * its window, to the first widget with a handler. Available and Dispatch both find their target
 * through Receiver.
 */
#include "framework/MenuHandlers.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

QHash<const QWidget *, MenuHandlers::Entry> &MenuHandlers::table()
{
    static QHash<const QWidget *, Entry> handlers;
    return handlers;
}

MenuHandlers::Entry &MenuHandlers::entry(QWidget *control)
{
    auto &handlers = table();
    // The destroyed hook is connected only on a widget's first registration, so later
    // registrations add no second connection, and the table drops the pointer before it dangles.
    if (!handlers.contains(control)) {
        QObject::connect(control, &QObject::destroyed, [control]() { table().remove(control); });
    }
    return handlers[control];
}

void MenuHandlers::Register(QWidget *control, const QString &itemName, Handler handler)
{
    if (control != nullptr) {
        entry(control).Handlers.insert(itemName, std::move(handler));
    }
}

void MenuHandlers::RegisterAvailability(QWidget *control, Availability availability)
{
    if (control != nullptr) {
        entry(control).Available = std::move(availability);
    }
}

bool MenuHandlers::Has(const QWidget *control, const QString &itemName)
{
    const auto &handlers = table();
    auto it = handlers.constFind(control);
    return it != handlers.constEnd() && it->Handlers.contains(itemName);
}

QWidget *MenuHandlers::Receiver(QWidget *focus, const QString &itemName)
{
    for (QWidget *w = focus; w != nullptr; w = w->parentWidget()) {
        if (Has(w, itemName)) {
            return w;
        }
        // The search ends at the focus widget's window, so handlers on a window's parent are never
        // reached.
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

QSet<QString> MenuHandlers::Available(QWidget *focus, const QStringList &itemNames)
{
    // Asking may run a page's events, in which the control can go.
    const QPointer<QWidget> from(focus);
    QHash<const QWidget *, QSet<QString>> asked;
    QSet<QString> available;
    for (const QString &name : itemNames) {
        if (!from) {
            return {};
        }
        QWidget *receiver = Receiver(from, name);
        if (receiver == nullptr) {
            continue;
        }
        const Availability availability = table().value(receiver).Available;
        // A receiver without an availability callback counts every item it handles as available.
        if (!availability) {
            available << name;
            continue;
        }
        // Each receiver's callback runs at most once per call. For example, Cut and Copy both
        // reaching one field cause only one call.
        if (!asked.contains(receiver)) {
            asked.insert(receiver, availability());
        }
        if (asked.value(receiver).contains(name)) {
            available << name;
        }
    }
    return available;
}

bool MenuHandlers::Dispatch(QWidget *focus, const QString &itemName)
{
    QWidget *receiver = Receiver(focus, itemName);
    if (receiver == nullptr) {
        return false;
    }
    // Copy: the handler may register or destroy controls.
    Handler handler = table().value(receiver).Handlers.value(itemName);
    return handler ? handler() : false;
}

bool MenuHandlers::Dispatch(const QString &itemName)
{
    return Dispatch(QApplication::focusWidget(), itemName);
}
