#include "plan/plan_editor_engine_services.h"

#include "plan/array_creation_widget.h"
#include "plan/fixture_order_editor.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_sampler_editor.h"
#include "plan/scene_painter.h"
#include "plan/space_editor.h"
#include "plan/space_painter.h"
#include "plan/station_painter.h"

#include "widgets/properties_page_factory.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

void registerPlanEditorEngineServices()
{
    EngineServiceFactories::set(FixturePainterCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixturePainter>(engine));
    });
    EngineServiceFactories::set(ItemPainterCanvasTool::sceneMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ScenePainter>(engine));
    });
    EngineServiceFactories::set(ItemPainterCanvasTool::stationMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<StationPainter>(engine));
    });
    EngineServiceFactories::set(SpaceEditorCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SpaceEditor>(engine));
    });
    EngineServiceFactories::set(SpacePainterCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SpacePainter>(engine));
    });
    EngineServiceFactories::set(SamplerCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixtureSamplerEditor>(engine));
    });
    EngineServiceFactories::set(FixtureOrderCanvasTool::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixtureOrderEditor>(engine));
    });
    installPropertiesPageFactory(
        QStringLiteral("FixtureArrayPainter"), [](TovikAppEngine& engine, QWidget* parent) {
            return PropertiesPage::of(new ArrayCreationWidget(engine, parent));
        });
}

FixturePainter* engineFixturePainter(const TovikAppEngine& engine)
{
    return engine.serviceAs<FixturePainter>(FixturePainterCanvasTool::member);
}

SpacePainter* engineSpacePainter(const TovikAppEngine& engine)
{
    return engine.serviceAs<SpacePainter>(SpacePainterCanvasTool::member);
}

SpaceEditor* engineSpaceEditor(const TovikAppEngine& engine)
{
    return engine.serviceAs<SpaceEditor>(SpaceEditorCanvasTool::member);
}

FixtureOrderEditor* engineFixtureOrderEditor(const TovikAppEngine& engine)
{
    return engine.serviceAs<FixtureOrderEditor>(FixtureOrderCanvasTool::member);
}
