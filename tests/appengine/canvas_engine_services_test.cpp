// The engine's hover record (member 23): a removed hovered group reaches it through the engine's
// change dispatch, and closing the project clears it.
#include "engine_project_test.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "model/group.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace CanvasEngineServicesTest {

class CanvasEngineServicesTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerCanvasEngineServices(); }

    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(project->databaseId());
        work();
        transaction.commit();
    }
};

TEST_F(CanvasEngineServicesTest, ARemovedHoveredGroupAndAClosedProjectClearTheRecord)
{
    activate();
    ItemUnderMouse* record = engineItemUnderMouse(*engine);
    ASSERT_NE(record, nullptr);
    Archive::ObjectId id = 40;
    edit([&] {
        auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        group->insertMember(FixOrGroupKey::fixture(3), -1);
        Archive::addObject(5, id, group);
    });
    record->setGroup(int(id));
    EXPECT_TRUE(record->isHovered(3));
    // The application's group watch hands the engine the removal.
    const ObjectSlot last = Archive::ConstObjectPtr<Group>::find(id).slot();
    edit([&] { Archive::removeObject(5, Archive::ConstObjectPtr<Group>::find(id)); });
    auto changes = std::make_shared<Archive::ArrayObjectChanges>();
    changes->insert({id, ObjectSlot(), last});
    engine->onGroupsChanged(Archive::ArrayChangeSignal(project->databaseId(), 5, changes));
    EXPECT_EQ(record->kind(), -1);

    record->setFixture(2);
    deactivate();
    EXPECT_EQ(record->kind(), -1);
    EXPECT_FALSE(record->hoveredFixtures().test(2));
}

} // namespace CanvasEngineServicesTest
