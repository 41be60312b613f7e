// The run-time object of one action template of an instance (Lua class Action): the handler a
// script sets, run for project actions of its type with the action's property values and the
// event's captured variables, which it cannot change.
#pragma once

#include "io_modules/io_m_runtime_tca.h"

namespace LuaBind {
class Namespace;
}

class IoMRuntimeAction : public IoMRuntimeTca<TriggerAction, 41u>
{
public:
    IoMRuntimeAction(lua_State* L, unsigned int instanceId, int typeId);

    void run(const IoMLuaUtils::PropertyMap& properties, const IoMLuaUtils::Variables& variables);

    LuaBind::LuaRef getDoActionHandler() const { return m_handler; }
    void setDoActionHandler(LuaBind::LuaRef handler) { m_handler = std::move(handler); }
    int typeId() const { return m_typeId; }

    // Registers Action (handler, description_handler, issues_handler) into the namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    int m_typeId;
    LuaBind::LuaRef m_handler;
};
