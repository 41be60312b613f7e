// The key of one project object as the IO-module runtime is asked about it: database id, array
// id (16 trigger, 17 condition, 18 action) and object id.
#pragma once

#include <cstdint>

struct IoMObjectKey
{
    std::uint32_t databaseId = 0;
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;
};
