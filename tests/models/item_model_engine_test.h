// A real engine on a new project for the object lists: the selection, canvas, undo and item
// model members registered, the fixture, instance, group and space arrays watched as the
// application does, and committed edits followed by the engine's flush.
#pragma once

#include "appengine/engine_project_test.h"

#include "models/item_model_engine_services.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "appengine/usage_tracker.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/group.h"
#include "model/space.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QColor>
#include <QCoreApplication>

#include <memory>
#include <utility>
#include <vector>

namespace ItemModelTest {

class ItemModelEngineTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerUndoEngineServices();
        registerItemModelEngineServices();
    }

    void activateWatched()
    {
        activate();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {2, &TovikAppEngine::onFixturesChanged},
            {4, &TovikAppEngine::onFixtureInstancesChanged},
            {5, &TovikAppEngine::onGroupsChanged},
            {45, &TovikAppEngine::onSpacesChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
    }

    void TearDown() override
    {
        transponders.clear();
        EngineTest::EngineProjectTest::TearDown();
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

    static Archive::ObjectId addFixture(Archive::ObjectId id, std::uint32_t number,
                                        const QString& name)
    {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setUserId(UserObjectId(number, name));
        Archive::addObject(2, id, fixture);
        return id;
    }

    static void removeFixture(Archive::ObjectId id)
    {
        Archive::removeObject(2, Archive::ConstObjectPtr<Fixture>::find(id));
    }

    static void addSpace(Archive::ObjectId id, Archive::ObjectId parent, QRgb colour)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
        space->setLocation(SpaceLocation(parent, QPointF(1, 1)));
        space->setColour(colour);
        Archive::addObject(45, id, space);
    }

    static void addInstance(Archive::ObjectId fixtureId, Archive::ObjectId spaceId)
    {
        FixtureInstanceSettings settings;
        settings.spaceId = spaceId;
        settings.width = 10;
        settings.height = 10;
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        auto instance =
            Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(5, 5), settings);
        Archive::addObject(4, id, instance);
        // The commands keep the usage records; the tests do as they do.
        UsageTracker::addFixtureInstance(*instance);
    }

    int undoCount() const { return engineUndoManager(*engine)->activeStack()->count(); }
    QString lastUndoText() const
    {
        QUndoStack* stack = engineUndoManager(*engine)->activeStack();
        return stack->count() ? stack->text(stack->count() - 1) : QString();
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
};

} // namespace ItemModelTest
