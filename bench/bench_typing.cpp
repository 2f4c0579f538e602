// Typing into large pages, key to screen, and leaving the source view, in
// the running program and, in the same run and in turn with it, in two
// floors: the bare editor (the program's editor page in a plain view, the
// page editor created with the program's own options, no program around it)
// and the engine alone (an editable element with the editing area's class,
// holding the same body). Prints medians and 90th percentiles.
//
// How a key is timed: each key is a real key event that QTest sends to the
// view's focus proxy, the engine's own input path. The page notes the wall
// clock when the first frame after the key's input event has been drawn (a
// requestAnimationFrame answer, then a task after it); the latency is that
// time less the time the key was sent. Keys come in bursts of five, 150 ms
// apart, with a pause of a second after each burst, so that what a pause
// sets off in the program (the history's snapshot, the crash copy) meets the
// next keys as it would meet a person's. Typing goes at the end of the last
// block and at the end of the middle block's text.
//
// Leaving the source view is timed in the page, from the call that leaves it
// (the one its toolbar button makes) to the next frame drawn; the source
// view is entered untimed before.
//
//   BENCH_SIZES   page sizes, default "200k,1M,5M"
//   BENCH_ROUNDS  rounds at each size, default 3
//   BENCH_KEYS    keys at each place, target and round, default 20
#include "BenchSupport.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using bench::EditorAndFloors;
using bench::editorAndFloors;
using bench::FloorPage;
using bench::kStepTimeoutMs;
using bench::median;
using bench::percentile90;
using bench::setting;
using bench::sizeName;
using bench::Target;
using bench::wallClockMs;
using bench::waitFor;

namespace {

constexpr int kBurst = 5;
constexpr int kKeyGapMs = 150;
constexpr int kPauseMs = 1000;

// The page notes when a frame has been drawn after each input event.
const QString kFrameNotes = QStringLiteral(
    "(function () {"
    "  if (window.benchFrames) return true;"
    "  window.benchFrames = [];"
    "  var waiting = false;"
    "  document.addEventListener('input', function () {"
    "    if (waiting) return;"
    "    waiting = true;"
    "    requestAnimationFrame(function () {"
    "      setTimeout(function () {"
    "        waiting = false;"
    "        benchFrames.push(performance.timeOrigin + performance.now());"
    "      }, 0);"
    "    });"
    "  }, true);"
    "  return true;"
    "})()");

// Leaves the source view and notes how long until the next frame.
QString leaveScript(const QString &editor)
{
    return QStringLiteral("(function (ed) {"
                          "  window.benchLeft = null;"
                          "  var start = performance.now();"
                          "  ed.core.toggleCodeView();"
                          "  requestAnimationFrame(function () {"
                          "    setTimeout(function () { benchLeft = performance.now() - start; }, 0);"
                          "  });"
                          "  return true;"
                          "})(%1)")
        .arg(editor);
}

// Types keys at the caret; appends each key's latency in milliseconds.
void typeInto(const Target &target, bool middle, int keys, std::vector<double> &latencies)
{
    const bench::Showing showing(target.Floor, target.View);
    target.Eval(kFrameNotes);
    target.View->setFocus();
    target.Eval(bench::caretScript(target.Area, middle));
    QTest::qWait(kPauseMs);
    QWidget *input = target.View->focusProxy() ? target.View->focusProxy() : target.View;
    for (int key = 0; key < keys; ++key) {
        const int seen = target.Eval(QStringLiteral("benchFrames.length")).toInt();
        const double sent = wallClockMs();
        QTest::keyClick(input, Qt::Key_X);
        double drawn = 0;
        waitFor(
            [&] {
                const QVariant last = target.Eval(QStringLiteral("benchFrames.length > %1 ? benchFrames[%1] : 0")
                                                       .arg(seen));
                drawn = last.toDouble();
                return drawn > 0;
            },
            kStepTimeoutMs);
        latencies.push_back(drawn - sent);
        QTest::qWait((key + 1) % kBurst == 0 ? kPauseMs : kKeyGapMs);
    }
}

// Enters the source view, then leaves it; answers how long leaving took.
double leaveSourceView(const Target &target)
{
    const bench::Showing showing(target.Floor, target.View);
    target.Eval(QStringLiteral("%1.core.toggleCodeView(); true").arg(target.Editor));
    QTest::qWait(kPauseMs);
    target.Eval(leaveScript(target.Editor));
    double took = 0;
    waitFor(
        [&] {
            took = target.Eval(QStringLiteral("benchLeft || 0")).toDouble();
            return took > 0;
        },
        kStepTimeoutMs);
    QTest::qWait(kPauseMs);
    return took;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = setting("BENCH_ROUNDS", 3);
    const int keys = setting("BENCH_KEYS", 20);
    const std::vector<qsizetype> pageSizes = bench::sizes("BENCH_SIZES", "200k,1M,5M");

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();
    EditorAndFloors floors = editorAndFloors(*editor);
    const std::vector<Target> &targets = floors.Targets;

    QTemporaryDir dir;
    std::printf("%-8s %-7s | %-18s | %-18s | %-18s\n", "page", "place", "program ms (p90)",
                "bare editor (p90)", "engine (p90)");
    std::map<qsizetype, std::vector<double>> leftProgram;
    std::map<qsizetype, std::vector<double>> leftBare;
    for (const qsizetype size : pageSizes) {
        const QString source = dir.filePath(QStringLiteral("page-%1.html").arg(size));
        if (!bench::writeFile(source, bench::makePage(size))) {
            return 1;
        }
        bench::openFile(started, source);
        editor->ExecuteJavaScriptSync(QStringLiteral("editor.core.context.element.wysiwyg.offsetHeight"),
                                      kStepTimeoutMs);
        const QString body = bench::pageBody(source);
        for (FloorPage *floor : {floors.Bare.get(), floors.Engine.get()}) {
            floor->SetBody(body);
            floor->Eval(QStringLiteral("floorArea.offsetHeight"));
        }
        for (const bool middle : {false, true}) {
            std::vector<double> latencies[3];
            for (int round = 0; round < rounds; ++round) {
                for (int t = 0; t < 3; ++t) {
                    typeInto(targets[t], middle, keys, latencies[t]);
                }
            }
            std::printf("%-8s %-7s |", qPrintable(sizeName(size)), middle ? "middle" : "end");
            for (const auto &values : latencies) {
                std::printf(" %8.0f (%6.0f)   |", median(values), percentile90(values));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        for (int round = 0; round < rounds; ++round) {
            leftProgram[size].push_back(leaveSourceView(targets[0]));
            leftBare[size].push_back(leaveSourceView(targets[1]));
        }
    }
    std::printf("\nleaving the source view, ms (median of %d):\n%-8s %10s %12s\n", rounds, "page",
                "program", "bare editor");
    for (const qsizetype size : pageSizes) {
        std::printf("%-8s %10.0f %12.0f\n", qPrintable(sizeName(size)), median(leftProgram[size]),
                    median(leftBare[size]));
    }
    std::printf("keys: %d a place, target and round, %d rounds; latency from the key event to the "
                "next frame drawn\n",
                keys, rounds);
    std::fflush(stdout);
    floors = EditorAndFloors();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
