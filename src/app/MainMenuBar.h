#pragma once

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

// The program's one menu bar: File (Exit), Edit and Help. It holds no
// command logic: Edit items go to the focused control's handlers, Exit is the
// application's quit action.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    // The one menu bar; made on the first request, the same object while it
    // exists.
    static MainMenuBar *Instance();
    static MainMenuBar *Existing() { return sInstance; }

    ~MainMenuBar() override;

    // A menu of the bar, or an item of any menu, by its name.
    QMenu *Child(const QString &name) const;
    QAction *Item(const QString &name) const;

    // Offers an Edit item to the focused control. True when carried out.
    static bool Dispatch(const QString &itemName);
    // The control the Edit items act on: the one with the keyboard focus,
    // or the one that had it last while the bar or one of its menus holds
    // it (in the bar's keyboard navigation, or where the desktop gives an
    // open menu the keyboard).
    QWidget *FocusedControl() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainMenuBar();
    void FileMenu();
    void EditMenu();
    void HelpMenu();
    QMenu *addNamedMenu(const QString &name, const QString &text);
    QAction *addNamedItem(QMenu *menu, const QString &name, const QString &text,
                          const QString &shortcut);
    void updateEnabling(QMenu *menu);
    // Gives the keyboard back to the control that had it, when the bar holds
    // it with no menu open.
    void returnFocus();

    static QPointer<MainMenuBar> sInstance;
    QPointer<QWidget> mLastFocus;
};
