#pragma once

#include <cstddef>

// The process's tuning for glibc's heap, all of it here. Elsewhere each call does nothing: the
// allocator keeps its own behaviour.
namespace ProcessTuning {

// Blocks from 64 KiB up are mapped for themselves and given back to the system when freed.
// Scrolling the list makes and frees an image or two of some 50 to 300 KiB per card. glibc
// raises its mapping threshold as mapped blocks are freed and then took them from the heap:
// after a scroll its arenas held 39 MB free in pieces that malloc_trim() could not give
// back. Over the real-window scroll at 1280x1000 the memory after the return fell by 14 MiB.
// Before any allocation of note: at the top of main().
void mapLargeBlocks();

// The page and its cards take some megabytes of new heap on the interface thread, a page
// fault each 4 KiB. Takes `bytes` on the calling thread in blocks below the mapping
// threshold (see mapLargeBlocks()), then touches and frees them on another thread: later
// allocations land on mapped pages.
void prefaultHeapAhead(std::size_t bytes);

} // namespace ProcessTuning
