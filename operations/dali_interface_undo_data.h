// What the deletion of a DALI interface took away: the interface (as the database handed it
// out), the removal record of its universe and its former tab index in the DALI view (-1 when it
// had no tab). The caller sets the interface id before the deletion.
#pragma once

#include "operations/removed_universe.h"

#include "model/dali_interface.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

struct DaliInterfaceUndoData
{
    std::uint32_t interfaceId = 0xFFFFFFFFu;
    Archive::ConstObjectPtr<DaliInterface> interface;
    RemovedUniverse universe;
    std::int32_t tabIndex = -1;
};
