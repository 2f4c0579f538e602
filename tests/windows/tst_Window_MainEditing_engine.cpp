// Editing in the program's window as a person does, with real clicks and
// keys and both editors on their real pages: the keys reach the control
// that had them, Undo stays inside the page that is open, and nothing typed
// counts as saved before it is in a file.
#include "app/MainMenuBar.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorHistory.h"
#include "support/AppTestMain.h"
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
    void undoStaysInsideTheOpenedPage_data();
    void undoStaysInsideTheOpenedPage();
    void savedToTheClipboardIsStillUnsaved();
    void titleTakesNoTypingWhileTheSwitchIsOff();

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
};

void TestWindowMainEditing::init()
{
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

    MainMenuBar *bar = MainMenuBar::Existing();
    QVERIFY(bar != nullptr);
    QMenu *edit = bar->Child(QStringLiteral("EditMenu"));
    click(bar, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());
    // The window is active again, as the desktop makes it once the menu
    // has gone, and the next key comes a moment later.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::qWait(100);

    // Keys go where the system sends them: to the focused control.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    QTRY_VERIFY2(typed().contains(QStringLiteral("abcd")), qPrintable(typed()));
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
    QTest::qWait(600);
    const QString opened = body();

    QVERIFY(!editor()->History()->CanUndo());
    editor()->History()->Undo();
    QTest::qWait(300);
    QCOMPARE(body(), opened);

    if (how != "Clear") {
        TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
        QCOMPARE(css->Text(), kOpenedCSS);
        QVERIFY(!css->CanUndo());
        click(window->mxButton_Tab_Page());
        click(window->mxButton_Undo());
        QTest::qWait(300);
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
    QTest::qWait(300);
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

PAGELOOM_APP_TEST_MAIN(TestWindowMainEditing)
#include "tst_Window_MainEditing_engine.moc"
