// The Lua class "Timeline": one timeline of the project by id, with the display name it had when
// the script got it. Commands go through the user command layer with the script caller at the
// running event's time; states, positions and sources come from the playback engine. Members
// depend on the API version the class is registered for.
#pragma once

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Timeline
{
public:
    // How set_position reads its value: a share of the length, seconds, or a flag name.
    enum PositionType : std::int32_t { RELATIVE = 0, ABSOLUTE = 1, FLAG = 2 };

    Timeline(std::int32_t timelineId, QByteArray displayName, lua_State* L)
        : id(timelineId), name(std::move(displayName)), state(L)
    {
    }

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
    QByteArray name;
    lua_State* state;
};

} // namespace ScriptApi
