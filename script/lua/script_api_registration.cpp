#include "script/lua/script_api_registration.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/variant_proxy.h"

namespace ScriptApi {

void registerApi(lua_State* L, int /*version*/, const char* namespaceName)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace global = LuaBind::Namespace::global(L);
    VariantProxy::registerClass(L, namespaceName ? global.beginNamespace(namespaceName) : global);
}

} // namespace ScriptApi
