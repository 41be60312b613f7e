#include "widgets/plan_item_visibility_mask_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

PlanItemVisibilityMaskAccess::PlanItemVisibilityMaskAccess(QObject* parent)
    : QAbstractListModel(parent)
{
    // Queued connections and signal spies need the argument's name.
    qRegisterMetaType<Archive::ArrayId>("Archive::ArrayId");
}

PlanItemVisibilityMaskAccess::~PlanItemVisibilityMaskAccess() = default;

PlanItemVisibilityMaskAccess* PlanItemVisibilityMaskAccess::of(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(member);
    return service ? qobject_cast<PlanItemVisibilityMaskAccess*>(service->object()) : nullptr;
}
