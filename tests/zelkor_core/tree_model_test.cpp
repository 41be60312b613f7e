#include "zelkor_core/corner.h"
#include "zelkor_core/models/model_helper.h"
#include "zelkor_core/models/model_helpers.h"
#include "zelkor_core/models/tree_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace Zelkor;

namespace {

TreeModelItem* namedItem(TreeModelItem* parent, const QString& name)
{
    auto* item = new TreeModelItem(parent);
    item->setData(0, name);
    return item;
}

bitvector rowsOf(std::size_t size, std::initializer_list<std::size_t> rows)
{
    bitvector bits(size);
    for (std::size_t row : rows)
        bits.set(row);
    return bits;
}

class ThreeColumnModel : public QStandardItemModel, public ModelHelper
{
public:
    ThreeColumnModel() : QStandardItemModel(6, 3) {}
    void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) override
    {
        emit dataChanged(topLeft, bottomRight, {});
    }
};

} // namespace

TEST(TreeModel, EmptyRootHasNoColumns)
{
    TreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
}

TEST(TreeModel, IndexesParentsAndData)
{
    TreeModel model;
    TreeModelItem* a = namedItem(model.rootItem(), "a");
    TreeModelItem* b = namedItem(model.rootItem(), "b");
    TreeModelItem* b1 = namedItem(b, "b1");
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 1);
    const QModelIndex bIndex = model.index(1, 0);
    EXPECT_EQ(bIndex.internalPointer(), b);
    EXPECT_EQ(model.data(bIndex).toString(), "b");
    const QModelIndex b1Index = model.index(0, 0, bIndex);
    EXPECT_EQ(b1Index.internalPointer(), b1);
    EXPECT_EQ(model.parent(b1Index), bIndex);
    EXPECT_FALSE(model.parent(bIndex).isValid());
    // A leaf has no columns below it.
    EXPECT_EQ(model.columnCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    EXPECT_EQ(a->row(), 0);
    EXPECT_EQ(b1->row(), 0);
    EXPECT_EQ(b->row(), 1);
}

TEST(TreeModelItem, AdoptsOnlyParentlessItems)
{
    TreeModelItem root;
    TreeModelItem other;
    TreeModelItem* first = namedItem(&root, "first");
    TreeModelItem* foreign = namedItem(&other, "foreign");
    root.appendChild(foreign);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(foreign->parent(), &other);

    auto* inserted = new TreeModelItem;
    inserted->setData(0, "inserted");
    root.insertChild(inserted, 0);
    EXPECT_EQ(root.child(0), inserted);
    EXPECT_EQ(root.child(1), first);
    EXPECT_EQ(first->row(), 1);

    root.removeChild(foreign);
    EXPECT_EQ(other.childCount(), 1);
    root.removeChild(inserted);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(root.child(0), first);
}

TEST(TreeModelItem, SetDataReplacesAndFindChildMatchesByValue)
{
    TreeModelItem root;
    TreeModelItem* a = namedItem(&root, "a");
    TreeModelItem* b = namedItem(&root, "b");
    EXPECT_TRUE(b->setData(2, 42, Qt::UserRole));
    EXPECT_TRUE(b->setData(2, 43, Qt::UserRole));
    EXPECT_EQ(b->data(2, Qt::UserRole).toInt(), 43);
    EXPECT_FALSE(b->data(2, Qt::DisplayRole).isValid());
    EXPECT_EQ(root.findChild(0, Qt::DisplayRole, "b"), b);
    EXPECT_EQ(root.findChild(0, Qt::DisplayRole, "a"), a);
    EXPECT_EQ(root.findChild(0, Qt::DisplayRole, "c"), nullptr);
    EXPECT_EQ(root.findChild(2, Qt::UserRole, 43), b);
}

TEST(ModelHelpers, RemoveModelRowsShiftsEachRun)
{
    std::vector<std::pair<unsigned, unsigned>> calls;
    removeModelRows(rowsOf(12, {1, 2, 5, 6, 9}),
                    [&](unsigned first, unsigned last) { calls.emplace_back(first, last); });
    EXPECT_EQ(calls, (std::vector<std::pair<unsigned, unsigned>>{{1, 2}, {3, 4}, {5, 5}}));
    calls.clear();
    removeModelRows(bitvector(12),
                    [&](unsigned first, unsigned last) { calls.emplace_back(first, last); });
    EXPECT_TRUE(calls.empty());
}

TEST(ModelHelpers, RemoveModelRowsOneSignalPerRun)
{
    QStandardItemModel model;
    for (int i = 0; i < 10; ++i)
        model.appendRow(new QStandardItem(QString::number(i)));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    removeModelRows(rowsOf(10, {0, 1, 4, 8, 9}), [&](unsigned first, unsigned last) {
        model.removeRows(first, last - first + 1);
    });
    EXPECT_EQ(removed.count(), 3);
    ASSERT_EQ(model.rowCount(), 5);
    QStringList left;
    for (int row = 0; row < model.rowCount(); ++row)
        left << model.item(row)->text();
    EXPECT_EQ(left, (QStringList{"2", "3", "5", "6", "7"}));
}

TEST(ModelHelpers, BatchedDataChangedCoversAllColumnsPerRun)
{
    ThreeColumnModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.emitBatchedDataChanged(&model, rowsOf(6, {0, 1, 2, 5}), 0, -1);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2, 2));
    EXPECT_EQ(changed[1][0].toModelIndex(), model.index(5, 0));
    EXPECT_EQ(changed[1][1].toModelIndex(), model.index(5, 2));
    EXPECT_TRUE(changed[0][2].value<QVector<int>>().isEmpty());

    changed.clear();
    model.emitBatchedDataChanged(&model, rowsOf(6, {3}), -1, 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(3, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(3, 1));
    changed.clear();
    model.emitBatchedDataChanged(&model, bitvector(6), 0, -1);
    EXPECT_EQ(changed.count(), 0);
}

TEST(ModelHelpers, ForEachModelIndexVisitsDepthFirstEveryColumn)
{
    QStandardItemModel model(0, 2);
    auto* parent = new QStandardItem("p");
    parent->appendRow({new QStandardItem("c0"), new QStandardItem("c1")});
    model.appendRow({parent, new QStandardItem("p1")});
    model.appendRow({new QStandardItem("q"), new QStandardItem("q1")});

    QStringList visits;
    forEachModelIndex(&model, [&](const QModelIndex& index, int depth) {
        visits << QString("%1@%2").arg(index.data().toString()).arg(depth);
    });
    EXPECT_EQ(visits, (QStringList{"p@1", "c0@2", "c1@2", "p1@1", "q@1", "q1@1"}));

    visits.clear();
    forEachChildIndex(model.index(0, 0), &model,
                      [&](const QModelIndex& index) { visits << index.data().toString(); });
    EXPECT_EQ(visits, (QStringList{"c0", "c1"}));

    // An index flagged as never having children is not descended into.
    parent->setFlags(parent->flags() | Qt::ItemNeverHasChildren);
    visits.clear();
    forEachModelIndex(&model,
                      [&](const QModelIndex& index, int) { visits << index.data().toString(); });
    forEachChildIndex(model.index(0, 0), &model,
                      [&](const QModelIndex& index) { visits << index.data().toString(); });
    EXPECT_EQ(visits, (QStringList{"p", "p1", "q", "q1"}));

    QStandardItemModel other(1, 1);
    visits.clear();
    forEachChildIndex(other.index(0, 0), &model,
                      [&](const QModelIndex& index) { visits << index.data().toString(); });
    forEachModelIndex(nullptr, [&](const QModelIndex&, int) { visits << "x"; });
    EXPECT_TRUE(visits.isEmpty());
}

TEST(Corner, NamesAndEdges)
{
    struct Case
    {
        Corner corner;
        const char* name;
        int edges;
    };
    const Case cases[] = {{TopLeft, "Top Left", 3},
                          {TopRight, "Top Right", 9},
                          {BottomLeft, "Bottom Left", 6},
                          {BottomRight, "Bottom Right", 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(cornerName(c.corner), c.name);
        EXPECT_EQ(edgesForCorner(c.corner), c.edges);
        EXPECT_EQ(cornerForEdges(c.edges), c.corner);
    }
    EXPECT_EQ(edgesForCorner(static_cast<Corner>(4)), 0);
    EXPECT_TRUE(cornerName(static_cast<Corner>(4)).isNull());
}

TEST(Corner, SingleEdgesAndInvalidCombinations)
{
    EXPECT_EQ(cornerForEdges(1), TopLeft);
    EXPECT_EQ(cornerForEdges(2), TopLeft);
    EXPECT_EQ(cornerForEdges(4), BottomRight);
    EXPECT_EQ(cornerForEdges(8), BottomRight);
    for (int edges : {0, 5, 7, 10, 11, 13, 14, 15, 16, -1})
        EXPECT_FALSE(cornerForEdges(edges).has_value()) << edges;
}
