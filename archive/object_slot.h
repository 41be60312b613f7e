// One slot of a typed object array: the object, its sequence number and the time of the commit
// that wrote it. Also the layout of the object handles. The sequence keeps the edit count of the
// slot's object in bits 0-23 and the slot's re-use count (generation) in bits 24-31.
#pragma once

#include "archive/object_base.h"
#include "archive/pointer_base.h"

#include <cstdint>
#include <memory>

struct ObjectSlot
{
    std::shared_ptr<Archive::ObjectBase> object;
    std::uint32_t sequence = 0;
    std::uint32_t modifiedTime = 0;

    bool holdsObject() const { return Archive::PointerBase::holdsObject(object.get()); }
    bool isRemovedMarker() const { return Archive::PointerBase::isRemovedMarker(object.get()); }

    // The sequence after one more edit: same generation, edit count + 1 (modulo 2^24).
    static std::uint32_t editSuccessor(std::uint32_t sequence)
    {
        return (sequence & 0xFF000000u) | ((sequence + 1u) & 0x00FFFFFFu);
    }
    // The sequence of a new object added into a slot that had this sequence.
    static std::uint32_t addSuccessor(std::uint32_t sequence)
    {
        return editSuccessor(sequence) + 0x01000000u;
    }
    static std::uint32_t generation(std::uint32_t sequence) { return sequence >> 24; }
};
