// The computer's own names of a listed city's zone: found by the city part of the zone's
// identifier and the city's standard offset; a zone whose clocks do not change within a year has
// no daylight name; a wrong offset or an unknown city gives none.
#include "scheduling/system_zone_names.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime midwinter(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

TEST(SystemZoneNames, TheZoneOfACityByItsNameAndOffset)
{
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    if (!QTimeZone("Europe/Berlin").isValid() || !QTimeZone("Asia/Kolkata").isValid())
        GTEST_SKIP() << "this computer's time-zone data lack the zones of the test";
    const std::optional<SystemZoneNames> berlin = systemZoneNames("Berlin", 60, midwinter, english);
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->standard,
              QTimeZone("Europe/Berlin")
                  .displayName(QTimeZone::StandardTime, QTimeZone::LongName, english));
    EXPECT_FALSE(berlin->daylight.isEmpty());
    EXPECT_NE(berlin->daylight, berlin->standard);
    // Names with several words are written with blanks in the list and underscores in the data.
    EXPECT_TRUE(systemZoneNames("Buenos Aires", -180, midwinter, english));
    // India once changed its clocks, but not within a year of the time asked.
    const std::optional<SystemZoneNames> kolkata =
        systemZoneNames("Kolkata", 330, midwinter, english);
    ASSERT_TRUE(kolkata);
    EXPECT_TRUE(kolkata->daylight.isEmpty());
    EXPECT_FALSE(systemZoneNames("Berlin", 120, midwinter, english));
    EXPECT_FALSE(systemZoneNames("Atlantis", 0, midwinter, english));
    EXPECT_FALSE(systemZoneNames(QString(), 0, midwinter, english));
}

} // namespace
