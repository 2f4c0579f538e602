// A large file dropped on the code editor: how long it takes to reach the
// owner, and the longest time the window takes no events meanwhile. The
// floor is the bare engine reading the same dropped file in a page of its
// own. Both run in turn, several rounds each; medians are printed.
//
//   BENCH_SIZES=1M,20M   sizes of the file (default 20M)
//   BENCH_ROUNDS=3       rounds (default 3)
#include "app/Startup.h"
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#include <vector>

using bench::median;
using bench::waitFor;

namespace {

// The floor's page: takes any drop and reads the file, then names its size
// in the title.
const QString kFloorPage = QStringLiteral(
    "<!DOCTYPE html><html><body style='margin:0;height:100vh'><script>"
    "window.addEventListener('dragenter', function(e) { e.preventDefault(); });"
    "window.addEventListener('dragover', function(e) { e.preventDefault(); });"
    "window.addEventListener('drop', function(e) {"
    "e.preventDefault();"
    "var reader = new FileReader();"
    "reader.onload = function() { document.title = 'read ' + reader.result.byteLength + ' '"
    " + Math.random(); };"
    "reader.readAsArrayBuffer(e.dataTransfer.files[0]);"
    "});"
    "</script></body></html>");

// The longest time between two turns of the event loop while it runs.
class StallMeter
{
public:
    // Each timeout of a 2 ms timer records the time since the previous one, so any gap well above
    // 2 ms is time the event loop spent without turning.
    StallMeter()
    {
        mTimer.setInterval(2);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            // Keeps the widest gap seen; restarting mSince makes each gap start at the previous
            // turn.
            mLongest = std::max(mLongest, mSince.nsecsElapsed());
            mSince.restart();
        });
    }
    // Call just before the measured step; it clears the previous round's figure and starts timing
    // from now.
    void Start()
    {
        mLongest = 0;
        mSince.start();
        mTimer.start();
    }
    // The gap still open when it stops also counts, so a stall lasting until the end is not lost;
    // 150000000 ns gives 150.0 ms.
    double StopMs()
    {
        mTimer.stop();
        mLongest = std::max(mLongest, mSince.nsecsElapsed());
        return double(mLongest) / 1e6;
    }

private:
    QTimer mTimer;
    QElapsedTimer mSince;
    qint64 mLongest = 0;
};

// Both events are delivered synchronously at the centre of the view, so the page sees a drag over
// it before any drop.
void dragOver(QWidget *view, QMimeData *mime)
{
    const QPoint at(view->width() / 2, view->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    // Gives the page time to open its zone, then moves over it.
    waitFor([] { return false; }, 300);
    QApplication::sendEvent(view, &move);
    // The predicate is never true, so this simply lets the event loop run for the full 100 ms.
    waitFor([] { return false; }, 100);
}

// Delivered synchronously; the timer and meter started just before it cover the view's handling of
// the drop.
void drop(QWidget *view, QMimeData *mime)
{
    const QPoint at(view->width() / 2, view->height() / 2);
    QDropEvent event(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(view, &event);
}

// One entry per round, in round order, for the medians.
struct Figures {
    std::vector<double> Seconds;
    std::vector<double> StallMs;
};

// Megabytes from "20M", kilobytes from "500k", bytes otherwise.
qint64 parseSize(QString text)
{
    // For example, " 20M " becomes "20m", then 20 times 1048576 gives 20971520; text that is not a
    // number gives 0 whatever the suffix.
    text = text.trimmed().toLower();
    qint64 factor = 1;
    if (text.endsWith(QLatin1Char('m'))) {
        factor = 1024 * 1024;
        text.chop(1);
    } else if (text.endsWith(QLatin1Char('k'))) {
        factor = 1024;
        text.chop(1);
    }
    return text.toLongLong() * factor;
}

// Whole rules are appended until the size is reached, so the result is at least size bytes and
// exceeds it by less than one rule; the extra 64 reserved bytes cover that overshoot.
QByteArray styleSheet(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    for (int rule = 0; bytes.size() < size; ++rule) {
        bytes += "p.rule-" + QByteArray::number(rule) + "::after { content: \"\xC3\xA9\"; }\n";
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::EarlyStartup();
    QApplication app(argc, argv);
    const QString sizes = qEnvironmentVariable("BENCH_SIZES", QStringLiteral("20M"));
    const int rounds = bench::setting("BENCH_ROUNDS", 3);

    TesseraSyntaxEditor editor;
    editor.SetFileDropAllowed(true);
    editor.resize(600, 400);
    editor.show();
    QWebEngineView floor;
    floor.resize(600, 400);
    floor.move(620, 0);
    floor.show();
    bool floorLoaded = false;
    QObject::connect(&floor, &QWebEngineView::loadFinished, [&](bool ok) { floorLoaded = ok; });
    floor.setHtml(kFloorPage, QUrl(QStringLiteral("file:///floor.html")));
    // Both pages must have loaded before any drop; otherwise the benchmark exits after up to 60
    // seconds.
    if (!waitFor([&] { return editor.isReady() && floorLoaded; }, 60000)) {
        std::fprintf(stderr, "the pages did not become ready\n");
        return 1;
    }

    QTemporaryDir folder;
    std::printf("%-8s %-10s %12s %16s\n", "size", "run", "seconds", "longest stall ms");
    for (const QString &sizeText : sizes.split(QLatin1Char(','))) {
        // Every size reuses the same path; opening WriteOnly truncates the previous size's file.
        const QString path = folder.filePath(QStringLiteral("drop.css"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(styleSheet(parseSize(sizeText))) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.close();
        QMimeData mime;
        // A local file URL, the form a file dragged from the desktop carries.
        mime.setUrls({QUrl::fromLocalFile(path)});

        Figures program;
        Figures bare;
        StallMeter meter;
        for (int round = 0; round < rounds; ++round) {
            bool arrived = false;
            // Connected anew each round and disconnected below, because the lambda refers to
            // arrived, which exists only for this round.
            const QMetaObject::Connection connection = QObject::connect(
                &editor, &TesseraSyntaxEditor::fileDropped, [&] { arrived = true; });
            // The drag runs before the timer starts, so its fixed waits are not counted.
            dragOver(editor.WebView(), &mime);
            QElapsedTimer timer;
            timer.start();
            meter.Start();
            drop(editor.WebView(), &mime);
            // The time and stall are recorded before the check, and a failure ends the run with
            // status 1.
            const bool done = waitFor([&] { return arrived; }, 300000);
            program.Seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
            program.StallMs.push_back(meter.StopMs());
            QObject::disconnect(connection);
            if (!done) {
                std::fprintf(stderr, "the file did not reach the owner\n");
                return 1;
            }

            // The page adds a random number to its title, so even a second read of an equal size
            // changes it and can be told from the old title.
            const QString before = floor.title();
            dragOver(&floor, &mime);
            timer.restart();
            meter.Start();
            drop(&floor, &mime);
            if (!waitFor([&] { return floor.title() != before; }, 300000)) {
                std::fprintf(stderr, "the floor's page did not read the file\n");
                return 1;
            }
            bare.Seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
            bare.StallMs.push_back(meter.StopMs());
        }
        // Medians over the rounds of this size, one line for the program and one for the floor.
        std::printf("%-8s %-10s %12.3f %16.1f\n", qPrintable(sizeText), "program",
                    median(program.Seconds), median(program.StallMs));
        std::printf("%-8s %-10s %12.3f %16.1f\n", qPrintable(sizeText), "floor",
                    median(bare.Seconds), median(bare.StallMs));
    }
    return 0;
}
