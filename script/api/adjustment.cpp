#include "script/api/adjustment.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/adjustment.h"

#include "archive/object_access.h"

namespace ScriptApi {

void Adjustment::transition(AdjustmentKind kind, const AdjustmentTransition& record) const
{
    const auto adjustment = Archive::ConstObjectPtr<::Adjustment>::find(id);
    if (!adjustment)
        return;
    // The engine's adjustment call has no slot for the owner number it would take.
    [[maybe_unused]] const std::uint32_t engineNumber = adjustment->ownerId;
    PlaybackAPI::setAdjustmentTransition(int(kind), std::int32_t(id), eventTime(),
                                         record.targetValue());
}

double Adjustment::offset(AdjustmentKind kind) const
{
    return PlaybackAPI::getAdjustmentTransition(int(kind), std::int32_t(id));
}

void Adjustment::registerClass(const LuaBind::Namespace& target, int version)
{
    if (version < 3)
        return;
    LuaBind::Class<Adjustment> c(target.state(), "Adjustment");
    AdjustmentMembers<Adjustment>::add(c);
    c.end(target);
}

} // namespace ScriptApi
