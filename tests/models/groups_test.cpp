// The group list on a real engine: display texts, colour and number, the space roles of a group
// placed in a space (order index plus one) and their absence elsewhere, the one-id hover role,
// the order refresh and renames through the undo manager.
#include "item_model_engine_test.h"

#include "models/colour_list_metatype.h"
#include "models/groups.h"

#include "appengine/item_under_mouse.h"
#include "appengine/space_meta_data.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;
using TovikItemModels::Groups;

class GroupsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineGroupsModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    static void addGroup(Archive::ObjectId id, const QString& name, Archive::ObjectId space)
    {
        auto group = Archive::ObjectPtr<Group>::create(
            space == Archive::INVALID_OBJECT ? Group::Ordinary : Group::Space);
        group->setUserId(UserObjectId(id + 100, name));
        group->setColour(0x80112233u);
        if (space != Archive::INVALID_OBJECT)
            group->setSpaceId(space);
        Archive::addObject(5, id, group);
    }

    QModelIndex rowOf(Archive::ObjectId id) const
    {
        return model->index(model->rowForObjectId(id), 0);
    }

    Groups* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(GroupsTest, RowsAnswerNameColourAndNumberAndOnlySpaceGroupsHaveSpaceRoles)
{
    // Spaces 20 to 23 nested under the root, so that 23 lies four levels deep.
    edit([] {
        addSpace(20, 0, 0xFF0000FF);
        addSpace(21, 20, 0xFF00FF00);
        addSpace(22, 21, 0xFFFF0000);
        addSpace(23, 22, 0xFF101010);
        addGroup(30, QStringLiteral("Front"), Archive::INVALID_OBJECT);
        addGroup(31, QStringLiteral("Deep"), 23);
    });
    activateWatched();
    ASSERT_EQ(engineSpaceMetaData(*engine)->depth(23), 4u);

    const QModelIndex plain = rowOf(30);
    EXPECT_EQ(plain.data().toString(), QStringLiteral("Front"));
    EXPECT_EQ(plain.data(Qt::EditRole).toString(), QStringLiteral("Front"));
    EXPECT_EQ(plain.data(Groups::GroupColourRole).value<QColor>().rgba(), 0x80112233u);
    EXPECT_EQ(plain.data(Groups::UserNumberRole).toUInt(), 130u);
    for (int role : {Groups::SpaceOrderIndexRole, Groups::SpaceColoursRole, Groups::SpaceOrderRole})
        EXPECT_FALSE(plain.data(role).isValid()) << role;

    const QModelIndex placed = rowOf(31);
    EXPECT_EQ(placed.data(Groups::SpaceOrderIndexRole).toUInt(), 5u);
    const auto colours = placed.data(Groups::SpaceColoursRole).value<std::vector<QColor>>();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), engineSpaceMetaData(*engine)->colour(23));
    EXPECT_EQ(placed.data(Groups::SpaceOrderRole).toUInt(),
              engineSpaceMetaData(*engine)->orderKey(23));
    EXPECT_FALSE(model->flags(placed) & (Qt::ItemIsEditable | Qt::ItemIsDragEnabled));
}

TEST_F(GroupsTest, HoverComparesTheHoveredGroupId)
{
    edit([] {
        addGroup(30, QStringLiteral("A"), Archive::INVALID_OBJECT);
        addGroup(31, QStringLiteral("B"), Archive::INVALID_OBJECT);
    });
    activateWatched();
    ItemUnderMouse& hover = *engineItemUnderMouse(*engine);
    hover.setGroup(31);
    EXPECT_FALSE(rowOf(30).data(Groups::UnderMouseRole).toBool());
    EXPECT_TRUE(rowOf(31).data(Groups::UnderMouseRole).toBool());
    hover.setFixture(31);
    EXPECT_FALSE(rowOf(31).data(Groups::UnderMouseRole).toBool());
}

TEST_F(GroupsTest, OrderChangesRefreshOneRoleAndAnEmptyModelEmitsNothing)
{
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    model->emitOrderChanged();
    EXPECT_TRUE(changed.isEmpty());
    activateWatched();
    ASSERT_GT(model->rowCount(), 0);
    emit engineSpaceMetaData(*engine)->orderChanged();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(1).value<QModelIndex>().row(), model->rowCount() - 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(), QVector<int>{Groups::SpaceOrderRole});
}

TEST_F(GroupsTest, ARenamePushesSetGroupNameAndTheCommitRenamesTheRow)
{
    edit([] { addGroup(30, QStringLiteral("Front"), Archive::INVALID_OBJECT); });
    activateWatched();
    EXPECT_FALSE(model->setData(rowOf(30), QStringLiteral("Front")));
    EXPECT_FALSE(model->setData(rowOf(30), QVariant()));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(rowOf(30), QStringLiteral("Back")));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set Group Name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(rowOf(30).data().toString(), QStringLiteral("Back"));
}

} // namespace
