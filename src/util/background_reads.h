#pragma once

#include <QtGlobal>

#include <future>
#include <type_traits>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

// The start-up reads (the catalogue, the font manifest, the first screen's cached fonts) run
// off the interface thread while the window is built. Each job touches nothing but its own
// result, handed over through the returned future, and runs on a thread of its own: a job
// may wait for any other's result without a deadlock.
namespace BackgroundReads {

template <typename Job> auto run(Job job) -> std::future<std::invoke_result_t<Job>>
{
    return std::async(std::launch::async, [job = std::move(job)]() mutable {
#ifdef Q_OS_LINUX
        // Below the window's threads (nice 10): on two cores the reads take a core only when
        // building the window leaves one idle. Elsewhere they run at the normal priority.
        setpriority(PRIO_PROCESS, gettid(), 10);
#endif
        return job();
    });
}

} // namespace BackgroundReads
