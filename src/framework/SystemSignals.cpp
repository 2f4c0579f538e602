/*
 * The handler sets a flag and writes the signal's number into one end of a socket pair. A notifier
 * on the other end wakes the event loop, which reads the byte, clears the flag and emits
 * terminationRequested.
 */
#include "framework/SystemSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int sPipe[2] = {-1, -1};
volatile std::sig_atomic_t sPending = 0;

extern "C" void onSignal(int number)
{
    // Only what is safe inside a handler: a flag and one write, errno kept.
    const int saved = errno;
    sPending = 1;
    const char byte = char(number);
    // With the write end non-blocking, a full pipe drops the byte rather than blocking the
    // handler.
    [[maybe_unused]] const ssize_t written = ::write(sPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

SystemSignals &SystemSignals::Instance()
{
    static SystemSignals sInstance;
    return sInstance;
}

bool SystemSignals::TerminationPending()
{
    return sPending != 0;
}

bool SystemSignals::Install()
{
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored on every call; the pipe, notifier and handlers are set up once.
    if (mNotifier) {
        return true;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sPipe) != 0) {
        return false;
    }
    ::fcntl(sPipe[1], F_SETFL, O_NONBLOCK);
    mNotifier = new QSocketNotifier(sPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &SystemSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    struct sigaction hangUp {};
    const bool hangUpIgnored =
        ::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_IGN;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0
           && (hangUpIgnored || ::sigaction(SIGHUP, &action, nullptr) == 0);
}

void SystemSignals::readPipe()
{
    char byte = 0;
    if (::read(sPipe[0], &byte, 1) == 1) {
        sPending = 0;
        emit terminationRequested(int(byte));
    }
}
