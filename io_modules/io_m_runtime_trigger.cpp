#include "io_modules/io_m_runtime_trigger.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace {

IoMRuntimeTrigger<IoModule>& moduleTrigger(lua_State* L)
{
    return **LuaBind::checkClass<IoMRuntimeTrigger<IoModule>*>(L, 1);
}

int readDescriptionHandler(lua_State* L)
{
    moduleTrigger(L).getDescriptionHandler().push();
    return 1;
}

int writeDescriptionHandler(lua_State* L)
{
    moduleTrigger(L).setDescriptionHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

} // namespace

void IoMRuntimeTrigger<IoModule>::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<IoMRuntimeTrigger<IoModule>*>(api.state(), "ModuleTrigger")
        .withClassTable()
        .getter("description_handler", &readDescriptionHandler)
        .setter("description_handler", &writeDescriptionHandler)
        .end(api);
}
