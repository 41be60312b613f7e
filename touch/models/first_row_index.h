// The rows of a list model by id, where a later row may repeat an id: a lookup finds the first
// row with the id. The index is built on the first lookup after a change, so filling a long list
// costs nothing here until someone looks a row up.
#pragma once

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace Touch {

template <class Id> class FirstRowIndex
{
public:
    // The rows changed: the next lookup reads them again.
    void invalidate()
    {
        m_entries.clear();
        m_built = false;
    }

    // A row was appended: kept in order when the index is built, read with the rest otherwise.
    void appended(Id id, int row)
    {
        if (m_built) {
            const Entry entry(id, row);
            m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry), entry);
        }
    }

    // The first row whose id is id, or -1; idAt(row) answers the id of each of the count rows.
    template <class IdAt> int find(Id id, int count, IdAt&& idAt) const
    {
        if (!m_built) {
            m_entries.reserve(std::size_t(count));
            for (int row = 0; row < count; ++row)
                m_entries.emplace_back(idAt(row), row);
            // Ordered by id, then row: the first row of an id comes first.
            std::sort(m_entries.begin(), m_entries.end());
            m_built = true;
        }
        const auto found = std::lower_bound(m_entries.begin(), m_entries.end(),
                                            Entry(id, std::numeric_limits<int>::min()));
        return found != m_entries.end() && found->first == id ? found->second : -1;
    }

private:
    using Entry = std::pair<Id, int>;
    mutable std::vector<Entry> m_entries;
    mutable bool m_built = false;
};

} // namespace Touch
