// Where a thing sits in the space tree and on the plan: the space that holds it and its position
// in plan coordinates. Spaces (whose space id is their parent), fixture instances and stations
// carry one. Stored inside block 445 as the u32 space id and the QPointF position.
#pragma once

#include "archive/object_base.h"

#include <QPointF>

#include <cstdint>

class InStream;
class OutStream;

class SpaceLocation
{
public:
    static constexpr int staticTypeCode() { return 445; }

    SpaceLocation() = default;
    SpaceLocation(std::uint32_t spaceId, const QPointF& position)
        : spaceId(spaceId), position(position)
    {
    }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const SpaceLocation& other) const
    {
        return spaceId == other.spaceId && position == other.position;
    }
    bool operator!=(const SpaceLocation& other) const { return !(*this == other); }

    std::uint32_t spaceId = Archive::INVALID_OBJECT;
    QPointF position;
};
