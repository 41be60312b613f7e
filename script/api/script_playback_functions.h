// The whole-show script functions: pause, resume and release all (or one playback group's)
// timelines and scenes, clear the overrides, block and unblock output kinds, the master volume,
// text slots, values pushed to the web interface, the input state texts, and the controller
// inputs and outputs, which answer fixed values here since no controller hardware is attached.
#pragma once

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

int pauseAll(lua_State* L);
int resumeAll(lua_State* L);
// Arguments: optional fade in seconds, optional playback group (number or name).
int releaseAll(lua_State* L);
int releaseAllTimelines(lua_State* L);
int releaseAllScenes(lua_State* L);
int clearAllOverrides(lua_State* L);
// The low 16 bits of the argument name the output kind.
int disableOutput(lua_State* L);
int enableOutput(lua_State* L);
// The low byte of the level, at most 100.
int setVolume(lua_State* L);
int getTextSlot(lua_State* L);
int setTextSlot(lua_State* L);
int pushToWeb(lua_State* L);
int digitalInputToString(lua_State* L);
int buttonStateToString(lua_State* L);
// Logs a non-number argument; answers nothing.
int getInput(lua_State* L);

// The namespace "output" with force_sacn_output, which has no effect here.
void registerOutputNamespace(const LuaBind::Namespace& target);

} // namespace ScriptApi
