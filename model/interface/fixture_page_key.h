// The owner of a touch station's fixture pages: a space (kind 0) or a group (kind 1), by object
// id. Ordered by kind, then id, both unsigned, so a key without an object (id -1) comes after
// every other key of its kind.
#pragma once

#include "archive/object_base.h"

#include <QMetaType>

#include <cstdint>
#include <tuple>
#include <vector>

namespace Touch {

struct FixturePageKey
{
    enum Kind : std::uint8_t { SpaceOwner = 0, GroupOwner = 1 };

    FixturePageKey() = default;
    FixturePageKey(std::uint8_t kind, std::uint32_t id) : kind(kind), id(id) {}

    bool operator==(const FixturePageKey& other) const
    {
        return kind == other.kind && id == other.id;
    }
    bool operator!=(const FixturePageKey& other) const { return !(*this == other); }
    bool operator<(const FixturePageKey& other) const
    {
        return std::tie(kind, id) < std::tie(other.kind, other.id);
    }

    std::uint8_t kind = SpaceOwner;
    std::uint32_t id = Archive::INVALID_OBJECT;
};

using FixturePageKeys = std::vector<FixturePageKey>;

} // namespace Touch

Q_DECLARE_METATYPE(Touch::FixturePageKey)
