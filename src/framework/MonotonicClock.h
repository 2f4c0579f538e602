#pragma once

#include <QtGlobal>
#include <functional>

// The program's monotonic time: microseconds since an arbitrary start, and
// ticks (sixtieths of a second) derived from them. Tests replace the source.
class MonotonicClock
{
public:
    static double Microseconds();
    static qint64 Ticks();

    // A null source returns to the real clock.
    static void SetSourceForTesting(std::function<double()> microseconds);

private:
    static std::function<double()> &source();
};
