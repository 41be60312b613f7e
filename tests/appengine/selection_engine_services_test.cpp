// The selection, geometry and space-metadata members in a real engine: reachable through their
// accessors, attached and detached at their steps, the selection's changes forwarded.
#include "engine_project_test.h"

#include "appengine/geometry_cache.h"
#include "appengine/next_space_colour.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_editor_access.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_selection_manager.h"

#include "model/space.h"

#include "archive/object_access.h"

namespace SelectionEngineServicesTest {

class SelectionServicesTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerSelectionEngineServices(); }

    // The root space, before activation builds the usage records over it.
    void addRootSpace()
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
        Archive::ObjectId id = 0;
        Archive::addObject(45, id, space);
        transaction.commit();
    }

    void setSpaceColour(std::uint32_t id, std::uint32_t colour)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<Space>(id)->setColour(colour);
        transaction.commit();
    }
};

TEST_F(SelectionServicesTest, TheMembersFollowTheProject)
{
    TovikSelectionManager* selection = engineSelectionManager(*engine);
    GeometryCache* geometry = engineGeometryCache(*engine);
    SpaceMetaData* spaces = engineSpaceMetaData(*engine);
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(geometry, nullptr);
    ASSERT_NE(spaces, nullptr);
    EXPECT_EQ(selection->activeSpace(), Archive::INVALID_OBJECT);

    addRootSpace();
    activate();
    EXPECT_EQ(selection->activeSpace(), 0u);
    EXPECT_TRUE(selection->isSelected(19, 0));
    EXPECT_EQ(spaces->depth(0), 1u);
    EXPECT_TRUE(geometry->getTransform(0).isIdentity());

    log.clear();
    selection->selectScene(1, SelectionManager::ClearAndSelect);
    EXPECT_FALSE(entries("onSelectionChanged").empty()) << "the engine forwards the change";

    deactivate();
    EXPECT_EQ(selection->activeSpace(), Archive::INVALID_OBJECT);
    EXPECT_FALSE(selection->isSelected(19, 0));
    EXPECT_EQ(spaces->depth(0), 0u);
}

TEST_F(SelectionServicesTest, SpaceColoursCycleOverTheEnginesCursor)
{
    addRootSpace();
    activate();
    setSpaceColour(0, 0xFFEE1C25);
    EXPECT_EQ(engine->nextSpaceColourIndex(), 0);
    EXPECT_EQ(nextSpaceColour(*engine, 0), 0xFFF58225u);
    EXPECT_EQ(engine->nextSpaceColourIndex(), 2);
    engine->setNextSpaceColourIndex(9);
    setSpaceColour(0, 0xFF123456);
    EXPECT_EQ(nextSpaceColour(*engine, 0), 0xFFA3218Eu);
    EXPECT_EQ(engine->nextSpaceColourIndex(), 0);
    int cursor = 3;
    EXPECT_EQ(nextSpaceColour(cursor, Archive::INVALID_OBJECT), 0xFF70BE44u);
    EXPECT_EQ(cursor, 4);
}

TEST_F(SelectionServicesTest, WithoutASpaceEditorTheRemovalReachesNoOne)
{
    // Member 78 holds a recorder, not an editor: nothing is called and nothing breaks.
    SpaceEditorAccess::notifySpacesRemoved(*engine, bitvector(30));
    SUCCEED();
}

} // namespace SelectionEngineServicesTest
