#pragma once

#include "framework/DateValue.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

class MainMenuBar;

// The one application object: version data, the menu bar, the quit action
// and the last-chance handler for errors that nothing else caught.
class App : public QApplication
{
    Q_OBJECT

public:
    // Exit code after an error that nothing caught.
    static constexpr int kUnhandledErrorExitCode = 1;

    App(int &argc, char **argv);
    ~App() override;

    // The registered application object.
    static App *Instance();

    // Version data, set once right after construction.
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString ShortVersion;
    QString LongVersion;
    QString PackageInfo;

    // A new value on every call, always 19 April 2024, 16:03:36.
    static DateValue BuildDate();
    static QString SupportAddress();

    MainMenuBar *MenuBar() const;
    void SetMenuBar(MainMenuBar *menuBar);

    // Application events this object handles.
    static bool HandlesEvent(const QString &name);
    void Opening() {}

    // Shows the call stack of an error nothing caught and quits with
    // kUnhandledErrorExitCode. Returns true: the error is handled.
    bool UnhandledException(const QStringList &stack);
    static QString UnhandledExceptionMessage(const QStringList &stack);

    // The framework's quit action: closes every window, telling each that
    // the application is quitting; a window that stays open stops the quit.
    void QuitAction();
    bool IsQuitting() const { return mQuitting; }

    // The system asks the program to end (SIGTERM, SIGINT, SIGHUP): the main
    // window closes as its close button closes it, asking only when something
    // is unsaved, which goes into the recovery copy first. A dialog or a wait
    // that is open is closed first; a request while the question waits ends
    // the program with the copy kept.
    void TerminationRequested();

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void handleEscapedError(const QStringList &stack);

    QPointer<MainMenuBar> mMenuBar;
    bool mQuitting = false;
    bool mInUnhandledException = false;
};
