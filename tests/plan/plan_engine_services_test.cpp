// The plan's members of the application engine: the live feedback (member 90) starts with the
// project, follows fixture-element changes through the engine's dispatch and stops with it.
#include "appengine/engine_project_test.h"

#include "plan/plan_engine_services.h"
#include "plan/plan_feedback.h"

#include "components/lx_engine/playback/param_change_hook.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace PlanEngineServicesTest {

class PlanEngineServicesTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerPlanEngineServices(); }
};

TEST_F(PlanEngineServicesTest, FeedbackRunsWithTheProjectAndFollowsElementChanges)
{
    PlanFeedback* feedback = enginePlanFeedback(*engine);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(engine->service(90)->object(), feedback);
    activate();
    EXPECT_TRUE(feedback->isActive());
    EXPECT_TRUE(ParamChangeHook::isInstalled());

    const int dbId = project->databaseId();
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        FixtureModel model;
        model.spec().modelClass = 4;
        FixtureModelElement element;
        element.parameters[0] = Parameter();
        model.setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
        transaction.commit();
    }
    const std::uint32_t elementId =
        Archive::findObject<Fixture>(fixtureId, dbId)->elementIds().at(0);
    auto changes = std::make_shared<Archive::ArrayObjectChanges>();
    Archive::ArrayObjectChange change;
    change.objectId = elementId;
    change.newVersion = Archive::ConstObjectPtr<FixtureElement>::find(elementId, dbId).slot();
    changes->insert(change);
    engine->onFixtureElementsChanged(Archive::ArrayChangeSignal(dbId, 3, changes));
    EXPECT_NE(feedback->element(elementId), nullptr);

    deactivate();
    EXPECT_FALSE(feedback->isActive());
    EXPECT_FALSE(ParamChangeHook::isInstalled());
}

} // namespace PlanEngineServicesTest
