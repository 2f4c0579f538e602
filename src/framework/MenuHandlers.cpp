#include "framework/MenuHandlers.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

QHash<const QWidget *, QHash<QString, MenuHandlers::Handler>> &MenuHandlers::table()
{
    static QHash<const QWidget *, QHash<QString, Handler>> handlers;
    return handlers;
}

void MenuHandlers::Register(QWidget *control, const QString &itemName, Handler handler)
{
    if (control == nullptr) {
        return;
    }
    auto &handlers = table();
    if (!handlers.contains(control)) {
        QObject::connect(control, &QObject::destroyed, [control]() { table().remove(control); });
    }
    handlers[control].insert(itemName, std::move(handler));
}

bool MenuHandlers::Has(const QWidget *control, const QString &itemName)
{
    const auto &handlers = table();
    auto it = handlers.constFind(control);
    return it != handlers.constEnd() && it->contains(itemName);
}

QWidget *MenuHandlers::Receiver(QWidget *focus, const QString &itemName)
{
    for (QWidget *w = focus; w != nullptr; w = w->parentWidget()) {
        if (Has(w, itemName)) {
            return w;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

bool MenuHandlers::Dispatch(QWidget *focus, const QString &itemName)
{
    QWidget *receiver = Receiver(focus, itemName);
    if (receiver == nullptr) {
        return false;
    }
    // Copy: the handler may register or destroy controls.
    Handler handler = table().value(receiver).value(itemName);
    return handler ? handler() : false;
}

bool MenuHandlers::Dispatch(const QString &itemName)
{
    return Dispatch(QApplication::focusWidget(), itemName);
}
