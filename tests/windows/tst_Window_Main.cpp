/*
 * Checks the main window's frame, layout, tabs, buttons, template switch, preview, printing, help
 * menu and painting through the members it exposes. The editors send their scripts to
 * RecordingScriptSink recorders instead of real pages, so tests count or read what was sent and
 * make the recorder answer questions. states() folds the buttons' enabled and pressed states into
 * a short string that each tab test compares whole. Tests run in the order declared: the early
 * ones share the one window Instance() gives, the later ones start from freshWindow(), which
 * deletes it and makes another. Tests that swap in TestDialogs or force the dark look put the real
 * ones back before they end.
 */
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "framework/Appearance.h"
#include "framework/Canvas.h"
#include "framework/Label.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "support/TestDialogs.h"
#include "windows/PageDocument.h"
#include "windows/Window_About.h"
#include "windows/Window_Main.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QWebEngineView>
#include <QtTest>

namespace {

// What the preview writes before the page: no script of it runs.
const QByteArray kPreviewPolicy = "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src "
                                  "'none'; object-src 'none'; base-uri 'none'; form-action 'none'\">";

// Enabled and pressed states, as letters: Open, Save, Clear, Print, then
// the editor, Page / CSS and Preview tabs; upper case enabled, lower case
// disabled; the pressed tab is followed by "*".
QString states(Window_Main *w)
{
    QString out;
    const auto add = [&out](mxButton *b, QChar letter) {
        out += b->isEnabled() ? letter.toUpper() : letter.toLower();
        // Only sticky buttons, the tabs, can get a star: a pushed command button never shows one.
        if (b->ButtonType() == mxButton::Sticky && b->Pressed()) {
            out += '*';
        }
    };
    add(w->mxButton_Open(), 'o');
    add(w->mxButton_Save(), 's');
    add(w->mxButton_Clear(), 'c');
    add(w->mxButton_Print(), 'p');
    out += ' ';
    add(w->mxButton_Tab_HTML(), 'h');
    add(w->mxButton_Tab_Page(), 'g');
    add(w->mxButton_Tab_Preview(), 'v');
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives no bytes, so a compare fails instead of stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindowMain : public QObject
{
    Q_OBJECT

private slots:
    // Installed before any window exists, so the shared window the early tests use gets recorders
    // as well.
    void initTestCase() { RecordingScriptSink::Install(); }
    void tabStripLeft_data();
    void tabStripLeft();
    void newWindowFrame();
    void cannotShrinkBelowItsSize();
    void resizingCentresTheTabStrip();
    void secondRequestReturnsTheSameWindow();
    void startState();
    void controlsFollowTheirLocks_data();
    void controlsFollowTheirLocks();
    void tabs_data();
    void tabs();
    void clickingThePressedTabDoesNothing();
    void sourceView_data();
    void sourceView();
    void previewHoldsTheBuiltDocument();
    void printCancelledPrintsNothing();
    void templateSwitch();
    void titleIsOneLine();
    void styleSheetButtons();
    void helpMenu();
    void painting_data();
    void painting();
    void cleanupTestCase();

private:
    Window_Main *freshWindow();
    void clickTab(mxButton *tab);
    // The style-sheet editor's page reports itself ready.
    static void makeStyleSheetReady(Window_Main *window);
    static int sent(const TesseraDesktopControl *control, const QString &fragment);
};

Window_Main *TestWindowMain::freshWindow()
{
    // On the first call there may be no window yet; delete does nothing with a null pointer.
    delete Window_Main::Existing();
    // The editors talk to recorders, not to pages.
    RecordingScriptSink::Install();
    Window_Main *window = Window_Main::Instance();
    if (!QTest::qWaitForWindowExposed(window)) {
        return nullptr;
    }
    return window;
}

void TestWindowMain::makeStyleSheetReady(Window_Main *window)
{
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    // The same two requests, in this order, as the style-sheet page sends when it has loaded.
    css->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    css->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
}

int TestWindowMain::sent(const TesseraDesktopControl *control, const QString &fragment)
{
    const RecordingScriptSink *sink = RecordingScriptSink::Of(control);
    // Counts every recorded script that holds the fragment; a control with no recorder counts as
    // having been sent nothing.
    return sink == nullptr ? 0 : int(sink->Describe().filter(fragment).size());
}

void TestWindowMain::clickTab(mxButton *tab)
{
    // A point 10 pixels into the button, clear of its edge, instead of the centre QTest would
    // pick.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(10, 10));
}

void TestWindowMain::tabStripLeft_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    // The left edge is (width - 274) / 2 in whole pixels: 900 gives 626 / 2 = 313, 901 gives 627 /
    // 2 = 313 with the half dropped, 902 gives 314 and 1920 gives 823.
    QTest::newRow("as built") << 900 << 313;
    QTest::newRow("odd half dropped") << 901 << 313;
    QTest::newRow("902") << 902 << 314;
    QTest::newRow("903") << 903 << 314;
    QTest::newRow("1000") << 1000 << 363;
    QTest::newRow("1920") << 1920 << 823;
}

void TestWindowMain::tabStripLeft()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(Window_Main::TabStripLeft(width, 274), left);
}

void TestWindowMain::newWindowFrame()
{
    Window_Main *window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pageloom"));
    // The content area opens at the 900 x 616 it was laid out at.
    QCOMPARE(window->Content()->size(), QSize(900, 616));
    QVERIFY(!window->htmlChanged);
    QVERIFY(!window->htmlChanging);
    QVERIFY(window->LastFile.isEmpty());
    // Centred on the main screen.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint windowCentre = window->frameGeometry().center();
    // QRect centres round down, so allow a pixel or two either way.
    QVERIFY2(qAbs(screenCentre.x() - windowCentre.x()) <= 2
                 && qAbs(screenCentre.y() - windowCentre.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(windowCentre.x()).arg(windowCentre.y())));
}

void TestWindowMain::cannotShrinkBelowItsSize()
{
    Window_Main *window = Window_Main::Instance();
    // A resize far below that leaves the content at its size, held by its minimum.
    window->resize(400, 300);
    QTRY_COMPARE(window->Content()->size(), QSize(900, 616));
    QCOMPARE(window->Content()->minimumSize(), QSize(900, 616));
    QCOMPARE(window->Content()->maximumSize(), QSize(32000, 32000));
}

void TestWindowMain::resizingCentresTheTabStrip()
{
    Window_Main *window = Window_Main::Instance();
    Canvas *strip = window->Canvas_Seg();
    QCOMPARE(strip->geometry(), QRect(313, 16, 274, 24));
    // The frame's extra height, added back so the content stays 616 tall.
    const int extra = window->height() - window->Content()->height();
    window->resize(1000, 616 + extra);
    QTRY_COMPARE(window->Content()->width(), 1000);
    // (1000 - 274) / 2 = 363.
    QCOMPARE(strip->geometry(), QRect(363, 16, 274, 24));
    // The tab buttons move with the strip.
    const auto left = [window](QWidget *w) { return w->mapTo(window->Content(), QPoint(0, 0)).x(); };
    // Each tab sits 91 pixels after the one before, the first 1 pixel inside the strip at 363.
    QCOMPARE(left(window->mxButton_Tab_HTML()), 364);
    QCOMPARE(left(window->mxButton_Tab_Page()), 455);
    QCOMPARE(left(window->mxButton_Tab_Preview()), 546);
    window->resize(900, 616 + extra);
    // Back at 900 the strip returns to 313.
    QTRY_COMPARE(strip->x(), 313);
}

void TestWindowMain::secondRequestReturnsTheSameWindow()
{
    Window_Main *window = Window_Main::Instance();
    QCOMPARE(Window_Main::Instance(), window);
    QCOMPARE(Window_Main::Existing(), window);
}

void TestWindowMain::startState()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    QCOMPARE(window->PagePanel1()->currentIndex(), 0);
    // On the editor tab only Print is off.
    QCOMPARE(states(window), QStringLiteral("OSCp H*GV"));
    QVERIFY(window->mxButton_Help()->isEnabled());
    QVERIFY(!window->mxToggle1()->Value());
    // The switch is off: the title would not be saved, so it takes no typing.
    QVERIFY(!window->TextField_Title()->isEnabled());
    QVERIFY(window->TextField_Title()->text().isEmpty());
    QVERIFY(!window->htmlChanged);
    QVERIFY(!window->htmlChanging);

    // What the editors were given when they opened, before their pages.
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    QVERIFY(css->IsOpen());
    QCOMPARE(window->StyleSheetText(), PageDocument::DefaultPageCSS());
    // The style sheet was given as text, with no move to the file's start yet.
    QCOMPARE(sent(css, QStringLiteral("navigateFileStart")), 0);
    // With the switch off the style-sheet editor takes no edits.
    QVERIFY(!css->Enabled());
    QCOMPARE(css->Theme(), TesseraSyntaxEditor::Themes::Kuroir);
    QCOMPARE(css->Mode(), TesseraSyntaxEditor::Modes::Css);
    TesseraEditor *editor = window->TesseraEditor1();
    QVERIFY(editor->IsOpen());
    QCOMPARE(window->BodyHTML(), QStringLiteral("<h1>Untitled</h1>"));
    // The body went on the queued road, waiting for the page, and is sent once with the switch-off
    // template body.
    QCOMPARE(RecordingScriptSink::Of(editor)->Scripts(RecordingScriptSink::Road::Queued)
                 .filter(QStringLiteral("insertHTML")),
             QStringList({"editor.insertHTML('<h1>Untitled</h1>', true, true);"}));
    QCOMPARE(editor->CustomCSS(), PageDocument::DefaultPageCSS());
    QCOMPARE(editor->Fonts()->DefaultFace(), QStringLiteral("Helvetica"));
    QCOMPARE(editor->Fonts()->DefaultSize(), 14);
    QCOMPARE(editor->Fonts()->DefaultLineHeight(), 1.25);
    QVERIFY(editor->Enabled());
    QVERIFY(!editor->ReadOnly());
    QCOMPARE(editor->Padding(), 16);
    QCOMPARE(editor->SpellCheckLanguage(), QStringLiteral("en_US"));

    QCOMPARE(window->Label2()->text(), QStringLiteral("Include Page Template and CSS"));
    QCOMPARE(window->Label5()->text(), QStringLiteral("Page Title"));
    QCOMPARE(window->Label3()->text(), QStringLiteral("Page Template"));
    QCOMPARE(window->Label1()->text(), QStringLiteral("Page CSS"));
    QCOMPARE(window->Label4()->text(), PageDocument::TemplateDisplayText());
    // The editor tab shows the program's name as its caption.
    QCOMPARE(window->mxButton_Tab_HTML()->Caption(), QStringLiteral("Pageloom"));
    QCOMPARE(window->mxButton_ResetCSS()->toolTip(),
             QStringLiteral("Erase the current CSS code and replace with the default CSS code"));
}

void TestWindowMain::controlsFollowTheirLocks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("atStart");
    // The content grows by 100 in width and 50 in height; a control fixed to the right moves 100,
    // one that stretches grows by the same, and the tab strip, kept centred, moves 50.
    QTest::addColumn<QRect>("wider"); // 100 wider, 50 taller
    QTest::newRow("page panel") << "PagePanel1" << QRect(0, 35, 900, 581) << QRect(0, 35, 1000, 631);
    QTest::newRow("preview") << "HTMLViewer1" << QRect(0, 36, 900, 580) << QRect(0, 36, 1000, 630);
    QTest::newRow("redo") << "mxButton_Redo" << QRect(756, 99, 22, 22) << QRect(856, 99, 22, 22);
    QTest::newRow("reset") << "mxButton_ResetCSS" << QRect(790, 99, 90, 22) << QRect(890, 99, 90, 22);
    QTest::newRow("title") << "TextField_Title" << QRect(630, 55, 250, 22) << QRect(730, 55, 250, 22);
    QTest::newRow("title caption") << "Label5" << QRect(451, 55, 167, 20) << QRect(551, 55, 167, 20);
    QTest::newRow("switch") << "mxToggle1" << QRect(234, 55, 40, 18) << QRect(234, 55, 40, 18);
    QTest::newRow("template box") << "Canvas_SyntaxEditor_Template" << QRect(20, 123, 295, 466)
                                  << QRect(20, 123, 295, 516);
    QTest::newRow("template text") << "Label4" << QRect(29, 131, 268, 447) << QRect(29, 131, 268, 497);
    QTest::newRow("style sheet frame") << "Canvas_SyntaxEditor_CSS" << QRect(327, 124, 553, 466)
                                       << QRect(327, 124, 653, 516);
    QTest::newRow("toolbar strip") << "Canvas_TabPanel" << QRect(0, 0, 900, 36) << QRect(0, 0, 1000, 36);
    QTest::newRow("open") << "mxButton_Open" << QRect(20, 5, 80, 25) << QRect(20, 5, 80, 25);
    QTest::newRow("save") << "mxButton_Save" << QRect(105, 5, 80, 25) << QRect(105, 5, 80, 25);
    QTest::newRow("clear") << "mxButton_Clear" << QRect(630, 5, 80, 25) << QRect(730, 5, 80, 25);
    QTest::newRow("print") << "mxButton_Print" << QRect(715, 5, 80, 25) << QRect(815, 5, 80, 25);
    QTest::newRow("help") << "mxButton_Help" << QRect(800, 5, 80, 25) << QRect(900, 5, 80, 25);
    QTest::newRow("tab strip") << "Canvas_Seg" << QRect(313, 16, 274, 24) << QRect(363, 16, 274, 24);
}

void TestWindowMain::controlsFollowTheirLocks()
{
    QFETCH(QString, name);
    QFETCH(QRect, atStart);
    QFETCH(QRect, wider);
    Window_Main *window = freshWindow();
    QVERIFY(window);
    // The control is looked up by the name in the data row.
    QWidget *control = window->ControlByName(name);
    QVERIFY(control);
    // Show the page that holds it: hidden pages are laid out when shown.
    for (int page = 0; page < window->PagePanel1()->count(); ++page) {
        // At most one page holds the control; controls outside every page leave the page shown as
        // it was.
        if (window->PagePanel1()->widget(page)->isAncestorOf(control)) {
            window->PagePanel1()->setCurrentIndex(page);
        }
    }
    const auto inWindow = [window](QWidget *w) {
        // Its rectangle in content coordinates, whatever widget it sits in.
        return QRect(w->mapTo(window->Content(), QPoint(0, 0)), w->size());
    };
    QCOMPARE(inWindow(control), atStart);
    // The frame around the content, added back so the content itself reaches 1000 x 666.
    const QSize extra = window->size() - window->Content()->size();
    window->resize(QSize(1000, 666) + extra);
    QTRY_COMPARE(window->Content()->size(), QSize(1000, 666));
    QCOMPARE(inWindow(control), wider);
}

void TestWindowMain::tabs_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Page / CSS") << QStringList{"page"} << 1 << "OSCp HG*V";
    // The Preview tab turns Open and Clear off and Print on; leaving it gives the editor-tab or
    // page-tab states back.
    QTest::newRow("Preview") << QStringList{"preview"} << 2 << "oScP HGV*";
    QTest::newRow("Preview, then the editor") << QStringList{"preview", "html"} << 0 << "OSCp H*GV";
    QTest::newRow("Preview, then Page / CSS") << QStringList{"preview", "page"} << 1 << "OSCp HG*V";
    QTest::newRow("Page / CSS, then Preview") << QStringList{"page", "preview"} << 2 << "oScP HGV*";
}

void TestWindowMain::tabs()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    QFETCH(QString, expected);
    Window_Main *window = freshWindow();
    QVERIFY(window);
    for (const QString &click : clicks) {
        clickTab(click == "page"      ? window->mxButton_Tab_Page()
                 : click == "preview" ? window->mxButton_Tab_Preview()
                                      : window->mxButton_Tab_HTML());
    }
    QCOMPARE(window->PagePanel1()->currentIndex(), page);
    QCOMPARE(states(window), expected);
}

void TestWindowMain::clickingThePressedTabDoesNothing()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    clickTab(window->mxButton_Tab_HTML());
    QCOMPARE(states(window), QStringLiteral("OSCp H*GV"));

    clickTab(window->mxButton_Tab_Preview());
    const QString file = window->PreviewFile();
    // The preview file is the policy line followed by the body, in bytes.
    QCOMPARE(fileBytes(file), kPreviewPolicy + "<h1>Untitled</h1>");
    window->SetBodyHTML("<p>later</p>");
    // The pressed Preview tab raises nothing: the preview is not rebuilt.
    clickTab(window->mxButton_Tab_Preview());
    // Still the old body: the body set after the first build has not reached the file.
    QCOMPARE(fileBytes(file), kPreviewPolicy + "<h1>Untitled</h1>");
    QCOMPARE(states(window), QStringLiteral("oScP HGV*"));
}

void TestWindowMain::sourceView_data()
{
    // Views the editor reports one after the other: 0 source, 1 formatted.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QList<int>>("views");
    QTest::addColumn<QString>("expected");
    // While the source view is shown every button and tab but the pressed editor tab is off.
    QTest::newRow("enters the source view") << "html" << QList<int>{0} << "oscp H*gv";
    QTest::newRow("leaves it: Print stays off on the editor tab")
        << "html" << QList<int>{0, 1} << "OSCp H*GV";
    QTest::newRow("leaves and re-enters quickly") << "html" << QList<int>{0, 1, 0} << "oscp H*gv";
    // A view report that comes while the Preview tab is up changes nothing.
    QTest::newRow("a report on the Preview tab keeps Print")
        << "preview" << QList<int>{1} << "oScP HGV*";
}

void TestWindowMain::sourceView()
{
    QFETCH(QString, tab);
    QFETCH(QList<int>, views);
    QFETCH(QString, expected);
    Window_Main *window = freshWindow();
    QVERIFY(window);
    if (tab == "preview") {
        clickTab(window->mxButton_Tab_Preview());
    }
    int shown = 1;
    // The recorder answers each isCodeView question with "1" while the view is 0 and "0"
    // otherwise; other scripts get no answer.
    RecordingScriptSink::Of(window->TesseraEditor1())->Answer = [&shown](const QString &script) {
        return script.contains(QStringLiteral("isCodeView"))
                   ? std::optional<QString>(shown == 0 ? QStringLiteral("1") : QStringLiteral("0"))
                   : std::nullopt;
    };
    for (const int view : views) {
        shown = view;
        // Each call stands for one report from the editor, handled with the view set just before.
        window->TesseraEditor1_ViewChanged();
    }
    QCOMPARE(states(window), expected);
    // Disabled tabs ignore clicks; the pressed editor tab does nothing.
    clickTab(window->mxButton_Tab_HTML());
    QTest::mouseClick(window->mxButton_Tab_Page(), Qt::LeftButton, {}, QPoint(10, 10));
    // Only when the Page tab is off can the click be shown to have done nothing.
    if (!window->mxButton_Tab_Page()->isEnabled()) {
        QCOMPARE(window->PagePanel1()->currentIndex(), 0);
        QCOMPARE(states(window), expected);
    }
}

void TestWindowMain::previewHoldsTheBuiltDocument()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    window->SetBodyHTML(QStringLiteral("<p>\u00DC</p>"));
    clickTab(window->mxButton_Tab_Preview());
    // A body alone, with the policy that lets no script run before it.
    QCOMPARE(fileBytes(window->PreviewFile()), kPreviewPolicy + "<p>\xC3\x9C</p>");

    // Rebuilt each time the tab is chosen, now with the template.
    clickTab(window->mxButton_Tab_Page());
    window->mxToggle1()->SetValue(true);
    window->TextField_Title()->setText("Title");
    clickTab(window->mxButton_Tab_Preview());
    QByteArray shown = fileBytes(window->PreviewFile());
    QCOMPARE(shown, Window_Main::PreviewDocument(window->BuildHTML()).toUtf8());
    // The policy first in the head, before the page's own title.
    QCOMPARE(shown.indexOf(kPreviewPolicy), shown.indexOf("<head>") + 6);
    // With the policy taken out, what is left is exactly the built page.
    QCOMPARE(shown.replace(kPreviewPolicy, QByteArray()), window->BuildHTML().toUtf8());
    QVERIFY(shown.contains("<title>Title</title>"));
}

void TestWindowMain::printCancelledPrintsNothing()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    TestDialogs *dialogs = TestDialogs::Install();
    bool setUp = false;
    // Records whether a printer was set up at all; the single answer false cancels the print
    // dialog.
    dialogs->PrinterSetUp = [&setUp](QPrinter &) { setUp = true; };
    dialogs->PrinterAnswers = {false};
    clickTab(window->mxButton_Tab_Preview());
    QTest::mouseClick(window->mxButton_Print(), Qt::LeftButton, {}, QPoint(10, 10));
    // The queued answer was taken, so the print dialog was shown.
    QVERIFY(dialogs->PrinterAnswers.isEmpty()); // the dialog was shown
    QVERIFY(!setUp);
    DialogService::Install(nullptr);
}

void TestWindowMain::templateSwitch()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    clickTab(window->mxButton_Tab_Page());
    window->TextField_Title()->setText("kept");
    window->SetStyleSheetText("kept {}");
    const TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();

    // The switch is 40 pixels wide; this clicks at x 30 and the next at x 10.
    QTest::mouseClick(window->mxToggle1(), Qt::LeftButton, {}, QPoint(30, 9));
    QVERIFY(window->mxToggle1()->Value());
    QVERIFY(window->TextField_Title()->isEnabled());
    QVERIFY(css->Enabled());
    // The style-sheet editor takes edits and changes theme with the switch on.
    QCOMPARE(css->Theme(), TesseraSyntaxEditor::Themes::Clouds);

    QTest::mouseClick(window->mxToggle1(), Qt::LeftButton, {}, QPoint(10, 9));
    QVERIFY(!window->mxToggle1()->Value());
    QVERIFY(!window->TextField_Title()->isEnabled());
    QVERIFY(!css->Enabled());
    QCOMPARE(css->Theme(), TesseraSyntaxEditor::Themes::Kuroir);
    // The texts stay; only their use in the document stops.
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("kept"));
    QCOMPARE(window->StyleSheetText(), QStringLiteral("kept {}"));
    // With the switch off the built page is the body alone.
    QCOMPARE(window->BuildHTML(), window->BodyHTML());

    // Setting the value it already has runs the handler again.
    window->TextField_Title()->setEnabled(true);
    // The title was turned on by hand; setting the switch to the off it already had turns it off
    // again.
    window->mxToggle1()->SetValue(false);
    QVERIFY(!window->TextField_Title()->isEnabled());
}

void TestWindowMain::titleIsOneLine()
{
    // Line breaks pasted into the title read as spaces there and in the
    // saved page; typing goes on where the paste ended.
    Window_Main *window = freshWindow();
    QVERIFY(window);
    clickTab(window->mxButton_Tab_Page());
    window->mxToggle1()->SetValue(true);
    QLineEdit *title = window->TextField_Title();
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Ab"));
    // The cursor now sits between "A" and "b", where the paste goes in.
    QTest::keyClick(title, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QStringLiteral("One\r\n  Two\nThree\tFour\n"));
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(title, QStringLiteral("!"));
    // "\r\n" with the two spaces after it became one space, the last "\n" another, and the tab
    // stayed; "!" followed the paste and "b" moved to the end.
    QCOMPARE(title->text(), QStringLiteral("AOne Two Three\tFour !b"));
    // The built page holds the title on a line of its own.
    QVERIFY(window->BuildHTML().contains(QStringLiteral("\n<title>AOne Two Three\tFour !b</title>\n")));
    QVERIFY(window->htmlChanged);
}

void TestWindowMain::styleSheetButtons()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    clickTab(window->mxButton_Tab_Page());
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    makeStyleSheetReady(window);
    // The page tells that there is something to undo.
    css->JavaScriptRequest(QStringLiteral("event"),
                           {QStringLiteral("{\"name\":\"historystate\",\"content\":[true,false]}")});
    QTest::mouseClick(window->mxButton_Undo(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->mxButton_Redo(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->mxButton_Redo(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(sent(css, QStringLiteral("getUndoManager().undo(true)")), 1);
    QCOMPARE(sent(css, QStringLiteral("getUndoManager().redo(true)")), 2);

    // Reset works with the switch off, when the editor is read-only.
    window->SetStyleSheetText("p { color: red; }");
    // Counted now so only the navigation the reset sends is measured.
    const int navigations = sent(css, QStringLiteral("navigateFileStart"));
    QTest::mouseClick(window->mxButton_ResetCSS(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window->StyleSheetText(), PageDocument::DefaultPageCSS());
    QCOMPARE(sent(css, QStringLiteral("navigateFileStart")), navigations + 1);
    // A reset does not mark the page as changed.
    QVERIFY(!window->htmlChanged);
}

void TestWindowMain::helpMenu()
{
    Window_Main *window = freshWindow();
    QVERIFY(window);
    TestDialogs *dialogs = TestDialogs::Install();
    // One choice is taken from this queue per click: the first three clicks take the first three,
    // the empty one choosing nothing, and the fourth click takes About.
    dialogs->PopupChoices = {"Help Topics", "Check For Update", QString(), "About"};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(window->mxButton_Help(), Qt::LeftButton, {}, QPoint(10, 10));
    }
    const auto aboutShown = []() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Window_About *>(w) != nullptr && w->isVisible()) {
                return true;
            }
        }
        return false;
    };
    // None of the first three choices opened the About window.
    QVERIFY(!aboutShown());

    bool shownModal = false;
    // The About window is modal, so the fourth click returns only after it closes; this timer runs
    // inside its loop, notes how it was shown and presses OK.
    QTimer::singleShot(0, [&shownModal]() {
        auto *about = qobject_cast<Window_About *>(QApplication::activeModalWidget());
        shownModal = about != nullptr && about->isVisible() && about->isModal();
        if (about != nullptr) {
            about->Button_Ok_Pressed();
        }
    });
    QTest::mouseClick(window->mxButton_Help(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(shownModal);
    QCOMPARE(dialogs->Popups.size(), 4);
    // The separator is recorded as "-".
    QCOMPARE(dialogs->Popups[0], QStringList({"Help Topics", "Check For Update", "-", "About"}));
    // The menu opens under the Help button, at its bottom-left corner.
    QCOMPARE(dialogs->PopupPoints[0],
             window->mxButton_Help()->mapToGlobal(QPoint(0, window->mxButton_Help()->height())));
    DialogService::Install(nullptr);
}

void TestWindowMain::painting_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("toolbarFill");
    QTest::addColumn<QColor>("toolbarLine");
    QTest::addColumn<QColor>("stripFill");
    QTest::addColumn<QColor>("stripOutline");
    // In dark the template box is not filled, so it shows the page's own ground.
    QTest::addColumn<QColor>("templateFill"); // invalid: not filled
    QTest::addColumn<QColor>("frame");
    QTest::newRow("light") << false << QColor(0xEFEFEF) << QColor(0xD2D2D2) << QColor(0xDBD4D6)
                           << QColor(0xD2D2D2) << QColor(0xE3E3E3) << QColor(0xD2D2D2);
    QTest::newRow("dark") << true << QColor(0x1B1B1B) << QColor(0x3A3A3A) << QColor(0x1D1D1D)
                          << QColor(0x3D3134) << QColor() << QColor(0x3D3134);
}

void TestWindowMain::painting()
{
    QFETCH(bool, dark);
    QFETCH(QColor, toolbarFill);
    QFETCH(QColor, toolbarLine);
    QFETCH(QColor, stripFill);
    QFETCH(QColor, stripOutline);
    QFETCH(QColor, templateFill);
    QFETCH(QColor, frame);
    Appearance::Instance().SetOverride(dark);
    Window_Main *window = freshWindow();
    QVERIFY(window);
    clickTab(window->mxButton_Tab_Page());
    const QImage image = window->Content()->grab().toImage();
    // Only red, green and blue are compared; alpha is masked off.
    const auto at = [&image](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };

    QCOMPARE(at(5, 2), toolbarFill.rgb() & 0xFFFFFF);
    // The toolbar strip is 36 rows tall, so row 35 is its last.
    QCOMPARE(at(5, 35), toolbarLine.rgb() & 0xFFFFFF); // the strip's last row
    QCOMPARE(at(890, 35), toolbarLine.rgb() & 0xFFFFFF);
    // At width 900 the tabs sit at 314, 405 and 496; x 404 is the pixel just before the second
    // one.
    QCOMPARE(at(404, 28), stripFill.rgb() & 0xFFFFFF); // between two tabs
    // Row 16 is the tab strip's top edge, where its outline runs.
    QCOMPARE(at(330, 16), stripOutline.rgb() & 0xFFFFFF);
    const QRgb panel = at(300, 90); // the page's own ground
    // The template box's frame is at x 20 and x 25 is inside it; the style-sheet frame starts at x
    // 327.
    QCOMPARE(at(20, 300), frame.rgb() & 0xFFFFFF);
    QCOMPARE(at(25, 300), templateFill.isValid() ? templateFill.rgb() & 0xFFFFFF : panel);
    QCOMPARE(at(327, 300), frame.rgb() & 0xFFFFFF);
    QCOMPARE(at(600, 300), panel); // the style-sheet frame is never filled

    // The fixed black captions stay readable on a dark ground.
    const QColor caption = window->Label2()->palette().color(QPalette::WindowText);
    // In dark the caption set to black is drawn light; in light it stays black.
    QVERIFY2(dark ? caption.lightness() > 180 : caption == QColor(Qt::black),
             qPrintable(caption.name()));

    // A wider window: the toolbar strip's fill and line span it.
    const QSize extra = window->size() - window->Content()->size();
    window->resize(QSize(1200, 616) + extra);
    QTRY_COMPARE(window->Content()->width(), 1200);
    const QImage wide = window->Content()->grab().toImage();
    // The toolbar fill and line reach the far right of the widened window.
    QCOMPARE(wide.pixelColor(1195, 2).rgb() & 0xFFFFFF, toolbarFill.rgb() & 0xFFFFFF);
    QCOMPARE(wide.pixelColor(1195, 35).rgb() & 0xFFFFFF, toolbarLine.rgb() & 0xFFFFFF);
    // Puts the light look back so the dark row does not carry into later tests.
    Appearance::Instance().SetOverride(false);
}

void TestWindowMain::cleanupTestCase()
{
    // The window made by the last freshWindow() is deleted here; with none left, delete does
    // nothing.
    delete Window_Main::Existing();
}

PAGELOOM_APP_TEST_MAIN(TestWindowMain)
#include "tst_Window_Main.moc"
