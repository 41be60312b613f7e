// The layout and space fix-ups over test-built layouts, spaces, pixel matrices and controllers
// of archives before version 431.
#include "fixup_test_project.h"

#include "project/layout_fixups.h"

#include "model/controller.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/layout.h"
#include "model/pixel_matrix.h"

#include "archive/archive_exception.h"

#include <gtest/gtest.h>

namespace {

QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

QPolygonF outlineOf(const Space& space)
{
    const std::vector<QPointF>& outline = space.getOutline();
    return QPolygonF(QVector<QPointF>(outline.begin(), outline.end()));
}

TEST(CloseOutlineTest, OpenOutlinesGainTheirFirstPoint)
{
    struct Case
    {
        QPolygonF outline;
        bool closed;
    };
    const Case cases[] = {
        {QPolygonF(), false},
        {points({{1, 1}}), false},
        {points({{0, 0}, {4, 0}, {0, 3}}), true},
        {points({{0, 0}, {4, 0}, {0, 3}, {0, 0}}), false},
        // Equal under Qt's point comparison: within 1e-12 of 0, within 1e-12 relative else.
        {points({{1, 0}, {4, 0}, {0, 3}, {1 + 1e-13, 1e-13}}), false},
        {points({{1, 0}, {4, 0}, {0, 3}, {1 + 1e-9, 0}}), true},
    };
    for (const Case& c : cases) {
        QPolygonF outline = c.outline;
        EXPECT_EQ(closeOutline(outline), c.closed) << c.outline.size() << " points";
        if (c.closed) {
            EXPECT_EQ(outline.size(), c.outline.size() + 1);
            EXPECT_EQ(outline.last(), c.outline.first());
        } else {
            EXPECT_EQ(outline, c.outline);
        }
    }
}

class LayoutFixupsTest : public FixupProjectTest
{
protected:
    Archive::ObjectId addLayout(Archive::ObjectId id, std::uint32_t number, const QSize& size,
                                std::uint32_t grid)
    {
        auto layout = Archive::ObjectPtr<Layout>::create();
        layout->setUserId(UserObjectId(number, QStringLiteral("Plan")));
        layout->setSize(size);
        layout->setGridSpacing(grid);
        return addCommitted(layout, id);
    }
    void addVideoController(std::uint8_t kind, std::uint32_t layoutId)
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        controller->setVideoPatchId(layoutId);
        addCommitted(controller);
    }
    Archive::ObjectId addSpace(const QPolygonF& outline,
                               std::uint32_t matrixId = Archive::INVALID_OBJECT)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(outline);
        space->setPixelMatrixId(matrixId);
        return addCommitted(space);
    }
    void addMatrixWithSampler(Archive::ObjectId id)
    {
        addCommitted(Archive::ObjectPtr<PixelMatrix>::create(), id);
        addCommitted(Archive::ObjectPtr<FixtureSampler>::create(), id);
    }
};

TEST_F(LayoutFixupsTest, LayoutsBecomeSpacesOfTheirIdAndGrowTenfold)
{
    addLayout(0, 1, QSize(50, 50), 5);
    addLayout(3, 7, QSize(120, 80), 24);
    addVideoController(4, 0);
    fixup(299);

    const auto layout = committed<Layout>(3);
    EXPECT_EQ(layout->getSize(), QSize(1200, 800));
    EXPECT_EQ(layout->getGridSpacing(), 240u);
    EXPECT_EQ(layout->getSpaceId(), 3u);
    EXPECT_EQ(committedIds<Space>(), (std::vector<Archive::ObjectId>{3}));
    const auto space = committed<Space>(3);
    EXPECT_EQ(outlineOf(*space), points({{0, 0}, {120, 0}, {120, 80}, {0, 80}, {0, 0}}));
    EXPECT_EQ(space->userId(), UserObjectId(7, QString()));
    EXPECT_EQ(space->getPixelMatrixId(), Archive::INVALID_OBJECT);

    // The video controller's canvas is no plan.
    EXPECT_EQ(committed<Layout>(0)->getSize(), QSize(50, 50));
    EXPECT_EQ(committed<Layout>(0)->getSpaceId(), Archive::INVALID_OBJECT);
}

TEST_F(LayoutFixupsTest, LayoutsOfVersionThreeHundredStayAsTheyAre)
{
    addLayout(2, 1, QSize(120, 80), 24);
    fixup(300);
    EXPECT_EQ(committed<Layout>(2)->getSize(), QSize(120, 80));
    EXPECT_TRUE(committedIds<Space>().empty());
}

TEST_F(LayoutFixupsTest, AStoredLayoutIdOutsideTheLayoutIdsNamesNoLayout)
{
    addVideoController(5, 30);
    addVideoController(4, 0xFFFFFFFFu);
    addLayout(29, 1, QSize(10, 10), 1);
    runStep(collectVideoControllerLayouts, 299);
    EXPECT_TRUE(shared.videoControllerLayouts.none());
    fixup(299);
    EXPECT_EQ(committed<Layout>(29)->getSpaceId(), 29u);
}

TEST_F(LayoutFixupsTest, ASpaceIdTakenMakesTheFixupsFail)
{
    addLayout(1, 1, QSize(10, 10), 1);
    addCommitted(Archive::ObjectPtr<Space>::create(), 1);
    Archive::EditTransaction transaction(dbId);
    EXPECT_THROW(fixupProject(dbId, 299, legacy, projectFolder, nullptr, library, services),
                 Archive::archive_exception);
}

TEST_F(LayoutFixupsTest, OnlyThePixelMatricesOfGroupTwoRemain)
{
    for (Archive::ObjectId id = 0; id < 4; ++id)
        addMatrixWithSampler(id);
    auto group = Archive::ObjectPtr<Group>::create(Group::BuiltIn);
    group->insertMember(FixOrGroupKey::pixelMatrix(1), -1);
    group->insertMember(FixOrGroupKey::pixelMatrix(3), -1);
    group->insertMember(FixOrGroupKey::group(0), -1);
    // A stored id beyond the pixel-matrix ids names no matrix.
    group->insertMember(FixOrGroupKey::pixelMatrix(5000), -1);
    addCommitted(group, 2);
    const Archive::ObjectId lost = addSpace(QPolygonF(), 2);
    const Archive::ObjectId kept = addSpace(QPolygonF(), 3);
    const Archive::ObjectId none = addSpace(QPolygonF());
    fixup(305);

    EXPECT_EQ(committedIds<PixelMatrix>(), (std::vector<Archive::ObjectId>{1, 3}));
    EXPECT_EQ(committedIds<FixtureSampler>(), (std::vector<Archive::ObjectId>{1, 3}));
    EXPECT_EQ(committed<Space>(lost)->getPixelMatrixId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(committed<Space>(kept)->getPixelMatrixId(), 3u);
    EXPECT_EQ(committed<Space>(none)->getPixelMatrixId(), Archive::INVALID_OBJECT);
}

TEST_F(LayoutFixupsTest, PixelMatricesOfOtherVersionsStay)
{
    addMatrixWithSampler(0);
    for (const quint16 version : {quint16(299), quint16(309)}) {
        fixup(version);
        EXPECT_EQ(committedIds<PixelMatrix>(), (std::vector<Archive::ObjectId>{0})) << version;
    }
}

TEST_F(LayoutFixupsTest, EverySpaceGainsAnOffSceneWithAStaticScene)
{
    std::vector<Archive::ObjectId> spaces;
    for (int i = 0; i < 3; ++i)
        spaces.push_back(addSpace(points({{0, 0}, {1, 0}, {0, 1}, {0, 0}})));
    fixup(356);
    const std::vector<Archive::ObjectId> scenes = committedIds<Scene>();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(committedIds<StaticScene>().size(), 3u);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto scene = committed<Scene>(scenes[i]);
        EXPECT_EQ(scene->type(), Scene::Off);
        EXPECT_EQ(scene->location().spaceId, spaces[i]);
        EXPECT_TRUE(committed<StaticScene>(scene->content()));
    }
    fixup(357);
    EXPECT_EQ(committedIds<Scene>().size(), 3u);
}

TEST_F(LayoutFixupsTest, OpenOutlinesAreClosedUpToVersionFourHundredThirty)
{
    const QPolygonF triangle = points({{0, 0}, {4, 0}, {0, 3}});
    const QPolygonF nearlyClosed = points({{1, 0}, {4, 0}, {0, 3}, {1 + 1e-13, 0}});
    const Archive::ObjectId open = addSpace(triangle);
    const Archive::ObjectId closed = addSpace(nearlyClosed);
    const Archive::ObjectId empty = addSpace(QPolygonF());
    fixup(431);
    EXPECT_EQ(outlineOf(*committed<Space>(open)), triangle);
    fixup(430);
    EXPECT_EQ(outlineOf(*committed<Space>(open)), points({{0, 0}, {4, 0}, {0, 3}, {0, 0}}));
    EXPECT_EQ(outlineOf(*committed<Space>(closed)).size(), 4);
    EXPECT_TRUE(committed<Space>(empty)->getOutline().empty());
}

} // namespace
