#include "heap_ahead.h"

#include "thread_priority.h"

#if defined(__GLIBC__)
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>
#endif

void prefaultHeapAhead(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Blocks below glibc's mmap threshold, so that they come from this thread's heap. Taken
    // here, untouched: the other thread only writes a byte per page and frees them.
    constexpr std::size_t block = 120 * 1024;
    constexpr std::size_t page = 4096;
    std::vector<char *> blocks;
    blocks.reserve(bytes / block);
    for (std::size_t taken = 0; taken < bytes; taken += block) {
        if (auto *p = static_cast<char *>(std::malloc(block)))
            blocks.push_back(p);
    }
    const auto touchAndFree = [](const std::vector<char *> &taken, bool touch) {
        for (char *p : taken) {
            for (std::size_t offset = 0; touch && offset < block; offset += page)
                static_cast<volatile char *>(p)[offset] = 0;
        }
        // Newest first, so that they merge back into one free stretch.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            std::free(*it);
    };
    try {
        std::thread([blocks, touchAndFree] {
            lowerThisThreadsPriority();
            touchAndFree(blocks, true);
        }).detach();
    } catch (const std::system_error &) {
        touchAndFree(blocks, false); // no thread to spare: nothing is gained, nothing lost
    }
#else
    (void)bytes;
#endif
}
