// The shared small models: natural order with either case rule, the fixed item colour palette and
// its theme icons, and the classes and preset of the helpers' fixture-type pickers.
#include "models/natural_order_sort_model.h"
#include "models/tovik_fixture_library_proxy_model.h"
#include "models/tovik_item_colour_model.h"

#include "model/gui_features.h"
#include "model/model_class.h"

#include <QColor>
#include <QIcon>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace {

QStringList sortedTexts(const QStringList& texts, Qt::CaseSensitivity sensitivity)
{
    QStringListModel source(texts);
    NaturalOrderSortModel proxy;
    proxy.setCaseSensitivity(sensitivity);
    proxy.setSourceModel(&source);
    proxy.sort(0);
    QStringList result;
    for (int row = 0; row < proxy.rowCount(); ++row)
        result << proxy.index(row, 0).data().toString();
    return result;
}

TEST(NaturalOrderSortModelTest, OrdersDigitsByValueUnderEitherCaseRule)
{
    const struct
    {
        QStringList input;
        Qt::CaseSensitivity sensitivity;
        QStringList expected;
    } cases[] = {
        {{"A10", "A2", "A1"}, Qt::CaseSensitive, {"A1", "A2", "A10"}},
        {{"s10", "S3", "s2"}, Qt::CaseInsensitive, {"s2", "S3", "s10"}},
        {{"b", "B", "a"}, Qt::CaseSensitive, {"B", "a", "b"}},
        // Equal texts keep their source order.
        {{"s2", "S2"}, Qt::CaseInsensitive, {"s2", "S2"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(sortedTexts(test.input, test.sensitivity), test.expected)
            << test.input.join(QLatin1Char(',')).toStdString();
}

// Counts how often rows are asked through the filter.
class CountingSortModel : public NaturalOrderSortModel
{
public:
    mutable int filterCalls = 0;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        ++filterCalls;
        return NaturalOrderSortModel::filterAcceptsRow(row, parent);
    }
};

TEST(NaturalOrderSortModelTest, SameSensitivityTwiceRefiltersOnce)
{
    QStringListModel source({QStringLiteral("a"), QStringLiteral("b")});
    CountingSortModel proxy;
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.caseSensitivity(), Qt::CaseSensitive);
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.filterCalls = 0;
    proxy.setCaseSensitivity(Qt::CaseInsensitive);
    proxy.setCaseSensitivity(Qt::CaseInsensitive);
    EXPECT_EQ(proxy.caseSensitivity(), Qt::CaseInsensitive);
    EXPECT_EQ(proxy.filterCalls, 2);
}

TEST(TovikItemColourModelTest, TenOpaqueColoursAndIconsOnlyAfterTheTheme)
{
    TovikItemColourModel model;
    const QStringList expected{"#ee1c25", "#f58225", "#fef102", "#70be44", "#03a45e",
                               "#00acac", "#0465b2", "#21409a", "#592f93", "#a3218e"};
    ASSERT_EQ(model.rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        const QColor colour = model.index(row, 0).data(Qt::UserRole + 1).value<QColor>();
        EXPECT_EQ(colour.name(), expected[row]);
        EXPECT_EQ(colour.alpha(), 255);
        EXPECT_TRUE(model.index(row, 0).data().toString().isEmpty());
        EXPECT_FALSE(model.index(row, 0).data(Qt::DecorationRole).isValid());
    }
    model.refreshIcons();
    for (int row = 0; row < 10; ++row)
        EXPECT_FALSE(model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST(AcceptedFixtureClassesTest, DaliIsOfferedLastUnlessDisabled)
{
    GuiFeatures features;
    const QList<int> withoutDali{1, 2, 3, 4, 5, 6, 7, 8, 10};
    features.setState(5, GuiFeatures::Disabled);
    EXPECT_EQ(acceptedFixtureClasses(features), withoutDali);
    for (const auto state : {GuiFeatures::Auto, GuiFeatures::Enabled}) {
        features.setState(5, state);
        EXPECT_EQ(acceptedFixtureClasses(features), withoutDali + QList<int>{9});
    }
}

TEST(TovikFixtureLibraryProxyModelTest, PresetsClassesAndSingleDistinctParameter)
{
    QStandardItemModel source;
    TovikFixtureLibraryProxyModel proxy(&source, {ModelClassSpot, ModelClassWash});
    EXPECT_EQ(proxy.filterFlags(), FixtureLibrarySortFilterModel::RequireSingleDistinctParameter);
    EXPECT_TRUE(proxy.isClassShown(ModelClassSpot));
    EXPECT_TRUE(proxy.isClassShown(ModelClassWash));
    EXPECT_FALSE(proxy.isClassShown(ModelClassLed));
}

} // namespace
