#include "programming/presets/caching_name_lookup.h"

QString CachingNameLookup::name(unsigned int id) const
{
    const auto found = m_cache.find(id);
    if (found != m_cache.end())
        return found->second;
    return m_cache.emplace(id, lookupName(id)).first->second;
}
