// The id filter over an object list and the list of the fixture library's load problems.
#include "models/fixture_filter_model.h"
#include "models/fixture_library_errors_model.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

TEST(FixtureFilterModelTest, WidthZeroAcceptsAllAndASetKeepsItsIds)
{
    QStandardItemModel source;
    for (const uint id : {3u, 7u, 4000u, 9u}) {
        auto* item = new QStandardItem(QString::number(id));
        item->setData(id, Qt::UserRole + 1);
        source.appendRow(item);
    }
    FixtureFilterModel filter;
    filter.setSourceModel(&source);
    EXPECT_EQ(filter.rowCount(), 4);
    bitvector ids(4000);
    ids.set(7);
    filter.setFilterIds(ids);
    ASSERT_EQ(filter.rowCount(), 1);
    EXPECT_EQ(filter.index(0, 0).data().toString(), QStringLiteral("7"));
    filter.setFilterIds(bitvector());
    EXPECT_EQ(filter.rowCount(), 4);
}

TEST(FixtureLibraryErrorsModelTest, InternalAndExternalLocationsRead)
{
    MultipleAnnotatedMessageHandler handler;
    handler.handleAnnotatedMessage(QStringLiteral("bad channel"),
                                   QVariant::fromValue(FixtureLibrary::LoadErrorLocation{
                                       true, QStringLiteral("Acme - Spot")}));
    handler.handleAnnotatedMessage(QStringLiteral("no name"),
                                   QVariant::fromValue(FixtureLibrary::LoadErrorLocation{
                                       false, QStringLiteral("/user/Fixtures/a.txt")}));
    handler.handleAnnotatedMessage(QStringLiteral("plain"), QVariant(42));
    FixtureLibraryErrorsModel model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), 0);
    model.setErrors(handler.messages());
    ASSERT_EQ(model.rowCount(), 3);

    const QModelIndex internal = model.index(0);
    for (const int role : {Qt::DisplayRole, Qt::ToolTipRole})
        EXPECT_EQ(internal.data(role).toString(), QStringLiteral("Internal error: Acme - Spot"));
    EXPECT_FALSE(internal.data(Qt::UserRole).isValid());
    EXPECT_EQ(internal.data(Qt::UserRole + 1).toString(), QStringLiteral("bad channel"));
    EXPECT_TRUE(internal.data(Qt::UserRole + 2).toBool());

    const QModelIndex external = model.index(1);
    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::UserRole)})
        EXPECT_EQ(external.data(role).toString(), QStringLiteral("/user/Fixtures/a.txt"));
    EXPECT_EQ(external.data(Qt::UserRole + 1).toString(), QStringLiteral("no name"));
    EXPECT_FALSE(external.data(Qt::UserRole + 2).toBool());

    // An annotation of another type reads as an external problem without a location.
    EXPECT_TRUE(model.index(2).data().toString().isEmpty());
    EXPECT_FALSE(model.index(2).data(Qt::UserRole + 2).toBool());
    EXPECT_FALSE(model.index(0).data(Qt::UserRole + 3).isValid());
}

} // namespace
