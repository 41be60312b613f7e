// A map of int32 ids to values kept ascending by id in one contiguous block: the editor walks
// the function states of every element, and every element of the DMX cache, for each look it
// builds. Answers as a std::map does (find, at, count, emplace, operator[], iteration over
// {id, value} pairs); values are added only while a cache is built, so an added value may move
// the others.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T> class SortedIdMap
{
public:
    using value_type = std::pair<std::int32_t, T>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_values.begin(); }
    iterator end() { return m_values.end(); }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    // end() for an id without a value.
    iterator find(std::int32_t id)
    {
        const auto found = lowerBound(id);
        return found != m_values.end() && found->first == id ? found : m_values.end();
    }
    const_iterator find(std::int32_t id) const { return const_cast<SortedIdMap*>(this)->find(id); }
    std::size_t count(std::int32_t id) const { return find(id) == end() ? 0 : 1; }
    // std::out_of_range for an id without a value.
    T& at(std::int32_t id)
    {
        const auto found = find(id);
        if (found == m_values.end())
            throw std::out_of_range("no value for this id");
        return found->second;
    }
    const T& at(std::int32_t id) const { return const_cast<SortedIdMap*>(this)->at(id); }
    // Adds the value of an id that has none; where the id's value is, and whether it was added.
    std::pair<iterator, bool> emplace(std::int32_t id, T value)
    {
        // Caches add their ids in ascending order: mostly at the end.
        auto at = m_values.end();
        if (!m_values.empty() && m_values.back().first >= id)
            at = lowerBound(id);
        if (at != m_values.end() && at->first == id)
            return {at, false};
        return {m_values.emplace(at, id, std::move(value)), true};
    }
    // The id's value, added as T() when it has none.
    T& operator[](std::int32_t id) { return emplace(id, T()).first->second; }
    void clear() { m_values.clear(); }
    // Room for n values: a cache makes all of an element's values in one block.
    void reserve(std::size_t n) { m_values.reserve(n); }

private:
    iterator lowerBound(std::int32_t id)
    {
        return std::lower_bound(
            m_values.begin(), m_values.end(), id,
            [](const value_type& value, std::int32_t wanted) { return value.first < wanted; });
    }

    std::vector<value_type> m_values;
};
