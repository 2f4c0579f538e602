/*
 * Serves the program's monotonic time from a source set by tests, or else from a timer started on
 * the first real reading.
 */
#include "framework/MonotonicClock.h"

#include <QElapsedTimer>

std::function<double()> &MonotonicClock::source()
{
    static std::function<double()> sSource;
    return sSource;
}

double MonotonicClock::Microseconds()
{
    if (source()) {
        return source()();
    }
    static QElapsedTimer sTimer = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<double>(sTimer.nsecsElapsed()) / 1000.0;
}

qint64 MonotonicClock::Ticks()
{
    // There are 60 ticks a second, so 1,500,000 microseconds gives 90 ticks, truncated toward
    // zero.
    return static_cast<qint64>(Microseconds() * 60.0 / 1000000.0);
}

void MonotonicClock::SetSourceForTesting(std::function<double()> microseconds)
{
    source() = std::move(microseconds);
}
