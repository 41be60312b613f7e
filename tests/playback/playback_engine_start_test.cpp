#include "components/lx_engine/playback/playback_engine.h"

#include "model/project_properties.h"
#include "model/timecode_bus_runtime.h"
#include "model/timecode_buses.h"

#include "scheduling/lunar/lunar.h"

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

TEST_F(EngineStartTest, StartMakesTheBusInputsAndTheMoonWindowsOfTheSite)
{
    auto properties = Archive::ObjectPtr<ProjectProperties>::create();
    LocationData location;
    location.latitude = GeoCoord(GeoCoord::North, 52, 31, 0);
    location.longitude = GeoCoord(GeoCoord::North, 13, 24, 0); // east
    properties->setLocationData(location);
    auto buses = Archive::ObjectPtr<TimecodeBuses>::create();
    buses->reset();
    buses->setFreewheelFrames(2, 0);
    {
        Archive::EditTransaction transaction(dbId);
        add(properties, 0);
        add(buses, TimecodeBuses::singletonId);
        transaction.commit();
    }
    const std::time_t fixed = 1741608000; // 2025-03-10 12:00 UTC
    Lunar::clear();
    Lunar::setClock([fixed] { return std::chrono::system_clock::from_time_t(fixed); });
    {
        PlaybackEngine engine;
        EXPECT_FALSE(TimecodeBusRuntime::exists());
        engine.start();
        EXPECT_TRUE(TimecodeBusRuntime::exists());
        engine.stop();
        EXPECT_FALSE(TimecodeBusRuntime::exists());
        // Bus settings came from the project: bus 2 stops instead of freewheeling.
        TimecodeBusRuntime::create();
        TimecodeBusRuntime::receiveFrame(2, {0, 0, 0, 0}, 0);
        TimecodeBusRuntime::tickAll(100);
        EXPECT_EQ(TimecodeBusRuntime::state(2), TimecodeBusInput::Stopped);
        TimecodeBusRuntime::destroy();
    } // the engine waits for its lunar recalculation
    const auto rise = Lunar::getNextEvent(LunarEvent::Moonrise);
    const Lunar::RiseSet atSite = Lunar::riseAndSetAfter(
        Astro::dynamicalFromMilliseconds(std::int64_t(fixed) * 1000), 52.0 + 31.0 / 60, -13.4);
    EXPECT_TRUE(rise.second.isValid());
    EXPECT_EQ(rise.second, atSite.at(LunarEvent::Moonrise));
    EXPECT_TRUE(Lunar::getNextEvent(LunarEvent::FullMoon).second.isValid());
    Lunar::setClock({});
    Lunar::clear();
}

} // namespace
