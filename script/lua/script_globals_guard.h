// Keeps what the libraries and the script API give the scripts of one shared state from being
// replaced by one of them: the names the state holds when it is prepared move behind the global
// table (reading them works as before, assigning one is refused), the library and API tables
// are seen through read-only views (also through require and package.loaded), and the string
// metatable, the API's class metatables and those views hide their metatables. Globals of the
// scripts' own keep working.
#pragma once

struct lua_State;

class ScriptGlobalsGuard
{
public:
    // After the libraries and the API are in place.
    static void protect(lua_State* L);
    // Undoes protect, so the state can be prepared again (a second activation).
    static void unprotect(lua_State* L);

    // The same guard for a state whose scripts each run in an environment table of their own
    // (an IO module's): the string metatable and the API's class metatables hide themselves
    // (after the API is registered), an environment is given the library and API tables through
    // pushReadOnly, and its rawset is pushGuardedRawset's. The environment's own names stay the
    // script's.
    static void hideMetatables(lua_State* L);
    // Pushes the read-only view of the table at `index` (one view per table); another value as
    // it is.
    static void pushReadOnly(lua_State* L, int index);
    // Pushes a rawset that refuses to write into a read-only view.
    static void pushGuardedRawset(lua_State* L);
};
