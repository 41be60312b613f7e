// The canvas scene of a real engine for the plan tests: the plan's engine members registered, a
// 1000 x 800 plan of nested spaces with a scene and a station, fixtures of a one-element model,
// and committed edits followed by the engine's flush as the application does.
#pragma once

#include "appengine/engine_project_test.h"
#include "plan_feedback_project.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/touch_station.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace TovikPlanSceneTest {

constexpr QRgb red = 0xFFFF0000;

class PlanSceneTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerPlanEngineServices();
    }

    TovikPlanScene& scene() { return *enginePlanScene(*engine); }

    // The database watches that the application object attaches after activation.
    void watchArrays()
    {
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {2, &TovikAppEngine::onFixturesChanged},
            {4, &TovikAppEngine::onFixtureInstancesChanged},
            {23, &TovikAppEngine::onLayoutsChanged},
            {51, &TovikAppEngine::onBackgroundElementsChanged},
            {45, &TovikAppEngine::onSpacesChanged},
            {48, &TovikAppEngine::onScenesChanged},
            {50, &TovikAppEngine::onStationsChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        maskWatch = std::make_unique<Archive::ObjectTransponder>(35, 14, 0);
        maskWatch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onPlanItemMaskStateChanged(signal);
        };
    }

    void activateWatched()
    {
        activate();
        watchArrays();
    }

    void TearDown() override
    {
        transponders.clear();
        maskWatch.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // One committed edit and the engine's flush after it.
    template <class F> void edit(F&& change)
    {
        {
            Archive::EditTransaction transaction(project->databaseId());
            change();
            transaction.commit();
        }
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }

    // A one-element model and a fixture of it; answers the fixture's id. The element has an
    // 8-bit channel for each function given, in order.
    static Archive::ObjectId addFixture(const QString& name, std::uint8_t modelClass = 1,
                                        const std::vector<std::uint32_t>& functions = {},
                                        std::uint16_t elementFlags = 0)
    {
        FixtureModel model;
        model.spec().modelClass = modelClass;
        model.spec().elementWidth = 40;
        model.spec().elementHeight = 20;
        model.spec().geometry = {{0, 0}};
        FixtureModelElement element = PlanFeedbackProject::elementWith(functions, elementFlags);
        if (functions.empty())
            element.patchPoints = {PatchPointData(0, 1)};
        model.setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model));
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->setUserName(name);
        return fixtureId;
    }

    static Archive::ObjectId addInstance(Archive::ObjectId fixtureId, Archive::ObjectId spaceId,
                                         const QPointF& at)
    {
        FixtureInstanceSettings settings;
        settings.spaceId = spaceId;
        settings.width = 40;
        settings.height = 20;
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(4, id,
                           Archive::ObjectPtr<FixtureInstance>::create(fixtureId, at, settings));
        return id;
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::unique_ptr<Archive::ObjectTransponder> maskWatch;

    static void addSpace(Archive::ObjectId id, Archive::ObjectId parent, const QPointF& at,
                         const QRectF& outline, QRgb colour)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(outline));
        space->setLocation(SpaceLocation(parent, at));
        space->setColour(colour);
        Archive::addObject(45, id, space);
    }

    static void addScene(Archive::ObjectId id, std::uint8_t type, const SpaceLocation& at)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setLocation(at);
        scene->setUserName(QStringLiteral("Evening"));
        Archive::addObject(48, id, scene);
    }

    // A 1000 x 800 plan: the root space, space 1 (red) at (100, 100) and space 2 inside it at
    // (50, 50); a static scene in space 1, an Off scene, a station in space 2.
    void buildProject()
    {
        edit([] {
            auto layout = Archive::ObjectPtr<Layout>::create();
            layout->setSize(QSize(1000, 800));
            layout->setSpaceId(0);
            Archive::ObjectId layoutId = 0;
            Archive::addObject(23, layoutId, layout);
            addSpace(0, Archive::INVALID_OBJECT, {}, QRectF(0, 0, 1000, 800), 0);
            addSpace(1, 0, QPointF(100, 100), QRectF(0, 0, 400, 400), red);
            addSpace(2, 1, QPointF(50, 50), QRectF(0, 0, 100, 100), 0xFF00FF00);
            addScene(0, Scene::Static, SpaceLocation(1, QPointF(10, 10)));
            addScene(1, Scene::Off, SpaceLocation(1, QPointF(20, 20)));
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setSpaceLocation(SpaceLocation(2, QPointF(5, 5)));
            Archive::ObjectId stationId = 0;
            Archive::addObject(50, stationId, station);
        });
    }
};

} // namespace TovikPlanSceneTest
