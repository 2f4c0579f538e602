// Pasting many blocks, from the key that pastes until the result is shown,
// in the running program and, in the same run and in turn with it, in two
// floors: the bare editor (the program's editor page in a plain view, the
// page editor created with the program's own options) and the engine alone
// (an editable element with the editing area's class, pasted into by the
// engine itself). Prints medians.
//
// How a paste is timed: the clipboard holds the markup (and its text); a
// real Ctrl+V goes to the view's focus proxy through QTest, the caret at the
// end of a one-paragraph page. The page notes the wall clock when the first
// frame after its paste event has been drawn (the paste is handled within
// the event; a task after it, a requestAnimationFrame answer, then a task);
// the time is that less the time the key was sent. Pasted are plain
// paragraphs in several counts, and a table of styled rows.
//
//   BENCH_PARAGRAPHS  paragraph counts, default "500,1000,2000,5000"
//   BENCH_ROUNDS      rounds of each paste, default 3
#include "BenchSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>


using bench::EditorAndFloors;
using bench::editorAndFloors;
using bench::FloorPage;
using bench::kStepTimeoutMs;
using bench::median;
using bench::setting;
using bench::Target;
using bench::wallClockMs;
using bench::waitFor;

namespace {

constexpr int kSettleMs = 1500;
constexpr qsizetype kTableBytes = 150 * 1000;

// The page notes when a frame has been drawn after each paste.
const QString kPasteNotes = QStringLiteral(
    "(function () {"
    "  if (window.benchPasted) return true;"
    "  window.benchPasted = [];"
    "  document.addEventListener('paste', function () {"
    "    setTimeout(function () {"
    "      requestAnimationFrame(function () {"
    "        setTimeout(function () { benchPasted.push(performance.timeOrigin + performance.now()); }, 0);"
    "      });"
    "    }, 0);"
    "  }, true);"
    "  return true;"
    "})()");

struct Paste {
    QString Name;
    QString Html;
    QString Text;
};

Paste paragraphs(int count)
{
    Paste paste{QStringLiteral("%1 paragraphs").arg(count), QString(), QString()};
    for (int i = 1; i <= count; ++i) {
        const QString line = QStringLiteral("Paragraph %1 of a pasted text, in plain words as people "
                                            "copy them from elsewhere.")
                                 .arg(i);
        paste.Html += QStringLiteral("<p>") + line + QStringLiteral("</p>");
        paste.Text += line + QStringLiteral("\n\n");
    }
    return paste;
}

Paste tableRows()
{
    Paste paste{QStringLiteral("150 kB of table rows"), QStringLiteral("<table><tbody>"), QString()};
    for (int i = 1; paste.Html.size() < kTableBytes; ++i) {
        paste.Html += QStringLiteral(
                          "<tr><td style=\"padding: 4px; border: 1px solid #ccc; color: #333;\">Item %1</td>"
                          "<td style=\"padding: 4px; border: 1px solid #ccc; background-color: #eef;\">"
                          "<span style=\"font-weight: bold;\">%2</span> units</td>"
                          "<td style=\"padding: 4px; border: 1px solid #ccc; text-align: right;\">"
                          "<em>%3.50</em></td></tr>")
                          .arg(i)
                          .arg(i * 7)
                          .arg(i * 3);
        paste.Text += QStringLiteral("Item %1\t%2 units\t%3.50\n").arg(i).arg(i * 7).arg(i * 3);
    }
    paste.Html += QStringLiteral("</tbody></table>");
    return paste;
}

// Pastes once; answers the milliseconds until the result was shown.
double pasteInto(const Target &target, const Paste &paste)
{
    const bench::Showing showing(target.Floor, target.View);
    target.Eval(kPasteNotes);
    target.Eval(target.Reset);
    target.View->setFocus();
    target.Eval(QStringLiteral("(function (area) {"
                                "  area.focus();"
                                "  var text = area.firstElementChild.firstChild, range = document.createRange();"
                                "  range.setStart(text, text.length);"
                                "  range.collapse(true);"
                                "  window.getSelection().removeAllRanges();"
                                "  window.getSelection().addRange(range);"
                                "  return true;"
                                "})(%1)")
                     .arg(target.Area));
    auto *data = new QMimeData;
    data->setHtml(paste.Html);
    data->setText(paste.Text);
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::qWait(kSettleMs);
    const int seen = target.Eval(QStringLiteral("benchPasted.length")).toInt();
    QWidget *input = target.View->focusProxy() ? target.View->focusProxy() : target.View;
    const double sent = wallClockMs();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    double shown = 0;
    waitFor(
        [&] {
            shown = target.Eval(QStringLiteral("benchPasted.length > %1 ? benchPasted[%1] : 0").arg(seen))
                        .toDouble();
            return shown > 0;
        },
        kStepTimeoutMs);
    QTest::qWait(kSettleMs);
    return shown - sent;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = setting("BENCH_ROUNDS", 3);
    std::vector<Paste> pastes;
    for (const qsizetype count : bench::sizes("BENCH_PARAGRAPHS", "500,1000,2000,5000")) {
        pastes.push_back(paragraphs(int(count)));
    }
    pastes.push_back(tableRows());

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();
    EditorAndFloors floors = editorAndFloors(*editor, QStringLiteral("'<p>start</p>'"));
    const std::vector<Target> &targets = floors.Targets;

    std::printf("%-22s | %12s %12s %12s | %14s\n", "paste", "program ms", "bare editor", "engine",
                "program ms/1000");
    for (const Paste &paste : pastes) {
        std::vector<double> times[3];
        for (int round = 0; round < rounds; ++round) {
            for (int t = 0; t < 3; ++t) {
                times[t].push_back(pasteInto(targets[t], paste));
            }
        }
        const int blocks =
            targets[0].Eval(QStringLiteral("%1.querySelectorAll('p, tr').length").arg(targets[0].Area)).toInt();
        std::printf("%-22s | %12.0f %12.0f %12.0f | %14.0f\n", qPrintable(paste.Name), median(times[0]),
                    median(times[1]), median(times[2]), median(times[0]) * 1000.0 / std::max(1, blocks));
        std::fflush(stdout);
    }
    std::printf("medians of %d rounds; from the key that pastes until the next frame drawn after the "
                "paste; program ms/1000: for each thousand paragraphs or rows pasted\n",
                rounds);
    std::fflush(stdout);
    floors = EditorAndFloors();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
