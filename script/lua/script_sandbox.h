// Prepares a Lua state for project code: a fixed subset of the standard libraries (no os, debug
// or coroutine), an io library that cannot touch files or processes, a "sudo" table whose one
// function refuses, and a print that writes to the application log. Loading is text only: no
// dofile, loadfile or binary chunks, and modules come only from package.preload.
#pragma once

struct lua_State;

namespace ScriptApi {

void openSandboxLibraries(lua_State* L);

// Opener of the restricted "io" library (leaves the table on the stack).
int openRestrictedIo(lua_State* L);

// The global print: the arguments' texts joined by tabs, logged at category 6, level 5.
int printToLog(lua_State* L);

} // namespace ScriptApi
