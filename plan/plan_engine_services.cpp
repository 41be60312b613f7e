#include "plan/plan_engine_services.h"

#include "plan/plan_feedback.h"
#include "plan/plan_item_visibility_masks.h"
#include "plan/scene_icon_set.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/background_element.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include <memory>

namespace {

constexpr int visibilityMasksMember = 88;
constexpr int planFeedbackMember = 90;
constexpr int sceneIconSetMember = 91;
constexpr int planSceneMember = 92;
constexpr int populateStep = 24;
constexpr int clearStep = 8;

namespace WatchRow {
constexpr int BackgroundElements = 12;
constexpr int Fixtures = 13;
constexpr int FixtureElements = 14;
constexpr int FixtureInstances = 15;
constexpr int Layouts = 22;
constexpr int Scenes = 25;
constexpr int Spaces = 27;
constexpr int Stations = 29;
} // namespace WatchRow

constexpr int maskStateObjectRow = 7;

class PlanItemVisibilityMasksService : public EngineService
{
public:
    explicit PlanItemVisibilityMasksService(TovikAppEngine& engine) : m_masks(engine) {}

    QObject* object() override { return &m_masks; }
    PlanItemVisibilityMasks& masks() { return m_masks; }

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == populateStep)
            m_masks.loadMaskState();
    }

    void detach(int step) override
    {
        if (step == clearStep)
            m_masks.resetMaskState();
    }

    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow == maskStateObjectRow)
            m_masks.onMaskStateChanged(signal);
    }

private:
    PlanItemVisibilityMasks m_masks;
};

class PlanFeedbackService : public EngineService
{
public:
    QObject* object() override { return &m_feedback; }
    PlanFeedback& feedback() { return m_feedback; }

    void attach(int step, const EngineProjectContext& context) override
    {
        if (step == populateStep)
            m_feedback.activate(context.dbId < 0 ? 0 : context.dbId);
    }

    void detach(int step) override
    {
        if (step == clearStep)
            m_feedback.deactivate();
    }

    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (watchRow == WatchRow::FixtureElements)
            m_feedback.update(change.signal());
    }

private:
    PlanFeedback m_feedback;
};

class SceneIconSetService : public EngineService
{
public:
    SceneIconSet& icons() { return m_icons; }

private:
    SceneIconSet m_icons;
};

class PlanSceneService : public EngineService
{
public:
    explicit PlanSceneService(TovikAppEngine& engine) : m_scene(engine) {}

    QObject* object() override { return &m_scene; }
    TovikPlanScene& scene() { return m_scene; }

    void attach(int step, const EngineProjectContext&) override
    {
        if (step != populateStep)
            return;
        m_scene.connectEngineMembers();
        m_scene.populateFromProject();
    }

    void detach(int step) override
    {
        if (step == clearStep)
            m_scene.clearProject();
    }

    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        switch (watchRow) {
        case WatchRow::Fixtures:
            if (const auto* fixtures = change.record<Fixture>())
                m_scene.onFixturesChanged(*fixtures);
            break;
        case WatchRow::FixtureInstances:
            if (const auto* instances = change.record<FixtureInstance>())
                m_scene.onFixtureInstancesChanged(*instances);
            break;
        case WatchRow::BackgroundElements:
            if (const auto* elements = change.record<BackgroundElement>())
                m_scene.onBackgroundElementsChanged(*elements);
            break;
        case WatchRow::Layouts:
            if (const auto* layouts = change.record<Layout>())
                m_scene.onLayoutChanged(*layouts);
            break;
        case WatchRow::Scenes:
            if (const auto* scenes = change.record<Scene>())
                m_scene.onScenesChanged(*scenes);
            break;
        case WatchRow::Spaces:
            if (const auto* spaces = change.record<Space>())
                m_scene.onSpacesChanged(*spaces);
            break;
        case WatchRow::Stations:
            if (const auto* stations = change.record<Station>())
                m_scene.onStationsChanged(*stations);
            break;
        default:
            break;
        }
    }

    void afterArchiveEdit() override { m_scene.onArchiveEditFinished(); }

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_scene.onSelectionChanged(deselected, selected);
    }

    void refreshThemeIcons() override { m_scene.refreshTheme(); }

private:
    TovikPlanScene m_scene;
};

} // namespace

void registerPlanEngineServices()
{
    EngineServiceFactories::set(visibilityMasksMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(
            std::make_unique<PlanItemVisibilityMasksService>(engine));
    });
    EngineServiceFactories::set(planFeedbackMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<PlanFeedbackService>());
    });
    EngineServiceFactories::set(sceneIconSetMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<SceneIconSetService>());
    });
    EngineServiceFactories::set(planSceneMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<PlanSceneService>(engine));
    });
}

PlanItemVisibilityMasks* enginePlanItemVisibilityMasks(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<PlanItemVisibilityMasksService>(visibilityMasksMember);
    return service ? &service->masks() : nullptr;
}

PlanFeedback* enginePlanFeedback(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<PlanFeedbackService>(planFeedbackMember);
    return service ? &service->feedback() : nullptr;
}

SceneIconSet* engineSceneIconSet(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SceneIconSetService>(sceneIconSetMember);
    return service ? &service->icons() : nullptr;
}

TovikPlanScene* enginePlanScene(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<PlanSceneService>(planSceneMember);
    return service ? &service->scene() : nullptr;
}
