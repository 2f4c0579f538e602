// Moving the caret with the arrow keys on large pages, key to screen, in the
// running program and, in the same run and in turn with it, in the two
// floors of bench_typing: the bare editor (the program's editor page in a
// plain view, the page editor created with the program's own options) and
// the engine alone (an editable element with the editing area's class,
// holding the same body). Prints medians and 90th percentiles.
//
// How a key is timed: each key is a real key event, pressed and let go,
// that QTest sends to the view's focus proxy, the engine's own input path.
// The page notes the wall clock when the first frame after the key's
// release has been drawn (a requestAnimationFrame answer, then a task after
// it), so that what the page does on the key's release counts; the latency
// is that time less the time the key was sent. The caret starts in the
// middle block; keys go down, then up, in runs, with a pause after each run
// so that what a pause sets off meets the next keys as a person's would.
//
//   BENCH_SIZES   page sizes, default "200k,1M,5M"
//   BENCH_ROUNDS  rounds at each size, default 3
//   BENCH_KEYS    keys at each size, target and round, default 20
#include "BenchSupport.h"

#include <QTemporaryDir>
#include <QTest>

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

constexpr int kRun = 5;
constexpr int kKeyGapMs = 150;
constexpr int kPauseMs = 1000;

// The page notes when a frame has been drawn after each key's release.
const QString kFrameNotes = QStringLiteral(
    "(function () {"
    "  if (window.benchFrames) return true;"
    "  window.benchFrames = [];"
    "  document.addEventListener('keyup', function () {"
    "    requestAnimationFrame(function () {"
    "      setTimeout(function () {"
    "        benchFrames.push(performance.timeOrigin + performance.now());"
    "      }, 0);"
    "    });"
    "  }, true);"
    "  return true;"
    "})()");

// Presses arrows in the target; appends each key's latency in milliseconds.
void moveIn(const Target &target, int keys, std::vector<double> &latencies)
{
    const bench::Showing showing(target.Floor, target.View);
    target.Eval(kFrameNotes);
    target.View->setFocus();
    target.Eval(bench::caretScript(target.Area, true));
    QTest::qWait(kPauseMs);
    QWidget *input = target.View->focusProxy() ? target.View->focusProxy() : target.View;
    for (int key = 0; key < keys; ++key) {
        const int seen = target.Eval(QStringLiteral("benchFrames.length")).toInt();
        const double sent = wallClockMs();
        QTest::keyClick(input, (key / kRun) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        double drawn = 0;
        waitFor(
            [&] {
                drawn = target.Eval(QStringLiteral("benchFrames.length > %1 ? benchFrames[%1] : 0")
                                        .arg(seen))
                            .toDouble();
                return drawn > 0;
            },
            kStepTimeoutMs);
        latencies.push_back(drawn - sent);
        QTest::qWait((key + 1) % kRun == 0 ? kPauseMs : kKeyGapMs);
    }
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
    std::printf("%-8s | %-18s | %-18s | %-18s | %s\n", "page", "program ms (p90)", "bare editor (p90)",
                "engine (p90)", "program / engine");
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
        std::vector<double> latencies[3];
        for (int round = 0; round < rounds; ++round) {
            for (int t = 0; t < 3; ++t) {
                moveIn(targets[t], keys, latencies[t]);
            }
        }
        std::printf("%-8s |", qPrintable(sizeName(size)));
        for (const auto &values : latencies) {
            std::printf(" %8.0f (%6.0f)   |", median(values), percentile90(values));
        }
        std::printf(" %6.2f\n", median(latencies[0]) / std::max(1.0, median(latencies[2])));
        std::fflush(stdout);
    }
    std::printf("keys: %d a size, target and round, %d rounds, Down and Up in runs of %d; latency "
                "from the key event to the next frame drawn after its release\n",
                keys, rounds, kRun);
    std::fflush(stdout);
    floors = EditorAndFloors();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
