// Memory of a long working session in one process, cycle after cycle of
// what a person does, driven only through the program's own interfaces: its
// Open command on a page file, a word typed with real keys into the page
// editor, Ctrl+Z, a comment typed into the style sheet on the Page / CSS
// tab, its Save command, and its Preview tab. Every few cycles it prints the
// proportional set size of each of the program's renderers (the page
// editor's, the style-sheet editor's, the preview's), and at the end the
// growth per cycle: the least-squares slope over the samples after the
// first, which a day's work must not see climb.
//
// In the same run, in turn with each cycle, the floor does the same work
// without the program: a bare editor (the program's editor page in a plain
// view, the page editor made with the program's own options) takes the same
// body as the library's own way of opening does, the same keys and Ctrl+Z,
// and hands out its content as for a save; a plain view shows the same
// preview file. Each is in a renderer of its own.
//
//   BENCH_CYCLES  cycles, default 310
//   BENCH_SIZES   page sizes, opened in turn, default "50k,200k,400k"
//   BENCH_EVERY   cycles between samples, default 10
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "windows/Window_Main.h"

#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <vector>

using bench::FloorPage;
using bench::kStepTimeoutMs;
using bench::waitFor;

namespace {

QWidget *keysOf(QWebEngineView *view)
{
    view->setFocus();
    return view->focusProxy() ? view->focusProxy() : view;
}

// Waits until the view has drawn its page since loaded was cleared.
void waitForLoad(QWebEngineView *view, bool &loaded)
{
    waitFor([&loaded] { return loaded; }, kStepTimeoutMs);
    bench::evaluate(view->page(), QStringLiteral("document.body ? document.body.offsetHeight : 0"));
}

} // namespace

int main(int argc, char **argv)
{
    const int cycles = bench::setting("BENCH_CYCLES", 310);
    const int every = bench::setting("BENCH_EVERY", 10);
    const std::vector<qsizetype> pageSizes = bench::sizes("BENCH_SIZES", "50k,200k,400k");
    if (pageSizes.empty()) {
        return 1;
    }

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();
    TesseraSyntaxEditor *css = window->TesseraSyntaxEditor_CSS();
    QWebEngineView *preview = window->HTMLViewer1();
    bool previewLoaded = false;
    QObject::connect(preview, &QWebEngineView::loadFinished, [&previewLoaded] { previewLoaded = true; });

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.html"));
    std::vector<QString> files;
    std::vector<QString> bodies;
    for (const qsizetype size : pageSizes) {
        files.push_back(dir.filePath(QStringLiteral("page-%1.html").arg(size)));
        if (!bench::writeFile(files.back(), bench::makePage(size))) {
            return 1;
        }
        bodies.push_back(bench::pageBody(files.back()));
    }

    // The floor: a bare editor and a plain view for the preview.
    auto bare = std::make_unique<FloorPage>(FloorPage::BareEditor, editor->PageFile(), *editor);
    QWebEngineView plainPreview;
    plainPreview.resize(preview->size());
    bool plainLoaded = false;
    QObject::connect(&plainPreview, &QWebEngineView::loadFinished, [&plainLoaded] { plainLoaded = true; });

    // The preview's renderer comes with its first page.
    window->mxButton_Tab_Preview_Action(window->mxButton_Tab_Preview());
    waitForLoad(preview, previewLoaded);
    window->mxButton_Tab_HTML_Action(window->mxButton_Tab_HTML());
    plainPreview.show();
    plainPreview.load(QUrl::fromLocalFile(window->PreviewFile()));
    waitForLoad(&plainPreview, plainLoaded);
    plainPreview.hide();

    bench::RendererMemory memory({
        {QStringLiteral("page editor"), editor->WebView()->page(), {}},
        {QStringLiteral("style sheet"), css->WebView()->page(), {}},
        {QStringLiteral("preview"), preview->page(), {}},
        {QStringLiteral("bare editor"), bare->View().page(), {}},
        {QStringLiteral("bare preview"), plainPreview.page(), {}},
    });
    memory.PrintHeader("renderer memory (PSS, MB), by cycles done", "cycles");
    memory.Sample(0);
    const QString word = QStringLiteral(" word");
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const std::size_t page = static_cast<std::size_t>(cycle) % files.size();
        {
            const bench::Showing shown(nullptr, window);
            bench::openFile(started, files[page]);
            // A word typed at the end of the page, then taken back.
            QWidget *keys = keysOf(editor->WebView());
            QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(keys, word);
            waitFor([window] { return window->htmlChanged; }, kStepTimeoutMs);
            QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
            waitFor([editor] { return !editor->HTML().contains(QStringLiteral("word</")); },
                    kStepTimeoutMs);
            // A comment typed at the end of the style sheet.
            window->mxButton_Tab_Page_Action(window->mxButton_Tab_Page());
            QWidget *cssKeys = keysOf(css->WebView());
            QTest::mouseClick(cssKeys, Qt::LeftButton, {}, cssKeys->rect().center());
            waitFor(
                [css] {
                    return css->ExecuteJavaScriptSync(
                               QStringLiteral("String(document.activeElement !== null"
                                              " && document.activeElement.tagName === 'TEXTAREA')"))
                           == std::optional<QString>(QStringLiteral("true"));
                },
                kStepTimeoutMs);
            QTest::keyClick(cssKeys, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(cssKeys, Qt::Key_Return);
            QTest::keyClicks(cssKeys, QStringLiteral("/* edited */"));
            waitFor([css] { return css->Text().contains(QStringLiteral("edited")); }, kStepTimeoutMs);
            bench::saveFile(started, saved);
            previewLoaded = false;
            window->mxButton_Tab_Preview_Action(window->mxButton_Tab_Preview());
            waitForLoad(preview, previewLoaded);
            window->mxButton_Tab_HTML_Action(window->mxButton_Tab_HTML());
        }
        {
            const bench::Showing shown(bare.get(), nullptr);
            bare->Eval(QStringLiteral("floorEditor.setContents(%1); floorEditor.core.history.reset(); "
                                      "floorArea.offsetHeight")
                           .arg(bench::literal(bodies[page])));
            // The caret at the end of the page, as Ctrl+End puts it there.
            QWidget *keys = keysOf(&bare->View());
            bare->Eval(bench::caretScript(QStringLiteral("floorArea"), false));
            QTest::keyClicks(keys, word);
            waitFor([&bare] { return bare->Body().contains(QStringLiteral("word</")); }, kStepTimeoutMs);
            QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
            waitFor([&bare] { return !bare->Body().contains(QStringLiteral("word</")); }, kStepTimeoutMs);
        }
        {
            const bench::Showing shown(nullptr, &plainPreview);
            plainPreview.show();
            plainLoaded = false;
            QUrl address = QUrl::fromLocalFile(window->PreviewFile());
            address.setQuery(QStringLiteral("v=%1").arg(cycle));
            plainPreview.load(address);
            waitForLoad(&plainPreview, plainLoaded);
            plainPreview.hide();
        }
        if ((cycle + 1) % every == 0 || cycle + 1 == cycles) {
            memory.Sample(cycle + 1);
        }
    }

    memory.PrintGrowth("cycle");
    QStringList sizes;
    for (const qsizetype size : pageSizes) {
        sizes << bench::sizeName(size);
    }
    std::printf("%d cycles on pages of %s in turn: Open, a word typed, Ctrl+Z, a style-sheet edit, "
                "Save and Preview\n",
                cycles, qPrintable(sizes.join(QStringLiteral(", "))));
    for (const QString &message : started.dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::fflush(stdout);
    bare.reset();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
