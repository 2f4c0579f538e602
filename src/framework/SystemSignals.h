#pragma once

#include <QObject>

class QSocketNotifier;

// The system's requests to end the program, SIGTERM (as at logout) and
// SIGINT (Ctrl+C), as a signal on the GUI thread: the system's handler only
// writes the signal's number to a pipe that the event loop watches. Tests
// emit terminationRequested themselves.
class SystemSignals : public QObject
{
    Q_OBJECT

public:
    static SystemSignals &Instance();

    // Catches SIGTERM and SIGINT from now on; false when the pipe or the
    // handlers could not be set up.
    bool Install();

signals:
    void terminationRequested(int signalNumber);

private:
    SystemSignals() = default;
    void readPipe();

    QSocketNotifier *mNotifier = nullptr;
};
