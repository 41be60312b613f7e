#include "script/api/content_target.h"

#include "script/api/script_api_support.h"
#include "script/user_api.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/composition.h"

#include "archive/object_access.h"

#include <lua.hpp>

#include <algorithm>

namespace ScriptApi {

namespace {

int contentTargetSetMasterIntensity(lua_State* L)
{
    const ContentTarget& target = *LuaBind::checkClass<ContentTarget>(L, 1);
    const std::int32_t level = std::clamp(requireFixedFraction(L, argument(L, 2)), 0, 0x10000);
    const std::int32_t fade = centisecondsOr(argument(L, 3), 0);
    const std::int32_t delay = centisecondsOr(argument(L, 4), 0);
    if (target.exists())
        UserApi::setIntensityMaster(target.faderKey(), eventTime(), level, fade, delay,
                                    UserApi::ScriptApiCaller{});
    return 0;
}

int contentTargetMasterIntensityLevel(lua_State* L)
{
    const ContentTarget& target = *LuaBind::checkClass<ContentTarget>(L, 1);
    Variant level;
    level.setInt(PlaybackAPI::getIntensityMasterLevel(target.faderKey()), 100);
    LuaBind::push(L, level);
    return 1;
}

} // namespace

std::uint32_t ContentTarget::faderKey() const
{
    const auto composition = Archive::ConstObjectPtr<Composition>::find(compositionId);
    const std::uint32_t keyByte = composition ? composition->userId().number() & 0xFFu : 0u;
    return (std::uint32_t(targetNumber) << 24) | (keyByte << 16) | 2u;
}

bool ContentTarget::exists() const
{
    return bool(Archive::ConstObjectPtr<Composition>::find(compositionId));
}

void ContentTarget::transition(AdjustmentKind kind, const AdjustmentTransition& record) const
{
    if (exists())
        PlaybackAPI::setContentTargetTransition(int(kind), std::int32_t(compositionId),
                                                targetNumber, eventTime(), record.targetValue());
}

double ContentTarget::offset(AdjustmentKind kind) const
{
    return PlaybackAPI::getContentTargetTransition(int(kind), std::int32_t(compositionId),
                                                   targetNumber);
}

void ContentTarget::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<ContentTarget> c(target.state(), "ContentTarget");
    if (version >= 1)
        c.getter("master_intensity_level", &contentTargetMasterIntensityLevel)
            .method("set_master_intensity", &contentTargetSetMasterIntensity);
    AdjustmentMembers<ContentTarget>::add(c);
    c.end(target);
}

} // namespace ScriptApi
