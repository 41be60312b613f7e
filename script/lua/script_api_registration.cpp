#include "script/lua/script_api_registration.h"

#include "script/lua/variant_proxy.h"

namespace ScriptApi {

void registerApi(lua_State* L, int /*version*/)
{
    VariantProxy::registerClass(L);
}

} // namespace ScriptApi
