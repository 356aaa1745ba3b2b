/*
 * Turns a termination signal into an ordinary exit of the event loop. The handler only writes the
 * signal's number to a pipe; a notifier owned by the application object reads it in the event loop
 * and calls exit there.
 */
#include "app/termination_signals.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int signalPipe[2] = { -1, -1 };
volatile std::sig_atomic_t signalled = 0;

// Only what is safe in a signal handler: the event loop hears of it through the pipe.
void onTerminationSignal(int number)
{
    // The signal being handled is blocked until this returns, so the raised one takes its default
    // action just after.
    if (signalled) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    signalled = number;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

void quitOnTerminationSignals()
{
    // A repeated call finds the pipe open and changes nothing.
    if (signalPipe[0] >= 0 || !QCoreApplication::instance() || ::pipe(signalPipe) != 0)
        return;
    for (const int fd : signalPipe)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte = 0;
        if (::read(signalPipe[0], &byte, 1) == 1) {
            notifier->setEnabled(false);
            // SIGTERM, 15, gives 143.
            QCoreApplication::exit(128 + byte);
        }
    });
    // Installed last, so the handler never runs without its pipe.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(number, &action, nullptr);
}
#else
void quitOnTerminationSignals()
{ }
#endif
