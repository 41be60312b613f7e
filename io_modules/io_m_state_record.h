// What the objects of module scripts need to know about the module whose Lua state runs them:
// the module's id, its API version and its package folder. The module runtime owns the record
// and names it in the state's registry; a state without one (a bare test state) belongs to no
// module and has the newest API version.
#pragma once

#include "zelkor_core/software_version.h"

#include <QString>

#include <lua.hpp>

#include <cstdint>

struct IoMStateRecord
{
    std::uint32_t moduleId = 0xFFFFFFFFu;
    SoftwareVersion apiVersion;
    QString packageFolder;

    // Names `record` (owned by the caller, alive as long as the state) in the registry of `L`.
    static void attach(lua_State* L, const IoMStateRecord* record);
    // The record of the state `L` belongs to (any of its threads); null when none.
    static const IoMStateRecord* of(lua_State* L);
    // The record's API version, the newest supported one without a record.
    static SoftwareVersion apiVersionOf(lua_State* L);
};

// Raises "<member> requires API version x.y.z or newer" (x.y when z is 0) in the calling script
// unless the state's module has x.y.z.
void requireIoModuleApiOfState(lua_State* L, const char* member, int major, int minor, int patch);
