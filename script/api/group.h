// The Lua class "Group": the intensity master of one fixture group, by the group id the
// playback engine indexes groups with.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Group
{
public:
    explicit Group(std::int32_t groupId) : id(groupId) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    // The group's fader key: the id above kind 1 (group) in the low byte.
    std::uint32_t faderKey() const { return static_cast<std::uint32_t>(id) * 65536u + 1u; }

    std::int32_t id;
};

} // namespace ScriptApi
