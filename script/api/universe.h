// The Lua class "Universe": parks, releases and reads single output channels (1 to 512) of one
// universe, by the universe's object id.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Universe
{
public:
    explicit Universe(std::int32_t universeId) : id(universeId) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
};

} // namespace ScriptApi
