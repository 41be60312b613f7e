// The Lua class "Override": fixed intensity and colour put on one fixture or one group through
// the user command layer's overrides, with the user number its log lines name.
#pragma once

#include "script/user_api_overrides.h"

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Override
{
public:
    Override(std::int32_t targetId, std::int32_t targetNumber, UserApi::OverrideKind targetKind)
        : id(targetId), number(targetNumber), kind(targetKind)
    {
    }

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
    std::int32_t number;
    UserApi::OverrideKind kind;
};

} // namespace ScriptApi
