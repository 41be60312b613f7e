// The Lua API of IO modules, registered once into every module state: one namespace per
// supported API version ("iomodulesV" and the version's numbers) holding only what that
// version offers, then the namespaces "v1" and "v2" of the runtime object classes. Each class
// and namespace joins the row table of the registration in the order of the API's classes.
#pragma once

#include "zelkor_core/software_version.h"

#include <lua.hpp>

class IoMLuaApi
{
public:
    // Every version namespace in ascending order, then the runtime classes.
    static void registerAll(lua_State* L);
    // The namespace of one API version: the rows from that version or older.
    static void registerVersion(lua_State* L, const SoftwareVersion& version);
    // The instance class under `className` in namespace `namespaceName` ("v1" or "v2").
    static void registerInstanceClass(lua_State* L, const char* namespaceName,
                                      const char* className);
};
