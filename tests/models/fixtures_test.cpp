// The fixture list on a real engine: filled at activation, one commit's changes reported as
// changed rows, removal runs and one insertion at the end; the space and hover roles and the
// browser's sort over them; renames through the undo manager and the refusals that push nothing.
#include "item_model_engine_test.h"

#include "models/fixture_filter_model.h"
#include "models/fixtures.h"
#include "models/space_child_sort_model.h"

#include "appengine/item_under_mouse.h"
#include "commands/tovik_undo_manager.h"
#include "model/fix_or_group_key.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ItemModelTest::ItemModelEngineTest;
using TovikItemModels::Fixtures;

class FixturesTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineFixturesModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    // The signals of the model as short texts: "changed 0", "removed 1-2", "inserted 5-5".
    void record()
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             events
                                 << QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row());
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [this](const QModelIndex&, int first, int last) {
                             events << QStringLiteral("removed %1-%2").arg(first).arg(last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [this](const QModelIndex&, int first, int last) {
                             events << QStringLiteral("inserted %1-%2").arg(first).arg(last);
                         });
    }

    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }

    // Fixtures 0 to count - 1, numbered from 1, named "F<id>".
    void addFixtures(int count)
    {
        edit([&] {
            for (int id = 0; id < count; ++id)
                addFixture(Archive::ObjectId(id), std::uint32_t(id + 1),
                           QStringLiteral("F%1").arg(id));
        });
    }

    Fixtures* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QStringList events;
};

TEST_F(FixturesTest, ActivationFillsAndDeactivationEmpties)
{
    edit([] { addFixture(4, 12, QStringLiteral("Wash")); });
    activateWatched();
    EXPECT_EQ(names(), QStringList{QStringLiteral("12: Wash")});
    const QModelIndex row = model->index(0, 0);
    EXPECT_EQ(row.data(ArchiveObjectModel::ObjectIdRole).toUInt(), 4u);
    EXPECT_EQ(row.data(Qt::EditRole).toString(), QStringLiteral("Wash"));
    EXPECT_EQ(row.data(Fixtures::UserNumberRole).toUInt(), 12u);
    EXPECT_TRUE(model->flags(row) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(model->flags(row) & Qt::ItemIsEditable);
    EXPECT_EQ(model->flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    deactivate();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(FixturesTest, OneCommitReportsChangesThenRemovalsThenOneInsertionAtTheEnd)
{
    addFixtures(7);
    activateWatched();
    record();
    edit([] {
        Archive::ObjectPtr<Fixture>::edit(5)->setUserName(QStringLiteral("Spot"));
        removeFixture(2);
        removeFixture(3);
        addFixture(9, 10, QStringLiteral("New"));
    });
    EXPECT_EQ(events, (QStringList{QStringLiteral("changed 5-5"), QStringLiteral("removed 2-3"),
                                   QStringLiteral("inserted 5-5")}));
    EXPECT_EQ(names(), (QStringList{"1: F0", "2: F1", "5: F4", "6: Spot", "7: F6", "10: New"}));
}

TEST_F(FixturesTest, RemovedRunsGoLowestFirstShiftedByTheRowsAlreadyRemoved)
{
    addFixtures(7);
    activateWatched();
    record();
    edit([] {
        for (Archive::ObjectId id : {1u, 2u, 5u})
            removeFixture(id);
    });
    EXPECT_EQ(events, (QStringList{QStringLiteral("removed 1-2"), QStringLiteral("removed 3-3")}));
    EXPECT_EQ(names(), (QStringList{"1: F0", "4: F3", "5: F4", "7: F6"}));
}

TEST_F(FixturesTest, AFixtureInNoSpaceAnswersTheDefaults)
{
    addFixtures(1);
    activateWatched();
    const QModelIndex row = model->index(0, 0);
    EXPECT_EQ(row.data(Fixtures::SpaceOrderIndexRole).toUInt(), 0u);
    EXPECT_TRUE(row.data(Fixtures::SpaceColoursRole).value<std::vector<QColor>>().empty());
    EXPECT_EQ(row.data(Fixtures::SpaceColourRole).value<QColor>(), QColor());
    EXPECT_EQ(row.data(Fixtures::SpaceOrderRole).toUInt(), 30u);
}

TEST_F(FixturesTest, AFixtureInASpaceAnswersItsSpaceAndInstanceChangesRefreshTheColour)
{
    addFixtures(2);
    edit([] { addSpace(7, 0, 0xFF00FF00); });
    activateWatched();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    edit([] { addInstance(1, 7); });
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(), QVector<int>{Fixtures::SpaceColourRole});
    const QModelIndex row = model->index(1, 0);
    EXPECT_EQ(row.data(Fixtures::SpaceColourRole).value<QColor>().rgba(), 0xFF00FF00u);
    EXPECT_GT(row.data(Fixtures::SpaceOrderIndexRole).toUInt(), 0u);
    EXPECT_LT(row.data(Fixtures::SpaceOrderRole).toUInt(), 30u);
}

// A fixture without instances says so on its card, with a tool tip that tells how to place it;
// its first instance takes the line away, with a change of the placement role.
TEST_F(FixturesTest, AFixtureWithoutInstancesIsNotOnThePlanUntilItGetsOne)
{
    addFixtures(2);
    edit([] {
        addSpace(7, 0, 0xFF00FF00);
        addInstance(0, 7);
    });
    activateWatched();
    const QModelIndex placed = model->index(0, 0);
    const QModelIndex unplaced = model->index(1, 0);
    EXPECT_EQ(placed.data(Fixtures::PlacementRole).toString(), QString());
    EXPECT_FALSE(placed.data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(unplaced.data(Fixtures::PlacementRole).toString(), QStringLiteral("Not on the plan"));
    EXPECT_TRUE(unplaced.data(Qt::ToolTipRole).toString().contains(QStringLiteral("onto")));

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    edit([] { addInstance(1, 7); });
    bool placementChanged = false;
    for (const QList<QVariant>& signal : changed)
        placementChanged |=
            signal.at(2).value<QVector<int>>().contains(int(Fixtures::PlacementRole));
    EXPECT_TRUE(placementChanged);
    EXPECT_EQ(unplaced.data(Fixtures::PlacementRole).toString(), QString());
}

// The browser's fixture order (space order, then number) over the model: once sorted, a fixture
// placed in a space moves ahead of those in none, though the change comes as a colour change.
TEST_F(FixturesTest, TheSpaceOrderSortFollowsAFixtureIntoASpace)
{
    addFixtures(3);
    edit([] { addSpace(7, 0, 0xFF00FF00); });
    activateWatched();
    SpaceChildSortModel sorted;
    sorted.setPrimaryRole(Fixtures::SpaceOrderRole);
    sorted.setTertiaryRole(Fixtures::UserNumberRole);
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(model);
    sorted.sort(0);
    const auto order = [&] {
        QStringList shown;
        for (int row = 0; row < sorted.rowCount(); ++row)
            shown << sorted.index(row, 0).data().toString();
        return shown;
    };
    ASSERT_EQ(order(), (QStringList{"1: F0", "2: F1", "3: F2"}));
    edit([] { addInstance(2, 7); });
    EXPECT_EQ(order(), (QStringList{"3: F2", "1: F0", "2: F1"}));
    edit([] { addInstance(0, 7); });
    EXPECT_EQ(order(), (QStringList{"1: F0", "3: F2", "2: F1"}));
}

// The browser's chain (id filter, then the space order sort) with every row selected: one
// commit that renumbers many fixtures reaches the sort as one dataChanged per row, and the sort
// lays its rows out once for the whole commit, not once per row. Every row's change still
// reaches the views, and the order and the selection afterwards are those of a full sort.
TEST_F(FixturesTest, OneCommitThatReordersManyRowsLaysTheSortOutOnce)
{
    constexpr int count = 60;
    addFixtures(count);
    activateWatched();
    FixtureFilterModel filter;
    filter.setSourceModel(model);
    SpaceChildSortModel sorted;
    sorted.setPrimaryRole(Fixtures::SpaceOrderRole);
    sorted.setTertiaryRole(Fixtures::UserNumberRole);
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&filter);
    sorted.sort(0);
    QItemSelectionModel selection(&sorted);
    for (int row = 0; row < count; ++row)
        selection.select(sorted.index(row, 0), QItemSelectionModel::Select);
    const QPersistentModelIndex tracked = sorted.index(5, 0);
    ASSERT_EQ(tracked.data().toString(), QStringLiteral("6: F5"));

    int layouts = 0;
    QObject::connect(&sorted, &QAbstractItemModel::layoutChanged, &sorted, [&] { ++layouts; });
    std::vector<bool> changed(count, false);
    QObject::connect(&sorted, &QAbstractItemModel::dataChanged, &sorted,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         if (from.row() != to.row())
                             return;
                         const auto id = from.data(ArchiveObjectModel::ObjectIdRole).toUInt();
                         if (id < changed.size())
                             changed[id] = true;
                     });
    edit([] {
        for (int id = 0; id < count; ++id)
            Archive::ObjectPtr<Fixture>::edit(Archive::ObjectId(id))
                ->setUserId(UserObjectId(std::uint32_t(count - id), QStringLiteral("F%1").arg(id)));
    });

    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(std::count(changed.begin(), changed.end(), true), count);
    QStringList expected;
    for (int id = count - 1; id >= 0; --id)
        expected << QStringLiteral("%1: F%2").arg(count - id).arg(id);
    QStringList shown;
    for (int row = 0; row < sorted.rowCount(); ++row)
        shown << sorted.index(row, 0).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(selection.selectedIndexes().size(), count);
    ASSERT_TRUE(tracked.isValid());
    EXPECT_EQ(tracked.data().toString(), QStringLiteral("55: F5"));
    EXPECT_EQ(tracked.row(), 54);
}

TEST_F(FixturesTest, HoverMarksTheFixtureOrTheMembersOfAHoveredGroup)
{
    addFixtures(3);
    edit([] {
        auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        group->insertMember(FixOrGroupKey::fixture(2), -1);
        Archive::ObjectId id = 40;
        Archive::addObject(5, id, group);
    });
    activateWatched();
    ItemUnderMouse& hover = *engineItemUnderMouse(*engine);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    hover.setFixture(1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(), QVector<int>{Fixtures::UnderMouseRole});
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.last().at(1).value<QModelIndex>().row(), 2);
    auto hovered = [&](int row) {
        return model->index(row, 0).data(Fixtures::UnderMouseRole).toBool();
    };
    EXPECT_FALSE(hovered(0));
    EXPECT_TRUE(hovered(1));
    hover.setGroup(40);
    EXPECT_FALSE(hovered(1));
    EXPECT_TRUE(hovered(2));
}

TEST_F(FixturesTest, ARenamePushesOneCommandAndTheCommitRenamesTheRow)
{
    addFixtures(2);
    activateWatched();
    const QModelIndex row = model->index(1, 0);
    EXPECT_FALSE(model->setData(row, QStringLiteral("F1")));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(row, QStringLiteral("Key light")));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set fixture name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(row.data().toString(), QStringLiteral("2: Key light"));
}

TEST_F(FixturesTest, BadRenamesAnswerFalseAndPushNothing)
{
    addFixtures(2);
    activateWatched();
    const QModelIndex row = model->index(0, 0);
    QStandardItemModel foreign(1, 1);
    const std::vector<std::pair<QModelIndex, QVariant>> cases = {
        {row, QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})},
        {row, QVariant()},
        {row, QVariant(QString(10000, QLatin1Char('x')))},
        {row, QVariant(42)},
        {foreign.index(0, 0), QVariant(QStringLiteral("Other"))},
        {QModelIndex(), QVariant(QStringLiteral("Other"))},
    };
    for (const auto& [index, value] : cases)
        EXPECT_FALSE(model->setData(index, value)) << value.typeName();
    EXPECT_FALSE(model->setData(row, QStringLiteral("Other"), Qt::DisplayRole));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(model->data(foreign.index(0, 0), Qt::DisplayRole).isValid());
}

} // namespace
