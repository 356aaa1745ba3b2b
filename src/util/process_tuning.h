#pragma once

#include <cstddef>

// The process's tuning for glibc's heap, all of it here. Elsewhere each call does nothing: the
// allocator keeps its own behaviour.
namespace ProcessTuning {

// The page and its cards take some megabytes of new heap on the interface thread, a page
// fault each 4 KiB. Takes `bytes` on the calling thread in blocks below glibc's mapping
// threshold, then touches and frees them on another thread: later allocations land on mapped
// pages.
void prefaultHeapAhead(std::size_t bytes);

} // namespace ProcessTuning
