// IdSlotTable: a fixed table of N slots indexed by archive object id, each empty or holding an
// object the table owns, plus the same objects in a dense list in insertion order. Per-tick work
// walks the dense list; commands address a slot in constant time, and an index outside 0..N-1
// or an empty slot simply finds nothing. The engine keeps its timelines (500), static scenes
// (500), controller output sets (40) and play fixture elements (2000) in such tables.
//
// Every stored object has a rank that orders it as the dense list does, so that a few objects
// found elsewhere can be visited in the table's order without walking the list; and the table
// counts its changes, so that what is derived from its contents knows when to derive it again.
#pragma once

#include <boost/container/flat_map.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

template <typename T, std::size_t N> class IdSlotTable
{
public:
    static constexpr std::size_t capacity = N;

    IdSlotTable() { m_slots.fill(nullptr); }
    IdSlotTable(const IdSlotTable&) = delete;
    IdSlotTable& operator=(const IdSlotTable&) = delete;

    static bool inRange(std::int64_t index) { return index >= 0 && index < std::int64_t(N); }

    // The object in slot index, or null for an empty slot or an index outside the table.
    T* at(std::int64_t index) const { return inRange(index) ? m_slots[index] : nullptr; }

    // Puts the object into the slot. An object already there is replaced in its place in the
    // dense list and destroyed. An index outside the table refuses (and destroys) the object.
    // Returns the stored object, or null when refused.
    T* set(std::int64_t index, std::unique_ptr<T> object)
    {
        if (!inRange(index) || !object)
            return nullptr;
        T* stored = object.get();
        T*& slot = m_slots[index];
        ++m_generation;
        if (slot != nullptr) {
            // The new object takes the old one's place, and its rank with it.
            const auto rank = m_ranks.find(slot);
            const std::uint64_t kept = rank->second;
            m_ranks.erase(rank);
            m_ranks.emplace(stored, kept);
            auto it = findDense(slot);
            it->reset(object.release());
        } else {
            m_ranks.emplace(stored, m_nextRank++);
            m_dense.push_back(std::move(object));
        }
        slot = stored;
        return stored;
    }

    // Destroys the object in the slot, if any; true when there was one.
    bool remove(std::int64_t index)
    {
        T* object = at(index);
        if (object == nullptr)
            return false;
        m_slots[index] = nullptr;
        ++m_generation;
        m_ranks.erase(object);
        m_dense.erase(findDense(object));
        return true;
    }

    // Takes the object out of the slot and the dense list; null for an empty slot.
    std::unique_ptr<T> take(std::int64_t index)
    {
        T* object = at(index);
        if (object == nullptr)
            return nullptr;
        m_slots[index] = nullptr;
        ++m_generation;
        m_ranks.erase(object);
        auto it = findDense(object);
        std::unique_ptr<T> taken = std::move(*it);
        m_dense.erase(it);
        return taken;
    }

    void clear()
    {
        m_slots.fill(nullptr);
        ++m_generation;
        m_ranks.clear();
        m_dense.clear();
    }

    std::size_t size() const { return m_dense.size(); }
    bool empty() const { return m_dense.empty(); }

    // The objects in insertion order.
    template <typename F> void forEach(F&& f) const
    {
        for (const auto& object : m_dense)
            f(*object);
    }

    // The object's rank: for two stored objects, the lower rank comes first in the dense list.
    // Nothing for an object the table does not hold.
    std::optional<std::uint64_t> rankOf(const T* object) const
    {
        const auto it = m_ranks.find(object);
        return it != m_ranks.end() ? std::optional<std::uint64_t>(it->second) : std::nullopt;
    }

    // Counts every change of the table's contents.
    std::uint64_t generation() const { return m_generation; }

private:
    typename std::vector<std::unique_ptr<T>>::iterator findDense(T* object)
    {
        return std::find_if(m_dense.begin(), m_dense.end(),
                            [object](const std::unique_ptr<T>& p) { return p.get() == object; });
    }

    std::array<T*, N> m_slots;
    std::vector<std::unique_ptr<T>> m_dense;
    // Sorted by address in one array: the loop points look up the ranks of a few thousand
    // elements in a row, and the table changes only when programming loads or changes.
    boost::container::flat_map<const T*, std::uint64_t> m_ranks;
    std::uint64_t m_nextRank = 0;
    std::uint64_t m_generation = 0;
};
