#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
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
    // The names of the items a control's handlers would act on this moment.
    using Availability = std::function<QSet<QString>()>;

    // A later registration of the same name on the same control replaces the
    // earlier one. Registrations end with the control.
    static void Register(QWidget *control, const QString &itemName, Handler handler);
    static bool Has(const QWidget *control, const QString &itemName);
    // What the control's handlers would act on, asked each time a menu
    // opens; a control without it acts on every item it has a handler for.
    static void RegisterAvailability(QWidget *control, Availability availability);

    // The control that would receive the item, starting from focus; null
    // when none has a handler for it.
    static QWidget *Receiver(QWidget *focus, const QString &itemName);
    // Of the items, those that would act now, starting from focus: each
    // receiver is asked once.
    static QSet<QString> Available(QWidget *focus, const QStringList &itemNames);
    // Offers the item to the receiver; false when there is none or it
    // declines.
    static bool Dispatch(QWidget *focus, const QString &itemName);
    // The same, starting from the application's focus widget.
    static bool Dispatch(const QString &itemName);

private:
    struct Entry {
        QHash<QString, Handler> Handlers;
        Availability Available;
    };
    static QHash<const QWidget *, Entry> &table();
    static Entry &entry(QWidget *control);
};
