// The Lua class "Replication" (from API version 1): one replication of the project, by id, with
// its display name and UUID. get_current_replication answers nil here, so scripts meet no value
// of it yet.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Replication
{
public:
    explicit Replication(std::uint32_t replicationId) : id(replicationId) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::uint32_t id;
};

} // namespace ScriptApi
