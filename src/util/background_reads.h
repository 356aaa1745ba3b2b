#pragma once

#include <future>
#include <type_traits>

// The start-up reads (the catalogue, the font manifest, the first screen's cached fonts) run
// off the interface thread while the window is built. Each job touches nothing but its own
// result, handed over through the returned future, and runs on a thread of its own: a job
// may wait for any other's result without a deadlock.
namespace BackgroundReads {

template <typename Job> auto run(Job job) -> std::future<std::invoke_result_t<Job>>
{
    return std::async(std::launch::async, std::move(job));
}

} // namespace BackgroundReads
