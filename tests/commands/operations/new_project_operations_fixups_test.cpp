// The layout and space fix-ups of older projects over the application's own Off-scene and
// outline operations.
#include "commands/operations/tovik_new_project_operations.h"

#include "project/fixup_test_project.h"

#include "model/layout.h"

#include <gtest/gtest.h>

namespace {


class OperationsFixupsTest : public FixupProjectTest
{
protected:
    void SetUp() override
    {
        FixupProjectTest::SetUp();
        NewProjectOperations::setInstance(&applicationOperations);
    }

    TovikNewProjectOperations applicationOperations;
};

TEST_F(OperationsFixupsTest, OldLayoutsBecomeClosedSpacesWithOffScenes)
{
    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setSize(QSize(120, 80));
    const Archive::ObjectId layoutId = addCommitted(layout, 2);
    auto triangle = Archive::ObjectPtr<Space>::create();
    triangle->setOutline(QPolygonF(QVector<QPointF>{{0, 0}, {4, 0}, {0, 3}}));
    const Archive::ObjectId triangleId = addCommitted(triangle, 5);
    fixup(299);

    const auto space = committed<Space>(layoutId);
    ASSERT_TRUE(space);
    EXPECT_EQ(applicationOperations.spacePolygon(*space),
              QPolygonF(QVector<QPointF>{{0, 0}, {120, 0}, {120, 80}, {0, 80}, {0, 0}}));
    EXPECT_EQ(applicationOperations.spacePolygon(*committed<Space>(triangleId)),
              QPolygonF(QVector<QPointF>{{0, 0}, {4, 0}, {0, 3}, {0, 0}}));

    std::vector<std::uint32_t> offSceneSpaces;
    for (const Archive::ObjectId sceneId : committedIds<Scene>()) {
        const auto scene = committed<Scene>(sceneId);
        EXPECT_EQ(scene->type(), Scene::Off);
        EXPECT_EQ(scene->location().position, QPointF(0, 0));
        const auto look = committed<StaticScene>(scene->content());
        ASSERT_TRUE(look);
        EXPECT_EQ(look->look().getFadeTime(), 0);
        offSceneSpaces.push_back(scene->location().spaceId);
    }
    EXPECT_EQ(offSceneSpaces, (std::vector<std::uint32_t>{layoutId, triangleId}));
}

} // namespace
