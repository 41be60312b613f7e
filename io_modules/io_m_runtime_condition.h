// The run-time object of one condition template of an instance (Lua class Condition): the
// handler a script sets, evaluated for project conditions of its type with the condition's
// property values and the event's captured variables, which a holding condition may extend.
#pragma once

#include "io_modules/io_m_runtime_tca.h"

namespace LuaBind {
class Namespace;
}

class IoMRuntimeCondition : public IoMRuntimeTca<TriggerCondition, 41u>
{
public:
    IoMRuntimeCondition(lua_State* L, unsigned int instanceId, int typeId);

    // Whether the handler answers truthy; then its added variables join `variables`.
    bool evaluate(const IoMLuaUtils::PropertyMap& properties, IoMLuaUtils::Variables& variables);

    LuaBind::LuaRef getConditionHandler() const { return m_handler; }
    void setConditionHandler(LuaBind::LuaRef handler) { m_handler = std::move(handler); }
    int typeId() const { return m_typeId; }

    // Registers Condition (handler, description_handler, issues_handler) into the namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    int m_typeId;
    LuaBind::LuaRef m_handler;
};
