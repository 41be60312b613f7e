#include "property_models/canvas_property_model.h"
#include "zelkor_core/default_length_strategy.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The two operations the base leaves open: a plain strategy and a counted fit.
class CountingCanvasModel : public CanvasPropertyModel
{
public:
    std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy() const override { return strategy; }
    void fitToBackground() override { ++fits; }

    std::shared_ptr<Zelkor::DefaultLengthStrategy> strategy =
        std::make_shared<Zelkor::DefaultLengthStrategy>();
    int fits = 0;
};

std::vector<int> signalledIds(const QSignalSpy& spy)
{
    std::vector<int> ids;
    for (const auto& arguments : spy)
        ids.push_back(arguments.at(0).toInt());
    return ids;
}

TEST(CanvasPropertyModel, StartsWithTheDefaults)
{
    CountingCanvasModel model;
    EXPECT_EQ(model.value(CanvasPropertyModel::Size).toSize(), QSize(8000, 6000));
    EXPECT_EQ(model.value(CanvasPropertyModel::GridSpacing).toUInt(), 100u);
    EXPECT_FALSE(model.value(CanvasPropertyModel::GridVisible).toBool());
    EXPECT_EQ(model.value(CanvasPropertyModel::Units).value<Zelkor::LengthUnit>(),
              Zelkor::LengthUnit::None);
    EXPECT_EQ(model.propertyIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(model.value(9).isValid());
    EXPECT_FALSE(model.setValue(9, 1));
    EXPECT_EQ(model.flags(9), AbstractPropertyModel::Flags(3));
}

struct SetterCase
{
    int property;
    QVariant value;
    std::vector<int> signalled;
};

class CanvasPropertyModelSetters : public ::testing::TestWithParam<SetterCase>
{
};

TEST_P(CanvasPropertyModelSetters, ChangeSignalsItsPropertiesOnceAndRepeatsNothing)
{
    const SetterCase& c = GetParam();
    CountingCanvasModel model;
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(model.setValue(c.property, c.value));
    EXPECT_EQ(signalledIds(values), c.signalled);
    EXPECT_FALSE(model.setValue(c.property, c.value));
    EXPECT_EQ(values.count(), static_cast<int>(c.signalled.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasPropertyModelSetters,
    ::testing::Values(SetterCase{1, 9000, {1, 3}}, SetterCase{2, 100, {2, 3}},
                      SetterCase{3, QSize(10, 20), {1, 2, 3}},
                      SetterCase{3, QSize(8000, 5), {1, 2, 3}}, SetterCase{4, 0xFF102030u, {4}},
                      SetterCase{5, true, {5}}, SetterCase{6, 0xFFFFFFFFu, {6}},
                      SetterCase{7, 250u, {7}}, SetterCase{8, 4u, {8}},
                      SetterCase{0, QVariant::fromValue(Zelkor::LengthUnit::Feet), {0, 1, 2, 7}}));

TEST(CanvasPropertyModel, GridEditorsShowOnlyWithTheGrid)
{
    CountingCanvasModel model;
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    for (int id : {6, 7, 8})
        EXPECT_EQ(model.flags(id), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled));
    model.setGridVisible(true);
    EXPECT_EQ(signalledIds(flags), (std::vector<int>{6, 7, 8}));
    for (int id : {6, 7, 8})
        EXPECT_EQ(model.flags(id), AbstractPropertyModel::Flags(3));
    EXPECT_EQ(model.flags(5), AbstractPropertyModel::Flags(3));
}

TEST(CanvasPropertyModel, EveryUnitReachesTheStrategy)
{
    CountingCanvasModel model;
    model.setUnits(Zelkor::LengthUnit::Meters);
    EXPECT_EQ(model.strategy->unit(), Zelkor::LengthUnit::Meters);
    // The strategy is told again behind the model's back; the model hands it the unit anyway.
    model.strategy->setUnit(Zelkor::LengthUnit::Inches);
    EXPECT_FALSE(model.setUnits(Zelkor::LengthUnit::Meters));
    EXPECT_EQ(model.strategy->unit(), Zelkor::LengthUnit::Meters);
    // A value that is no unit counts as none.
    EXPECT_TRUE(model.setValue(CanvasPropertyModel::Units, QStringLiteral("metres")));
    EXPECT_EQ(model.units(), Zelkor::LengthUnit::None);
}

TEST(CanvasPropertyModel, NegativeSizesAreRefused)
{
    CountingCanvasModel model;
    EXPECT_FALSE(model.setValue(CanvasPropertyModel::Size, QSize(-1, 100)));
    EXPECT_FALSE(model.setSize(QSize()));
    EXPECT_EQ(model.size(), QSize(8000, 6000));
}

// Width and height read back as int: a length beyond the int range, such as a negative value
// handed to the unsigned setters, is refused rather than stored wrapped.
TEST(CanvasPropertyModel, LengthsBeyondTheIntRangeAreRefused)
{
    CountingCanvasModel model;
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    EXPECT_FALSE(model.setValue(CanvasPropertyModel::Width, -1));
    EXPECT_FALSE(model.setValue(CanvasPropertyModel::Height, -6000));
    EXPECT_FALSE(model.setWidth(2147483648u));
    EXPECT_FALSE(model.setHeight(4294967295u));
    EXPECT_EQ(model.size(), QSize(8000, 6000));
    EXPECT_EQ(model.value(CanvasPropertyModel::Width).toInt(), 8000);
    EXPECT_EQ(values.count(), 0);
    EXPECT_TRUE(model.setWidth(2147483647u));
    EXPECT_EQ(model.value(CanvasPropertyModel::Width).toInt(), 2147483647);
}

TEST(CanvasPropertyModel, FitActionIsHiddenAndRunsTheFit)
{
    CountingCanvasModel model;
    QAction* fit = model.action(0);
    ASSERT_NE(fit, nullptr);
    EXPECT_FALSE(fit->isVisible());
    EXPECT_EQ(model.action(1), nullptr);
    fit->trigger();
    EXPECT_EQ(model.fits, 1);
}

} // namespace
