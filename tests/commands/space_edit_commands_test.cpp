// The space type, position and shape commands on a project database: the project space and
// unchanged values are left out, edits of the same spaces merge, a move stops at the parent's
// edge, and an outline whose bounding box moves off (0, 0) is shifted back with everything inside
// it, so that nothing but the edited edge changes place on the plan.
#include "space_project_test.h"

#include "commands/set_space_position_command.h"
#include "commands/set_space_shape_command.h"
#include "commands/set_space_type_command.h"

#include "operations/space_geometry.h"

#include <limits>

namespace {

using CommandsTest::square;

class SpaceEditCommandsTest : public CommandsTest::SpaceProjectTest
{
protected:
    void SetUp() override
    {
        SpaceProjectTest::SetUp();
        room = addSpace(QPointF(100, 100), square(200), root);
        corner = addSpace(QPointF(50, 50), square(20), room);
        other = addSpace(QPointF(500, 500), square(100), root);
        offScene = addOffScene(room);
    }

    SpaceType typeOf(std::uint32_t id) const { return space(id)->getType(); }

    QPointF scenePosition(std::uint32_t id) const
    {
        return Archive::findObject<Scene>(id, dbId)->location().position;
    }

    std::uint32_t room = 0;
    std::uint32_t corner = 0;
    std::uint32_t other = 0;
    std::uint32_t offScene = 0;
};

TEST_F(SpaceEditCommandsTest, TypeChangesSkipTheProjectSpaceAndMerge)
{
    EXPECT_FALSE(SetSpaceTypeCommand(spaceSet({root}), SpaceType::Independent).prepare());
    EXPECT_FALSE(SetSpaceTypeCommand(spaceSet({room}), SpaceType::Dependent).prepare());

    auto first = std::make_unique<SetSpaceTypeCommand>(spaceSet({root, room, corner}),
                                                       SpaceType::Independent);
    EXPECT_EQ(first->text(), QStringLiteral("Set Space Type"));
    EXPECT_EQ(first->types().size(), 2u);
    ASSERT_TRUE(push(std::move(first)));
    ASSERT_TRUE(push(std::make_unique<SetSpaceTypeCommand>(spaceSet({room, corner}),
                                                           SpaceType::IndependentExceptOff)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(typeOf(room), SpaceType::IndependentExceptOff);
    EXPECT_EQ(typeOf(root), SpaceType::Dependent);
    stack.undo();
    EXPECT_EQ(typeOf(room), SpaceType::Dependent);
    EXPECT_EQ(typeOf(corner), SpaceType::Dependent);
    stack.redo();
    EXPECT_EQ(typeOf(corner), SpaceType::IndependentExceptOff);

    // Another selection starts a step of its own.
    ASSERT_TRUE(
        push(std::make_unique<SetSpaceTypeCommand>(spaceSet({other}), SpaceType::Independent)));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(SpaceEditCommandsTest, AMoveStopsAtTheParentsEdge)
{
    // The room (200 wide at x = 100) may go up to x = 800 in the 1000-wide project space.
    auto command = std::make_unique<SetSpacePositionCommand>(spaceSet({room}), 900.0, std::nullopt);
    EXPECT_EQ(command->text(), QStringLiteral("Set Space Position"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_NEAR(positionOf(room).x(), 800, 1.0);
    EXPECT_LE(positionOf(room).x(), 800);
    EXPECT_EQ(positionOf(room).y(), 100);
    EXPECT_FALSE(SetSpacePositionCommand(spaceSet({room}), positionOf(room).x() + 50, std::nullopt)
                     .prepare());

    // A second move of the same space merges; undo goes back to the start.
    ASSERT_TRUE(push(std::make_unique<SetSpacePositionCommand>(spaceSet({room}), 300.0, 400.0)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(positionOf(room), QPointF(300, 400));
    stack.undo();
    EXPECT_EQ(positionOf(room), QPointF(100, 100));
}

TEST_F(SpaceEditCommandsTest, UnchangedAndNonFinitePositionsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(SetSpacePositionCommand({{room, QPointF(100, 100)}}).prepare());
    EXPECT_FALSE(SetSpacePositionCommand({{room, QPointF(nan, 10)}}).prepare());
    EXPECT_FALSE(SetSpacePositionCommand({{room, QPointF(10, inf)}}).prepare());
    EXPECT_FALSE(SetSpacePositionCommand({{29, QPointF(10, 10)}}).prepare());
    EXPECT_FALSE(SetSpacePositionCommand(spaceSet({room}), nan, std::nullopt).prepare());
    EXPECT_FALSE(SetSpacePositionCommand(spaceSet({room}), std::nullopt, -inf).prepare());
    // Far outside the parent: clipped where the path first meets the edge.
    SetSpacePositionCommand far(spaceSet({room}), -1e300, 1e300);
    ASSERT_TRUE(far.prepare());
    EXPECT_NEAR(far.positions().at(room).x(), 0, 1.0);
    EXPECT_NEAR(far.positions().at(room).y(), 200, 1.0);

    SetSpacePositionCommand dragged({{room, QPointF(150, 100)}, {other, QPointF(500, 500)}});
    ASSERT_TRUE(dragged.prepare());
    EXPECT_EQ(dragged.positions().size(), 1u);
}

TEST_F(SpaceEditCommandsTest, AShiftedOutlineLeavesEverythingInPlaceOnThePlan)
{
    const QPointF cornerOnPlan = planPosition(corner);
    const QPointF sceneOnPlan = planPosition(room) + scenePosition(offScene);
    QPolygonF moved = square(200);
    moved[0] = QPointF(-10, -20);
    moved.back() = QPointF(-10, -20);
    auto command = std::make_unique<SetSpaceShapeCommand>(
        SetSpaceShapeCommand::Outlines{{room, moved}}, SetSpaceShapeCommand::Positions{},
        QStringLiteral("Move Space Vertex"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack.text(0), QStringLiteral("Move Space Vertex"));
    EXPECT_EQ(positionOf(room), QPointF(90, 80));
    EXPECT_EQ(PendaxOperations::spacePolygon(*space(room)).boundingRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(PendaxOperations::spacePolygon(*space(room)).at(0), QPointF(0, 0));
    EXPECT_EQ(planPosition(corner), cornerOnPlan);
    EXPECT_EQ(planPosition(room) + scenePosition(offScene), sceneOnPlan);

    stack.undo();
    EXPECT_EQ(positionOf(room), QPointF(100, 100));
    EXPECT_EQ(positionOf(corner), QPointF(50, 50));
    EXPECT_EQ(scenePosition(offScene), QPointF(0, 0));
    EXPECT_EQ(PendaxOperations::spacePolygon(*space(room)), square(200));
    stack.redo();
    EXPECT_EQ(positionOf(room), QPointF(90, 80));
    EXPECT_EQ(planPosition(corner), cornerOnPlan);
}

TEST_F(SpaceEditCommandsTest, UnusableOutlinesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<QPolygonF> refused = {
        QPolygonF(),
        QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0)}),
        square(200),
        QPolygonF({QPointF(0, 0), QPointF(nan, 0), QPointF(10, 10)}),
        QPolygonF(
            {QPointF(0, 0), QPointF(std::numeric_limits<double>::infinity(), 0), QPointF(10, 10)}),
    };
    for (const QPolygonF& outline : refused)
        EXPECT_FALSE(SetSpaceShapeCommand({{room, outline}}, {}, QString()).prepare())
            << outline.size();

    // Repeated points go, and a large outline is taken without trouble.
    SetSpaceShapeCommand repeated(
        {{room, QPolygonF({QPointF(0, 0), QPointF(0, 0), QPointF(50, 0), QPointF(50, 50)})}}, {},
        QString());
    ASSERT_TRUE(repeated.prepare());
    EXPECT_EQ(repeated.outlines().at(room).size(), 3);
    QPolygonF many;
    for (int i = 0; i < 100000; ++i)
        many << QPointF(i % 2 ? 100 : 0, i * 0.001);
    EXPECT_TRUE(SetSpaceShapeCommand({{other, many}}, {}, QString()).prepare());
}

} // namespace
