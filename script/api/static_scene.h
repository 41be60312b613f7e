// The Lua class "Scene": one static scene of the project by id, with the display name it had
// when the script got it. Commands go through the user command layer with the script caller at
// the running event's time; states come from the playback engine. Members depend on the API
// version the class is registered for.
#pragma once

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class StaticScene
{
public:
    StaticScene(std::int32_t sceneId, QByteArray displayName, lua_State* L)
        : id(sceneId), name(std::move(displayName)), state(L)
    {
    }

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
    QByteArray name;
    lua_State* state;
};

} // namespace ScriptApi
