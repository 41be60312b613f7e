#include "widgets/engine_model_action.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/abstract_property_model.h"

QAction* engineModelAction(const TovikAppEngine& engine, int member, int actionId)
{
    EngineService* service = engine.service(member);
    auto* model = service ? qobject_cast<AbstractPropertyModel*>(service->object()) : nullptr;
    return model ? model->action(actionId) : nullptr;
}
