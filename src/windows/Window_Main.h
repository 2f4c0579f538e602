#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

// The program's one document window: it owns every control of the page
// editor and is where the controls' events meet the document logic.
class Window_Main : public QMainWindow
{
    Q_OBJECT

public:
    // Size of the content area as built, and its minimum.
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 616;
    static constexpr int kMaximumSize = 32000;

    // The main window, built and shown when none exists.
    static Window_Main *Instance();
    // The main window if one exists, else null.
    static Window_Main *Existing();

    ~Window_Main() override;

    // Unsaved-changes state and the file last opened (empty: none).
    bool htmlChanged = false;
    bool htmlChanging = false;
    QString LastFile;

    // The content area: controls are placed in its coordinates.
    QWidget *Content() const { return mContent; }
    // A control of the window by its name, or null.
    QWidget *ControlByName(const QString &name) const;
    template <typename T> T *Control(const QString &name) const
    {
        return qobject_cast<T *>(ControlByName(name));
    }

    // Where the tab strip stands so that it is centred in the window.
    static int TabStripLeft(int windowWidth, int stripWidth);

    void Event_Opening();
    void Event_Resizing();
    // True keeps the window open. appQuitting: the whole application quits.
    bool Event_CancelClosing(bool appQuitting);
    void Event_Closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Window_Main();
    void Layout();
    void CreateControls();
    void CreateControls0();
    void centreOnScreen();

    static QPointer<Window_Main> sInstance;
    QWidget *mContent = nullptr;
    bool mControlsCreated = false;
    bool mOpened = false;
};
