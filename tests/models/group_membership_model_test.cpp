// The group check boxes of the selected fixtures on a real engine: the groups of their common
// space first, then the groups without a space; none, some or all members; checking pushes one
// group-contents command; a space group's rename announces the names once, and only while
// fixtures are selected.
#include "item_model_engine_test.h"

#include "models/group_membership_model.h"

#include "appengine/tovik_selection_manager.h"

#include "model/fix_or_group_key.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ItemModelTest::ItemModelEngineTest;

class GroupMembershipModelTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineGroupMembershipModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // Fixtures 1 and 2 in space 3, fixture 5 in space 4.
        edit([] {
            addSpace(3, 0, 0xFF0000FF);
            addSpace(4, 0, 0xFF00FF00);
            for (Archive::ObjectId id : {1u, 2u, 5u})
                addFixture(id, id, QStringLiteral("F%1").arg(id));
            addInstance(1, 3);
            addInstance(2, 3);
            addInstance(5, 4);
            addGroup(40, 3, {1});
            addGroup(41, 3, {1, 2});
            addGroup(42, 4, {5});
            addGroup(30, Archive::INVALID_OBJECT, {5});
        });
        activateWatched();
        manager = engineSelectionManager(*engine);
    }

    static void addGroup(Archive::ObjectId id, Archive::ObjectId space,
                         const std::vector<std::uint32_t>& fixtures)
    {
        auto group = Archive::ObjectPtr<Group>::create(
            space == Archive::INVALID_OBJECT ? Group::Ordinary : Group::Space);
        if (space != Archive::INVALID_OBJECT)
            group->setSpaceId(space);
        group->setUserName(QStringLiteral("G%1").arg(id));
        for (std::uint32_t fixture : fixtures)
            group->insertMember(FixOrGroupKey::fixture(fixture), -1);
        Archive::addObject(5, id, group);
    }

    void selectFixtures(std::initializer_list<std::size_t> ids)
    {
        bitvector set(2000);
        for (std::size_t id : ids)
            set.set(id);
        manager->selectFixtures(set, 5);
    }

    // The listed group ids with their check states.
    std::vector<std::pair<int, int>> rows() const
    {
        std::vector<std::pair<int, int>> shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QString name = index.data().toString();
            shown.emplace_back(name.startsWith(QLatin1Char('G')) ? name.mid(1).toInt() : -1,
                               index.data(Qt::CheckStateRole).toInt());
        }
        return shown;
    }

    GroupMembershipModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    TovikSelectionManager* manager = nullptr;
};

TEST_F(GroupMembershipModelTest, FixturesInTwoSpacesListNothing)
{
    selectFixtures({1, 5});
    EXPECT_EQ(model->commonSpace(), -1);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(GroupMembershipModelTest, TheSpacesGroupsComeFirstWithTheirMembershipStates)
{
    selectFixtures({1, 2});
    EXPECT_EQ(model->commonSpace(), 3);
    const auto shown = rows();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::make_pair(40, int(Qt::PartiallyChecked)));
    EXPECT_EQ(shown[1], std::make_pair(41, int(Qt::Checked)));
    // Then the groups without a space, the built-in ones and group 30, none of space 4.
    bool listed30 = false;
    for (std::size_t at = 2; at < shown.size(); ++at) {
        EXPECT_NE(shown[at].first, 42);
        if (shown[at].first == 30) {
            listed30 = true;
            EXPECT_EQ(shown[at].second, int(Qt::Unchecked));
        }
    }
    EXPECT_TRUE(listed30);
    const QModelIndex first = model->index(0, 0);
    EXPECT_EQ(model->flags(first), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    EXPECT_TRUE(first.data(GroupMembershipModel::GroupColourRole).value<QColor>().isValid());
}

TEST_F(GroupMembershipModelTest, CheckingPushesOneGroupContentsEditAndTheRowFollows)
{
    selectFixtures({1, 2});
    EXPECT_FALSE(model->setData(model->index(0, 0), Qt::Checked, Qt::DisplayRole));
    EXPECT_TRUE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Edit Group Contents"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    const auto group = Archive::ConstObjectPtr<Group>::find(40);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->members(),
              (std::vector<FixOrGroupKey>{FixOrGroupKey::fixture(1), FixOrGroupKey::fixture(2)}));
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// The groups without a space are listed as well: their rows follow their contents, and a new
// one joins the list.
TEST_F(GroupMembershipModelTest, AGroupWithoutASpaceFollowsItsContentsAndANewOneIsListed)
{
    selectFixtures({1, 2});
    const auto rowOf = [this](int groupId) {
        const auto shown = rows();
        for (std::size_t at = 0; at < shown.size(); ++at)
            if (shown[at].first == groupId)
                return int(at);
        return -1;
    };
    const int row = rowOf(30);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(model->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    edit([] { addGroup(31, Archive::INVALID_OBJECT, {1}); });
    const int added = rowOf(31);
    ASSERT_GE(added, 0);
    EXPECT_EQ(model->index(added, 0).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
}

TEST_F(GroupMembershipModelTest, ASpaceGroupRenameAnnouncesNamesOnlyWithFixturesSelected)
{
    selectFixtures({1});
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    edit([] { Archive::ObjectPtr<Group>::edit(41)->setUserName(QStringLiteral("Gx")); });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    manager->clearSelection(2);
    changed.clear();
    edit([] { Archive::ObjectPtr<Group>::edit(41)->setUserName(QStringLiteral("Gy")); });
    EXPECT_TRUE(changed.isEmpty());
}

// A group's new colour (a colour edit, or its undo while fixtures are selected) reaches the
// colour bar of its row: the row announces its colour and reads the new one.
TEST_F(GroupMembershipModelTest, AGroupsNewColourIsAnnouncedAndRead)
{
    selectFixtures({1});
    const auto shown = rows();
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [](const auto& entry) { return entry.first == 41; });
    ASSERT_NE(at, shown.end());
    const int row = int(at - shown.begin());
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    edit([] { Archive::ObjectPtr<Group>::edit(41)->setColour(0xFF123456); });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(),
              QVector<int>{GroupMembershipModel::GroupColourRole});
    EXPECT_EQ(model->index(row, 0).data(GroupMembershipModel::GroupColourRole).value<QColor>(),
              QColor::fromRgba(0xFF123456));
}

} // namespace
