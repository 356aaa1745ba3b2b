#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// The start-up reads (the catalogue, the font manifest, the first screen's cached fonts) run
// one after another on a single thread, below the interface thread's priority: they take the
// cores only when the window's construction leaves them idle, and share one thread's memory.
// Each job touches nothing but its own result, handed over through the returned future. A job
// may wait for an earlier job's result, never for a later one's: they run one at a time.
namespace BackgroundReads {

void post(std::function<void()> job);

template<typename Job>
auto run(Job job) -> std::future<std::invoke_result_t<Job>>
{
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    auto result = task->get_future();
    post([task] { (*task)(); });
    return result;
}

} // namespace BackgroundReads
