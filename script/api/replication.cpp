#include "script/api/replication.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "model/project_replication.h"

#include "archive/object_access.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

int replicationName(lua_State* L)
{
    pushText(L, replicationDisplayName(LuaBind::checkClass<Replication>(L, 1)->id).toUtf8());
    return 1;
}

// The UUID in braces; empty when the replication is gone.
int replicationUniqueId(lua_State* L)
{
    const auto replication = Archive::ConstObjectPtr<ProjectReplication>::find(
        LuaBind::checkClass<Replication>(L, 1)->id);
    pushText(L, replication ? replication->uuid().toByteArray() : QByteArray());
    return 1;
}

} // namespace

void Replication::registerClass(const LuaBind::Namespace& target, int version)
{
    if (version < 1)
        return;
    LuaBind::Class<Replication>(target.state(), "Replication")
        .getter("name", &replicationName)
        .getter("unique_id", &replicationUniqueId)
        .end(target);
}

} // namespace ScriptApi
