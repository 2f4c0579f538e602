#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

// Menu items are carried out by the control that has the keyboard focus:
// controls register a handler under a menu item's name, and a chosen item is
// offered to the focused control (or the nearest of its parents that has a
// handler for it). A handler returns true when it carried the command out.
class MenuHandlers
{
public:
    using Handler = std::function<bool()>;

    // A later registration of the same name on the same control replaces the
    // earlier one. Registrations end with the control.
    static void Register(QWidget *control, const QString &itemName, Handler handler);
    static bool Has(const QWidget *control, const QString &itemName);

    // The control that would receive the item, starting from focus; null
    // when none has a handler for it.
    static QWidget *Receiver(QWidget *focus, const QString &itemName);
    // Offers the item to the receiver; false when there is none or it
    // declines.
    static bool Dispatch(QWidget *focus, const QString &itemName);
    // The same, starting from the application's focus widget.
    static bool Dispatch(const QString &itemName);

private:
    static QHash<const QWidget *, QHash<QString, Handler>> &table();
};
