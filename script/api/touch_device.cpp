#include "script/api/touch_device.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace ScriptApi {

void TouchDevice::registerClass(const LuaBind::Namespace& target, int /*version*/)
{
    LuaBind::Class<TouchDevice>(target.state(), "TouchDevice").end(target);
}

} // namespace ScriptApi
