// LineAlignedBlocks: the block storage of the engine's Boost pools (the play elements' and the
// play parameters'), aligned to a cache line, so that objects of a multiple of 64 bytes each lie
// in lines of their own.
#pragma once

#include <cstddef>
#include <new>

struct LineAlignedBlocks
{
    static constexpr std::size_t alignment = 64;

    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    static char* malloc(size_type bytes)
    {
        return static_cast<char*>(::operator new(bytes, std::align_val_t(alignment), std::nothrow));
    }
    static void free(char* block) { ::operator delete(block, std::align_val_t(alignment)); }
};
