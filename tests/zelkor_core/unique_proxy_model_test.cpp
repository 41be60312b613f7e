#include "zelkor_core/models/unique_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<QStandardItemModel> sourceOf(const QStringList& values)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    for (int i = 0; i < values.size(); ++i) {
        auto* second = new QStandardItem(QString::number(i));
        second->setData(values[i].toUpper(), Qt::UserRole);
        model->appendRow({new QStandardItem(values[i]), second});
    }
    return model;
}

QStringList proxyValues(const QAbstractItemModel& proxy, int column = 0)
{
    QStringList values;
    for (int row = 0; row < proxy.rowCount(); ++row)
        values << proxy.index(row, column).data().toString();
    return values;
}

} // namespace

TEST(UniqueProxyModel, OneRowPerDistinctValueInFirstOccurrenceOrder)
{
    auto source = sourceOf({"x", "y", "x", "z"});
    UniqueProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(source.get());
    EXPECT_EQ(proxyValues(proxy), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(proxy.columnCount(), 2);
    EXPECT_EQ(proxy.mapToSource(proxy.index(0, 0)), source->index(0, 0));
    EXPECT_EQ(proxy.mapToSource(proxy.index(2, 1)), source->index(3, 1));
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 0)), proxy.index(0, 0));
    EXPECT_EQ(proxy.mapFromSource(source->index(3, 1)), proxy.index(2, 1));
    // Data of a proxy row is that of the first source row with the value.
    EXPECT_EQ(proxy.index(0, 1).data().toString(), "0");
    EXPECT_FALSE(proxy.index(3, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 2).isValid());
    EXPECT_FALSE(proxy.index(0, 0, proxy.index(0, 0)).isValid());
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 0);
    EXPECT_FALSE(proxy.parent(proxy.index(1, 0)).isValid());
}

TEST(UniqueProxyModel, ColumnAndRoleChooseTheComparedValues)
{
    auto source = sourceOf({"a", "A", "b", "a"});
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());
    EXPECT_EQ(proxy.rowCount(), 3);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    proxy.setColumn(1);
    EXPECT_EQ(proxy.rowCount(), 4);
    proxy.setRole(Qt::UserRole);
    EXPECT_EQ(reset.count(), 2);
    ASSERT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(proxyValues(proxy), (QStringList{"a", "b"}));
    proxy.setRole(Qt::UserRole);
    EXPECT_EQ(reset.count(), 2);
}

TEST(UniqueProxyModel, SnapshotUnlessFollowingTheSource)
{
    auto source = sourceOf({"x", "y"});
    UniqueProxyModel proxy;
    proxy.setSourceModel(source.get());
    source->appendRow(new QStandardItem("w"));
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setFollowsSource(true);
    EXPECT_EQ(proxy.rowCount(), 3);
    source->appendRow(new QStandardItem("v"));
    EXPECT_EQ(proxyValues(proxy), (QStringList{"x", "y", "w", "v"}));
    source->item(0)->setText("y");
    EXPECT_EQ(proxyValues(proxy), (QStringList{"y", "w", "v"}));
}

TEST(UniqueProxyModel, ReplacedSourceIsNoLongerFollowed)
{
    auto first = sourceOf({"x"});
    auto second = sourceOf({"p", "q"});
    UniqueProxyModel proxy;
    proxy.setFollowsSource(true);
    proxy.setSourceModel(first.get());
    proxy.setSourceModel(second.get());
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    first->appendRow(new QStandardItem("y"));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(proxyValues(proxy), (QStringList{"p", "q"}));
}

TEST(UniqueProxyModel, DestroyingTheSourceEmptiesTheProxy)
{
    auto source = sourceOf({"x", "y", "x"});
    UniqueProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(source.get());
    ASSERT_EQ(proxy.rowCount(), 2);
    source.reset();
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.columnCount(), 0);
    EXPECT_FALSE(proxy.mapToSource(proxy.index(0, 0)).isValid());
}
