// Tag-set behaviour descriptions and the location summary, with their translation contexts
// checked through a translator that marks what it is asked for.
#include "widgets/util/city_location_lookup.h"
#include "widgets/util/describe_tag_set_behaviour.h"
#include "widgets/util/location_summary_generator.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers every text as "[context] source".
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
    }
};

class MarkedTranslation
{
public:
    MarkedTranslation() { QCoreApplication::installTranslator(&translator); }
    ~MarkedTranslation() { QCoreApplication::removeTranslator(&translator); }

private:
    MarkingTranslator translator;
};

TEST(TagSetBehaviourTextTest, EachKindHasItsText)
{
    using Type = TagSet::Type;
    const std::pair<Type, QString> cases[] = {
        {Type::DayNight, QStringLiteral("Activated by the position of the sun")},
        {Type::TwentyFourHourRhythm, QStringLiteral("Activated at fixed or astronomical times")},
        {Type::TypeOfDay, QStringLiteral("Activated on different days of the week")},
        {Type::OpeningTimes, QStringLiteral("Activated during specific periods of the day")},
        {Type::Emergency, QStringLiteral("Activated in an emergency situation")},
        {Type::Season, QStringLiteral("Activated in different periods of the year")},
        {Type::RotaryDial, QStringLiteral("Activated by turning the dial on Tessaro Control")},
        {Type::Custom, QStringLiteral("Activated by the user")},
        {Type::Occupancy, QString()},
        {Type::HardwareInput, QString()},
        {Type::Daylight, QString()},
        {Type::OrlumeOutput, QString()},
        {Type::Plain, QString()},
        {Type(77), QString()},
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(describeTagSetBehaviour(type), text) << int(type);
}

TEST(TagSetBehaviourTextTest, TranslatesInTheQObjectContext)
{
    MarkedTranslation marked;
    EXPECT_EQ(describeTagSetBehaviour(TagSet::Type::Custom),
              QStringLiteral("[QObject] Activated by the user"));
    EXPECT_EQ(describeTagSetBehaviour(TagSet::Type::RotaryDial),
              QStringLiteral("[QObject] Activated by turning the dial on Tessaro Control"));
}

// A city list that compares the eight coordinate bytes as the city model does.
class CityList : public CityLocationLookup
{
public:
    void add(const QString& name, GeoCoord latitude, GeoCoord longitude)
    {
        model.appendRow(new QStandardItem(name));
        coords.push_back({latitude, longitude});
    }
    QModelIndex locationIndex(const GeoCoord& latitude, const GeoCoord& longitude) const override
    {
        ++asked;
        for (std::size_t row = 0; row < coords.size(); ++row)
            if (coords[row].first == latitude && coords[row].second == longitude)
                return model.index(int(row), 0);
        return {};
    }

    QStandardItemModel model;
    std::vector<std::pair<GeoCoord, GeoCoord>> coords;
    mutable int asked = 0;
};

class LocationSummaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cities.add(QStringLiteral("London, United Kingdom"), {0, 51, 30, 26}, {1, 0, 7, 39});
        cities.add(QStringLiteral("Sydney, Australia"), {1, 33, 52, 4}, {0, 151, 12, 36});
        cities.add(QStringLiteral("Sydney twin"), {1, 33, 52, 4}, {0, 151, 12, 36});
    }
    CityList cities;
};

TEST_F(LocationSummaryTest, AnUnsetHemisphereMeansNoLocation)
{
    const GeoCoord set(0, 51, 30, 26);
    const GeoCoord unset(255, 51, 30, 26);
    for (const auto& [latitude, longitude] :
         {std::pair{unset, set}, std::pair{set, unset}, std::pair{unset, unset}})
        EXPECT_EQ(LocationSummaryGenerator::summary(latitude, longitude, cities),
                  QStringLiteral("The location is not set"));
    EXPECT_EQ(cities.asked, 0);
}

TEST_F(LocationSummaryTest, AnExactCityIsNamed)
{
    EXPECT_EQ(LocationSummaryGenerator::summary({0, 51, 30, 26}, {1, 0, 7, 39}, cities),
              QStringLiteral("London, United Kingdom"));
    EXPECT_EQ(LocationSummaryGenerator::summary({1, 33, 52, 4}, {0, 151, 12, 36}, cities),
              QStringLiteral("Sydney, Australia"));
}

TEST_F(LocationSummaryTest, OneSecondOffShowsTheCoordinates)
{
    EXPECT_EQ(LocationSummaryGenerator::summary({0, 51, 30, 27}, {1, 0, 7, 39}, cities),
              QStringLiteral("51\u00B0 30\u2032 27\u2033 N, 0\u00B0 7\u2032 39\u2033 W"));
    EXPECT_EQ(LocationSummaryGenerator::summary({1, 33, 52, 4}, {0, 151, 12, 35}, cities),
              QStringLiteral("33\u00B0 52\u2032 4\u2033 S, 151\u00B0 12\u2032 35\u2033 E"));
}

TEST_F(LocationSummaryTest, TranslatesInItsOwnContext)
{
    MarkedTranslation marked;
    EXPECT_EQ(LocationSummaryGenerator::summary({255, 0, 0, 0}, {0, 0, 0, 0}, cities),
              QStringLiteral("[LocationSummaryGenerator] The location is not set"));
}

} // namespace
