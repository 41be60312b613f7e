// The universe filter over a universe list: rows of exactly one protocol (all, none), sorted
// by number or by the sort element with unnamed universes first; an unchanged type does not
// filter again.
#include "models/universe_filter_model.h"

#include "output/universe_model.h"
#include "output/universe_sort_element.h"

#include "model/output_driver_type.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

struct Row
{
    QString name;
    QVariant protocol;
    std::uint32_t number;
    UniverseSortElement sort;
};

class CountingFilterModel : public UniverseFilterModel
{
public:
    mutable int filterCalls = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        ++filterCalls;
        return UniverseFilterModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};

class UniverseListFilterModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UniverseSortElement::registerMetaType();
        const Row rows[] = {
            {"sACN 3", QVariant::fromValue(OutputDriverType::Sacn), 2, {QString(), 2}},
            {"Net 1", QVariant::fromValue(OutputDriverType::ArtNet), 0x123, {QString(), 0x123}},
            {"Remote 10", QVariant::fromValue(OutputDriverType::MuvDmx), 0, {"Remote 10", 5}},
            {"Net 0", QVariant::fromValue(OutputDriverType::ArtNet), 0x005, {QString(), 5}},
            {"Remote 9", QVariant::fromValue(OutputDriverType::MuvDmx), 0, {"Remote 9", 1}},
            {"sACN 1", QVariant::fromValue(OutputDriverType::Sacn), 0, {QString(), 0}},
            {"odd", QVariant(QStringLiteral("not a type")), 7, {QString(), 0xFFFFFFFFu}},
            {"Art-Net mixed", QVariant::fromValue(std::uint16_t(4 | 16)), 9, {QString(), 9}},
        };
        for (const Row& row : rows) {
            auto* item = new QStandardItem(row.name);
            item->setData(row.protocol, UniverseModel::UniverseProtocolRole);
            item->setData(QVariant::fromValue(row.number), UniverseModel::UniverseAddressRole);
            item->setData(QVariant::fromValue(row.sort), UniverseModel::UniverseSortRole);
            source.appendRow(item);
        }
    }

    // The rows' names in the filter's order.
    static QStringList names(const QAbstractItemModel& model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.index(row, 0).data().toString();
        return list;
    }

    void setUpAsThePageDoes(UniverseFilterModel& filter, std::uint16_t type)
    {
        filter.setDriverType(type);
        filter.setSortRole(UniverseModel::UniverseAddressRole);
        filter.setDynamicSortFilter(true);
        filter.setSourceModel(&source);
        filter.sort(0, Qt::AscendingOrder);
    }

    QStandardItemModel source;
};

TEST_F(UniverseListFilterModel, ShowsExactlyOneProtocolSortedByNumber)
{
    UniverseFilterModel filter;
    EXPECT_EQ(filter.driverType(), UniverseFilterModel::allTypes);
    setUpAsThePageDoes(filter, std::uint16_t(OutputDriverType::ArtNet));
    EXPECT_EQ(names(filter), (QStringList{"Net 0", "Net 1"}));
    filter.setDriverType(std::uint16_t(OutputDriverType::Sacn));
    EXPECT_EQ(names(filter), (QStringList{"sACN 1", "sACN 3"}));
    // New rows of the type join in their place.
    auto* item = new QStandardItem(QStringLiteral("sACN 2"));
    item->setData(QVariant::fromValue(OutputDriverType::Sacn), UniverseModel::UniverseProtocolRole);
    item->setData(QVariant::fromValue(1u), UniverseModel::UniverseAddressRole);
    source.appendRow(item);
    EXPECT_EQ(names(filter), (QStringList{"sACN 1", "sACN 2", "sACN 3"}));
}

TEST_F(UniverseListFilterModel, NoneAndEveryType)
{
    UniverseFilterModel filter;
    setUpAsThePageDoes(filter, 0);
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setDriverType(UniverseFilterModel::allTypes);
    EXPECT_EQ(filter.rowCount(), source.rowCount());
    // The whole value counts, not single bits.
    filter.setDriverType(4 | 16);
    EXPECT_EQ(names(filter), QStringList{"Art-Net mixed"});
}

TEST_F(UniverseListFilterModel, SortElementsPutUnnamedUniversesFirstByNumber)
{
    UniverseFilterModel filter;
    setUpAsThePageDoes(filter, UniverseFilterModel::allTypes);
    filter.setSortRole(UniverseModel::UniverseSortRole);
    filter.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(names(filter), (QStringList{"odd", "sACN 1", "sACN 3", "Net 0", "Art-Net mixed",
                                          "Net 1", "Remote 10", "Remote 9"}));
}

TEST_F(UniverseListFilterModel, SameTypeDoesNotFilterAgain)
{
    CountingFilterModel filter;
    setUpAsThePageDoes(filter, std::uint16_t(OutputDriverType::ArtNet));
    filter.filterCalls = 0;
    filter.setDriverType(std::uint16_t(OutputDriverType::ArtNet));
    EXPECT_EQ(filter.filterCalls, 0);
    filter.setDriverType(std::uint16_t(OutputDriverType::Dmx));
    EXPECT_GT(filter.filterCalls, 0);
    EXPECT_EQ(filter.rowCount(), 0);
}

} // namespace
