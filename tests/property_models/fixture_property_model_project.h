// A real engine with the fixture property model (member 38), the application's selection
// manager, the undo manager and the fixture order editor (member 79), over a project of a 1000 x
// 800 canvas with two sibling spaces and fixtures of a one-element model placed in them. The
// database watches that the application attaches after activation are attached, so committed edits
// reach the model.
#pragma once

#include "property_models/fixture_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "plan/fixture_order_editor.h"

#include "appengine/engine_project_test.h"
#include "widgets/recording_fixture_painter.h"

#include "appengine/engine_service_factories.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/space.h"

#include "archive/array_transponder.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace FixtureModelTest {

class FixtureModelProject : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
        EngineServiceFactories::set(FixturePainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<PainterPanelTest::RecordingFixturePainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        // The fixture order editor, whose drawn orders the model shows while it runs.
        EngineServiceFactories::set(FixtureOrderCanvasTool::member, [](TovikAppEngine& engine) {
            return std::unique_ptr<EngineService>(std::make_unique<FixtureOrderEditor>(engine));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        model = engineFixturePropertyModel(*engine);
        ASSERT_NE(model, nullptr);
    }

    void TearDown() override
    {
        transponders.clear();
        EngineTest::EngineProjectTest::TearDown();
    }

    // Activates the project, attaches the watches and lets the mode machine reach "Select".
    void activateWatched()
    {
        activate();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {2, &TovikAppEngine::onFixturesChanged},
            {4, &TovikAppEngine::onFixtureInstancesChanged},
            {23, &TovikAppEngine::onLayoutsChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        flushQueuedCalls(&engine->stateMachine());
    }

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

    // The canvas, the root space 0 and its two children 1 and 2.
    void buildCanvas()
    {
        edit([] {
            auto layout = Archive::ObjectPtr<Layout>::create();
            layout->setSize(QSize(1000, 800));
            layout->setSpaceId(0);
            Archive::ObjectId layoutId = 0;
            Archive::addObject(23, layoutId, layout);
            addSpace(0, Archive::INVALID_OBJECT, QPointF(), QRectF(0, 0, 1000, 800));
            addSpace(1, 0, QPointF(0, 0), QRectF(0, 0, 500, 800));
            addSpace(2, 0, QPointF(500, 0), QRectF(0, 0, 500, 800));
        });
    }

    static void addSpace(Archive::ObjectId id, Archive::ObjectId parent, const QPointF& at,
                         const QRectF& outline)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(outline));
        space->setLocation(SpaceLocation(parent, at));
        Archive::addObject(45, id, space);
    }

    // A fixture of a new one-element model of the class, with the functions' parameters.
    static Archive::ObjectId addFixture(const QString& name, std::uint32_t number,
                                        std::uint8_t modelClass = 1,
                                        const std::vector<std::uint32_t>& functions = {})
    {
        FixtureModel fixtureModel;
        fixtureModel.spec().modelClass = modelClass;
        fixtureModel.spec().name = QStringLiteral("Type %1").arg(modelClass);
        FixtureModelElement element;
        std::uint16_t offset = 0;
        for (std::uint32_t function : functions) {
            Parameter parameter;
            parameter.type = Parameter::Ltp8Bit;
            parameter.patchOffset = offset++;
            element.parameters[function] = parameter;
        }
        element.patchPoints = {PatchPointData(0, std::max<std::uint16_t>(offset, 1))};
        fixtureModel.setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(fixtureModel));
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        fixture->setUserId(UserObjectId(number, name));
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

    TovikSelectionManager& selection() const { return *engineSelectionManager(*engine); }
    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& stack() const { return undoManager().projectStack(); }

    static bitvector ids(std::size_t size, const std::vector<Archive::ObjectId>& list)
    {
        bitvector set(size);
        for (Archive::ObjectId id : list)
            set.set(id);
        return set;
    }
    // Exactly these fixtures and instances selected, without the manager's partner rules.
    // Vectors, so that a table of cases can hold the lists (an initializer list there would
    // outlive its elements).
    void select(const std::vector<Archive::ObjectId>& fixtures,
                const std::vector<Archive::ObjectId>& instances)
    {
        SelectionManager& plain = selection();
        plain.lock();
        plain.select(2, ids(2000, fixtures), SelectionManager::ClearAndSelect);
        plain.select(4, ids(4000, instances), SelectionManager::ClearAndSelect);
        plain.unlock();
    }

    static Archive::ConstObjectPtr<Fixture> fixture(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Fixture>::find(id);
    }
    static Archive::ConstObjectPtr<FixtureInstance> instance(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<FixtureInstance>::find(id);
    }

    FixturePropertyModel* model = nullptr;
    PainterPanelTest::RecordingFixturePainter* painter = nullptr;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
};

} // namespace FixtureModelTest
