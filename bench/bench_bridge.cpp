// The page-to-host bridge on the real engine: how long 1,000 page events
// take to reach ExecuteEvent, and how long 1,000 synchronous reads take.
// Prints the median of several rounds, per operation.
#include "app/Startup.h"
#include "BenchSupport.h"
#include "webhost/TesseraDesktopControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using bench::median;
using bench::waitFor;

namespace {

// Events sent and reads made in each round; the totals are divided by it to give a time per
// operation.
constexpr int kOperations = 1000;
constexpr int kRounds = 5;

// Counts what reaches the host from the page; main resets Received before each round.
class CountingControl : public TesseraDesktopControl
{
public:
    int Received = 0;

protected:
    // Every call is counted, whatever its name or arguments.
    void ExecuteEvent(const QString &, const JSON &) override { ++Received; }
};

} // namespace

int main(int argc, char **argv)
{
    Startup::EarlyStartup();
    QApplication app(argc, argv);
    CountingControl control;
    control.resize(400, 300);
    control.show();
    // Nothing is sent until the page is ready; after a minute the run ends with status 1.
    if (!waitFor([&] { return control.isReady(); }, 60000)) {
        std::fprintf(stderr, "the page did not become ready\n");
        return 1;
    }

    std::vector<double> eventTimes;
    std::vector<double> readTimes;
    for (int round = 0; round < kRounds; ++round) {
        control.Received = 0;
        QElapsedTimer timer;
        timer.start();
        // Each packet differs, so none is dropped as a repeat.
        control.ExecuteJavaScript(QStringLiteral("for (var i = 0; i < %1; i++) {"
                                                 "triggerServerEvent('bench', [%2, i]); }")
                                      .arg(kOperations)
                                      .arg(round));
        // The timer spans both sending the script and the arrival of the last counted event.
        if (!waitFor([&] { return control.Received >= kOperations; }, 60000)) {
            std::fprintf(stderr, "only %d events arrived\n", control.Received);
            return 1;
        }
        // Nanoseconds over 1000 give microseconds: 20,000,000 ns for 1,000 events is 20 us each.
        eventTimes.push_back(double(timer.nsecsElapsed()) / 1000.0 / kOperations);

        timer.restart();
        // Each read waits for its answer before the next starts, so this times whole round trips.
        for (int i = 0; i < kOperations; ++i) {
            if (!control.ExecuteJavaScriptSync(QStringLiteral("document.title.length"))) {
                std::fprintf(stderr, "a read had no answer\n");
                return 1;
            }
        }
        readTimes.push_back(double(timer.nsecsElapsed()) / 1000.0 / kOperations);
    }
    // With five rounds, median sorts them and takes index 2, the third smallest.
    std::printf("page event to ExecuteEvent: median %.1f us per event (%d events, %d rounds)\n",
                median(eventTimes), kOperations, kRounds);
    std::printf("synchronous read: median %.1f us per read (%d reads, %d rounds)\n",
                median(readTimes), kOperations, kRounds);
    return 0;
}
