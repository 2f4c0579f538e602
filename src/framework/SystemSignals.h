#pragma once

#include <QObject>

class QSocketNotifier;

// The system's requests to end the program, SIGTERM (as at logout), SIGINT
// (Ctrl+C) and SIGHUP (its terminal closed), as a signal on the GUI thread:
// the system's handler only notes the request and writes the signal's number
// to a pipe that the event loop watches. Tests emit terminationRequested themselves. A write beyond
// the file-size limit (SIGXFSZ) fails as a full disk does instead of ending
// the program, so that the failure is cleaned up and reported.
class SystemSignals : public QObject
{
    Q_OBJECT

public:
    static SystemSignals &Instance();

    // Catches SIGTERM, SIGINT and SIGHUP and ignores SIGXFSZ from now on;
    // false when the pipe or the handlers could not be set up. A SIGHUP the
    // program was started to ignore (nohup) stays ignored.
    bool Install();

    // Whether a request came that the event loop has not yet handled: work
    // that holds the loop up (a long save) stops for it.
    static bool TerminationPending();

signals:
    void terminationRequested(int signalNumber);

private:
    SystemSignals() = default;
    void readPipe();

    QSocketNotifier *mNotifier = nullptr;
};
