// The Lua class "Controller": one controller of the project by its object id, with its number,
// name and whether the project names it network primary; it is never seen online here.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Controller
{
public:
    explicit Controller(std::int32_t controllerId) : id(controllerId) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
};

} // namespace ScriptApi
