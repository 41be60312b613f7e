// A map filled in batches and read after, as a touch station's load fills its lookups: an
// insertion appends, and the first lookup after insertions orders the entries by key once. Of
// several entries with one key, the first or the last inserted is the one kept.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace Touch {

enum class BatchMapKeeps { First, Last };

template <class Key, class Value, BatchMapKeeps keeps> class BatchMap
{
public:
    void insert(Key key, Value value)
    {
        // Keys arriving in ascending order keep the map ordered.
        if (m_ordered && !m_entries.empty() && !(m_entries.back().first < key))
            m_ordered = false;
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    void clear()
    {
        m_entries.clear();
        m_ordered = true;
    }

    // Null for a key not held.
    const Value* find(const Key& key) const
    {
        order();
        const auto found = std::lower_bound(
            m_entries.begin(), m_entries.end(), key,
            [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
        return found != m_entries.end() && !(key < found->first) ? &found->second : nullptr;
    }

    std::size_t size() const
    {
        order();
        return m_entries.size();
    }

private:
    using Entry = std::pair<Key, Value>;

    void order() const
    {
        if (m_ordered)
            return;
        const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
        // Stable, so the entries of one key stay in the order inserted.
        std::stable_sort(m_entries.begin(), m_entries.end(), byKey);
        auto kept = m_entries.begin();
        for (auto at = m_entries.begin(); at != m_entries.end();) {
            auto runEnd = std::next(at);
            while (runEnd != m_entries.end() && !(at->first < runEnd->first))
                ++runEnd;
            auto& chosen = keeps == BatchMapKeeps::First ? *at : *std::prev(runEnd);
            if (&*kept != &chosen)
                *kept = std::move(chosen);
            ++kept;
            at = runEnd;
        }
        m_entries.erase(kept, m_entries.end());
        m_ordered = true;
    }

    mutable std::vector<Entry> m_entries;
    mutable bool m_ordered = true;
};

} // namespace Touch
