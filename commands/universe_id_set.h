// Id sets of output universes (typed array 30) for the universe commands and the selection:
// sized for the project's 80 universes and grown to hold the largest id, so that no id is ever
// set or tested past the end.
#pragma once

#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace UniverseIdSet {

constexpr Archive::ArrayId arrayId = 30;
constexpr std::size_t capacity = 80;

// The ids as a set; Archive::INVALID_OBJECT entries are left out.
inline bitvector of(const std::vector<std::uint32_t>& ids)
{
    std::size_t size = capacity;
    for (const std::uint32_t id : ids)
        if (id != Archive::INVALID_OBJECT)
            size = std::max(size, std::size_t(id) + 1);
    bitvector set(size);
    for (const std::uint32_t id : ids)
        if (id != Archive::INVALID_OBJECT)
            set.set(id);
    return set;
}

} // namespace UniverseIdSet
