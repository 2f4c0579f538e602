// Opening and saving pages of several sizes in the running program, on the
// real engine, with the program's own Open and Save commands: open runs from
// the command until the editing area holds the page, laid out; save from the
// command until the file is written. In the same run and in turn with it,
// the floors, each given the same body (read, divided and escaped as the
// program does) and asked for it back, with no program around it: the bare
// editor (the program's editor page in a plain view, the page editor created
// with the program's own options: the tags and attributes it keeps, its
// height and toolbar) and the engine alone (an element with the editing
// area's class, filled and read through innerHTML); at some sizes also the
// bare editor with the library without the build's changes.
// Prints a table of medians.
//
//   BENCH_SIZES            page sizes, default "50k,200k,1M,5M,10M"
//   BENCH_ROUNDS           rounds at each size, default 3
//   BENCH_PUBLISHED_SIZES  sizes that also run the published library,
//                          default "200k,1M"; "none" for none
//   BENCH_SKIP_FLOOR       set: the program alone
//   BENCH_PAGE             in place of the documentation page, a hostile
//                          shape: "quote", a plain-text element holding
//                          many "<a " after one quote never closed;
//                          "nested", div elements each inside the last
//                          (1.1 MB: 10^5 deep); "angles", paragraphs whose
//                          attribute values hold "<" and ">"; "formatting",
//                          formatting elements each inside the last, never
//                          closed; "named", pictures each with a name of
//                          its own (2.5 MB: 10^5)
//
// The hostile shapes, each at its size, one round, the second ratio the
// program's time to the engine's alone:
//
//   for shape in quote:900k nested:1.1M angles:5M formatting:60k named:2.5M; do
//     BENCH_PAGE=${shape%:*} BENCH_SIZES=${shape#*:} BENCH_ROUNDS=1 \
//       BENCH_PUBLISHED_SIZES=none build/bin/bench_document
//   done
#include "app/App.h"
#include "app/Startup.h"
#include "BenchSupport.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "webhost/PageAssetScheme.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using bench::FloorPage;
using bench::kStepTimeoutMs;
using bench::makePage;
using bench::median;
using bench::setting;
using bench::sizeName;
using bench::sizes;
using bench::waitFor;
using bench::writeFile;

namespace {

// A page of the body, without script.
QByteArray hostilePage(const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Hostile</title>\n</head>\n<body>\n")
            + body + QStringLiteral("\n</body>\n</html>\n"))
        .toUtf8();
}

// body of about the given size: head, then part repeated (given its
// number) until the size is reached, then tail.
QString repeated(qsizetype bytes, const QString &head, const std::function<QString(int)> &part,
                 const QString &tail = {})
{
    QString body = head;
    body.reserve(bytes + 256);
    for (int n = 0; body.size() + tail.size() < bytes; ++n) {
        body += part(n);
    }
    return body + tail;
}

// The hostile shapes BENCH_PAGE names, at about the given size; the
// documentation page for anything else.
QByteArray makeShapePage(const QString &shape, qsizetype bytes)
{
    if (shape == QLatin1String("quote")) {
        // Text the parser reads as plain text, full of tag beginnings after
        // one quote that never closes: a page that made tag patterns take
        // time in the square of its size.
        return hostilePage(repeated(bytes, QStringLiteral("<p>Before the text.</p><xmp>\""),
                                    [](int) { return QStringLiteral("<a "); },
                                    QStringLiteral("</xmp><p>After the text.</p>")));
    }
    if (shape == QLatin1String("nested")) {
        const qsizetype depth = bytes / 11;
        return hostilePage(QStringLiteral("<div>").repeated(depth) + QStringLiteral("The innermost text.")
                           + QStringLiteral("</div>").repeated(depth));
    }
    if (shape == QLatin1String("formatting")) {
        // Never closed: the parser's repair of formatting elements nests
        // them deeper than it nests anything else.
        static const char *const kFormatting[] = {"b",    "i",  "u",      "s",    "em",
                                                  "strong", "font", "small", "big", "code",
                                                  "tt",   "strike", "nobr"};
        return hostilePage(repeated(bytes, {}, [](int n) {
            return QStringLiteral("<%1>word ").arg(QLatin1String(kFormatting[n % 13]));
        }));
    }
    if (shape == QLatin1String("angles")) {
        return hostilePage(repeated(bytes, {}, [](int n) {
            return QStringLiteral("<p title=\"if a<b and c>d then <b>%1</b>\" "
                                  "data-markup=\"<a href='#%1'>link</a> <i>-></i>\">Paragraph %1.</p>\n")
                .arg(n);
        }));
    }
    if (shape == QLatin1String("named")) {
        return hostilePage(repeated(bytes, {}, [](int n) {
            return QStringLiteral("<img name=\"picture%1\" src=\"p%1.png\">").arg(n);
        }));
    }
    return makePage(bytes);
}

// Forces the editing area's style and layout, which the next frame would
// otherwise do, and answers how many blocks it holds.
QString laidOut(const QString &area)
{
    return QStringLiteral("(function (w) { return w.offsetHeight > 0 ? w.childElementCount : -1; })(%1)")
        .arg(area);
}

struct Timing {
    std::vector<double> Open;
    std::vector<double> Save;
    // The cleaning of outside markup alone, a part of Open.
    std::vector<double> Clean;
    double open() const { return Open.empty() ? 0 : median(Open); }
    double clean() const { return Clean.empty() ? 0 : median(Clean); }
    double save() const { return Save.empty() ? 0 : median(Save); }
    double sum() const { return open() + save(); }
};

// One round on a floor: the body in, laid out; the body out, written.
void floorRound(bench::FloorPage &floor, const QString &source, const QString &workFile, Timing &timing)
{
    const bench::Showing showing(&floor, nullptr);
    QElapsedTimer timer;
    timer.start();
    const QString body = bench::pageBody(source);
    floor.SetBody(body);
    floor.Eval(laidOut(QStringLiteral("floorArea")));
    timing.Open.push_back(timer.nsecsElapsed() / 1e6);

    timer.restart();
    writeFile(workFile, DocumentFile::Encode(floor.Body() + QLatin1Char('\n')));
    timing.Save.push_back(timer.nsecsElapsed() / 1e6);

    if (floor.Type() != FloorPage::BareEditor) {
        return;
    }
    // The page's cleaning of the same body alone, as the library calls it
    // when the body is set; a library without it answers nothing.
    const double cleaning =
        floor.Eval(QStringLiteral("(function (html) { var core = floorEditor.core;"
                                  " if (typeof core._outsideRules !== 'function') return -1;"
                                  " var start = performance.now();"
                                  " OutsideMarkup.markup(html, core._outsideRules());"
                                  " return performance.now() - start; })(%1)")
                       .arg(bench::literal(body)))
            .toDouble();
    if (cleaning >= 0) {
        timing.Clean.push_back(cleaning);
    }
}

// The editor page with the library without our changes in place of the
// program's.
QString publishedPage(const QString &pageFile, const QString &target)
{
    QByteArray page = bench::readFile(pageFile);
    const QByteArray changed =
        PageAssetScheme::Address(QStringLiteral("editor/suneditor.js")).toUtf8();
    const QByteArray published =
        PageAssetScheme::Address(QStringLiteral("bench/suneditor.js")).toUtf8();
    const qsizetype at = page.indexOf(changed);
    if (at < 0) {
        return {};
    }
    page.replace(at, changed.size(), published);
    return writeFile(target, page) ? target : QString();
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = setting("BENCH_ROUNDS", 3);
    const std::vector<qsizetype> pageSizes = sizes("BENCH_SIZES", "50k,200k,1M,5M,10M");
    const std::vector<qsizetype> publishedSizes = sizes("BENCH_PUBLISHED_SIZES", "200k,1M");
    const bool withFloor = !qEnvironmentVariableIsSet("BENCH_SKIP_FLOOR");

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.html"));
    const QString floorTarget = dir.filePath(QStringLiteral("floor.html"));
    const auto source = [&dir](qsizetype size) {
        return dir.filePath(QStringLiteral("page-%1.html").arg(size));
    };
    std::unique_ptr<FloorPage> bareEditor;
    std::unique_ptr<FloorPage> engine;
    std::unique_ptr<FloorPage> published;
    if (withFloor) {
        bareEditor = std::make_unique<FloorPage>(FloorPage::BareEditor, editor->PageFile(), *editor);
        engine = std::make_unique<FloorPage>(FloorPage::EngineOnly, editor->PageFile(), *editor);
    }
    if (withFloor && !publishedSizes.empty()) {
        const QString publishedFile =
            publishedPage(editor->PageFile(), dir.filePath(QStringLiteral("published-page.html")));
        if (publishedFile.isEmpty()) {
            std::fprintf(stderr, "the published library is missing from the assets\n");
            return 1;
        }
        published = std::make_unique<FloorPage>(FloorPage::BareEditor, publishedFile, *editor);
    }
    std::vector<Timing> program(pageSizes.size());
    std::vector<Timing> bare(pageSizes.size());
    std::vector<Timing> alone(pageSizes.size());
    std::vector<Timing> unpatched(pageSizes.size());
    std::vector<qint64> saved(pageSizes.size());
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        if (!writeFile(source(pageSizes[i]),
                       makeShapePage(qEnvironmentVariable("BENCH_PAGE"), pageSizes[i]))) {
            return 1;
        }
        const bool withPublished =
            published && std::find(publishedSizes.begin(), publishedSizes.end(), pageSizes[i])
                             != publishedSizes.end();
        for (int round = 0; round < rounds; ++round) {
            const bench::Showing programInFront(nullptr, window);
            QElapsedTimer timer;
            timer.start();
            bench::openFile(started, source(pageSizes[i]));
            editor->ExecuteJavaScriptSync(laidOut(QStringLiteral("editor.core.context.element.wysiwyg")),
                                          kStepTimeoutMs);
            program[i].Open.push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            bench::saveFile(started, target);
            program[i].Save.push_back(timer.nsecsElapsed() / 1e6);
            saved[i] = QFile(target).size();

            if (withFloor) {
                floorRound(*bareEditor, source(pageSizes[i]), floorTarget, bare[i]);
                floorRound(*engine, source(pageSizes[i]), floorTarget, alone[i]);
            }
            if (withPublished) {
                floorRound(*published, source(pageSizes[i]), floorTarget, unpatched[i]);
            }
        }
    }

    std::printf("%-8s %8s %8s %8s | %8s %8s %8s %6s | %8s %8s %6s | %8s %8s\n", "page",
                "open ms", "save ms", "sum ms", "bare op", "(clean)", "bare sv", "ratio", "eng. op",
                "eng. sv", "ratio", "publ. op", "publ. sv");
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        const double sum = program[i].sum();
        std::printf("%-8s %8.0f %8.0f %8.0f | %8.0f %8.0f %8.0f %6.2f | %8.0f %8.0f %6.2f | ",
                    qPrintable(sizeName(pageSizes[i])), program[i].open(), program[i].save(), sum,
                    bare[i].open(), bare[i].clean(), bare[i].save(), bare[i].sum() > 0 ? sum / bare[i].sum() : 0.0,
                    alone[i].open(), alone[i].save(), alone[i].sum() > 0 ? sum / alone[i].sum() : 0.0);
        if (!unpatched[i].Open.empty()) {
            std::printf("%8.0f %8.0f\n", unpatched[i].open(), unpatched[i].save());
        } else {
            std::printf("%8s %8s\n", "-", "-");
        }
        if (saved[i] < pageSizes[i] / 2) {
            std::printf("  saved only %lld bytes of a %lld-byte page\n",
                        static_cast<long long>(saved[i]), static_cast<long long>(pageSizes[i]));
        }
    }
    bareEditor.reset();
    engine.reset();
    published.reset();
    window->htmlChanged = false;
    for (const QString &message : started.dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::printf("medians of %d rounds; open: the command until the page is laid out in the "
                "editing area; save: the command until the file is written; (clean): the "
                "page's cleaning of the body alone, a part of the bare editor's open; ratio: the "
                "program's sum to the floor's\n",
                rounds);
    std::fflush(stdout);
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
