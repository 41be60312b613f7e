#include "touch/qml_multi_selection_model.h"
#include "touch/qml_numeric_list_model.h"
#include "touch/qml_object_visibility_model.h"
#include "touch/qml_paginating_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <climits>

namespace V1 = Touch::V1;
using Tester = QAbstractItemModelTester;

namespace {

// Rows whose role 256 and display text hold the given ids.
std::unique_ptr<QStandardItemModel> idRows(const QVariantList& ids)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const QVariant& id : ids) {
        auto* item = new QStandardItem(id.toString());
        item->setData(id, Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

bitvector bits(std::size_t size, std::initializer_list<std::size_t> set)
{
    bitvector out(size);
    for (std::size_t bit : set)
        out.set(bit);
    return out;
}

QStringList marks(const QAbstractItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(356).toString();
    return out;
}

} // namespace

TEST(TouchQmlNumericListModel, StartAndEndPushEachOther)
{
    V1::QmlNumericListModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 1);
    const QVariant first = model.index(0, 0).data(Qt::UserRole);
    EXPECT_EQ(first.userType(), QMetaType::QString);
    EXPECT_EQ(first.toString(), "0");
    EXPECT_EQ(model.roleNames().value(256), "modelData");

    model.setEnd(5);
    model.setStart(1);
    QSignalSpy starts(&model, &V1::QmlNumericListModel::startChanged);
    QSignalSpy ends(&model, &V1::QmlNumericListModel::endChanged);
    model.setStart(10);
    EXPECT_EQ(model.start(), 10);
    EXPECT_EQ(model.end(), 10);
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(ends.count(), 1);
    model.setEnd(3);
    EXPECT_EQ(model.start(), 3);
    EXPECT_EQ(model.end(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), "3");

    EXPECT_FALSE(model.index(0, 0).data(257).isValid());
}

TEST(TouchQmlNumericListModel, TheWidestRangeIsClamped)
{
    // No model tester here: it would walk two thousand million rows.
    V1::QmlNumericListModel model;
    model.setStart(INT_MIN);
    model.setEnd(INT_MAX);
    EXPECT_EQ(model.rowCount(), INT_MAX);
    EXPECT_EQ(model.index(INT_MAX - 1, 0).data().toString(), "-2");
    model.setStart(INT_MAX);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), "2147483647");
}

TEST(TouchQmlMultiSelectionModel, SelectsByIdWithinTheSet)
{
    auto source = idRows({0, 5, "not a number", 9});
    V1::QmlMultiSelectionModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.setSourceModel(source.get());
    QSignalSpy status(&model, &V1::QmlMultiSelectionModel::selectionStatusChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSelected(5, true);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(resets.count(), 0);

    model.setProperty("selectionStatus", QVariant::fromValue(bits(8, {})));
    EXPECT_EQ(status.count(), 1);
    model.setSelectionStatus(42);
    EXPECT_EQ(status.count(), 1);
    resets.clear();
    status.clear();
    model.setSelected(5, true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(status.count(), 1);
    model.setSelected(5, true);
    model.setSelected(-1, true);
    model.setSelected(8, true);
    model.setSelected(INT_MAX, true);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(marks(model), QStringList({"false", "true", "false", "false"}));
    model.setSelected(0, true);
    // The row whose id is no number counts as id 0; id 9 lies beyond the set.
    EXPECT_EQ(marks(model), QStringList({"true", "true", "true", "false"}));
    EXPECT_EQ(model.selectionStatus().value<bitvector>(), bits(8, {0, 5}));
    EXPECT_EQ(QByteArray(model.selectionStatus().typeName()), "bitvector");
    EXPECT_EQ(model.roleNames().value(356), "isSelected");
    EXPECT_FALSE(model.data(QModelIndex(), 356).isValid());
}

TEST(TouchQmlObjectVisibilityModel, ReadsTheIdFromTheChosenRole)
{
    auto source = idRows({2, 3});
    V1::QmlObjectVisibilityModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.setSourceModel(source.get());
    model.setVisibleObjects(QVariant::fromValue(bits(4, {3})));
    EXPECT_EQ(marks(model), QStringList({"false", "true"}));
    model.setVisibleObjects(QStringList{"x"});
    EXPECT_EQ(marks(model), QStringList({"false", "true"}));
    source->item(0)->setData(3, Qt::UserRole + 1);
    model.setObjectIdRole(Qt::UserRole + 1);
    EXPECT_EQ(marks(model), QStringList({"true", "false"}));
    EXPECT_EQ(model.roleNames().value(356), "isVisible");
    EXPECT_EQ(model.index(0, 0).data().toString(), "2");
}

TEST(TouchQmlPaginatingModel, PagesThroughItsSource)
{
    QStringListModel source(QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
    V1::QmlPaginatingModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.setSourceModel(&source);
    EXPECT_EQ(model.count(), 1);
    QSignalSpy sizes(&model, &V1::QmlPaginatingModel::pageSizeChanged);
    QSignalSpy changed(&model, &V1::QmlPaginatingModel::modelChanged);
    model.setPageSize(3);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_GE(changed.count(), 1);
    model.setPageIndex(3);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), "j");
    model.setPageIndex(7);
    EXPECT_EQ(model.pageIndex(), 3);
    model.setPageIndex(-1);
    EXPECT_EQ(model.pageIndex(), 0);
    EXPECT_EQ(model.index(2, 0).data().toString(), "c");
    model.setPageSize(0);
    EXPECT_EQ(model.pageSize(), 1);

    model.setPageSize(3);
    model.setPageIndex(3);
    source.removeRows(0, 6);
    EXPECT_EQ(model.pageIndex(), 1);
    EXPECT_EQ(model.count(), 1);
    {
        QStringListModel shortLived(QStringList({"x", "y"}));
        model.setSourceModel(&shortLived);
        EXPECT_EQ(model.count(), 2);
    }
    EXPECT_EQ(model.count(), 0);
}
