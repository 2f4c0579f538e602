// What the program's window offers, it does, used as a person uses it with
// the mouse and keys: the Edit menu offers an item exactly when it acts on
// the focused control, and then it acts; a file dropped on an editor is
// taken, or the drop is not offered.
#include "app/MainMenuBar.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Answer = DialogService::Answer;

// Typed into each editable control by the tests. The checks look for it in the control's text, and
// a Delete or Undo that acts leaves none of it.
const QString kTyped = QStringLiteral("Hello");

} // namespace

// Each test gets a fresh main window in init, with its own state folder and test dialogs, and
// cleanup deletes that window. The helpers keep state in the fields: focus sets text and
// selection, and openEditMenu fills offered.
class TestWindowMainOffers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, and cleanup after, so no row
    // sees another row's window or answers.
    void init();
    void cleanup();
    void editMenuOffersWhatActs_data();
    void editMenuOffersWhatActs();
    void styleSheetDropLoads_data();
    void styleSheetDropLoads();
    void pageDropOpens_data();
    void pageDropOpens();

private:
    TesseraEditor *editor() const { return window->TesseraEditor1(); }
    TesseraSyntaxEditor *css() const { return window->TesseraSyntaxEditor_CSS(); }
    // The default point sits near the control's top-left corner, inside small buttons.
    void click(QWidget *control, QPoint at = QPoint(10, 10))
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
    // The keyboard in the control, as a person puts it there; text and
    // selection read the control's text and its selected text from then on.
    void focus(const QString &control);
    // Opens the Page tab, then clicks the toggle at (30, 9) and checks that it is on. The title
    // and the style sheet are used only with it on. A failed QVERIFY here returns from this helper
    // only, but the test is already marked failed.
    void switchOn()
    {
        click(window->mxButton_Tab_Page());
        click(window->mxToggle1(), QPoint(30, 9));
        QVERIFY(window->mxToggle1()->Value());
    }
    // Opens the Edit menu with the mouse; offered names the items it offers.
    void openEditMenu();
    // Clicks the item of the open Edit menu.
    void choose(const QString &item);
    // A drag of the files over the control's view and a drop there, with
    // the engine's drag events; whether the view took the drag as it
    // entered. ready waits for the page to show that it takes the drop.
    bool drop(QWidget *view, const QStringList &files, const std::function<bool()> &ready = {});
    // Returns an empty path when the file cannot be opened or is written short, so callers check
    // isEmpty.
    QString writeFile(const QString &name, const QByteArray &content);

    QPointer<Window_Main> window;
    // Set by focus, or directly by a test. It is used in checks and retry loops, so every read
    // goes to the control again.
    std::function<QString()> text;
    std::function<QString()> selection;
    // Object names of the enabled items, in menu order, from the last openEditMenu.
    QStringList offered;
    TestDialogs *dialogs = nullptr;
    // Holds the written files and the XDG_STATE_HOME folder. Deleting it in the next init or at
    // the end removes both.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestWindowMainOffers::init()
{
    // The folder must exist before XDG_STATE_HOME points into it and before the window is made, so
    // each test's window keeps its state in a fresh, empty place.
    folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder->path()));
    dialogs = TestDialogs::Install();
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Both web editors load their pages without blocking; keys or scripts sent before they are
    // ready would be lost.
    QTRY_VERIFY_WITH_TIMEOUT(editor()->isReady() && css()->isReady(), 60000);
    // The new page's text holds "Untitled", which the preview Copy row later expects on the
    // clipboard.
    QTRY_VERIFY_WITH_TIMEOUT(editor()->HTML().contains(QStringLiteral("Untitled")), 10000);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Deletes the window unasked, whatever a test left unsaved.
void TestWindowMainOffers::cleanup()
{
    // The QPointer is null if the window has already gone, so there is nothing to delete.
    if (window) {
        // Cleared before the delete, so the window goes as one with no changed page.
        window->htmlChanged = false;
        delete window.data();
    }
    DialogService::Install(nullptr);
    qunsetenv("XDG_STATE_HOME");
}

void TestWindowMainOffers::focus(const QString &control)
{
    // Every branch clicks into the control, waits until that control itself reports focus, and
    // puts the cursor at the end, so typed text goes after what is there.
    if (control == QLatin1String("title")) {
        switchOn();
        QLineEdit *title = window->TextField_Title();
        click(title);
        QTRY_COMPARE(QApplication::focusWidget(), title);
        text = [title] { return title->text(); };
        selection = [title] { return title->selectedText(); };
        return;
    }
    if (control == QLatin1String("style sheet")) {
        switchOn();
        TesseraSyntaxEditor *sheet = css();
        click(sheet->WebView()->focusProxy(), QPoint(200, 200));
        // A web view's widget can hold the keyboard while the script editor inside does not, so
        // the wait asks the editor itself.
        QTRY_COMPARE(sheet->ExecuteJavaScriptSync(QStringLiteral("String(window.editor.isFocused())")),
                     std::optional<QString>(QStringLiteral("true")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        text = [sheet] {
            // A script read that gives no answer counts as empty text.
            return sheet->ExecuteJavaScriptSync(QStringLiteral("window.editor.getValue()"))
                .value_or(QString());
        };
        selection = [sheet] {
            return sheet->ExecuteJavaScriptSync(QStringLiteral("window.editor.getSelectedText()"))
                .value_or(QString());
        };
        return;
    }
    if (control == QLatin1String("preview")) {
        QWebEngineView *preview = window->HTMLViewer1();
        // The spy is made before the tab click, so a load that finishes right after the click is
        // still counted.
        QSignalSpy loaded(preview, &QWebEngineView::loadFinished);
        click(window->mxButton_Tab_Preview());
        QTRY_VERIFY(!loaded.isEmpty() && preview->focusProxy() != nullptr);
        click(preview->focusProxy(), QPoint(300, 300));
        QTRY_COMPARE(QApplication::focusWidget(), preview->focusProxy());
        // The preview cannot be typed into, so its text is always empty.
        text = [] { return QString(); };
        return;
    }
    TesseraEditor *body = editor();
    if (control == QLatin1String("source view")) {
        // The source view is set through SetView, not its toolbar button, and the wait covers the
        // switch.
        body->SetView(TesseraEditor::Views::Code);
        QTRY_VERIFY(body->View() == TesseraEditor::Views::Code);
        click(body->WebView()->focusProxy(), QPoint(400, 150));
        QTRY_COMPARE(body->ExecuteJavaScriptSync(
                         QStringLiteral("String(editor.core.options.codeMirrorEditor.hasFocus())")),
                     std::optional<QString>(QStringLiteral("true")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        text = [body] {
            return body->ExecuteJavaScriptSync(
                       QStringLiteral("editor.core.options.codeMirrorEditor.getValue()"))
                .value_or(QString());
        };
        selection = [body] {
            return body->ExecuteJavaScriptSync(
                       QStringLiteral("editor.core.options.codeMirrorEditor.getSelection()"))
                .value_or(QString());
        };
        return;
    }
    // Any other name, "body" among them, lands in the editing area.
    click(body->WebView()->focusProxy(), QPoint(300, 300));
    QTRY_COMPARE(body->ExecuteJavaScriptSync(QStringLiteral(
                     "String(document.hasFocus() && "
                     "document.activeElement.classList.contains('sun-editor-editable'))")),
                 std::optional<QString>(QStringLiteral("true")));
    // Ctrl+End moves to the very end of the page, so the later Shift+Home selects only the typed
    // line's end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    text = [body] {
        return body
            ->ExecuteJavaScriptSync(
                QStringLiteral("document.querySelector('.sun-editor-editable').textContent"))
            .value_or(QString());
    };
    selection = [body] {
        return body->ExecuteJavaScriptSync(QStringLiteral("window.getSelection().toString()"))
            .value_or(QString());
    };
}

void TestWindowMainOffers::openEditMenu()
{
    MainMenuBar *bar = MainMenuBar::Existing();
    QMenu *edit = bar->Child(QStringLiteral("EditMenu"));
    // Clicks the middle of the Edit title in the menu bar, where a person would.
    click(bar, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), 10000);
    offered.clear();
    // Separators have no name, and disabled items are not offered.
    for (const QAction *item : edit->actions()) {
        if (!item->isSeparator() && item->isEnabled()) {
            offered << item->objectName();
        }
    }
}

void TestWindowMainOffers::choose(const QString &item)
{
    QMenu *edit = MainMenuBar::Existing()->Child(QStringLiteral("EditMenu"));
    click(edit, edit->actionGeometry(MainMenuBar::Existing()->Item(item)).center());
    // The menu closes once the click has acted. Waiting for that keeps the next step from landing
    // in the menu.
    QTRY_VERIFY(!edit->isVisible());
    // The window is active again, as the desktop makes it once the menu has
    // gone.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Each control in the states a person leaves it in: what the menu offers,
// then one offered item chosen, which acts.
void TestWindowMainOffers::editMenuOffersWhatActs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("chosen");
    // Offered with text typed and nothing selected. Paste is here because the test puts text on
    // the clipboard first.
    const QStringList typed{"EditUndo", "EditPaste", "EditSelectAll"};
    const QStringList selected{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                               "EditSelectAll"};
    // Two rows for each editable control. For example, "title, typed: Undo" types Hello and
    // chooses Undo, and "title, typed and selected: Delete" also selects it with Shift+Home and
    // chooses EditClear.
    for (const char *control : {"title", "body", "source view", "style sheet"}) {
        QTest::addRow("%s, typed: Undo", control) << control << false << typed << "EditUndo";
        // All of the title is selected: Select All has nothing to add.
        QStringList all = selected;
        // In the title, Shift+Home from the end selects the whole field, so Select All is not
        // offered there.
        if (QByteArray(control) == "title") {
            all.removeAll(QStringLiteral("EditSelectAll"));
        }
        QTest::addRow("%s, typed and selected: Delete", control)
            << control << true << all << "EditClear";
    }
    // The preview is only read.
    QTest::newRow("preview") << "preview" << false << QStringList{"EditSelectAll"} << QString();
    // With all of the preview selected, Copy is offered as well.
    QTest::newRow("preview, all selected: Copy")
        << "preview" << true << QStringList{"EditCopy", "EditSelectAll"} << "EditCopy";
}

void TestWindowMainOffers::editMenuOffersWhatActs()
{
    QFETCH(QString, control);
    QFETCH(bool, selected);
    QFETCH(QStringList, items);
    QFETCH(QString, chosen);
    // Text on the clipboard lets the editable rows offer Paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    focus(control);
    if (control == QLatin1String("preview")) {
        if (selected) {
            // Ctrl+A is the only way these rows make a selection in the preview.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTRY_VERIFY(window->HTMLViewer1()->hasSelection());
        }
    } else {
        QTest::keyClicks(QApplication::focusWidget(), kTyped);
        QTRY_VERIFY(text().contains(kTyped));
        if (selected) {
            // Shift+Home selects from the end back to the line start, over the typed Hello.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
            QTRY_VERIFY(selection().contains(kTyped));
        }
    }

    openEditMenu();
    QCOMPARE(offered, items);
    // The plain preview row only checks the offer. Escape closes the menu without acting.
    if (chosen.isEmpty()) {
        QMenu *edit = MainMenuBar::Existing()->Child(QStringLiteral("EditMenu"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        return;
    }
    choose(chosen);
    if (control == QLatin1String("preview")) {
        // Copy of the whole preview puts the new page's text, with its "Untitled", on the
        // clipboard.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Untitled")));
        return;
    }
    // Undo and Delete both take the typed text out. On failure the message prints the control's
    // text.
    QTRY_VERIFY2(!text().contains(kTyped), qPrintable(text()));
}

QString TestWindowMainOffers::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return QString();
    }
    return path;
}

// Sends the engine's drag events to the view's focus proxy, at its middle. It returns false when
// the enter is refused or ready is not true within 10 s; otherwise it drops and returns true.
bool TestWindowMainOffers::drop(QWidget *view, const QStringList &files,
                                const std::function<bool()> &ready)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files) {
        urls << QUrl::fromLocalFile(file);
    }
    data.setUrls(urls);
    // The cast holds because both callers pass an editor's WebView().
    QWidget *target = static_cast<QWebEngineView *>(view)->focusProxy();
    const QPoint at(target->width() / 2, target->height() / 2);
    // Copy, move and link are all offered, so the view may pick any of them.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (ready) {
        if (!QTest::qWaitFor(ready, 10000)) {
            return false;
        }
        // A second move after ready means the drop follows a move made once the page showed it
        // takes files.
        QDragMoveEvent over(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &over);
    }
    QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return true;
}

// A style sheet dropped on the style-sheet editor replaces its text as one
// edit, which Undo takes back; one with unsaved changes asks first. With
// the switch off the style sheet is read-only, and the drop is not offered.
void TestWindowMainOffers::styleSheetDropLoads_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("loaded");
    // "edited, Don't Save" answers Alternate and the file loads, while Cancel leaves the text as
    // before. With the switch off, the drop is refused.
    QTest::newRow("as opened") << true << false << QList<Answer>{} << true;
    QTest::newRow("edited, Don't Save") << true << true << QList<Answer>{Answer::Alternate} << true;
    QTest::newRow("edited, Cancel") << true << true << QList<Answer>{Answer::Cancel} << false;
    QTest::newRow("switch off") << false << false << QList<Answer>{} << false;
}

void TestWindowMainOffers::styleSheetDropLoads()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, edited);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, loaded);
    const QString dropped = QStringLiteral("p { color: olive; }\n");
    const QString file = writeFile(QStringLiteral("dropped.css"), dropped.toUtf8());
    QVERIFY(!file.isEmpty());
    // Set first so the switch-off row, which skips focus, still reads the style sheet. focus
    // replaces it with a read of the editor's own value.
    text = [this] { return css()->Text(); };
    if (switchOn) {
        focus(QStringLiteral("style sheet"));
    } else {
        // The toggle is not clicked here, and the row expects the drop to be refused.
        click(window->mxButton_Tab_Page());
    }
    if (edited) {
        QTest::keyClicks(QApplication::focusWidget(), kTyped);
        QTRY_VERIFY(text().contains(kTyped));
    }
    // Taken after any typing, so a Cancel row compares with it and Undo must come back to it.
    const QString before = text();
    dialogs->Answers = answers;

    TesseraSyntaxEditor *sheet = css();
    // The page shows its drop zone as block once the drag is over it.
    const bool offered = drop(sheet->WebView(), {file}, [sheet] {
        return sheet->ExecuteJavaScriptSync(QStringLiteral("window.dropZone.style.display"))
               == std::optional<QString>(QStringLiteral("block"));
    });
    QCOMPARE(offered, switchOn);
    if (!offered) {
        return;
    }
    // Only an edited style sheet asks, and then exactly once.
    const QStringList asked = edited ? QStringList{Window_Main::StyleSheetQuestion()} : QStringList();
    QTRY_COMPARE(dialogs->Asked, asked);
    if (!loaded) {
        QCOMPARE(text(), before);
        return;
    }
    QTRY_COMPARE(text(), dropped);
    QTRY_VERIFY(window->HasUnsavedChanges());
    // One step back gives the style sheet as it was.
    click(window->mxButton_Undo(), QPoint(5, 5));
    QTRY_COMPARE(text(), before);
}

// A page file dropped on the page editor opens as Open opens it, asking
// first about unsaved changes; the source view takes no file.
void TestWindowMainOffers::pageDropOpens_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("editing area") << "editing area" << false;
    QTest::newRow("editing area, unsaved changes") << "editing area" << true;
    QTest::newRow("source view") << "source view" << false;
}

void TestWindowMainOffers::pageDropOpens()
{
    QFETCH(QString, where);
    QFETCH(bool, unsaved);
    const QString page = writeFile(
        QStringLiteral("dropped.html"),
        "<html><head><title>Dropped</title></head><body><p>dropped page</p></body></html>");
    QVERIFY(!page.isEmpty());
    // Set before any typing, so the drop meets the source view.
    if (where == QLatin1String("source view")) {
        editor()->SetView(TesseraEditor::Views::Code);
        QTRY_VERIFY(editor()->View() == TesseraEditor::Views::Code);
    }
    if (unsaved) {
        focus(QStringLiteral("body"));
        QTest::keyClicks(QApplication::focusWidget(), kTyped);
        QTRY_VERIFY(text().contains(kTyped));
        // Alternate lets the open go on without saving the typed text.
        dialogs->Answers = {Answer::Alternate};
    }

    // No ready check here: the enter's answer decides whether the drop is offered.
    const bool offered = drop(editor()->WebView(), {page});
    QCOMPARE(offered, where != QLatin1String("source view"));
    if (!offered) {
        return;
    }
    QTRY_VERIFY2(editor()->HTML().contains(QStringLiteral("dropped page")), qPrintable(editor()->HTML()));
    // The title field takes the dropped file's title element.
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("Dropped"));
    QCOMPARE(window->LastFile, page);
    // The open asks only when there are unsaved changes.
    QCOMPARE(dialogs->Asked, unsaved ? QStringList{Window_Main::OpenQuestion()} : QStringList());
}

PAGELOOM_APP_TEST_MAIN(TestWindowMainOffers)
#include "tst_Window_MainOffers_engine.moc"
