// The rows of the space and group models: shared objects ranked by user number (unsigned, so
// -1 sorts last) and found by id, both unique. An object whose user number or id is taken is
// not stored.
#pragma once

#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <memory>

namespace Touch {

template <class T, int (T::*Id)() const> class UserNumberedObjects
{
public:
    using Pointer = std::shared_ptr<T>;

    static std::uint32_t numberOf(const Pointer& object)
    {
        return std::uint32_t(object->userNumber());
    }
    static std::uint32_t idOf(const Pointer& object) { return std::uint32_t(((*object).*Id)()); }

    int size() const { return int(m_objects.size()); }
    bool empty() const { return m_objects.empty(); }
    // The row the object would take, or -1 when its user number or id is already present.
    int insertionRow(const Pointer& object) const
    {
        const auto& byNumber = m_objects.template get<0>();
        const std::uint32_t number = numberOf(object);
        const auto at = byNumber.lower_bound(number);
        if (at != byNumber.end() && numberOf(*at) == number)
            return -1;
        if (m_objects.template get<1>().count(idOf(object)) != 0)
            return -1;
        return int(byNumber.rank(at));
    }
    void insert(Pointer object) { m_objects.insert(std::move(object)); }
    void clear() { m_objects.clear(); }

    // Null for a row out of range.
    T* atRow(int row) const
    {
        if (row < 0 || row >= size())
            return nullptr;
        return m_objects.template get<0>().nth(std::size_t(row))->get();
    }
    // Null for an unknown id.
    Pointer find(std::uint32_t id) const
    {
        const auto& byId = m_objects.template get<1>();
        const auto found = byId.find(id);
        return found == byId.end() ? Pointer() : *found;
    }
    // In row order.
    template <class F> void forEach(F&& f) const
    {
        for (const Pointer& object : m_objects.template get<0>())
            f(*object);
    }
    // The largest id, compared as unsigned; -1 when empty.
    std::uint32_t highestId() const
    {
        std::uint32_t highest = 0;
        bool any = false;
        for (const Pointer& object : m_objects.template get<0>()) {
            highest = any ? std::max(highest, idOf(object)) : idOf(object);
            any = true;
        }
        return any ? highest : 0xFFFFFFFFu;
    }

private:
    using Container = boost::multi_index_container<
        Pointer, boost::multi_index::indexed_by<
                     boost::multi_index::ranked_unique<
                         boost::multi_index::global_fun<const Pointer&, std::uint32_t, &numberOf>>,
                     boost::multi_index::hashed_unique<
                         boost::multi_index::global_fun<const Pointer&, std::uint32_t, &idOf>>>>;
    Container m_objects;
};

} // namespace Touch
