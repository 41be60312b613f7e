// The change in the patch cache's per-key values that a planned patch edit would cause: each
// key (three values) is counted up or down as records would use it more or less, starting from
// whether the cache knew the key before; `changes` sums, per first key value, the values of keys
// that come into use or fall out of use. Nothing is edited.
#pragma once

#include "operations/patch_cache_access.h"

#include <cstdint>
#include <map>
#include <tuple>

class PatchUsageDelta
{
public:
    struct Key
    {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        std::uint32_t third = 0;

        bool operator<(const Key& other) const
        {
            return std::tie(first, second, third) <
                   std::tie(other.first, other.second, other.third);
        }
    };

    explicit PatchUsageDelta(const PatchCacheAccess& cache) : m_cache(cache) {}

    // presentBefore: the key was in use before the edit; its count then starts at 1, else at 0.
    void increment(const Key& key, bool presentBefore);
    void decrement(const Key& key, bool presentBefore);
    // First key value -> the signed change of its total.
    std::map<std::uint32_t, std::int64_t> changes() const;

private:
    struct Use
    {
        std::int64_t value = 0;
        bool presentBefore = false;
        std::int64_t count = 0;
    };

    Use& use(const Key& key, bool presentBefore);

    const PatchCacheAccess& m_cache;
    std::map<Key, Use> m_uses;
};
