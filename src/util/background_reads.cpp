/*
 * Queues jobs on one shared thread of lowered priority, so that they run one after another.
 */
#include "background_reads.h"

#include "thread_priority.h"

#include <QThreadPool>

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
