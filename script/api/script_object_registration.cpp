#include "script/api/script_object_registration.h"

#include "script/api/adjustment.h"
#include "script/api/content_target.h"
#include "script/api/controller.h"
#include "script/api/group.h"
#include "script/api/hju.h"
#include "script/api/muv.h"
#include "script/api/override.h"
#include "script/api/playback_group.h"
#include "script/api/replication.h"
#include "script/api/script_date_time.h"
#include "script/api/script_object_lookups.h"
#include "script/api/script_playback_functions.h"
#include "script/api/script_project.h"
#include "script/api/script_time_functions.h"
#include "script/api/script_trigger_functions.h"
#include "script/api/static_scene.h"
#include "script/api/timeline.h"
#include "script/api/touch_device.h"
#include "script/api/universe.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace ScriptApi {

void registerObjectApi(lua_State* L, int version, const char* namespaceName)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace global = LuaBind::Namespace::global(L);
    const LuaBind::Namespace target = namespaceName ? global.beginNamespace(namespaceName) : global;
    PlaybackGroup::registerClass(target, version);
    Controller::registerClass(target, version);
    StaticScene::registerClass(target, version);
    Timeline::registerClass(target, version);
    Group::registerClass(target, version);
    Override::registerClass(target, version);
    Universe::registerClass(target, version);
    ContentTarget::registerClass(target, version);
    Adjustment::registerClass(target, version);
    MUV::registerClass(target, version);
    HJU::registerClass(target, version);
    TouchDevice::registerClass(target, version);
    Project::registerClass(target, version);
    Replication::registerClass(target, version);
    ScriptDateTime::registerClass(target, version);
    registerTimeFunctions(target, version);
    registerPlaybackFunctions(target, version);
    registerTriggerFunctions(target, version);
    registerObjectLookups(target, version);
}

} // namespace ScriptApi
