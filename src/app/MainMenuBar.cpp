/*
 * Builds the program's single menu bar and routes its commands. Edit items hold no logic: each one
 * calls Dispatch with its object name, and MenuHandlers decides what it does and, just before the
 * menu shows, whether it is enabled for the control that FocusedControl picks. A focusChanged hook
 * keeps mLastFocus on the last real control, so commands still reach it while the bar or a menu
 * holds the keyboard. Escape inside a menu schedules returnFocus, which hands the keyboard back
 * afterwards.
 */
#include "app/MainMenuBar.h"

#include "app/App.h"
#include "framework/MenuHandlers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

// A guarded pointer reads as null once the bar is destroyed, so Instance then builds a new one.
QPointer<MainMenuBar> MainMenuBar::sInstance;

MainMenuBar *MainMenuBar::Instance()
{
    if (!sInstance) {
        sInstance = new MainMenuBar();
    }
    return sInstance;
}

MainMenuBar::MainMenuBar() : QMenuBar(nullptr)
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // The bar and its popup menus are skipped, so opening a menu never replaces the control that
    // the Edit items should act on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != nullptr && now != this && qobject_cast<QMenu *>(now) == nullptr) {
            mLastFocus = now;
        }
    });
    // addMenu appends, so this call order gives the menu order File, Edit, Help.
    FileMenu();
    EditMenu();
    HelpMenu();
}

MainMenuBar::~MainMenuBar() = default;

// The name goes on both the menu and its bar action, so Child and Item can find either one. The
// filter lets eventFilter see Escape pressed inside the menu.
QMenu *MainMenuBar::addNamedMenu(const QString &name, const QString &text)
{
    QMenu *menu = addMenu(text);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->installEventFilter(this);
    return menu;
}

QAction *MainMenuBar::addNamedItem(QMenu *menu, const QString &name, const QString &text,
                                   const QString &shortcut)
{
    QAction *item = nullptr;
    // A text of "-" makes a separator and ignores any shortcut; otherwise a text such as "Ctrl+Z"
    // is parsed by QKeySequence.
    if (text == QLatin1String("-")) {
        item = menu->addSeparator();
    } else {
        item = menu->addAction(text);
        if (!shortcut.isEmpty()) {
            item->setShortcut(QKeySequence(shortcut));
        }
    }
    item->setObjectName(name);
    return item;
}

void MainMenuBar::FileMenu()
{
    addNamedMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    QAction *quit = addNamedItem(Child(QStringLiteral("FileMenu")), QStringLiteral("FileQuit"),
                                 QStringLiteral("E&xit"), QString());
    // The quit role lets the platform move the item into its own application menu where it has
    // one.
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, []() {
        if (App *app = App::Instance()) {
            app->QuitAction();
        }
    });
}

void MainMenuBar::EditMenu()
{
    struct Entry {
        const char *name;
        const char *text;
        const char *shortcut;
    };
    // The table order is the menu order, and separators need unique names too, since Item looks
    // items up by name.
    static const Entry entries[] = {
        {"EditUndo", "&Undo", "Ctrl+Z"},
        {"EditSeparator1", "-", ""},
        {"EditCut", "Cu&t", "Ctrl+X"},
        {"EditCopy", "&Copy", "Ctrl+C"},
        {"EditPaste", "&Paste", "Ctrl+V"},
        {"EditClear", "&Delete", ""},
        {"EditSeparator2", "-", ""},
        {"EditSelectAll", "Select &All", "Ctrl+A"},
    };
    addNamedMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    for (const Entry &entry : entries) {
        QMenu *menu = Child(QStringLiteral("EditMenu"));
        QAction *item = addNamedItem(menu, QLatin1String(entry.name), QLatin1String(entry.text),
                                     QLatin1String(entry.shortcut));
        if (!item->isSeparator()) {
            const QString name = item->objectName();
            // Only the name is captured, by value. Dispatch is static and finds the bar through
            // sInstance.
            connect(item, &QAction::triggered, this, [name]() { Dispatch(name); });
        }
    }
    QMenu *edit = Child(QStringLiteral("EditMenu"));
    connect(edit, &QMenu::aboutToShow, this, [this, edit]() { updateEnabling(edit); });
    // Shortcuts must reach whichever control has the focus later on.
    connect(edit, &QMenu::aboutToHide, this, [edit]() {
        for (QAction *item : edit->actions()) {
            item->setEnabled(true);
        }
    });
}

bool MainMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    // A menu closed with Escape leaves the bar holding the keyboard, in the
    // style's keyboard navigation: typing would go nowhere until a click.
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Deferred with a zero timer so that it runs after the menu has handled Escape and closed;
        // checked at once, it would still see the popup open.
        QTimer::singleShot(0, this, &MainMenuBar::returnFocus);
    }
    // The event is always passed on; the filter never consumes the key.
    return QMenuBar::eventFilter(watched, event);
}

void MainMenuBar::returnFocus()
{
    // The bar is its window's focus widget only in its keyboard navigation.
    if (window()->focusWidget() != this || QApplication::activePopupWidget() != nullptr) {
        return;
    }
    // Escape on the bar itself ends its keyboard navigation, which gives the
    // focus back to the control that had it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(this, &escape);
}

void MainMenuBar::HelpMenu()
{
    addNamedMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
}

void MainMenuBar::updateEnabling(QMenu *menu)
{
    // An item is offered exactly when it would act on the focused control.
    QStringList names;
    // Separators are left out because they have no handler.
    for (const QAction *item : menu->actions()) {
        if (!item->isSeparator()) {
            names << item->objectName();
        }
    }
    // For example, if the focused control reports only EditCopy and EditUndo, those two items are
    // enabled and Cut, Paste, Delete and Select All are disabled.
    const QSet<QString> available = MenuHandlers::Available(FocusedControl(), names);
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator()) {
            item->setEnabled(available.contains(item->objectName()));
        }
    }
}

QMenu *MainMenuBar::Child(const QString &name) const
{
    // Searches only the bar's own menus and returns null when no name matches.
    for (QAction *action : actions()) {
        if (action->menu() != nullptr && action->menu()->objectName() == name) {
            return action->menu();
        }
    }
    return nullptr;
}

QAction *MainMenuBar::Item(const QString &name) const
{
    // Searches one level deep, bar actions first and then each menu's items. The first match wins,
    // so a duplicate name resolves to the earlier menu.
    for (QAction *action : actions()) {
        if (action->objectName() == name) {
            return action;
        }
        if (QMenu *menu = action->menu()) {
            for (QAction *item : menu->actions()) {
                if (item->objectName() == name) {
                    return item;
                }
            }
        }
    }
    return nullptr;
}

QWidget *MainMenuBar::FocusedControl() const
{
    QWidget *focus = QApplication::focusWidget();
    // Uses the same exclusions as the focusChanged hook. Because mLastFocus is guarded, a
    // destroyed control yields null here.
    if (focus != nullptr && focus != this && qobject_cast<QMenu *>(focus) == nullptr) {
        return focus;
    }
    return mLastFocus;
}

bool MainMenuBar::Dispatch(const QString &itemName)
{
    // With no bar, the item goes to the overload that takes no control.
    return sInstance ? MenuHandlers::Dispatch(sInstance->FocusedControl(), itemName)
                     : MenuHandlers::Dispatch(itemName);
}
