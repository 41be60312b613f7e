// What every script API object and function shares: reading a Lua argument as a script value,
// the time a command is given at, the "Script API: " log lines of refusals, and the playback
// group of a scene or timeline as the project stores it.
#pragma once

#include "script/lua/script_variant.h"

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace ScriptApi {

// The Lua value at `index` as a script value; an absent argument is the empty value.
Variant argument(lua_State* L, int index);

// The value as a 16.16 fraction, raising the prefixed conversion error when it has none.
std::int32_t requireFixedFraction(lua_State* L, const Variant& value);

// The running trigger event's time; the engine's clock when no trigger event is being handled.
std::uint64_t eventTime();

// Logs "Script API: " and `text` in category "Controller API"; the text is never read as a
// format.
void logApi(unsigned int level, const QByteArray& text);
// The same at level "Normal".
void logRefusal(const QByteArray& text);

// The stored playback group id of a static scene (typed array 6) or a timeline (typed array
// 14); -1 when the object is missing or has no valid group.
std::int32_t playbackGroupOfScene(std::int32_t sceneId);
std::int32_t playbackGroupOfTimeline(std::int32_t timelineId);

// Pushes the user number of the playback group, or nil when there is no such group.
void pushPlaybackGroupNumber(lua_State* L, std::int32_t groupId);
// Pushes the playback group's user name ("Group %1" when unnamed), empty for none.
void pushPlaybackGroupName(lua_State* L, std::int32_t groupId);

// Pushes a new table of the object's custom properties: name to value, both UTF-8, for every
// property the project's custom property record holds a value of; empty without the record.
void customPropertiesTable(std::uint32_t typedArray, std::int32_t objectId, lua_State* L);

// Raises a script error whose message is exactly `message`, with neither prefix nor position.
int raisePlain(lua_State* L, const char* message);

// Lua functions answering nil, 0, false or nothing, for members that have nothing to give here.
int answerNil(lua_State* L);
int answerFalse(lua_State* L);
int answerZero(lua_State* L);
int noEffect(lua_State* L);

// Pushes a text as a Lua string.
void pushText(lua_State* L, const QByteArray& text);

} // namespace ScriptApi
