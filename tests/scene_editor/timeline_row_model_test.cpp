// The rows of a timeline: which spaces and groups of the scene's space tree get one and in which
// order, the element boundaries of a row with the hit tests and free-space checks built on them,
// and the change reports of the element commands.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/tovik_timeline_row_model.h"

#include "model/group.h"
#include "model/space.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

using RowKey = TimelineRowModel::RowKey;

RowKey spaceRow(std::uint32_t id)
{
    return TimelineRowModel::rowKey(TimelineRowModel::spaceRowKind, id);
}

RowKey groupRow(std::uint32_t id)
{
    return TimelineRowModel::rowKey(TimelineRowModel::groupRowKind, id);
}

// The display-order values the test gives the spaces.
class OrderedRowModel : public TovikTimelineRowModel
{
public:
    using TovikTimelineRowModel::TovikTimelineRowModel;
    std::map<std::uint32_t, std::uint32_t> orders;

protected:
    std::uint32_t orderKey(std::uint32_t spaceId) const override
    {
        const auto found = orders.find(spaceId);
        return found == orders.end() ? 30 : found->second;
    }
};

constexpr Archive::ObjectId groupSeven = 20;
constexpr Archive::ObjectId groupTwo = 21;

class TimelineRowModelTest : public SceneEditorProjectTest
{
protected:
    // Under space 1 (which holds the timeline scene): space 2 (from the plan project), space 3,
    // and space 4 of another type with space 5 inside it; groups numbered 7 and 2 of space 1.
    void addProjectObjects() override
    {
        addSpace(3, 1, QPointF(200, 200), QRectF(0, 0, 50, 50), 0);
        addSpace(4, 1, QPointF(300, 300), QRectF(0, 0, 50, 50), 0);
        Archive::ObjectPtr<Space>::edit(4)->setType(SpaceType::Independent);
        addSpace(5, 4, QPointF(5, 5), QRectF(0, 0, 10, 10), 0);
        for (auto [id, number] : {std::pair{groupSeven, 7u}, std::pair{groupTwo, 2u}}) {
            auto group = Archive::ObjectPtr<Group>::create(Group::Space);
            group->setSpaceId(1);
            group->setUserId(UserObjectId(number, QStringLiteral("G%1").arg(number)));
            Archive::ObjectId groupId = id;
            Archive::addObject(getArrayIdForType<Group>(), groupId, group);
        }
    }

    OrderedRowModel& model()
    {
        if (!m_model) {
            m_model = std::make_unique<OrderedRowModel>(engine.get());
            m_model->orders = {{1, 1}, {2, 5}, {3, 9}, {4, 20}, {5, 25}};
        }
        return *m_model;
    }

    std::unique_ptr<OrderedRowModel> m_model;
};

TEST_F(TimelineRowModelTest, RowsFollowTheSpaceOrderWithGroupsAboveTheirSpace)
{
    QSignalSpy reset(&model(), &TimelineRowModel::modelReset);
    model().setTimeline(elementsTimeline);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model().rows(), (std::vector<RowKey>{spaceRow(3), spaceRow(2), groupRow(groupSeven),
                                                   groupRow(groupTwo), spaceRow(1)}));
    EXPECT_EQ(model().getRowIndex(spaceRow(1)), std::make_pair(4, true));
    EXPECT_FALSE(model().getRowIndex(spaceRow(5)).second);
    EXPECT_FALSE(model().getRowKey(5).has_value());
}

TEST_F(TimelineRowModelTest, SpacesOfOneOrderValueKeepTheLastRow)
{
    model().orders[3] = 5;
    model().setTimeline(elementsTimeline);
    // Space 3 is visited after space 2 and takes the row of their common value.
    EXPECT_EQ(model().rows(), (std::vector<RowKey>{spaceRow(3), groupRow(groupSeven),
                                                   groupRow(groupTwo), spaceRow(1)}));
}

TEST_F(TimelineRowModelTest, ATimelineWithoutSceneHasNoRows)
{
    model().setTimeline(dynamicTimeline + 100);
    EXPECT_TRUE(model().rows().empty());
    EXPECT_EQ(model().getTimelineId(), -1);
    EXPECT_EQ(model().nextBoundary(spaceRow(1), 500), 0);
    EXPECT_FALSE(model().hitTest(spaceRow(1), 0, 1.0).has_value());
}

TEST_F(TimelineRowModelTest, EdgesOfTouchingElementsAreTakenOnTheirOwnSide)
{
    addElements({{0, 1000}, {1000, 3000}});
    model().setTimeline(elementsTimeline);
    const RowKey row = spaceRow(1);
    const auto first = model().hitTest(row, 980, 0.1);
    const auto second = model().hitTest(row, 1020, 0.1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->part, TimelineElHit::EndEdge);
    EXPECT_EQ(first->time, 1000);
    EXPECT_EQ(second->part, TimelineElHit::StartEdge);
    EXPECT_EQ(second->time, 1000);
    EXPECT_NE(first->elementId, second->elementId);
    const auto body = model().hitTest(row, 2000, 0.1);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->part, TimelineElHit::Body);
    EXPECT_EQ(body->elementId, second->elementId);
    EXPECT_FALSE(model().hitTest(row, 5000, 0.1).has_value());
    EXPECT_EQ(model().elementAt(row, 500), first->elementId);
}

TEST_F(TimelineRowModelTest, BoundariesGiveFreeSpaceAndSnapTimes)
{
    addElements({{0, 1000}, {2000, 2500}});
    model().setTimeline(elementsTimeline);
    const RowKey row = spaceRow(1);
    EXPECT_FALSE(model().isOccupied(row, 1000, 2000));
    EXPECT_TRUE(model().isOccupied(row, 1000, 2001));
    EXPECT_TRUE(model().isOccupied(row, 2100, 2200));
    EXPECT_EQ(model().nearestBoundary(4000, -1, false, false), 2500);
    EXPECT_EQ(model().nearestBoundary(9000, -1, false, false), 10000);
    EXPECT_EQ(model().nearestBoundary(9000, -1, false, true), 2500);
    EXPECT_EQ(model().nearestBoundary(2400, 2500, true, false), 2000);
    EXPECT_EQ(model().nextBoundary(row, 1500), 2000);
    EXPECT_EQ(model().previousBoundary(row, 2000), 1000);
    EXPECT_EQ(model().clampToTimeline(-5), 0);
    EXPECT_EQ(model().clampToTimeline(20000), 10000);
    EXPECT_TRUE(TimelineRowModel::snapIfClose(90, 0, 0.05).second);
    EXPECT_FALSE(TimelineRowModel::snapIfClose(110, 0, 0.05).second);
}

TEST_F(TimelineRowModelTest, AChangeReportRereadsTheRowsOfItsElements)
{
    addElements({{0, 1000}});
    model().setTimeline(elementsTimeline);
    const RowKey row = spaceRow(1);
    ASSERT_EQ(model().elementAt(row, 3000), -1);
    // An end time change made as a command makes it.
    edit([] {
        Timeline::Operations ops;
        std::int32_t end = 4000;
        Archive::ObjectPtr<Timeline>::edit(elementsTimeline)->setElementEnd(0, end, ops);
    });
    EXPECT_EQ(model().elementAt(row, 3000), -1);
    QSignalSpy changed(&model(), &TimelineRowModel::elementsChanged);
    model().endTimesChanged(elementsTimeline, {{0, 1}});
    ASSERT_EQ(changed.count(), 1);
    const auto ids = changed.at(0).at(0).value<bitvector>();
    EXPECT_EQ(ids.size(), TimelineRowModel::elementIdBits);
    EXPECT_TRUE(ids.test(0));
    EXPECT_EQ(model().elementAt(row, 3000), 0);
}

} // namespace
