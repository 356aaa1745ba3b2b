#include "background_reads.h"

#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
// Nice 10: on a busy two-core machine the window's threads come first, while a read the
// interface thread waits for still gets a tenth of a core against another busy program.
constexpr int readerNice = 10;

void lowerThisThreadsPriority()
{
#ifdef Q_OS_LINUX
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    setpriority(PRIO_PROCESS, gettid(), readerNice);
#endif
}
} // namespace

void BackgroundReads::post(std::function<void()> job)
{
    struct OneThread : QThreadPool
    {
        OneThread() { setMaxThreadCount(1); }
    };
    static OneThread pool;
    pool.start([job = std::move(job)] {
        lowerThisThreadsPriority();
        job();
    });
}
