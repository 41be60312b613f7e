#include "zelkor_core/default_length_strategy.h"
#include "zelkor_core/length_unit.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Zelkor;

TEST(LengthUnit, ConvertsExactlyAndBack)
{
    EXPECT_EQ(toMillimetres(LengthUnit::Feet, 1.0), 1.0 * 12 * 2.54 * 10);
    EXPECT_EQ(toMillimetres(LengthUnit::Inches, 1.0), 1.0 * 2.54 * 10);
    EXPECT_EQ(fromMillimetres(LengthUnit::Feet, toMillimetres(LengthUnit::Feet, 1.0)), 1.0);
    EXPECT_EQ(fromMillimetres(LengthUnit::Inches, toMillimetres(LengthUnit::Inches, 1.0)), 1.0);
    EXPECT_EQ(toMillimetres(LengthUnit::Centimeters, 2.5), 25.0);
    EXPECT_EQ(toMillimetres(LengthUnit::Meters, 1.5), 1500.0);
    EXPECT_EQ(fromMillimetres(LengthUnit::Meters, 1500.0), 1.5);
    EXPECT_EQ(fromMillimetres(LengthUnit::Centimeters, 25.0), 2.5);
    EXPECT_EQ(toMillimetres(LengthUnit::None, 7.0), 7.0);
    EXPECT_EQ(fromMillimetres(LengthUnit::Millimeters, 7.0), 7.0);
    EXPECT_EQ(fromMillimetres(LengthUnit::Feet, 609.6), 2.0);
}

TEST(LengthUnit, EmptyInputAndUnknownUnit)
{
    EXPECT_FALSE(toMillimetres(LengthUnit::Feet, std::nullopt).has_value());
    EXPECT_FALSE(fromMillimetres(LengthUnit::Meters, std::nullopt).has_value());
    const auto six = static_cast<LengthUnit>(6);
    EXPECT_FALSE(toMillimetres(six, 1.0).has_value());
    EXPECT_FALSE(fromMillimetres(six, 1.0).has_value());
    EXPECT_TRUE(unitName(six).isNull());
    EXPECT_TRUE(unitSuffix(six).isNull());
    EXPECT_EQ(unitDecimals(six), 0);
}

TEST(LengthUnit, NamesSuffixesDecimals)
{
    struct Case
    {
        LengthUnit unit;
        const char* name;
        QString suffix;
        int decimals;
    };
    const Case cases[] = {{LengthUnit::None, "None", QString(), 0},
                          {LengthUnit::Millimeters, "Millimeters", "mm", 0},
                          {LengthUnit::Centimeters, "Centimeters", "cm", 1},
                          {LengthUnit::Meters, "Meters", "m", 3},
                          {LengthUnit::Feet, "Feet", "ft", 2},
                          {LengthUnit::Inches, "Inches", QString(QChar(0x2033)), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(unitName(c.unit), c.name);
        EXPECT_EQ(unitSuffix(c.unit), c.suffix);
        EXPECT_EQ(unitSuffix(c.unit).isNull(), c.suffix.isNull());
        EXPECT_EQ(unitDecimals(c.unit), c.decimals);
    }
}

TEST(LengthUnit, DefaultStrategySignalsRealChangesOnly)
{
    DefaultLengthStrategy strategy;
    QSignalSpy changed(&strategy, &LengthStrategy::unitChanged);
    EXPECT_EQ(strategy.unit(), LengthUnit::None);
    EXPECT_FALSE(strategy.setUnit(LengthUnit::None));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(strategy.setUnit(LengthUnit::Feet));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(strategy.decimals(), 2);
    EXPECT_EQ(strategy.unitSuffix(), "ft");
    EXPECT_FALSE(strategy.setUnit(LengthUnit::Feet));
    EXPECT_EQ(changed.count(), 1);
}

TEST(LengthUnit, UnitFromVariantTakesUnitsAndNumbersInRange)
{
    struct Case
    {
        QVariant value;
        LengthUnit unit;
    };
    const Case cases[] = {
        {QVariant::fromValue(LengthUnit::Meters), LengthUnit::Meters},
        {QVariant::fromValue(LengthUnit::None), LengthUnit::None},
        {QVariant(5), LengthUnit::Inches},
        {QVariant(1u), LengthUnit::Millimeters},
        {QVariant(6), LengthUnit::None},
        {QVariant(-1), LengthUnit::None},
        {QVariant(), LengthUnit::None},
        {QVariant(QString("metres")), LengthUnit::None},
        {QVariant(QString("3")), LengthUnit::None},
        {QVariant(3.0), LengthUnit::Meters},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lengthUnitFromVariant(c.value), c.unit) << c.value.toString().toStdString();
}
