// The run-time object of one trigger template. At module level (Lua class ModuleTrigger) it
// carries only the description handler for triggers described without an instance. At instance
// level (Lua class Trigger) a script's fire becomes a trigger-manager event whose match value
// waits under a match id until the manager clears it, and the test handler decides which
// project triggers of the type match that value.
#pragma once

#include "io_modules/io_m_runtime_tca.h"

#include "scheduling/free_user_numbers.h"

#include <map>

namespace LuaBind {
class Namespace;
}

template <class Owner> class IoMRuntimeTrigger;

template <> class IoMRuntimeTrigger<IoModule> : public IoMRuntimeTca<Trigger, 40u>
{
public:
    IoMRuntimeTrigger(lua_State* L, unsigned int moduleId)
        : IoMRuntimeTca<Trigger, 40u>(L, moduleId)
    {
    }

    // Registers ModuleTrigger (description_handler) into the namespace of one API version.
    static void registerLuaClass(const LuaBind::Namespace& api);
};

template <> class IoMRuntimeTrigger<IoMInstance> : public IoMRuntimeTca<Trigger, 41u>
{
public:
    // Match ids 1 ... matchIdCount-1; 0 once all are taken.
    static constexpr std::uint32_t matchIdCount = 100000;

    IoMRuntimeTrigger(lua_State* L, unsigned int instanceId, int typeId);

    // Lua `trigger:fire(value)`: raises a Lua error while the runtime is not ready.
    void fire(const LuaBind::LuaRef& value, lua_State* L);
    // Whether the project trigger with these property values matches the fire under the match
    // id; a truthy test handler may extend `variables`.
    bool test(int matchId, const IoMLuaUtils::PropertyMap& properties,
              IoMLuaUtils::Variables& variables);
    // Drops the match value of the id and frees the id.
    void clearMatch(int matchId);

    LuaBind::LuaRef getTestHandler() const { return m_test; }
    void setTestHandler(LuaBind::LuaRef handler) { m_test = std::move(handler); }
    int typeId() const { return m_typeId; }
    std::size_t pendingMatches() const { return m_matchValues.size(); }

    // Registers Trigger (fire, test, description_handler, issues_handler) into the namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    int m_typeId;
    std::map<int, LuaBind::LuaRef> m_matchValues;
    FreeUserNumbers m_matchIds;
    LuaBind::LuaRef m_test;
};
