// Editing in the program's window as a person does, with real clicks and
// keys and both editors on their real pages: the keys reach the control
// that had them, Undo stays inside the page that is open, nothing typed
// counts as saved before it is in a file, however late its report, and an
// Open the page editor cannot take changes nothing.
#include "app/MainMenuBar.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorHistory.h"
#include "support/AppTestMain.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Answer = DialogService::Answer;

const QString kOpenedCSS = QStringLiteral("p { color: teal; }");
const QString kOpenedPage = QStringLiteral(
    "<html><head><title>Opened</title><style>p { color: teal; }</style></head>"
    "<body><p>opened</p></body></html>");

} // namespace

class TestWindowMainEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void escapeFromAMenuGivesTheKeysBack_data();
    void escapeFromAMenuGivesTheKeysBack();
    void lateFocusReportLeavesTheKeys_data();
    void lateFocusReportLeavesTheKeys();
    void undoStaysInsideTheOpenedPage_data();
    void undoStaysInsideTheOpenedPage();
    void savedToTheClipboardIsStillUnsaved();
    void titleTakesNoTypingWhileTheSwitchIsOff();
    void lastKeysCountBeforeAQuestion_data();
    void lastKeysCountBeforeAQuestion();
    void savedRightAfterTypingStaysSaved_data();
    void savedRightAfterTypingStaysSaved();
    void openTheEditorRefusesChangesNothing_data();
    void openTheEditorRefusesChangesNothing();
    void returningToThePageChangesNothing_data();
    void returningToThePageChangesNothing();

private:
    TesseraEditor *editor() const { return window->TesseraEditor1(); }
    QString body() const { return editor()->HTML(); }
    // A click into the editing area below its text, then to the end of the
    // line, as a person starts typing there.
    void focusBody();
    void click(QWidget *control, QPoint at = QPoint(10, 10))
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    QPointer<Window_Main> window;
    TestDialogs *dialogs = nullptr;
    // Where an end of the session keeps its recovery copy.
    std::unique_ptr<QTemporaryDir> state;
};

void TestWindowMainEditing::init()
{
    state = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
    dialogs = TestDialogs::Install();
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(editor()->isReady() && window->TesseraSyntaxEditor_CSS()->isReady(),
                             60000);
    QTRY_VERIFY_WITH_TIMEOUT(body().contains(QStringLiteral("Untitled")), 10000);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestWindowMainEditing::cleanup()
{
    if (window) {
        window->htmlChanged = false;
        delete window.data();
    }
    DialogService::Install(nullptr);
    qunsetenv("XDG_STATE_HOME");
}

void TestWindowMainEditing::focusBody()
{
    QWidget *keys = editor()->WebView()->focusProxy();
    click(keys, QPoint(300, 300));
    QTRY_COMPARE_WITH_TIMEOUT(
        editor()->ExecuteJavaScriptSync(QStringLiteral(
            "String(document.hasFocus() && "
            "document.activeElement.classList.contains('sun-editor-editable'))")),
        std::optional<QString>(QStringLiteral("true")), 10000);
    QTest::keyClick(keys, Qt::Key_End);
}

// Escape closes the menu and the keys go on to the control that had them,
// not to the menu bar.
void TestWindowMainEditing::escapeFromAMenuGivesTheKeysBack_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("page editor") << "body";
    QTest::newRow("title field") << "title";
}

void TestWindowMainEditing::escapeFromAMenuGivesTheKeysBack()
{
    QFETCH(QString, control);
    QLineEdit *title = window->TextField_Title();
    const auto typed = [&]() { return control == "body" ? body() : title->text(); };
    if (control == "body") {
        focusBody();
    } else {
        click(window->mxButton_Tab_Page());
        click(window->mxToggle1(), QPoint(30, 9));
        click(title);
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTRY_VERIFY(typed().contains(QStringLiteral("ab")));
    QWidget *const had = QApplication::focusWidget();

    MainMenuBar *bar = MainMenuBar::Existing();
    QVERIFY(bar != nullptr);
    QMenu *edit = bar->Child(QStringLiteral("EditMenu"));
    click(bar, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());
    // The window is active again, as the desktop makes it once the menu
    // has gone, with the focus where it was.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::focusWidget(), had);

    // Keys go where the system sends them: to the focused control.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    QTRY_VERIFY2(typed().contains(QStringLiteral("abcd")), qPrintable(typed()));
}

// The page editor's page tells of its focus after the fact; when that
// report comes in, the person may already be typing on the other tab.
// The keys stay where they are, and the focus stays put.
void TestWindowMainEditing::lateFocusReportLeavesTheKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("style sheet") << "style sheet";
    QTest::newRow("title field") << "title";
}

void TestWindowMainEditing::lateFocusReportLeavesTheKeys()
{
    QFETCH(QString, control);
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    QLineEdit *title = window->TextField_Title();
    click(window->mxButton_Tab_Page());
    click(window->mxToggle1(), QPoint(30, 9));
    std::function<QString()> typed;
    if (control == "title") {
        click(title);
        QTRY_COMPARE(QApplication::focusWidget(), title);
        typed = [title] { return title->text(); };
    } else {
        click(css->WebView()->focusProxy(), QPoint(200, 200));
        QTRY_COMPARE(css->ExecuteJavaScriptSync(QStringLiteral("String(window.editor.isFocused())")),
                     std::optional<QString>(QStringLiteral("true")));
        typed = [css] { return css->Text(); };
    }
    QWidget *const keys = QApplication::focusWidget();
    int moves = 0;
    const QMetaObject::Connection counting =
        connect(qApp, &QApplication::focusChanged, this, [&moves] { ++moves; });
    // What the engine tells the page when its window takes the focus.
    editor()->ExecuteJavaScript(QStringLiteral("window.dispatchEvent(new FocusEvent('focus'));"));
    QVERIFY(PageSettled::Wait(*editor()));
    QVERIFY(PageSettled::Wait(*editor()));
    disconnect(counting);
    QCOMPARE(moves, 0);
    QCOMPARE(QApplication::focusWidget(), keys);
    QTest::keyClicks(keys, QStringLiteral("late"));
    QTRY_VERIFY2(typed().contains(QStringLiteral("late")), qPrintable(typed()));
}

// Open, Open from the clipboard and Clear start a fresh history: Undo does
// not bring back the page before, in the body or in the style sheet the
// page brought.
void TestWindowMainEditing::undoStaysInsideTheOpenedPage_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("open a file") << "From File";
    QTest::newRow("open from the clipboard") << "From Clipboard";
    QTest::newRow("clear") << "Clear";
}

void TestWindowMainEditing::undoStaysInsideTheOpenedPage()
{
    QFETCH(QString, how);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    focusBody();
    QTest::keyClicks(editor()->WebView()->focusProxy(), QStringLiteral(" before"));
    QTRY_VERIFY(body().contains(QStringLiteral("before")));
    QTRY_VERIFY(window->htmlChanged);
    window->SetStyleSheetText(QStringLiteral("h1 { color: red; }"));

    dialogs->Answers = {Answer::Alternate};
    if (how == "Clear") {
        click(window->mxButton_Clear());
    } else {
        const QString file = folder.filePath(QStringLiteral("opened.html"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(kOpenedPage.toUtf8());
        written.close();
        QGuiApplication::clipboard()->setText(kOpenedPage);
        dialogs->PopupChoices = {how};
        dialogs->OpenFiles = {file};
        click(window->mxButton_Open());
    }
    const QString expected = how == "Clear" ? QString() : QStringLiteral("opened");
    QTRY_VERIFY(!body().contains(QStringLiteral("before")) && body().contains(expected));
    QVERIFY(PageSettled::Wait(*editor()));
    const QString opened = body();

    QVERIFY(!editor()->History()->CanUndo());
    editor()->History()->Undo();
    QVERIFY(PageSettled::Wait(*editor()));
    QCOMPARE(body(), opened);

    if (how != "Clear") {
        TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
        QCOMPARE(css->Text(), kOpenedCSS);
        QVERIFY(!css->CanUndo());
        click(window->mxButton_Tab_Page());
        click(window->mxButton_Undo());
        // Read after whatever Undo sent: the editor runs the host's scripts
        // in turn, and its history takes no time.
        QCOMPARE(css->Text(), kOpenedCSS);
    }
}

// A copy on the clipboard is gone with the next copy anywhere: the page
// stays unsaved, and Clear asks first.
void TestWindowMainEditing::savedToTheClipboardIsStillUnsaved()
{
    focusBody();
    QTest::keyClicks(editor()->WebView()->focusProxy(), QStringLiteral(" typed"));
    QTRY_VERIFY(window->htmlChanged);
    dialogs->PopupChoices = {QStringLiteral("To Clipboard")};
    click(window->mxButton_Save());
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("typed")));
    QVERIFY(window->htmlChanged);

    dialogs->Answers = {Answer::Cancel};
    click(window->mxButton_Clear());
    QCOMPARE(dialogs->Asked, QStringList{Window_Main::ClearQuestion()});
    QVERIFY(PageSettled::Wait(*editor()));
    QVERIFY(body().contains(QStringLiteral("typed")));
}

// With the switch off the title is not saved, so from the start it takes
// no typing; the switch turns it on.
void TestWindowMainEditing::titleTakesNoTypingWhileTheSwitchIsOff()
{
    click(window->mxButton_Tab_Page());
    QLineEdit *title = window->TextField_Title();
    QVERIFY(!window->mxToggle1()->Value());
    click(title);
    QTest::keyClicks(title, QStringLiteral("lost"));
    QCOMPARE(title->text(), QString());

    click(window->mxToggle1(), QPoint(30, 9));
    click(title);
    QTest::keyClicks(title, QStringLiteral("kept"));
    QCOMPARE(title->text(), QStringLiteral("kept"));
    QVERIFY(window->BuildHTML().contains(QStringLiteral("<title>kept</title>")));
}

// The page editor reports a change once typing pauses, the style sheet a
// second after, and the body's source view only when it closes: a question
// right after the last key still knows of it. Keys that change nothing, and
// a source view opened and left as it was, ask nothing.
void TestWindowMainEditing::lastKeysCountBeforeAQuestion_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("asks");
    for (const char *command : {"close", "Clear", "Open", "end of session"}) {
        QTest::newRow(QByteArray("body, ") + command) << "body" << command << true;
    }
    QTest::newRow("body, keys that change nothing, close") << "body, no change" << "close" << false;
    QTest::newRow("source view, close") << "source view" << "close" << true;
    QTest::newRow("source view, end of session") << "source view" << "end of session" << true;
    QTest::newRow("source view, nothing typed, close") << "source view, no change" << "close" << false;
    QTest::newRow("style sheet, close") << "style sheet" << "close" << true;
}

void TestWindowMainEditing::lastKeysCountBeforeAQuestion()
{
    QFETCH(QString, where);
    QFETCH(QString, command);
    QFETCH(bool, asks);
    const QString typed = QStringLiteral(" typed");
    const bool changes = !where.endsWith(QLatin1String("no change"));
    std::function<QString()> holds;
    if (where.startsWith(QLatin1String("body"))) {
        focusBody();
        holds = [this] {
            return editor()->ExecuteJavaScriptSync(
                QStringLiteral("document.querySelector('.sun-editor-editable').textContent")).value_or(QString());
        };
    } else if (where.startsWith(QLatin1String("source view"))) {
        const QString codeMirror = QStringLiteral("editor.core.options.codeMirrorEditor");
        editor()->SetView(TesseraEditor::Views::Code);
        QTRY_VERIFY(editor()->View() == TesseraEditor::Views::Code);
        editor()->WebView()->setFocus();
        editor()->ExecuteJavaScriptSync(codeMirror + QStringLiteral(".focus(); ") + codeMirror
                                        + QStringLiteral(".setCursor(0, 0);"));
        holds = [this, codeMirror] {
            return editor()->ExecuteJavaScriptSync(codeMirror + QStringLiteral(".getValue()"))
                .value_or(QString());
        };
    } else {
        TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
        click(window->mxButton_Tab_Page());
        click(window->mxToggle1(), QPoint(30, 9));
        click(css->WebView()->focusProxy(), QPoint(200, 200));
        QTRY_COMPARE(css->ExecuteJavaScriptSync(QStringLiteral("String(window.editor.isFocused())")),
                     std::optional<QString>(QStringLiteral("true")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        holds = [css] {
            return css->ExecuteJavaScriptSync(QStringLiteral("window.editor.getValue()")).value_or(QString());
        };
    }
    QWidget *keys = QApplication::focusWidget();
    QVERIFY(keys != nullptr);
    if (changes) {
        QTest::keyClicks(keys, typed);
        // The keys have reached the page; its report is still to come.
        QVERIFY(QTest::qWaitFor([&] { return holds().contains(typed); }, 5000));
    } else {
        QTest::keyClick(keys, Qt::Key_Left);
        QTest::keyClick(keys, Qt::Key_Right);
    }
    QVERIFY(!window->htmlChanged);

    dialogs->Answers = {Answer::Cancel};
    QString question = Window_Main::CloseQuestion();
    if (command == "close") {
        // The window's own decision whether it may close: an engine test
        // cannot let the program end.
        QCOMPARE(window->Event_CancelClosing(false), asks);
    } else if (command == "Clear") {
        question = Window_Main::ClearQuestion();
        click(window->mxButton_Clear());
    } else if (command == "Open") {
        question = Window_Main::OpenQuestion();
        dialogs->PopupChoices = {QStringLiteral("From Clipboard")};
        QGuiApplication::clipboard()->setText(QStringLiteral("<p>clip</p>"));
        click(window->mxButton_Open());
    } else {
        QCOMPARE(window->CommitSession([] { return true; }), !asks);
    }

    QCOMPARE(dialogs->Asked, asks ? QStringList{question} : QStringList());
    QCOMPARE(window->htmlChanged, asks);
    // Cancelled: what was typed is still there.
    QCOMPARE(holds().contains(typed), changes);
}

// A save right after the last keys writes them, and their report, due a
// moment later, does not make the saved page count as changed again; also
// when earlier edits had already been reported.
void TestWindowMainEditing::savedRightAfterTypingStaysSaved_data()
{
    QTest::addColumn<bool>("reportedBefore");
    QTest::newRow("first keys") << false;
    QTest::newRow("after a reported edit") << true;
}

void TestWindowMainEditing::savedRightAfterTypingStaysSaved()
{
    QFETCH(bool, reportedBefore);
    focusBody();
    QWidget *keys = editor()->WebView()->focusProxy();
    if (reportedBefore) {
        QTest::keyClicks(keys, QStringLiteral(" earlier"));
        QTRY_VERIFY(window->htmlChanged);
    }
    QTest::keyClicks(keys, QStringLiteral(" typed"));
    QVERIFY(QTest::qWaitFor(
        [this] {
            return editor()
                ->ExecuteJavaScriptSync(QStringLiteral(
                    "document.querySelector('.sun-editor-editable').textContent"))
                .value_or(QString())
                .contains(QStringLiteral(" typed"));
        },
        5000));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    dialogs->PopupChoices = {QStringLiteral("To File")};
    dialogs->SaveFiles = {path};
    click(window->mxButton_Save());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(" typed"));
    QVERIFY(!window->htmlChanged);
    // Past the editor's pause before it reports, and past its report.
    QVERIFY(PageSettled::Wait(*editor()));
    QVERIFY(!window->htmlChanged);
    QCOMPARE(window->Event_CancelClosing(false), false);
    QCOMPARE(dialogs->Asked, QStringList());
}

// The page editor cannot take the body of the page opened (its cleaning
// throws): the page open before stays whole, title, style sheet, frame and
// file name with it, and the person is told.
void TestWindowMainEditing::openTheEditorRefusesChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from a file") << "From File";
    QTest::newRow("from the clipboard") << "From Clipboard";
}

void TestWindowMainEditing::openTheEditorRefusesChangesNothing()
{
    QFETCH(QString, how);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&folder](const QString &name, const QString &text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    };
    const QString first = folder.filePath(QStringLiteral("first.html"));
    QVERIFY(write(QStringLiteral("first.html"), QStringLiteral(
        "<html lang=\"de\"><head><title>First</title><style>p { color: teal; }</style></head>"
        "<body><p>first</p></body></html>")));
    const QString second = QStringLiteral(
        "<html lang=\"fr\"><head><title>Second</title><style>p { color: red; }</style></head>"
        "<body><p>second</p></body></html>");
    QVERIFY(write(QStringLiteral("second.html"), second));
    QGuiApplication::clipboard()->setText(second);
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {first};
    click(window->mxButton_Open());
    QTRY_VERIFY(body().contains(QStringLiteral("first")));
    QVERIFY(PageSettled::Wait(*editor()));
    QVERIFY(!window->htmlChanged);

    QCOMPARE(editor()->ExecuteJavaScriptSync(QStringLiteral(
                 "editor.core._outsideContents = function () { throw new TypeError('refused'); }; 'ok'")),
             std::optional<QString>(QStringLiteral("ok")));
    dialogs->PopupChoices = {how};
    dialogs->OpenFiles = {folder.filePath(QStringLiteral("second.html"))};
    click(window->mxButton_Open());

    QCOMPARE(dialogs->Messages, QStringList{Window_Main::OpenFailedMessage()});
    QVERIFY(PageSettled::Wait(*editor()));
    QVERIFY(!window->htmlChanged);
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("First"));
    QCOMPARE(window->StyleSheetText(), QStringLiteral("p { color: teal; }"));
    QCOMPARE(window->LastFile, first);
    const QString document = window->BuildHTML();
    QVERIFY2(document.contains(QStringLiteral("<html lang=\"de\">")), qPrintable(document));
    QVERIFY2(document.contains(QStringLiteral("<p>first</p>")), qPrintable(document));
    QVERIFY(!document.contains(QStringLiteral("second")));
}

// Going to another tab and back focuses the page editor, which changes
// nothing, also on a page whose content starts outside any line (as opened
// pages may); the first key then types at the page's start, in a line of
// its own.
void TestWindowMainEditing::returningToThePageChangesNothing_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("typed");
    const QString pictures = QStringLiteral("<img src=\"a.png\"><img src=\"b.png\"><p>after</p>");
    QTest::newRow("picture first, page") << "page" << QStringLiteral("<img src=\"a.png\"><p>after</p>")
                                         << QStringLiteral("<p>X</p><img src=\"a.png\"><p>after</p>");
    QTest::newRow("pictures first, page") << "page" << pictures << QStringLiteral("<p>X</p>") + pictures;
    QTest::newRow("pictures first, preview") << "preview" << pictures << QStringLiteral("<p>X</p>") + pictures;
}

void TestWindowMainEditing::returningToThePageChangesNothing()
{
    QFETCH(QString, tab);
    QFETCH(QString, body);
    QFETCH(QString, typed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("page.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QStringLiteral("<html><head><title>Page</title></head><body>%1</body></html>")
                           .arg(body)
                           .toUtf8())
            > 0);
    file.close();
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {file.fileName()};
    click(window->mxButton_Open());
    QTRY_COMPARE(this->body(), body);
    QVERIFY(PageSettled::Wait(*editor()));

    click(tab == QLatin1String("page") ? window->mxButton_Tab_Page() : window->mxButton_Tab_Preview());
    click(window->mxButton_Tab_HTML());
    // The editor runs the host's scripts in turn: read once the focus is in.
    QTRY_COMPARE(editor()->ExecuteJavaScriptSync(QStringLiteral(
                     "String(document.activeElement === editor.core.context.element.wysiwyg)")),
                 std::optional<QString>(QStringLiteral("true")));
    QCOMPARE(this->body(), body);
    QVERIFY(!window->HasUnsavedChanges());

    QTest::keyClicks(editor()->WebView()->focusProxy(), QStringLiteral("X"));
    QTRY_COMPARE(this->body(), typed);
    QVERIFY(window->HasUnsavedChanges());
}

PAGELOOM_APP_TEST_MAIN(TestWindowMainEditing)
#include "tst_Window_MainEditing_engine.moc"
