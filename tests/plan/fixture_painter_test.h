// The fixture painter's tests on a real canvas: the canvas's plan with a second instance of A in
// the root space, model keys and names for A (Spot), B (Wash) and C (Strip), usage and capacity
// counts in place.
#pragma once

#include "canvas_input_test.h"

#include "plan/clone_fixture_painter_policy.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_fixture.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_painter_state.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/usage_tracker.h"

#include "model/fixture_model.h"

#include "operations/capacity_checks.h"
#include "operations/usage_capacity_counts.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QSignalSpy>

#include <algorithm>
#include <limits>
#include <vector>

namespace TovikPlanSceneTest {

namespace FixturePainterTesting {

inline FixtureModelKey setModelKey(Archive::ObjectId fixtureId, std::uint16_t modelId,
                                   const QString& name)
{
    const Archive::ObjectId model = Archive::ObjectPtr<Fixture>::edit(fixtureId)->fixtureModelId();
    const FixtureModelKey key(7, modelId, 0);
    Archive::ObjectPtr<FixtureModel>::edit(model)->spec().key = key;
    Archive::ObjectPtr<FixtureModel>::edit(model)->spec().name = name;
    return key;
}

inline std::size_t fixtureCount()
{
    return Archive::objectCount(2);
}

// The fixture's instances, in ascending id order.
inline std::vector<Archive::ObjectId> instancesOf(Archive::ObjectId fixtureId)
{
    std::vector<Archive::ObjectId> ids;
    for (Archive::ObjectIterator<FixtureInstance> it; it.next();)
        if (it.get()->getFixtureId() == fixtureId)
            ids.push_back(it.id());
    return ids;
}

// The one instance of the fixture other than the given one; INVALID_OBJECT unless there is
// exactly one.
inline Archive::ObjectId otherInstanceOf(Archive::ObjectId fixtureId, Archive::ObjectId known)
{
    std::vector<Archive::ObjectId> ids = instancesOf(fixtureId);
    ids.erase(std::remove(ids.begin(), ids.end(), known), ids.end());
    return ids.size() == 1 ? ids.front() : Archive::INVALID_OBJECT;
}

} // namespace FixturePainterTesting

using namespace FixturePainterTesting;

class FixturePainterTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        registerPlanEditorEngineServices();
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        // The canvas's plan with a second instance of A, and the model keys set before activation
        // indexes them.
        buildProject();
        edit([this] {
            fixtureA = numbered(QStringLiteral("A"), 3);
            fixtureB = numbered(QStringLiteral("B"), 1);
            fixtureC = numbered(QStringLiteral("C"), 2);
            instanceA = addInstance(fixtureA, 1, QPointF(300, 20));
            instanceB = addInstance(fixtureB, 1, QPointF(380, 300));
            instanceC = addInstance(fixtureC, 0, QPointF(800, 700));
            secondA = addInstance(fixtureA, 0, QPointF(600, 600));
            keyA = setModelKey(fixtureA, 1, QStringLiteral("Spot"));
            keyB = setModelKey(fixtureB, 2, QStringLiteral("Wash"));
            keyC = setModelKey(fixtureC, 3, QStringLiteral("Strip"));
            addMore();
        });
        activateWatched();
        // The engine tests keep no instance usage of their own.
        edit([this] {
            moreInstances.insert(moreInstances.end(), {instanceA, instanceB, instanceC, secondA});
            for (const Archive::ObjectId id : moreInstances)
                UsageTracker::addFixtureInstance(*Archive::findObject<FixtureInstance>(id));
        });
        PendaxOperations::setCapacityCounts(&capacityCounts);
        flush();
    }

    // More of the plan, inside the set-up's edit; instances added go into moreInstances.
    virtual void addMore() {}

    void TearDown() override
    {
        PendaxOperations::setCapacityCounts(nullptr);
        CanvasInputTest::TearDown();
    }

    FixturePainter& painter() { return *engineFixturePainter(*engine); }
    FromLibraryFixturePainterPolicy* libraryPolicy()
    {
        return dynamic_cast<FromLibraryFixturePainterPolicy*>(painter().policy());
    }
    QString title() { return painter().texts().title(); }
    QString tip() { return painter().texts().tip(); }
    void flush() { flushQueuedCalls(&engine->stateMachine()); }
    bool painterStateActive() { return engine->stateMachine().fixturePainter()->active(); }

    std::vector<Archive::ObjectId> moreInstances;
    FixtureModelKey keyA, keyB, keyC;
    Archive::ObjectId secondA = 0;
    UsageCapacityCounts capacityCounts;
};

} // namespace TovikPlanSceneTest
