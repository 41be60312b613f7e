#include "components/lx_engine/playback/playback_engine.h"

#include "model/project_properties.h"

#include "support/array_table_database.h"

#include "zelkor_core/date_time.h"
#include "zelkor_core/sun_event_calculator.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

const Archive::ArrayDefinition* propertiesArray()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23}, {-1, 0, QString(), 0}};
    return definitions;
}

class EngineStartTest : public ArrayTableDatabaseTest
{
protected:
    EngineStartTest() : ArrayTableDatabaseTest(propertiesArray(), QStringLiteral("engine start")) {}
};

TEST_F(EngineStartTest, StartSetsTheSunEventSiteFromTheProject)
{
    auto properties = Archive::ObjectPtr<ProjectProperties>::create();
    LocationData location;
    location.latitude = GeoCoord(0, 70, 0, 0);
    location.longitude = GeoCoord(0, 25, 0, 0);
    properties->setLocationData(location);
    {
        Archive::EditTransaction transaction(dbId);
        add(properties, 0);
        transaction.commit();
    }
    PlaybackEngine engine;
    engine.start();
    engine.stop();
    // At 70 degrees north the sun does not set at midsummer.
    const DateTime midsummer(0, 0, 12, DateTime::NoWeekday, 20, 5, 24);
    EXPECT_FALSE(SunEventCalculator::sunset(midsummer).isValid());
    const SunEventCalculator::Site site =
        SunEventCalculator::siteFor(location.latitude, location.longitude);
    const SunEventCalculator::EventRecord expected = SunEventCalculator::computeAt(site, 11, 20);
    const SunEventCalculator::EventRecord record = SunEventCalculator::compute(11, 20);
    EXPECT_EQ(record.civilDawn, expected.civilDawn);
}

} // namespace
