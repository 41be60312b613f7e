// Helpers the transform definitions share for the scene and tag ids they name: whether an id
// set (one bit per object id; ids past its size are not in it) holds any of them, removing
// those it holds, and the list operations of the lookup transforms.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace TransformIdReferences {

constexpr std::uint32_t noObject = 0xFFFFFFFFu;

inline bool holds(const bitvector& ids, std::uint32_t id)
{
    return id < ids.size() && ids.test(id);
}

inline bool anyHeld(const std::vector<std::uint32_t>& list, const bitvector& ids)
{
    return std::any_of(list.begin(), list.end(),
                       [&ids](std::uint32_t id) { return holds(ids, id); });
}

// Removes the held ids; the others keep their order (later entries move down).
inline void removeHeld(std::vector<std::uint32_t>& list, const bitvector& ids)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&ids](std::uint32_t id) { return holds(ids, id); }),
               list.end());
}

inline void clearIfHeld(std::uint32_t& id, const bitvector& ids)
{
    if (holds(ids, id))
        id = noObject;
}

template <class V> bool anyKeyHeld(const std::map<std::uint32_t, V>& map, const bitvector& ids)
{
    return std::any_of(map.begin(), map.end(),
                       [&ids](const auto& entry) { return holds(ids, entry.first); });
}

template <class V> void removeHeldKeys(std::map<std::uint32_t, V>& map, const bitvector& ids)
{
    for (auto it = map.begin(); it != map.end();)
        it = holds(ids, it->first) ? map.erase(it) : std::next(it);
}

// Exactly count entries: new ones name no object, a shorter count drops the tail.
inline void resizeList(std::vector<std::uint32_t>& list, std::uint32_t count)
{
    list.resize(count, noObject);
}

// Stores the id at a position inside the list; a position outside changes nothing.
inline void setListEntry(std::vector<std::uint32_t>& list, std::uint32_t position, std::uint32_t id)
{
    if (position < list.size())
        list[position] = id;
}

} // namespace TransformIdReferences
