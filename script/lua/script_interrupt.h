// What a script guard needs of a Lua state beyond its public interface. Lua runs finalizers and
// the rest of a hook's error with hooks switched off; the watchdog switches them on again so a
// finalizer that loops meets the raising hook like any other code. Closing a state whose
// finalizers overran drops the finalizers of the script's own tables that are still pending
// (the program's userdata keep theirs, so no object of the program is left behind). An emptied
// table gives its storage back.
#pragma once

struct lua_State;

class ScriptInterrupt
{
public:
    // Lets the state's hook run again at its next instruction; called from the watchdog thread
    // while the state runs (a byte the running thread only sets to the same value).
    static void reenableHooks(lua_State* L);
    // Makes `hook` a count hook of 1 on `L`, which another thread may be running.
    static void installCountHook(lua_State* L, void (*hook)(lua_State*, struct lua_Debug*));
    // Clears the metatable of every table waiting for its finalizer, so that none of them runs.
    // Only while the state is closing, on the thread that closes it.
    static void dropPendingTableFinalizers(lua_State* L);
    // The address at which the state's allocator frees the state itself last of all.
    static void* stateBlock(lua_State* L);
    // Frees the storage of the table at `index`, which holds no entries any more (Lua shrinks a
    // table only when it grows again): the globals guard empties a state's global table.
    static void shrinkEmptyTable(lua_State* L, int index);
};
