#include "operations/patch_cache_access.h"

PatchRecordContainer PatchCacheAccess::recordsFiledUnder(std::uint32_t) const
{
    return PatchRecordContainer();
}

PatchRecordContainer PatchCacheAccess::recordsOfUniverse(std::uint32_t) const
{
    return PatchRecordContainer();
}

std::int64_t PatchCacheAccess::recordKeyValue(std::uint32_t, std::uint32_t, std::uint32_t) const
{
    return 0;
}
