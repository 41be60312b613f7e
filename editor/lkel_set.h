// The look elements one edit changed: at most one per element and function, ordered by element
// id and then function id, as a look keeps them.
#pragma once

#include "model/programming/lkel.h"

#include <set>

class LkelSet
{
public:
    using Order = bool (*)(const Lkel&, const Lkel&);

    LkelSet();

    // Replaces an element of the same element and function.
    void insertOrReplace(const Lkel& lkel);
    std::size_t size() const { return m_set.size(); }
    bool empty() const { return m_set.empty(); }
    std::set<Lkel, Order>::const_iterator begin() const { return m_set.begin(); }
    std::set<Lkel, Order>::const_iterator end() const { return m_set.end(); }

private:
    std::set<Lkel, Order> m_set;
};
