#include "operations/patch_usage_delta.h"

PatchUsageDelta::Use& PatchUsageDelta::use(const Key& key, bool presentBefore)
{
    auto found = m_uses.find(key);
    if (found == m_uses.end()) {
        Use fresh;
        fresh.value = m_cache.recordKeyValue(key.first, key.second, key.third);
        fresh.presentBefore = presentBefore;
        fresh.count = presentBefore ? 1 : 0;
        found = m_uses.emplace(key, fresh).first;
    }
    return found->second;
}

void PatchUsageDelta::increment(const Key& key, bool presentBefore)
{
    ++use(key, presentBefore).count;
}

void PatchUsageDelta::decrement(const Key& key, bool presentBefore)
{
    --use(key, presentBefore).count;
}

std::map<std::uint32_t, std::int64_t> PatchUsageDelta::changes() const
{
    std::map<std::uint32_t, std::int64_t> totals;
    for (const auto& entry : m_uses) {
        const Use& use = entry.second;
        if (use.presentBefore && use.count == 0)
            totals[entry.first.first] -= use.value;
        else if (!use.presentBefore && use.count != 0)
            totals[entry.first.first] += use.value;
    }
    return totals;
}
