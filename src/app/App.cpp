#include "app/App.h"

#include "app/MainMenuBar.h"
#include "framework/DialogService.h"
#include "framework/EndOfLine.h"
#include "framework/RuntimeException.h"
#include "windows/Window_Main.h"

#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

const qint64 kBuildSecondsSince1904 = 3796387416LL;

} // namespace

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pageloom"));
    setApplicationDisplayName(QStringLiteral("Pageloom"));
    setOrganizationName(QStringLiteral("Marnivex"));
    setApplicationVersion(QStringLiteral("1.0.0"));
}

App::~App()
{
    delete mMenuBar.data();
}

App *App::Instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

MainMenuBar *App::MenuBar() const
{
    return mMenuBar;
}

void App::SetMenuBar(MainMenuBar *menuBar)
{
    mMenuBar = menuBar;
}

DateValue App::BuildDate()
{
    return DateValue::FromSecondsSince1904(kBuildSecondsSince1904);
}

QString App::SupportAddress()
{
    return QStringLiteral("support@marnivex.example");
}

bool App::HandlesEvent(const QString &name)
{
    return name == QLatin1String("Opening") || name == QLatin1String("UnhandledException");
}

QString App::UnhandledExceptionMessage(const QStringList &stack)
{
    return QStringLiteral("An error occurred. Please notify ") + SupportAddress()
           + QStringLiteral(".  Stack: ") + stack.join(EndOfLine::Native());
}

bool App::UnhandledException(const QStringList &stack)
{
    DialogService::Current().ShowMessage(UnhandledExceptionMessage(stack));
    // Not 0: the run ended in an error.
    QCoreApplication::exit(kUnhandledErrorExitCode);
    return true;
}

void App::handleEscapedError(const QStringList &stack)
{
    if (mInUnhandledException) {
        // The handler itself failed: nothing is left to report with.
        std::fputs("Pageloom: an error occurred while reporting an error\n", stderr);
        std::_Exit(kUnhandledErrorExitCode);
    }
    mInUnhandledException = true;
    try {
        UnhandledException(stack);
    } catch (...) {
        // Not even the message could be shown; the error must still not
        // cross the event loop.
        std::fputs("Pageloom: an error occurred while reporting an error\n", stderr);
        std::_Exit(kUnhandledErrorExitCode);
    }
    mInUnhandledException = false;
}

bool App::notify(QObject *receiver, QEvent *event)
{
    // No exception may cross the event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeException &error) {
        handleEscapedError(error.Stack());
    } catch (...) {
        handleEscapedError(RuntimeException::CurrentStack());
    }
    return false;
}

void App::QuitAction()
{
    mQuitting = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && !window->close()) {
            mQuitting = false;
            return;
        }
    }
    QCoreApplication::exit(0);
}

void App::TerminationRequested()
{
    Window_Main *window = Window_Main::Existing();
    // Asked again while the question of the last request waits: the page is
    // in its recovery copy, and the system wants the program gone.
    if (window != nullptr && window->AskingToEnd()) {
        window->EndKeepingRecoveryCopy();
    }
    // Inside a dialog's or a wait's own loop the window cannot close yet:
    // that dialog goes first, as if dismissed, and the request comes again.
    if (QThread::currentThread()->loopLevel() > 1) {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        QTimer::singleShot(50, this, &App::TerminationRequested);
        return;
    }
    if (window != nullptr) {
        window->CloseOnRequest();
        return;
    }
    QCoreApplication::exit(0);
}
