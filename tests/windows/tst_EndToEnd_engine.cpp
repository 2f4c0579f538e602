#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/PageSettled.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

// The whole program in the real web engine: write a page, save it, clear
// it, open it again and find every part back.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void writeSaveClearOpen();

private:
    // A click into the editing area, as a person would, puts the caret there.
    static void focusEditingArea(TesseraEditor *editor)
    {
        QWidget *view = editor->WebView()->focusProxy();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 300));
        QTRY_COMPARE_WITH_TIMEOUT(
            editor->ExecuteJavaScriptSync(QStringLiteral(
                "String(document.hasFocus() && "
                "document.activeElement.classList.contains('sun-editor-editable'))")),
            std::optional<QString>(QStringLiteral("true")), 10000);
    }
    static void click(QWidget *control, QPoint at = QPoint(10, 10))
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
};

void TestEndToEnd::writeSaveClearOpen()
{
    TestDialogs *dialogs = TestDialogs::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("page.html"));

    QPointer<Window_Main> window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    TesseraEditor *editor = window->TesseraEditor1();
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isReady() && css->isReady(), 60000);

    // A new page holds its heading and counts as unchanged.
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Untitled")), 10000);
    QVERIFY(PageSettled::Wait(*editor));
    QVERIFY(!window->htmlChanged);

    // Type into the page editor, as a person would.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    focusEditingArea(editor);
    QWidget *keys = editor->WebView()->focusProxy();
    QVERIFY(keys != nullptr);
    QTest::keyClicks(keys, QStringLiteral("Hello"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Hello")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, 10000);

    // Title and style sheet, with the template switched on.
    click(window->mxButton_Tab_Page());
    click(window->mxToggle1(), QPoint(30, 9));
    QVERIFY(window->mxToggle1()->Value());
    window->TextField_Title()->setFocus();
    QTest::keyClicks(window->TextField_Title(), QStringLiteral("Caf"));
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(window->TextField_Title(), &accented);
    QTest::keyClicks(window->TextField_Title(), QStringLiteral(" page"));
    css->SetText(QStringLiteral("body {\n\tcolor: teal;\n}"));
    QCOMPARE(css->Text(), QStringLiteral("body {\n\tcolor: teal;\n}"));

    // Save to a file: the bytes hold all three parts.
    dialogs->PopupChoices = {QStringLiteral("To File")};
    dialogs->SaveFiles = {file};
    click(window->mxButton_Save());
    QVERIFY(!window->htmlChanged);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromUtf8(saved.readAll());
    QVERIFY2(bytes.contains(QStringLiteral("<title>Caf\u00e9 page</title>")), qPrintable(bytes));
    QVERIFY2(bytes.contains(QStringLiteral("body {\n\tcolor: teal;\n}")), qPrintable(bytes));
    QVERIFY2(bytes.contains(QStringLiteral("Hello")), qPrintable(bytes));
    QVERIFY(!bytes.contains(QLatin1Char('\r')));

    // Clear: nothing unsaved, so no question; the body goes.
    click(window->mxButton_Tab_HTML());
    click(window->mxButton_Clear());
    QVERIFY(dialogs->Asked.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->HTML().contains(QStringLiteral("Hello")), 10000);

    // Open the file again: title, style sheet and body come back.
    window->TextField_Title()->setText(QString());
    css->SetText(QString());
    dialogs->PopupChoices = {QStringLiteral("From File")};
    dialogs->OpenFiles = {file};
    click(window->mxButton_Open());
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("Caf\u00e9 page"));
    QTRY_COMPARE_WITH_TIMEOUT(css->Text(), QStringLiteral("body {\n\tcolor: teal;\n}"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(editor->HTML().contains(QStringLiteral("Hello")), 10000);
    QVERIFY(!window->htmlChanged);

    // The next typed change still counts.
    focusEditingArea(editor);
    QTest::keyClicks(keys, QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, 10000);

    window->htmlChanged = false;
    delete window.data();
    DialogService::Install(nullptr);
}

PAGELOOM_APP_TEST_MAIN(TestEndToEnd)
#include "tst_EndToEnd_engine.moc"
