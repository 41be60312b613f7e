// The fixture list's selection bridge between a list view of the engine's fixture list and the
// engine's selection manager: clicks and toggles reach the manager, manager changes select rows
// without coming back, ids of -1 are never sent or kept, clear() clears both, and other arrays'
// changes leave the view alone.
#include "item_model_engine_test.h"

#include "models/fixture_selection_model.h"
#include "models/fixtures.h"

#include "appengine/tovik_selection_manager.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ItemModelTest::ItemModelEngineTest;

class FixtureSelectionModelTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        edit([] {
            for (Archive::ObjectId id = 0; id < 6; ++id)
                addFixture(id, id + 1, QStringLiteral("F%1").arg(id));
        });
        activateWatched();
        manager = engineSelectionManager(*engine);
        ASSERT_NE(manager, nullptr);
        manager->clearSelection(2);
        view.setModel(engineFixturesModel(*engine));
        bridge = new FixtureSelectionModel(*manager, view.model(), &view);
        view.setSelectionModel(bridge);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        QObject::connect(manager, &SelectionManager::selectionChanged, bridge,
                         &SelectionModelBridge::onSelectionChanged);
        view.resize(200, 300);
        view.show();
    }

    std::vector<unsigned> managerFixtures() const
    {
        std::vector<unsigned> ids;
        const bitvector& set = manager->selection(2);
        for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
            ids.push_back(unsigned(bit));
        return ids;
    }

    std::vector<int> viewRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : bridge->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    TovikSelectionManager* manager = nullptr;
    QListView view;
    FixtureSelectionModel* bridge = nullptr;
};

TEST_F(FixtureSelectionModelTest, APlainClickReplacesTheManagersFixtures)
{
    manager->selectFixture(4, 1);
    click(2);
    EXPECT_EQ(managerFixtures(), std::vector<unsigned>{2});
    EXPECT_EQ(viewRows(), std::vector<int>{2});
}

TEST_F(FixtureSelectionModelTest, ControlClickTogglesTheFixture)
{
    click(1);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(managerFixtures(), (std::vector<unsigned>{1, 3}));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(managerFixtures(), std::vector<unsigned>{3});
    EXPECT_EQ(viewRows(), std::vector<int>{3});
}

TEST_F(FixtureSelectionModelTest, ACanvasSelectionSelectsTheRowsWithoutCallingBack)
{
    QSignalSpy changes(manager, &SelectionManager::selectionChanged);
    bitvector ids(2000);
    ids.set(3);
    ids.set(4);
    manager->selectFixtures(ids, 5);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(viewRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(managerFixtures(), (std::vector<unsigned>{3, 4}));
}

TEST_F(FixtureSelectionModelTest, OtherArraysLeaveTheViewAlone)
{
    click(2);
    // Scene ids that would name rows 2 and 4 of the fixture list.
    bitvector deselected(500);
    deselected.set(2);
    bitvector selected(500);
    selected.set(4);
    bridge->onSelectionChanged(IdChangeSet(IdChangeSet::Map{{48, deselected}}),
                               IdChangeSet(IdChangeSet::Map{{48, selected}}));
    EXPECT_EQ(viewRows(), std::vector<int>{2});
}

TEST_F(FixtureSelectionModelTest, ClearClearsTheManagerThenTheView)
{
    click(1);
    click(2, Qt::ControlModifier);
    bridge->clear();
    EXPECT_TRUE(managerFixtures().empty());
    EXPECT_TRUE(viewRows().empty());
}

TEST_F(FixtureSelectionModelTest, AnIdOfMinusOneIsNeitherSentNorKept)
{
    QStandardItemModel rows(3, 1);
    rows.setData(rows.index(0, 0), -1, ArchiveObjectModel::ObjectIdRole);
    rows.setData(rows.index(1, 0), 2500, ArchiveObjectModel::ObjectIdRole);
    rows.setData(rows.index(2, 0), 5, ArchiveObjectModel::ObjectIdRole);
    FixtureSelectionModel plain(*manager, &rows);
    plain.select(QItemSelection(rows.index(0, 0), rows.index(2, 0)),
                 QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(managerFixtures(), std::vector<unsigned>{5});
    ASSERT_EQ(plain.selectedRows().size(), 1);
    EXPECT_EQ(plain.selectedRows().first().row(), 2);
    plain.select(rows.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(managerFixtures(), std::vector<unsigned>{5});
}

} // namespace
