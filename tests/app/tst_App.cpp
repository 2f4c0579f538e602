/*
 * Tests of the application object, the shared menu bar, the routing of menu items to focused
 * controls, and the program's start and end. Qt Test runs the slots in the order they are
 * declared, and the last three share state: the start test expects that no main window exists yet,
 * and the two closing tests run the event loop against whatever window Window_Main::Instance()
 * hands back. Error reporting is tested twice: once in this process, with dialogs that record
 * their messages, and once in a child run of this same binary, whose report throws and which must
 * end the process.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Startup.h"
#include "framework/MenuHandlers.h"
#include "framework/RuntimeException.h"
#include "support/AppTestMain.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QAction>
#include <QProcess>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <ctime>

class TestApp : public QObject
{
    Q_OBJECT

private slots:
    // The version fields are checked against fixed values, and the long version and package
    // information must be empty.
    void versionData();
    void handlesExactlyItsEvents_data();
    void handlesExactlyItsEvents();
    void buildDateIsFixedAndFresh();
    void buildDateIgnoresTimeZone_data();
    void buildDateIgnoresTimeZone();
    void unhandledErrorMessage_data();
    void unhandledErrorMessage();
    void escapedErrorShowsStackAndQuitsWithFailure();
    void failingReportStillEndsWithFailure();
    void childReportFails();
    void menuBarStructure();
    void menuBarIsOneObject();
    void editItemsGoToTheFocusedControl();
    void editItemsOfferWhatTheControlSaysActs();
    void startupAttachesMenuBarBeforeTheWindow();
    void closingTheWindowQuitsWithZero();
    void exitClosesTheWindowAsQuitting();
};

void TestApp::versionData()
{
    const App *app = App::Instance();
    QVERIFY(app != nullptr);
    QCOMPARE(app->ShortVersion, QStringLiteral("1.0.0 (Beta 2)"));
    QCOMPARE(app->MajorVersion, 1);
    QCOMPARE(app->MinorVersion, 0);
    QCOMPARE(app->BugVersion, 0);
    QCOMPARE(app->NonReleaseVersion, 0);
    QCOMPARE(app->StageCode, 2);
    QVERIFY(app->LongVersion.isEmpty());
    QVERIFY(app->PackageInfo.isEmpty());
}

// Only the exact names count: "opening" differs in letter case and is not handled, and neither is
// an empty name.
void TestApp::handlesExactlyItsEvents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("handled");
    QTest::newRow("Opening") << "Opening" << true;
    QTest::newRow("UnhandledException") << "UnhandledException" << true;
    QTest::newRow("Closing") << "Closing" << false;
    QTest::newRow("letter case counts") << "opening" << false;
    QTest::newRow("empty") << "" << false;
}

void TestApp::handlesExactlyItsEvents()
{
    QFETCH(QString, name);
    QFETCH(bool, handled);
    QCOMPARE(App::HandlesEvent(name), handled);
}

void TestApp::buildDateIsFixedAndFresh()
{
    DateValue first = App::BuildDate();
    const DateValue second = App::BuildDate();
    // The seconds count is fixed, so every call gives the same instant.
    QCOMPARE(first.SecondsSince1904(), qint64(3796387416LL));
    QCOMPARE(first, second);
    // Changing the first copy leaves the second and a fresh call at day 19, so each call hands out
    // a value of its own and not a shared one.
    first.SetDay(1);
    QCOMPARE(second.Day(), 19);
    QCOMPARE(App::BuildDate().Day(), 19);
}

void TestApp::buildDateIgnoresTimeZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("far east, summer time") << QByteArray("Pacific/Auckland");
    QTest::newRow("west, daylight saving") << QByteArray("America/Los_Angeles");
}

// TZ is set and tzset() is called so that the C library's time functions read the new zone.
void TestApp::buildDateIgnoresTimeZone()
{
    QFETCH(QByteArray, zone);
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    const DateValue date = App::BuildDate();
    const QList<int> reading = {date.Year(), date.Month(), date.Day(),
                                date.Hour(), date.Minute(), date.Second()};
    // The zone is put back before the comparison, because a failing QCOMPARE returns at once and
    // would leave the zone changed for the tests after it.
    qputenv("TZ", previous);
    tzset();
    QCOMPARE(reading, QList<int>({2024, 4, 19, 16, 3, 36}));
}

void TestApp::unhandledErrorMessage_data()
{
    // Frames are joined by newlines after a head that ends in a space, so an empty stack gives the
    // head alone, with its trailing blank.
    QTest::addColumn<QStringList>("stack");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("An error occurred. Please notify support@marnivex.example.  Stack: ");
    QTest::newRow("three frames") << QStringList({"a()", "b()", "c()"}) << head + "a()\nb()\nc()";
    QTest::newRow("empty stack keeps the trailing blank") << QStringList() << head;
}

void TestApp::unhandledErrorMessage()
{
    QFETCH(QStringList, stack);
    QFETCH(QString, expected);
    QCOMPARE(App::UnhandledExceptionMessage(stack), expected);
}

// External linkage, so that the stack can name it.
void failingHandler();
// Throws from a timer callback, that is, from inside the event loop, where the app's handling of
// escaped errors applies.
void failingHandler()
{
    throw RuntimeException(QStringLiteral("broken"));
}

void TestApp::escapedErrorShowsStackAndQuitsWithFailure()
{
    // The installed dialogs record each message instead of showing it.
    TestDialogs *dialogs = TestDialogs::Install();
    QTimer::singleShot(0, &failingHandler);
    // exec() returns once the error has been reported, with the code for unhandled errors and not
    // with zero.
    const int code = App::Instance()->exec();
    QCOMPARE(code, App::kUnhandledErrorExitCode);
    QVERIFY(code != 0);
    QCOMPARE(dialogs->Messages.size(), 1);
    const QString message = dialogs->Messages.constFirst();
    // The message built for an empty stack is the head alone, so this checks the head; two or more
    // newlines mean at least three frames.
    QVERIFY(message.startsWith(App::UnhandledExceptionMessage({})));
    // The stack names the function that raised the error, one frame a line.
    QVERIFY2(message.contains(QStringLiteral("failingHandler")), qPrintable(message));
    QVERIFY(message.count(QLatin1Char('\n')) >= 2);
    // Neither the error's message nor its class is shown.
    QVERIFY(!message.contains(QStringLiteral("broken")));
    // The installed dialogs are cleared so that later tests do not record into them.
    DialogService::Install(nullptr);
}

namespace {

// A message box that cannot be shown.
class BrokenDialogs : public DialogService
{
public:
    // Throws on every message, so that reporting the error fails in its turn.
    void ShowMessage(const QString &) override { throw std::runtime_error("no message box"); }
};

// Set only in the child's environment; it lets childReportFails run there and makes it skip in the
// ordinary run.
const char kChildVariable[] = "PAGELOOM_TST_APP_CHILD";

} // namespace

// The child is this test binary, started again with the variable set and the slot's name as its
// argument, so only childReportFails runs in it; a process of its own is needed because that slot
// must end the process.
void TestApp::failingReportStillEndsWithFailure()
{
    // The report itself fails: the process ends with a failure code, and
    // the error never reaches the event loop (which would abort).
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childReportFails")});
    QVERIFY(child.waitForFinished(60000));
    // A normal exit with the unhandled-error code shows that the process ended through its own
    // code and did not abort or crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), App::kUnhandledErrorExitCode);
    QVERIFY(child.readAllStandardError().contains("an error occurred while reporting an error"));
}

void TestApp::childReportFails()
{
    if (qEnvironmentVariableIsEmpty(kChildVariable)) {
        QSKIP("runs only as the child of failingReportStillEndsWithFailure");
    }
    DialogService::Install(std::make_unique<BrokenDialogs>());
    QTimer::singleShot(0, &failingHandler);
    App::Instance()->exec();
    // Reached only if exec() returns, which the failing report must prevent.
    QFAIL("the process should have ended");
}

void TestApp::menuBarStructure()
{
    // Each top-level action carries a menu, written as the menu's object name, "=", and the
    // action's text.
    MainMenuBar *bar = MainMenuBar::Instance();
    QStringList menus;
    for (QAction *action : bar->actions()) {
        menus << action->menu()->objectName() + "=" + action->text();
    }
    QCOMPARE(menus, QStringList({"FileMenu=&File", "EditMenu=&Edit", "HelpMenu=&Help"}));

    // Each item becomes its object name, its text (or "-" for a separator) and its shortcut,
    // joined by "|"; an item without a shortcut ends in "|".
    auto describe = [](QMenu *menu) {
        QStringList items;
        for (QAction *item : menu->actions()) {
            items << item->objectName() + "|" + (item->isSeparator() ? "-" : item->text()) + "|"
                         + item->shortcut().toString();
        }
        return items;
    };
    QCOMPARE(describe(bar->Child("FileMenu")), QStringList({"FileQuit|E&xit|"}));
    QCOMPARE(describe(bar->Child("EditMenu")),
             QStringList({"EditUndo|&Undo|Ctrl+Z", "EditSeparator1|-|", "EditCut|Cu&t|Ctrl+X",
                          "EditCopy|&Copy|Ctrl+C", "EditPaste|&Paste|Ctrl+V", "EditClear|&Delete|",
                          "EditSeparator2|-|", "EditSelectAll|Select &All|Ctrl+A"}));
    QVERIFY(bar->Child("HelpMenu")->actions().isEmpty());
    // Item() gives null for names the bar does not hold, so these items are absent.
    for (const char *absent : {"EditRedo", "EditFind", "EditReplace", "EditGotoLine", "EditDelete"}) {
        QVERIFY2(bar->Item(QLatin1String(absent)) == nullptr, absent);
    }
}

void TestApp::menuBarIsOneObject()
{
    QCOMPARE(MainMenuBar::Instance(), MainMenuBar::Instance());
    QCOMPARE(App::Instance()->MenuBar(), MainMenuBar::Instance());
}

void TestApp::editItemsGoToTheFocusedControl()
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    // The inner field is not registered itself: a menu item reaches the handler of its nearest
    // registered parent, so triggering Copy while it has focus logs "second copy".
    auto *inner = new QLineEdit(second); // a child of a registered control
    QStringList calls;
    MenuHandlers::Register(first, "EditCopy", [&]() { calls << "first copy"; return true; });
    MenuHandlers::Register(second, "EditCopy", [&]() { calls << "second copy"; return true; });
    MenuHandlers::Register(second, "EditClear", [&]() { calls << "second clear"; return false; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto trigger = [](const char *name) {
        MainMenuBar::Instance()->Item(QLatin1String(name))->trigger();
    };
    first->setFocus();
    // Focus arrives through events, so QTRY_COMPARE waits for it before the trigger.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    trigger("EditCopy");
    trigger("EditClear"); // no handler on the focused control: nothing happens
    inner->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), inner);
    trigger("EditCopy");
    QCOMPARE(calls, QStringList({"first copy", "second copy"}));
    // Dispatch returns the handler's own result: the handler for "EditClear" runs and logs its
    // call but returns false, and an item without a handler also gives false.
    QVERIFY(!MenuHandlers::Dispatch(inner, "EditClear"));
    QCOMPARE(calls.last(), QStringLiteral("second clear"));
    QVERIFY(MenuHandlers::Dispatch(first, "EditCopy"));
    QVERIFY(!MenuHandlers::Dispatch(first, "EditUndo"));

    // The inner field is deleted along with its parent.
    delete second;
    // The first control never had a handler for "EditClear", and deleting its sibling does not
    // give it one.
    QVERIFY(MenuHandlers::Receiver(first, "EditClear") == nullptr);
}

// A control that tells what acts is asked once for all the items it
// receives; one that tells nothing acts on every item it has a handler for.
void TestApp::editItemsOfferWhatTheControlSaysActs()
{
    QWidget window;
    auto *telling = new QWidget(&window);
    auto *inner = new QWidget(telling);
    auto *silent = new QWidget(&window);
    int asked = 0;
    for (const char *item : {"EditUndo", "EditCut", "EditCopy"}) {
        MenuHandlers::Register(telling, item, [] { return true; });
    }
    // Counts the calls, to show that the control is asked once for all four items and not once for
    // each.
    MenuHandlers::RegisterAvailability(telling, [&asked] {
        ++asked;
        return QSet<QString>{"EditCopy", "EditPaste"};
    });
    MenuHandlers::Register(silent, "EditCut", [] { return true; });
    const QStringList items{"EditUndo", "EditCut", "EditCopy", "EditPaste"};
    // An item must have a handler and be named by the control: only Copy is both, since Paste has
    // no handler and Undo and Cut are not named.
    QCOMPARE(MenuHandlers::Available(inner, items), QSet<QString>{"EditCopy"});
    QCOMPARE(asked, 1);
    QCOMPARE(MenuHandlers::Available(silent, items), QSet<QString>{"EditCut"});
    // Without a control nothing is available.
    QCOMPARE(MenuHandlers::Available(nullptr, items), QSet<QString>());
}

void TestApp::startupAttachesMenuBarBeforeTheWindow()
{
    // This must run before any other test creates the main window.
    QVERIFY(Window_Main::Existing() == nullptr);
    QVERIFY(App::Instance()->MenuBar() != nullptr);
    Startup::LateStartup();
    Window_Main *window = Window_Main::Existing();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // The window carries the one shared menu bar, which existed before the window did.
    QCOMPARE(window->menuBar(), static_cast<QMenuBar *>(MainMenuBar::Instance()));
    QCOMPARE(Window_Main::Instance(), window);
}

void TestApp::closingTheWindowQuitsWithZero()
{
    Window_Main *window = Window_Main::Instance();
    QPointer<Window_Main> guard(window);
    // Queued with a zero delay so that close() runs inside exec(), whose return value is then
    // checked.
    QTimer::singleShot(0, window, &QWidget::close);
    QCOMPARE(App::Instance()->exec(), 0);
    // QTRY_VERIFY waits, because the window may be deleted only after the loop has returned.
    QTRY_VERIFY(guard.isNull());
    // The menu bar outlives the window.
    QVERIFY(MainMenuBar::Existing() != nullptr);
}

void TestApp::exitClosesTheWindowAsQuitting()
{
    Window_Main *window = Window_Main::Instance();
    QPointer<Window_Main> guard(window);
    // Triggered from inside the loop; the program quits with zero and marks itself as quitting.
    QTimer::singleShot(0, []() { MainMenuBar::Instance()->Item("FileQuit")->trigger(); });
    QCOMPARE(App::Instance()->exec(), 0);
    QVERIFY(App::Instance()->IsQuitting());
    QTRY_VERIFY(guard.isNull());
}

PAGELOOM_APP_TEST_MAIN(TestApp)

#include "tst_App.moc"
