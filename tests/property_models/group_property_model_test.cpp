// The group panel's model over a real engine and project: the common name, number and colour
// of the selected groups, the fixtures any and all of them hold, the one undo step each edit
// becomes, the refusals, and the select and delete actions.
#include "property_signal_log.h"
#include "selection_models_project.h"

#include "property_models/group_property_model.h"

#include <QAction>

namespace {

using GPM = GroupPropertyModel;

// Fixtures 1 to 3 (ids f1..f3); groups A {f1, f2} (number 1), B {f2, f3} (number 2), C holding
// only group A and an element of f1 (number 3), D unnamed (number 7).
class GroupPropertyModelTest : public SelectionModelsTest::SelectionModelsProject
{
protected:
    void SetUp() override
    {
        SelectionModelsProject::SetUp();
        buildCanvas();
        edit([this] {
            f1 = addFixture(QStringLiteral("One"), 1);
            f2 = addFixture(QStringLiteral("Two"), 2);
            f3 = addFixture(QStringLiteral("Three"), 3);
            using Key = FixOrGroupKey;
            groupA = addGroup(1, QStringLiteral("A"), {Key::fixture(f1), Key::fixture(f2)});
            groupB = addGroup(2, QStringLiteral("B"), {Key::fixture(f2), Key::fixture(f3)});
            groupC = addGroup(3, QStringLiteral("C"), {Key::group(groupA), Key::element(f1, 0)});
            groupD = addGroup(7, QString(), {}, 0xFF00FF00u);
        });
        activateAllWatched();
        groups = engineGroupPropertyModel(*engine);
        ASSERT_NE(groups, nullptr);
    }

    void selectGroups(std::initializer_list<Archive::ObjectId> list) { selectOnly(5, list); }
    QAction* act(int id) const { return groups->action(id); }

    GroupPropertyModel* groups = nullptr;
    Archive::ObjectId f1 = 0, f2 = 0, f3 = 0;
    Archive::ObjectId groupA = 0, groupB = 0, groupC = 0, groupD = 0;
};

TEST_F(GroupPropertyModelTest, CountsTheFixturesOfAnyAndAllGroups)
{
    selectGroups({groupA, groupB});
    EXPECT_EQ(groups->value(GPM::GroupCount).toUInt(), 2u);
    EXPECT_EQ(groups->value(GPM::FixturesInAnyGroup).toUInt(), 3u);
    EXPECT_EQ(groups->value(GPM::FixturesInAllGroups).toUInt(), 1u);
    EXPECT_TRUE(act(GPM::SelectFixtures)->isEnabled());
    EXPECT_TRUE(act(GPM::SelectSharedFixtures)->isVisible());
    act(GPM::SelectSharedFixtures)->trigger();
    EXPECT_EQ(selection().selection(2), ids(2000, {f2}));
}

TEST_F(GroupPropertyModelTest, OneGroupHidesTheSharedAction)
{
    selectGroups({groupA});
    EXPECT_TRUE(act(GPM::SelectFixtures)->isVisible());
    EXPECT_FALSE(act(GPM::SelectSharedFixtures)->isVisible());
    EXPECT_FALSE(act(GPM::SelectSharedFixtures)->isEnabled());
    act(GPM::SelectFixtures)->trigger();
    EXPECT_EQ(selection().selection(2), ids(2000, {f1, f2}));
    // Selecting fixtures clears the group selection, which empties the model.
    EXPECT_EQ(groups->value(GPM::GroupCount).toUInt(), 0u);
}

TEST_F(GroupPropertyModelTest, NestedGroupsAndElementsCountNoFixtures)
{
    selectGroups({groupC});
    EXPECT_EQ(groups->value(GPM::FixturesInAnyGroup).toUInt(), 0u);
    EXPECT_FALSE(act(GPM::SelectFixtures)->isVisible());
    EXPECT_FALSE(act(GPM::SelectSharedFixtures)->isVisible());
}

TEST_F(GroupPropertyModelTest, UnnamedGroupShowsItsDefaultName)
{
    selectGroups({groupD});
    EXPECT_EQ(groups->value(GPM::Name).toString(), QStringLiteral("Group 7"));
    EXPECT_EQ(int(groups->flags(GPM::Name)), 0x103);
    EXPECT_EQ(groups->value(GPM::Space).toUInt(), Archive::INVALID_OBJECT);
}

TEST_F(GroupPropertyModelTest, NumberNeedsOneGroup)
{
    selectGroups({groupA, groupB});
    EXPECT_FALSE(groups->value(GPM::Number).isValid());
    EXPECT_EQ(int(groups->flags(GPM::Number)), 2);
    EXPECT_FALSE(groups->setValue(GPM::Number, 9));
    selectGroups({groupA});
    ASSERT_TRUE(groups->setValue(GPM::Number, 9));
    EXPECT_EQ(group(groupA)->userId().number(), 9u);
}

TEST_F(GroupPropertyModelTest, RenamesMergeIntoOneStep)
{
    selectGroups({groupA, groupB});
    EXPECT_FALSE(groups->value(GPM::Name).isValid());
    EXPECT_FALSE(groups->setValue(GPM::Name, QString()));
    const int steps = stack().count();
    ASSERT_TRUE(groups->setValue(GPM::Name, QStringLiteral("Front")));
    ASSERT_TRUE(groups->setValue(GPM::Name, QStringLiteral("Front row")));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Group Name"));
    EXPECT_EQ(group(groupB)->getUserName(), QStringLiteral("Front row"));
    stack().undo();
    EXPECT_EQ(group(groupA)->getUserName(), QStringLiteral("A"));
    EXPECT_EQ(group(groupB)->getUserName(), QStringLiteral("B"));
}

TEST_F(GroupPropertyModelTest, ColourEditsAndRefusals)
{
    selectGroups({groupA, groupB});
    EXPECT_FALSE(groups->setValue(GPM::Colour, QColor::fromRgba(0xFF445566u)))
        << "the colour they already have";
    const int steps = stack().count();
    for (const QVariant& bad : {QVariant(QStringLiteral("not a colour")), QVariant()})
        EXPECT_FALSE(groups->setValue(GPM::Colour, bad));
    EXPECT_FALSE(groups->setValue(GPM::Space, 1u)) << "read only";
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(group(groupA)->getColour(), 0xFF445566u);
    ASSERT_TRUE(groups->setValue(GPM::Colour, QStringLiteral("#ff0000")));
    EXPECT_EQ(group(groupA)->getColour(), 0xFFFF0000u);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Group Colour"));
}

TEST_F(GroupPropertyModelTest, RemovedGroupInTheSelectionIsSkipped)
{
    selectGroups({groupA, groupB});
    edit([this] { Archive::removeObject(5, group(groupB)); });
    groups->update();
    EXPECT_EQ(groups->value(GPM::GroupCount).toUInt(), 1u);
    EXPECT_EQ(groups->value(GPM::Name).toString(), QStringLiteral("A"));
}

TEST_F(GroupPropertyModelTest, DeleteFollowsTheSelection)
{
    EXPECT_FALSE(act(GPM::Delete)->isEnabled());
    selectGroups({groupA});
    EXPECT_TRUE(act(GPM::Delete)->isEnabled());
    EXPECT_TRUE(act(GPM::Delete)->toolTip().contains(QStringLiteral("Delete the selected groups")));
    selectGroups({});
    EXPECT_FALSE(act(GPM::Delete)->isEnabled());
}

} // namespace
