#include "property_models/location_property_model.h"

#include "property_signal_log.h"
#include "support/kind_table_database.h"
#include "support/settings_sandbox.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Flags = AbstractPropertyModel::Flags;

const GeoCoord unset{GeoCoord::NotSet, 0, 0, 0};
const GeoCoord londonLatitude{0, 51, 30, 26};
const GeoCoord londonLongitude{1, 0, 7, 39};
// "EU Mar lastSun 1:00u Oct lastSun 1:00u": month, weekday Sunday 0, day 0 (the last), basis 2
// (universal time), 60 minutes.
const DstRules euRules{{3, 0, 0, 2, 60}, {10, 0, 0, 2, 60}};
// "US Mar Sun>=8 2:00 Nov Sun>=1 2:00".
const DstRules usRules{{3, 0, 8, 0, 120}, {11, 0, 1, 0, 120}};

// The city model as a small table: London and its rule sets.
class CityTable : public EngineService, public CityModelAccess
{
public:
    CityTable()
    {
        model.appendRow(new QStandardItem(QStringLiteral("London, United Kingdom")));
        coords.push_back({londonLatitude, londonLongitude});
        rules[QStringLiteral("EU")] = euRules;
        rules[QStringLiteral("US")] = usRules;
    }
    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const override
    {
        ++lookups;
        for (std::size_t row = 0; row < coords.size(); ++row)
            if (coords[row].first == latitude && coords[row].second == longitude)
                return model.index(int(row), 0);
        return {};
    }
    DstRules dstRules(const QString& ruleName) const override
    {
        const auto found = rules.find(ruleName);
        return found == rules.end() ? DstRules() : found->second;
    }

    QStandardItemModel model;
    std::vector<std::pair<GeoCoord, GeoCoord>> coords;
    std::map<QString, DstRules> rules;
    mutable int lookups = 0;
};

class LocationPropertyModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(CityModelAccess::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(new CityTable);
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        cities = engine->serviceAs<CityTable>(CityModelAccess::member);
        model = std::make_unique<LocationPropertyModel>(*engine);
    }
    void TearDown() override
    {
        model.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    TimeZoneKey zone() const { return model->value(2).value<TimeZoneKey>(); }

    std::unique_ptr<TovikAppEngine> engine;
    CityTable* cities = nullptr;
    std::unique_ptr<LocationPropertyModel> model;
};

TEST_F(LocationPropertyModelTest, AFreshModelHasNoLocation)
{
    ASSERT_NE(cities, nullptr);
    EXPECT_EQ(model->propertyIds(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(model->value(0).value<GeoCoord>(), unset);
    EXPECT_EQ(model->value(1).value<GeoCoord>(), unset);
    EXPECT_EQ(zone(), (TimeZoneKey{0, QString()}));
    EXPECT_FALSE(model->value(3).isValid());
    EXPECT_FALSE(model->value(4).isValid());
    EXPECT_EQ(model->flags(3), Flags(AbstractPropertyModel::Enabled));
    EXPECT_EQ(model->flags(4), Flags(AbstractPropertyModel::Enabled));
    EXPECT_EQ(model->value(5), QVariant(QStringLiteral("The location is not set")));
    EXPECT_FALSE(model->isLocationSet());
    EXPECT_EQ(model->locationData(), LocationData());
}

TEST_F(LocationPropertyModelTest, ARuleNameFillsAndShowsTheTransitions)
{
    PropertySignalLog log(*model);
    EXPECT_TRUE(model->setValue(2, QVariant::fromValue(TimeZoneKey{60, QStringLiteral("EU")})));
    EXPECT_EQ(log.values, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(log.flags, (std::vector<int>{3, 4}));
    EXPECT_EQ(model->value(3).value<DaylightSavingRule>(), euRules.start);
    EXPECT_EQ(model->value(4).value<DaylightSavingRule>(), euRules.end);
    const Flags shown(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible);
    EXPECT_EQ(model->flags(3), shown);
    EXPECT_EQ(model->flags(4), shown);
    EXPECT_TRUE(model->locationData().flag);
    EXPECT_EQ(model->locationData().utcOffset, 60);

    // The same key again changes nothing.
    log.clear();
    EXPECT_FALSE(model->setTimeZone({60, QStringLiteral("EU")}));
    EXPECT_TRUE(log.values.empty());

    // A zone without daylight saving empties and hides them.
    EXPECT_TRUE(model->setTimeZone({330, QString()}));
    EXPECT_FALSE(model->value(3).isValid());
    EXPECT_FALSE(model->value(4).isValid());
    EXPECT_EQ(model->flags(3), Flags(AbstractPropertyModel::Enabled));
    EXPECT_FALSE(model->locationData().flag);
    EXPECT_EQ(model->locationData().daylightSavingStart, DaylightSavingRule());
}

TEST_F(LocationPropertyModelTest, ANewZoneEmitsItsValuesBeforeTheFlags)
{
    std::vector<std::pair<char, int>> order;
    QObject::connect(model.get(), &AbstractPropertyModel::valueChanged,
                     [&](int id, const QVariant&) { order.emplace_back('v', id); });
    QObject::connect(model.get(), &AbstractPropertyModel::flagsChanged,
                     [&](int id, Flags) { order.emplace_back('f', id); });
    const std::vector<std::pair<char, int>> expected{
        {'v', 2}, {'v', 3}, {'v', 4}, {'f', 3}, {'f', 4}};
    EXPECT_TRUE(model->setTimeZone({-300, QStringLiteral("US")}));
    EXPECT_EQ(order, expected);
    order.clear();
    EXPECT_TRUE(model->setTimeZone({-300, QString()}));
    EXPECT_EQ(order, expected);
    EXPECT_EQ(model->flags(4), Flags(AbstractPropertyModel::Enabled));
}

TEST_F(LocationPropertyModelTest, AnUnknownRuleNameKeepsTheNameAndTheEditors)
{
    EXPECT_TRUE(model->setTimeZone({-240, QStringLiteral("Mexico")}));
    EXPECT_EQ(zone(), (TimeZoneKey{-240, QStringLiteral("Mexico")}));
    EXPECT_FALSE(model->value(3).isValid());
    EXPECT_FALSE(model->value(4).isValid());
    EXPECT_TRUE(model->flags(3).testFlag(AbstractPropertyModel::Visible));
    EXPECT_TRUE(model->locationData().flag);
}

TEST_F(LocationPropertyModelTest, TheSummaryFollowsTheCoordinatesOnly)
{
    PropertySignalLog log(*model);
    EXPECT_TRUE(model->setLatitude(londonLatitude));
    EXPECT_EQ(log.values, (std::vector<int>{0, 5}));
    EXPECT_TRUE(model->setValue(1, QVariant::fromValue(londonLongitude)));
    EXPECT_TRUE(model->isLocationSet());
    // The summary is made once per coordinate change (its signal carries it) and then cached:
    // further reads and a time-zone change do not look the city up again.
    const int before = cities->lookups;
    EXPECT_EQ(model->value(5), QVariant(QStringLiteral("London, United Kingdom")));
    model->setTimeZone({0, QStringLiteral("EU")});
    EXPECT_EQ(model->value(5), QVariant(QStringLiteral("London, United Kingdom")));
    EXPECT_EQ(cities->lookups, before);
    // A coordinate one second off is no city: the coordinates are shown.
    EXPECT_TRUE(model->setLongitude({1, 0, 7, 40}));
    EXPECT_EQ(model->value(5),
              QVariant(QStringLiteral("51\u00B0 30\u2032 26\u2033 N, 0\u00B0 7\u2032 40\u2033 W")));
    model->value(5);
    EXPECT_EQ(cities->lookups, before + 1);
}

TEST_F(LocationPropertyModelTest, ARecordsRulesGiveWayToThoseOfItsRuleName)
{
    LocationData location;
    location.latitude = londonLatitude;
    location.longitude = londonLongitude;
    location.utcOffset = -300;
    location.zoneText = QStringLiteral("US");
    location.daylightSavingStart = euRules.start;
    location.daylightSavingEnd = euRules.end;
    location.flag = false;
    PropertySignalLog log(*model);
    model->setLocationData(location);
    EXPECT_EQ(log.values, (std::vector<int>{0, 5, 1, 5, 2, 3, 4}));
    EXPECT_EQ(model->locationData().daylightSavingStart, usRules.start);
    EXPECT_EQ(model->locationData().daylightSavingEnd, usRules.end);
    EXPECT_TRUE(model->locationData().flag);
    EXPECT_EQ(model->locationData().utcOffset, -300);
}

TEST_F(LocationPropertyModelTest, CoordinatesOutsideTheLimitsAreNotSet)
{
    struct Case
    {
        int id;
        GeoCoord coordinate;
        bool inRange;
    };
    const Case cases[] = {
        {0, {0, 90, 0, 0}, true},    {0, {1, 89, 59, 59}, true},
        {0, {0, 90, 0, 1}, false},   {0, {0, 90, 1, 0}, false},
        {0, {1, 91, 0, 0}, false},   {0, {0, 45, 60, 0}, false},
        {0, {0, 45, 0, 60}, false},  {0, {2, 10, 0, 0}, false},
        {0, {254, 10, 0, 0}, false}, {1, {1, 180, 0, 0}, true},
        {1, {0, 179, 59, 59}, true}, {1, {0, 181, 0, 0}, false},
        {1, {0, 180, 0, 1}, false},  {1, {1, 255, 255, 255}, false},
        {1, {0, 100, 0, 0}, true}, // a longitude may pass 90 degrees
        {0, {0, 100, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Start from a set coordinate, so that an out-of-range one shows as a change to unset.
        model->setValue(c.id, QVariant::fromValue(GeoCoord{0, 1, 2, 3}));
        EXPECT_TRUE(model->setValue(c.id, QVariant::fromValue(c.coordinate)));
        EXPECT_EQ(model->value(c.id).value<GeoCoord>(), c.inRange ? c.coordinate : unset)
            << c.id << " " << int(c.coordinate.degrees);
    }
}

TEST_F(LocationPropertyModelTest, OffsetsOutsideTheTimeZoneRangeAreRefused)
{
    struct Case
    {
        int offset;
        bool accepted;
    };
    const Case cases[] = {{-720, true},   {840, true},     {-721, false},      {841, false},
                          {70000, false}, {-32768, false}, {65536 + 60, false}};
    for (const Case& c : cases) {
        model->setTimeZone({120, QStringLiteral("EU")});
        EXPECT_EQ(model->setTimeZone({c.offset, QString()}), c.accepted) << c.offset;
        const TimeZoneKey expected =
            c.accepted ? TimeZoneKey{c.offset, QString()} : TimeZoneKey{120, QStringLiteral("EU")};
        EXPECT_EQ(zone(), expected) << c.offset;
    }
}

TEST_F(LocationPropertyModelTest, ValuesThatDoNotConvertGiveTheUnsetCoordinateOrNoZone)
{
    model->setLatitude(londonLatitude);
    model->setTimeZone({60, QStringLiteral("EU")});
    EXPECT_TRUE(model->setValue(0, QStringLiteral("51 30 26 N")));
    EXPECT_EQ(model->value(0).value<GeoCoord>(), unset);
    EXPECT_TRUE(model->setValue(2, 60));
    EXPECT_EQ(zone(), (TimeZoneKey{0, QString()}));
    EXPECT_FALSE(model->setValue(2, QVariant()));
}

TEST_F(LocationPropertyModelTest, IdsOutsideTheTableReadInvalidAndRefuseEdits)
{
    for (int id : {3, 4, 5, 6, -1})
        EXPECT_FALSE(model->setValue(id, QVariant::fromValue(londonLatitude))) << id;
    EXPECT_FALSE(model->value(6).isValid());
    EXPECT_FALSE(model->value(-1).isValid());
}

TEST(LocationPropertyModelWithoutCitiesTest, RulesAreEmptyAndTheSummaryShowsCoordinates)
{
    useTemporarySettings();
    EngineServiceFactories::clearAll();
    TovikAppEngine engine(nullptr, nullptr);
    LocationPropertyModel model(engine);
    EXPECT_TRUE(model.setTimeZone({60, QStringLiteral("EU")}));
    EXPECT_FALSE(model.value(3).isValid());
    EXPECT_TRUE(model.flags(3).testFlag(AbstractPropertyModel::Visible));
    model.setLatitude(londonLatitude);
    model.setLongitude(londonLongitude);
    EXPECT_EQ(model.value(5),
              QVariant(QStringLiteral("51\u00B0 30\u2032 26\u2033 N, 0\u00B0 7\u2032 39\u2033 W")));
}

class LocationStoredTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        useTemporarySettings();
        EngineServiceFactories::clearAll();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }
    void TearDown() override
    {
        engine.reset();
        KindTableDatabaseTest::TearDown();
    }
    std::unique_ptr<TovikAppEngine> engine;
};

TEST_F(LocationStoredTest, AProjectWithoutPropertiesReadsTheDefaultLocation)
{
    EXPECT_EQ(LocationPropertyModel::storedLocationData(dbId), LocationData());
    LocationPropertyModel model(*engine);
    model.setLatitude(londonLatitude);
    model.loadFromProject();
    EXPECT_EQ(model.locationData(), LocationData());
}

TEST_F(LocationStoredTest, LoadsTheStoredLocation)
{
    LocationData stored;
    stored.latitude = londonLatitude;
    stored.longitude = londonLongitude;
    stored.utcOffset = 330;
    edit([&] {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setLocationData(stored);
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(getArrayIdForType<ProjectProperties>(), id, properties);
    });
    LocationPropertyModel model(*engine);
    model.loadFromProject();
    EXPECT_EQ(model.locationData(), stored);
}

} // namespace
