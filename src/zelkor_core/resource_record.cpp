#include "zelkor_core/resource_record.h"

bool ResourceRecord::isUsedBy(std::uint32_t kinds) const
{
    for (int i = 0; i < 32; ++i) {
        if ((kinds & (1u << i)) && useCounts[static_cast<std::size_t>(i)] != 0)
            return true;
    }
    return false;
}
