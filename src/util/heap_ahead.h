#pragma once

#include <cstddef>

// Faults in `bytes` of the calling thread's heap on a background thread, below normal
// priority, and hands them back to the allocator: the calling thread's next allocations then
// land on pages that are already mapped. With glibc only; elsewhere it does nothing.
void prefaultHeapAhead(std::size_t bytes);
