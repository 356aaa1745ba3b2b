#include "util/process_tuning.h"

#include "util/background_reads.h"

#include <QtGlobal>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <vector>

namespace {
constexpr int mappingThreshold = 64 * 1024;
}

void ProcessTuning::mapLargeBlocks()
{
#if defined(__GLIBC__)
    // A threshold set by hand also stops glibc from raising it.
    mallopt(M_MMAP_THRESHOLD, mappingThreshold);
#endif
}

void ProcessTuning::prefaultHeapAhead(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Below the mapping threshold, so that they come from this thread's heap.
    constexpr std::size_t block = mappingThreshold - 4 * 1024;
    auto blocks = std::make_shared<std::vector<char *>>();
    for (std::size_t taken = 0; taken < bytes; taken += block) {
        if (auto *p = static_cast<char *>(std::malloc(block)))
            blocks->push_back(p);
    }
    // Kept: a future let go would wait for the thread here.
    static std::future<void> touched;
    touched = BackgroundReads::run([blocks] {
        for (char *p : *blocks) {
            for (std::size_t offset = 0; offset < block; offset += 4096)
                static_cast<volatile char *>(p)[offset] = 0;
        }
        // Newest first, so that they merge back into one free stretch.
        for (auto it = blocks->rbegin(); it != blocks->rend(); ++it)
            std::free(*it);
    });
#else
    Q_UNUSED(bytes);
#endif
}
