// The engine's built-in location lists: the services of members 51 and 66 over ":/geo", as the
// location pages and the location property model reach them.
#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/location_list_services.h"
#include "appengine/tovik_app_engine.h"

#include "scheduling/city_model.h"
#include "scheduling/time_zone_model.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

namespace LocationListServicesTest {

class LocationListServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineServiceFactories::clearAll();
        registerLocationListServices();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

TEST_F(LocationListServicesTest, TheEngineHoldsTheBuiltInCityAndTimeZoneLists)
{
    TovikAppEngine engine(nullptr, nullptr);
    const auto* cities = engine.serviceAs<CityModelAccess>(CityModelAccess::member);
    ASSERT_NE(cities, nullptr);
    auto* cityModel = qobject_cast<CityModel*>(engine.service(CityModelAccess::member)->object());
    ASSERT_NE(cityModel, nullptr);
    EXPECT_GT(cityModel->rowCount(), 350);
    const QModelIndexList sydney =
        cityModel->match(cityModel->index(0, 0), Qt::DisplayRole,
                         QStringLiteral("Sydney, Australia"), 1, Qt::MatchExactly);
    ASSERT_EQ(sydney.size(), 1);
    // Sydney: 33° 52′ S, 151° 13′ E in zone.tab; standard time +10 with the Australian rules.
    const GeoCoord latitude = sydney[0].data(CityModel::LatitudeRole).value<GeoCoord>();
    const GeoCoord longitude = sydney[0].data(CityModel::LongitudeRole).value<GeoCoord>();
    EXPECT_EQ(latitude, GeoCoord(1, 33, 52, 0));
    EXPECT_EQ(longitude, GeoCoord(0, 151, 13, 0));
    EXPECT_EQ(sydney[0].data(CityModel::UtcOffsetRole).toInt(), 600);
    EXPECT_EQ(cities->indexOfLocation(latitude, longitude), sydney[0]);
    const DstRules australia = cities->dstRules(QStringLiteral("Australia"));
    EXPECT_EQ(australia.start, DaylightSavingRule(10, 0, 1, 1, 120));
    EXPECT_EQ(australia.end, DaylightSavingRule(4, 0, 1, 1, 120));
    EXPECT_EQ(cities->dstRules(QStringLiteral("EU")).start, DaylightSavingRule(3, 0, 0, 2, 60));
    EXPECT_EQ(cities->dstRules(QStringLiteral("Jordan")).start,
              DaylightSavingRule(3, 4, 0, 0, 1440));

    auto* zones = qobject_cast<TimeZoneModel*>(engine.service(66)->object());
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->rowCount(), 71);
    // Asunción's rule ran with standard time four hours behind UTC.
    EXPECT_EQ(zones->indexOf(TimeZoneKey{-240, QStringLiteral("Paraguay")}).data().toString(),
              QStringLiteral("(UTC-04:00) Asunción (until 2024)"));
    const QModelIndex kathmandu = zones->indexOf(TimeZoneKey{345, QString()});
    EXPECT_EQ(kathmandu.data().toString(), QStringLiteral("(UTC+05:45) Kathmandu"));
    EXPECT_EQ(zones->indexOf(TimeZoneKey{0, QStringLiteral("EU")}).data().toString(),
              QStringLiteral("(UTC) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London"));
    EXPECT_EQ(zones->index(0, 0).data().toString(),
              QStringLiteral("(UTC-12:00) International Date Line West"));
}

} // namespace LocationListServicesTest
