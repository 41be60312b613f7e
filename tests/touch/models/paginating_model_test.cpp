#include "touch/models/paginating_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList rows(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

struct Paged
{
    explicit Paged(int sourceRows, int pageSize = 4)
    {
        source.setStringList(rows(sourceRows));
        model.setSourceModel(&source);
        model.setPageSize(pageSize);
    }
    QStringListModel source;
    PaginatingModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST(PaginatingModel, PagesAndClamping)
{
    Paged paged(10);
    EXPECT_EQ(paged.model.lastPageIndex(), 2);
    paged.model.setPageIndex(2);
    EXPECT_EQ(paged.model.rowCount(), 2);
    EXPECT_EQ(paged.model.index(1, 0).data().toString(), "9");
    paged.model.setPageIndex(7);
    EXPECT_EQ(paged.model.pageIndex(), 2);
    paged.model.setPageIndex(-3);
    EXPECT_EQ(paged.model.pageIndex(), 0);
    for (int size : {0, -5}) {
        paged.model.setPageSize(size);
        EXPECT_EQ(paged.model.pageSize(), 1);
    }

    Paged empty(0);
    EXPECT_EQ(empty.model.lastPageIndex(), 0);
    EXPECT_EQ(empty.model.rowCount(), 0);

    PaginatingModel sourceless;
    EXPECT_EQ(sourceless.rowCount(), 0);
    EXPECT_EQ(sourceless.columnCount(), 0);
    EXPECT_FALSE(sourceless.index(0, 0).isValid());
}

TEST(PaginatingModel, AGrownPageSizeNeverGivesANegativeCount)
{
    Paged paged(10);
    paged.model.setPageIndex(1);
    paged.model.setPageSize(20);
    EXPECT_EQ(paged.model.rowCount(), 0);
    EXPECT_FALSE(paged.model.mapFromSource(paged.source.index(0, 0)).isValid());
}

TEST(PaginatingModel, RemovedRowsReclampAfterTheReset)
{
    Paged paged(10);
    paged.model.setPageIndex(2);
    QStringList order;
    QObject::connect(&paged.model, &QAbstractItemModel::modelReset, [&] { order << "reset"; });
    QObject::connect(&paged.model, &PaginatingModel::pageIndexChanged,
                     [&](int index) { order << QString("index %1").arg(index); });
    paged.source.removeRows(5, 5);
    EXPECT_EQ(paged.model.pageIndex(), 1);
    EXPECT_EQ(order, QStringList({"reset", "index 1"}));
}

TEST(PaginatingModel, SourceDataChangesAreCutToThePage)
{
    Paged paged(10);
    paged.model.setPageIndex(1);
    QSignalSpy changes(&paged.model, &QAbstractItemModel::dataChanged);
    emit paged.source.dataChanged(paged.source.index(3, 0), paged.source.index(9, 0));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 3);
    emit paged.source.dataChanged(paged.source.index(0, 0), paged.source.index(2, 0));
    EXPECT_EQ(changes.count(), 1);
}

TEST(PaginatingModel, RepeatedSettingsDoNotReset)
{
    Paged paged(10);
    paged.model.setPageIndex(1);
    QSignalSpy resets(&paged.model, &QAbstractItemModel::modelReset);
    QSignalSpy sizes(&paged.model, &PaginatingModel::pageSizeChanged);
    paged.model.setPageSize(4);
    paged.model.setPageIndex(1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(sizes.count(), 0);
}

TEST(PaginatingModel, ADestroyedSourceLeavesAnEmptyFirstPage)
{
    auto source = std::make_unique<QStringListModel>(rows(10));
    PaginatingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSourceModel(source.get());
    model.setPageSize(3);
    model.setPageIndex(2);
    QSignalSpy indexes(&model, &PaginatingModel::pageIndexChanged);
    source.reset();
    EXPECT_EQ(model.pageIndex(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(indexes.count(), 1);

    QStringListModel other(rows(5));
    model.setSourceModel(&other);
    EXPECT_EQ(model.rowCount(), 3);
}
