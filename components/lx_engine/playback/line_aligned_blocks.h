// LineAlignedBlocks: the block storage of the engine's Boost pools (the play elements' and the
// play parameters'), aligned to a cache line, so that objects of a multiple of 64 bytes each lie
// in lines of their own.
//
// The large blocks of a big project (a pool's blocks double in size) are asked for in huge pages
// where the system has them: each tick walks every parameter and element, and a loop point reaches
// them once more, which with 4 KB pages takes a new address translation every few objects.
#pragma once

#include <cstddef>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

struct LineAlignedBlocks
{
    static constexpr std::size_t alignment = 64;
    // Blocks of at least one huge page start on a huge page; the whole huge pages within the
    // block are asked for as such, its tail stays in normal pages (of which only what is
    // touched is taken).
    static constexpr std::size_t hugePage = std::size_t(2) << 20;

    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    // aligned_alloc takes sizes in whole multiples of the alignment; a size that cannot be
    // rounded up is refused.
    static char* malloc(size_type bytes)
    {
        if (bytes > std::size_t(-1) - hugePage)
            return nullptr;
        if (bytes < hugePage)
            return static_cast<char*>(std::aligned_alloc(alignment, roundedUp(bytes, alignment)));
        void* block = std::aligned_alloc(hugePage, roundedUp(bytes, hugePage));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only advice: where the system refuses, the block stays in normal pages.
        if (block != nullptr)
            ::madvise(block, bytes / hugePage * hugePage, MADV_HUGEPAGE);
#endif
        return static_cast<char*>(block);
    }
    static void free(char* block)
    {
        std::free(block);
    }

private:
    static constexpr std::size_t roundedUp(std::size_t bytes, std::size_t unit)
    {
        return (bytes + unit - 1) / unit * unit;
    }
};
