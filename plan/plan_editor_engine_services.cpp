#include "plan/plan_editor_engine_services.h"

#include "plan/fixture_painter.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

void registerPlanEditorEngineServices()
{
    EngineServiceFactories::set(FixturePainterCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixturePainter>(engine));
    });
}

FixturePainter* engineFixturePainter(const TovikAppEngine& engine)
{
    return engine.serviceAs<FixturePainter>(FixturePainterCanvasTool::member);
}
