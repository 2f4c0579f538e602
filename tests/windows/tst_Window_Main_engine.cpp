#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorHistory.h"
#include "support/AppTestMain.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// A page's load and answers under a loaded machine.
constexpr int kLoadTimeoutMs = 60000;

// Dialogs whose print dialog chooses to print into the PDF file.
TestDialogs *printerWritesPdf(const QString &pdf)
{
    TestDialogs *dialogs = TestDialogs::Install();
    dialogs->PrinterAnswers = {true};
    dialogs->PrinterSetUp = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    return dialogs;
}

// The preview page's answer to a script, or nothing after a while.
std::optional<QVariant> evaluate(QWebEngineView *view, const QString &script)
{
    // An answer that comes after the wait lands in memory of its own.
    auto answer = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    (void)QTest::qWaitFor([&answer] { return answer->has_value(); }, kLoadTimeoutMs);
    return *answer;
}

} // namespace

// The preview and printing in the real web engine.
class TestWindowMainEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewShowsTheBuiltDocument();
    void previewTakesLargeDocuments();
    void previewKeepsThePageFrame_data();
    void previewKeepsThePageFrame();
    void pageGivenWhileTheEditorStartsIsThePage();
    void printsThePreviewToPdf();
    void printToAPdfThatCannotBeWrittenSaysWhy();

private:
    void choosePreview();
    QPointer<Window_Main> window;
};

void TestWindowMainEngine::init()
{
    window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestWindowMainEngine::cleanup()
{
    delete window.data();
    DialogService::Install(nullptr);
}

void TestWindowMainEngine::choosePreview()
{
    QSignalSpy loaded(window->HTMLViewer1(), &QWebEngineView::loadFinished);
    QTest::mouseClick(window->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(loaded.wait(kLoadTimeoutMs));
    QVERIFY(loaded.last().at(0).toBool());
}

void TestWindowMainEngine::previewShowsTheBuiltDocument()
{
    window->mxToggle1()->SetValue(true);
    window->TextField_Title()->setText(QStringLiteral("Gr\u00FC\u00DFe"));
    window->SetStyleSheetText("#x { color: rgb(1, 2, 3); }");
    window->SetBodyHTML(QStringLiteral("<p id=\"x\">\u00DC &amp; more</p>"));
    choosePreview();
    QWebEngineView *view = window->HTMLViewer1();
    // From the file, not as text.
    QCOMPARE(view->url().toLocalFile(), window->PreviewFile());
    QCOMPARE(view->title(), QStringLiteral("Gr\u00FC\u00DFe"));
    QCOMPARE(evaluate(view, "document.getElementById('x').textContent"),
             std::optional<QVariant>(QStringLiteral("\u00DC & more")));
    QCOMPARE(evaluate(view, "getComputedStyle(document.getElementById('x')).color"),
             std::optional<QVariant>(QStringLiteral("rgb(1, 2, 3)")));

    // Built afresh on the next visit: the bare body now.
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    window->mxToggle1()->SetValue(false);
    window->SetBodyHTML("<p id=\"x\">second</p>");
    choosePreview();
    QCOMPARE(evaluate(view, "document.getElementById('x').textContent"),
             std::optional<QVariant>(QStringLiteral("second")));
    QCOMPARE(evaluate(view, "document.getElementsByTagName('style').length"),
             std::optional<QVariant>(0));
}

void TestWindowMainEngine::previewTakesLargeDocuments()
{
    // Beyond what a web view accepts as text.
    const int size = 3 * 1024 * 1024;
    window->SetBodyHTML("<p id=\"x\">" + QString(size, QLatin1Char('a')) + "</p>");
    choosePreview();
    QCOMPARE(evaluate(window->HTMLViewer1(), "document.getElementById('x').textContent.length"),
             std::optional<QVariant>(size));
}

void TestWindowMainEngine::previewKeepsThePageFrame_data()
{
    QTest::addColumn<QString>("htmlTag");
    QTest::newRow("another language") << "<html lang=\"ja\">";
    QTest::newRow("language and direction") << "<html lang=\"ar\" dir=\"rtl\">";
    QTest::newRow("a class and an id, a value with \">\"") << "<html class=\"a>b\" id=\"top\">";
}

void TestWindowMainEngine::previewKeepsThePageFrame()
{
    // Whatever the page's html tag carries, the preview shows the page in
    // standards mode, as a browser shows the saved page, with the policy
    // first in its head.
    QFETCH(QString, htmlTag);
    QWebEngineView *view = window->HTMLViewer1();
    const QString page = QStringLiteral("<!DOCTYPE html>%1<head><title>T</title></head>"
                                        "<body><table><tr><td id=\"c\">cell</td></tr></table></body></html>");
    const QString cellHeight = QStringLiteral("document.getElementById('c').offsetHeight");
    QVERIFY(window->DivideHTML(page.arg("<html>")));
    choosePreview();
    const std::optional<QVariant> standardHeight = evaluate(view, cellHeight);
    QVERIFY(standardHeight.has_value());
    QTest::mouseClick(window->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));

    QVERIFY(window->DivideHTML(page.arg(htmlTag)));
    choosePreview();
    QCOMPARE(evaluate(view, "document.compatMode"), std::optional<QVariant>(QStringLiteral("CSS1Compat")));
    QCOMPARE(evaluate(view, cellHeight), standardHeight);
    QCOMPARE(evaluate(view, "document.head.firstElementChild.getAttribute('http-equiv')"),
             std::optional<QVariant>(QStringLiteral("Content-Security-Policy")));
    QCOMPARE(evaluate(view, "document.title"), std::optional<QVariant>(QStringLiteral("T")));
    const QString root = htmlTag.mid(5, htmlTag.size() - 6);
    QCOMPARE(evaluate(view, "Array.from(document.documentElement.attributes)"
                            ".map(function (a) { return ' ' + a.name + '=\"' + a.value + '\"'; }).join('')"),
             std::optional<QVariant>(root.contains("lang") ? root : " lang=\"en\"" + root));
}

void TestWindowMainEngine::pageGivenWhileTheEditorStartsIsThePage()
{
    // A page opened before the page editor has started (at once, from the
    // command line) is the page, with none of the new document's heading
    // that the editor's start-up writes into the content it starts with.
    delete window.data();
    window = Window_Main::Instance();
    TesseraEditor *editor = window->TesseraEditor1();
    QVERIFY(!editor->isReady());
    QVERIFY(window->DivideHTML(QStringLiteral("<!DOCTYPE html><html><head><title>T</title></head>"
                                              "<body><p>first</p><p>second</p></body></html>")));
    QCOMPARE(editor->HTML(), QStringLiteral("<p>first</p><p>second</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(editor->isReady(), kLoadTimeoutMs);
    QCOMPARE(editor->HTML(), QStringLiteral("<p>first</p><p>second</p>"));
    // Nothing to take back: the page starts with it.
    QVERIFY(!editor->History()->CanUndo());
}

void TestWindowMainEngine::printsThePreviewToPdf()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    TestDialogs *dialogs = printerWritesPdf(pdf);
    // Named as the engine reads the page's title.
    window->mxToggle1()->SetValue(true);
    window->TextField_Title()->setText(QStringLiteral(" Gr\u00FC\u00DFe\t (\\Druck) "));
    window->SetBodyHTML("<h1>Printed</h1>");
    choosePreview();
    const QString title = QStringLiteral("Gr\u00FC\u00DFe (\\Druck)");
    QCOMPARE(evaluate(window->HTMLViewer1(), "document.title"), std::optional<QVariant>(title));
    QTest::mouseClick(window->mxButton_Print(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(dialogs->PrinterAnswers.isEmpty());
    // The file is whole once a reader opens it.
    QPdfDocument document;
    QTRY_VERIFY_WITH_TIMEOUT(document.load(pdf) == QPdfDocument::Error::None, 30000);
    QCOMPARE(document.metaData(QPdfDocument::MetaDataField::Title).toString(), title);
    // The page's text, to search and copy, not a picture of the page.
    QVERIFY(document.pageCount() > 0);
    const QString text = document.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("Printed")), qPrintable(text));
    QCOMPARE(dialogs->Messages, QStringList());
}

void TestWindowMainEngine::printToAPdfThatCannotBeWrittenSaysWhy()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("missing folder/out.pdf");
    TestDialogs *dialogs = printerWritesPdf(pdf);
    window->SetBodyHTML("<h1>Printed</h1>");
    choosePreview();
    QTest::mouseClick(window->mxButton_Print(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->Messages.size(), 1, 30000);
    QVERIFY2(dialogs->Messages.first().startsWith(Window_Main::PrintFailedMessage(pdf, QString())),
             qPrintable(dialogs->Messages.first()));
    QVERIFY(dialogs->Messages.first().size() > Window_Main::PrintFailedMessage(pdf, QString()).size());
    QVERIFY(!QFile::exists(pdf));
}

PAGELOOM_APP_TEST_MAIN(TestWindowMainEngine)
#include "tst_Window_Main_engine.moc"
