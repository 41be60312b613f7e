// The run-time object of one trigger template. At module level (Lua class ModuleTrigger) it
// carries only the description handler for triggers described without an instance; the
// instance-level form joins with the instance runtimes.
#pragma once

#include "io_modules/io_m_runtime_tca.h"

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
