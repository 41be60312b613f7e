// Keeps what the libraries and the script API give the scripts of one shared state from being
// replaced by one of them: the names the state holds when it is prepared move behind the global
// table (reading them works as before, assigning one is refused), the library and API tables
// are seen through read-only views (also through require and package.loaded), and the string
// metatable and those views hide their metatables. Globals of the scripts' own keep working.
#pragma once

struct lua_State;

class ScriptGlobalsGuard
{
public:
    // After the libraries and the API are in place.
    static void protect(lua_State* L);
    // Undoes protect, so the state can be prepared again (a second activation).
    static void unprotect(lua_State* L);
};
