#pragma once

#include <cstddef>

// The process's tuning for glibc's heap and Linux's scheduler, all of it here. Elsewhere each
// call does nothing: the allocator and the scheduler keep their own behaviour.
namespace ProcessTuning {

// First thing in the process: font files come and go by the hundred in a long scroll, and
// glibc raises its mapping threshold to the size of each large block freed, after which such
// blocks stay in the heap, fragment it and keep the process large. A fixed threshold keeps
// every file-sized block mapped on its own and returned when freed.
void keepLargeBlocksMapped();

// The page and its cards take some megabytes of new heap on the interface thread, a page
// fault each 4 KiB. Takes `bytes` on the calling thread in blocks below that threshold, then
// touches and frees them on another thread: later allocations land on mapped pages.
void prefaultHeapAhead(std::size_t bytes);

// The calling thread yields to the window's threads (nice 10): on two cores it takes a core
// only when building the window leaves one idle.
void lowerThisThreadPriority();

} // namespace ProcessTuning
