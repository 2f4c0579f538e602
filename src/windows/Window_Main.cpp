#include "windows/Window_Main.h"

#include "app/App.h"
#include "app/MainMenuBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

QPointer<Window_Main> Window_Main::sInstance;

Window_Main *Window_Main::Instance()
{
    if (!sInstance) {
        auto *window = new Window_Main();
        sInstance = window;
        window->show();
    }
    return sInstance;
}

Window_Main *Window_Main::Existing()
{
    return sInstance;
}

Window_Main::Window_Main() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("Window_Main"));
    // The window lives while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

Window_Main::~Window_Main()
{
    // The menu bar belongs to the application, not to this window.
    if (MainMenuBar *bar = MainMenuBar::Existing(); bar != nullptr && bar->parent() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void Window_Main::Layout()
{
    setWindowTitle(QStringLiteral("Pageloom"));
    // The application's menu bar is shown by its main window.
    if (App *app = App::Instance(); app != nullptr && app->MenuBar() != nullptr) {
        setMenuBar(app->MenuBar());
    }
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("Content"));
    mContent->setMinimumSize(kWidth, kHeight);
    mContent->setMaximumSize(kMaximumSize, kMaximumSize);
    mContent->installEventFilter(this);
    setCentralWidget(mContent);
    resize(kWidth, kHeight + (menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0));
    centreOnScreen();
}

void Window_Main::CreateControls()
{
    CreateControls0();
    mControlsCreated = true;
}

void Window_Main::CreateControls0()
{
}

void Window_Main::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

QWidget *Window_Main::ControlByName(const QString &name) const
{
    return findChild<QWidget *>(name);
}

int Window_Main::TabStripLeft(int windowWidth, int stripWidth)
{
    // Of an odd difference the half pixel is dropped.
    return int(double(windowWidth - stripWidth) / 2.0);
}

void Window_Main::Event_Opening()
{
}

void Window_Main::Event_Resizing()
{
    QWidget *strip = ControlByName(QStringLiteral("Canvas_Seg"));
    if (strip == nullptr) {
        return;
    }
    strip->move(TabStripLeft(mContent->width(), strip->width()), strip->y());
}

bool Window_Main::Event_CancelClosing(bool appQuitting)
{
    Q_UNUSED(appQuitting);
    return false;
}

void Window_Main::Event_Closing()
{
    QCoreApplication::exit(0);
}

void Window_Main::closeEvent(QCloseEvent *event)
{
    const App *app = App::Instance();
    if (Event_CancelClosing(app != nullptr && app->IsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Closing();
}

void Window_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

bool Window_Main::eventFilter(QObject *watched, QEvent *event)
{
    // The resize rule needs the tab strip: not before the controls exist.
    if (watched == mContent && event->type() == QEvent::Resize && mControlsCreated) {
        Event_Resizing();
    }
    return QMainWindow::eventFilter(watched, event);
}
