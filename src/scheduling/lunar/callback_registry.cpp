#include "scheduling/lunar/callback_registry.h"

#include <algorithm>

namespace Lunar {

CallbackRegistry::CallbackRegistry(std::size_t limit)
    : m_taken(std::min(growth, limit), false), m_limit(std::min<std::size_t>(limit, noId))
{
}

std::uint16_t CallbackRegistry::add(Callback callback, void* argument)
{
    auto freeSlot = std::find(m_taken.begin() + static_cast<std::ptrdiff_t>(m_firstCandidate),
                              m_taken.end(), false);
    if (freeSlot == m_taken.end()) {
        if (m_taken.size() >= m_limit)
            return noId;
        const std::size_t index = m_taken.size();
        m_taken.resize(std::min(m_taken.size() + growth, m_limit), false);
        freeSlot = m_taken.begin() + static_cast<std::ptrdiff_t>(index);
    }
    *freeSlot = true;
    const auto id = static_cast<std::uint16_t>(freeSlot - m_taken.begin());
    m_firstCandidate = static_cast<std::size_t>(id) + 1;
    m_entries[id] = Entry{std::move(callback), argument};
    return id;
}

void CallbackRegistry::release(std::uint16_t id)
{
    m_taken[id] = false;
    m_firstCandidate = std::min<std::size_t>(m_firstCandidate, id);
}

void CallbackRegistry::remove(std::uint16_t id)
{
    if (m_entries.erase(id) != 0)
        release(id);
}

std::vector<CallbackRegistry::Entry> CallbackRegistry::take(const std::vector<std::uint16_t>& ids)
{
    std::vector<std::uint16_t> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    std::vector<Entry> taken;
    for (std::uint16_t id : sorted) {
        auto it = m_entries.find(id);
        if (it == m_entries.end())
            continue;
        taken.push_back(std::move(it->second));
        m_entries.erase(it);
        release(id);
    }
    return taken;
}

} // namespace Lunar
