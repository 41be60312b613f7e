#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/app/selection_model_bridge.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

constexpr Archive::ArrayId spaces = 11;
constexpr Archive::ArrayId stations = 12;
constexpr int idRole = Qt::UserRole + 1;

// A bridge over a list model whose rows carry object ids of one array in idRole.
class ListBridge : public SelectionModelBridge
{
public:
    ListBridge(QStandardItemModel* model, SelectionManager* manager)
        : SelectionModelBridge(model), m_manager(manager)
    {
        connect(manager, &SelectionManager::selectionChanged, this,
                &SelectionModelBridge::onSelectionChanged);
    }

protected:
    bool handlesArray(Archive::ArrayId arrayId) override { return arrayId == spaces; }
    QModelIndex indexForObject(Archive::ArrayId, Archive::ObjectId objectId) override
    {
        const QModelIndexList found =
            model()->match(model()->index(0, 0), idRole, objectId, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    void applyIndex(const QModelIndex& index, int mode) override
    {
        const QVariant id = index.data(idRole);
        if (id.isValid())
            m_manager->select(spaces, id.toUInt(), mode);
    }
    void beginCollect() override { m_collected = bitvector(64); }
    bool collectIndex(const QModelIndex& index) override
    {
        const QVariant id = index.data(idRole);
        if (!id.isValid())
            return false;
        m_collected.set(id.toUInt());
        return true;
    }
    void commitCollected(int& mode) override { m_manager->select(spaces, m_collected, mode); }
    void clearManagerSelection() override { m_manager->clearSelection(spaces); }

private:
    SelectionManager* m_manager;
    bitvector m_collected;
};

class BridgeTest : public ::testing::Test
{
protected:
    BridgeTest() : manager({{spaces, 64}, {stations, 64}}), bridge(&model, &manager)
    {
        // Rows 0..5 carry the ids 10..15; row 6 has no object.
        for (unsigned id = 10; id < 16; ++id) {
            auto* item = new QStandardItem(QString::number(id));
            item->setData(id, idRole);
            model.appendRow(item);
        }
        model.appendRow(new QStandardItem("none"));
    }
    QModelIndex row(int r) { return model.index(r, 0); }
    bitvector selectedIds(std::initializer_list<std::size_t> ids)
    {
        bitvector bits(64);
        for (std::size_t id : ids)
            bits.set(id);
        return bits;
    }

    QStandardItemModel model;
    SelectionManager manager;
    ListBridge bridge;
};

} // namespace

TEST_F(BridgeTest, ViewSelectionReachesTheManager)
{
    bridge.select(row(1), QItemSelectionModel::Select);
    EXPECT_TRUE(manager.isSelected(spaces, 11));
    EXPECT_TRUE(bridge.isSelected(row(1)));
    bridge.select(row(3), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(manager.selection(spaces), selectedIds({13}));
    EXPECT_FALSE(bridge.isSelected(row(1)));
    EXPECT_TRUE(bridge.isSelected(row(3)));
}

TEST_F(BridgeTest, ToggleOfASelectedRowDeselectsItsObject)
{
    bridge.select(row(2), QItemSelectionModel::Select);
    ASSERT_TRUE(manager.isSelected(spaces, 12));
    bridge.select(row(2), QItemSelectionModel::Toggle);
    EXPECT_FALSE(manager.isSelected(spaces, 12));
    EXPECT_FALSE(bridge.isSelected(row(2)));
    bridge.select(row(4), QItemSelectionModel::Toggle);
    EXPECT_TRUE(manager.isSelected(spaces, 14));
    EXPECT_TRUE(bridge.isSelected(row(4)));
}

TEST_F(BridgeTest, RangeSelectionCollectsRowsWithObjects)
{
    QItemSelection selection(row(1), row(3));
    selection.select(row(5), row(6));
    bridge.select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(manager.selection(spaces), selectedIds({11, 12, 13, 15}));
    EXPECT_TRUE(bridge.isSelected(row(5)));
    // The row without an object is not selected in the view either.
    EXPECT_FALSE(bridge.isSelected(row(6)));
    bridge.select(QItemSelection(row(2), row(2)), QItemSelectionModel::Deselect);
    EXPECT_EQ(manager.selection(spaces), selectedIds({11, 13, 15}));
    EXPECT_FALSE(bridge.isSelected(row(2)));
}

TEST_F(BridgeTest, ManagerChangesReachTheView)
{
    QSignalSpy viewChanged(&bridge, &QItemSelectionModel::selectionChanged);
    manager.select(spaces, 10, SelectionManager::Select);
    manager.select(spaces, 11, SelectionManager::Select);
    manager.select(spaces, 15, SelectionManager::Select);
    EXPECT_TRUE(bridge.isSelected(row(0)));
    EXPECT_TRUE(bridge.isSelected(row(1)));
    EXPECT_TRUE(bridge.isSelected(row(5)));
    EXPECT_EQ(viewChanged.count(), 3);
    // An object that is not shown and another array (whose id 13 a row also carries) are
    // skipped.
    manager.select(spaces, 40, SelectionManager::Select);
    manager.select(stations, 13, SelectionManager::Select);
    EXPECT_EQ(bridge.selectedRows().size(), 3);
    EXPECT_EQ(viewChanged.count(), 3);

    // Deselections reach the view before selections.
    viewChanged.clear();
    manager.select(spaces, 12, SelectionManager::ClearAndSelect);
    EXPECT_EQ(bridge.selectedRows(), QModelIndexList{row(2)});
    ASSERT_EQ(viewChanged.count(), 2);
    EXPECT_EQ(viewChanged[0][1].value<QItemSelection>().indexes().size(), 3);
    EXPECT_TRUE(viewChanged[0][0].value<QItemSelection>().isEmpty());
    EXPECT_EQ(viewChanged[1][0].value<QItemSelection>().indexes(), QModelIndexList{row(2)});
}

TEST_F(BridgeTest, ViewChangeUpdatesTheViewOnlyOnce)
{
    QSignalSpy viewChanged(&bridge, &QItemSelectionModel::selectionChanged);
    QSignalSpy managerChanged(&manager, &SelectionManager::selectionChanged);
    bridge.select(row(1), QItemSelectionModel::Select);
    EXPECT_EQ(managerChanged.count(), 1);
    EXPECT_EQ(viewChanged.count(), 1);
    bridge.select(QItemSelection(row(3), row(4)), QItemSelectionModel::Select);
    EXPECT_EQ(managerChanged.count(), 2);
    EXPECT_EQ(viewChanged.count(), 2);
    EXPECT_EQ(manager.selection(spaces), selectedIds({11, 13, 14}));
}

TEST_F(BridgeTest, ClearClearsTheManagerArray)
{
    bridge.select(row(0), QItemSelectionModel::Select);
    bridge.select(row(4), QItemSelectionModel::Select);
    bridge.clear();
    EXPECT_FALSE(manager.isSelected(spaces, Archive::INVALID_OBJECT));
    EXPECT_FALSE(bridge.hasSelection());
}

TEST_F(BridgeTest, BuildItemSelectionMakesOneRangePerRun)
{
    bitvector rows(7);
    rows.set(0);
    rows.set(1);
    rows.set(4);
    QItemSelection selection;
    bridge.buildItemSelection(QModelIndex(), rows, selection);
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection[0].topLeft(), row(0));
    EXPECT_EQ(selection[0].bottomRight(), row(1));
    EXPECT_EQ(selection[1].topLeft(), row(4));
    EXPECT_EQ(selection[1].bottomRight(), row(4));
}
