#include "widgets/engine_model_action.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/abstract_property_model.h"

AbstractPropertyModel* engineModel(const TovikAppEngine& engine, int member)
{
    EngineService* service = engine.service(member);
    return service ? qobject_cast<AbstractPropertyModel*>(service->object()) : nullptr;
}

QAction* engineModelAction(const TovikAppEngine& engine, int member, int actionId)
{
    AbstractPropertyModel* model = engineModel(engine, member);
    return model ? model->action(actionId) : nullptr;
}
