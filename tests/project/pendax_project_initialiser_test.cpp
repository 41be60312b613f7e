#include "project/pendax_project_initialiser.h"

#include <gtest/gtest.h>

namespace {

TEST(PendaxProjectInitialiser, EveryNewProjectGetsItsOwnUuid)
{
    const PendaxProjectInitialiser first;
    const PendaxProjectInitialiser second;
    EXPECT_FALSE(first.uuid().isNull());
    EXPECT_EQ(first.uuid().version(), QUuid::Random);
    EXPECT_NE(first.uuid(), second.uuid());
}

TEST(PendaxProjectInitialiser, StartsWithNoLocationAndCentimetres)
{
    const PendaxProjectInitialiser initialiser;
    EXPECT_TRUE(initialiser.details.name.isEmpty());
    EXPECT_TRUE(initialiser.details.author.isEmpty());
    EXPECT_TRUE(initialiser.details.notes.isEmpty());
    EXPECT_EQ(std::uint16_t(initialiser.lengthUnit), 2);
    const LocationData& location = initialiser.location;
    for (const GeoCoord* coord : {&location.latitude, &location.longitude}) {
        EXPECT_EQ(coord->hemisphere, 255);
        EXPECT_EQ(coord->degrees, 0);
        EXPECT_EQ(coord->minutes, 0);
        EXPECT_EQ(coord->seconds, 0);
    }
    EXPECT_EQ(location.utcOffset, 0);
    EXPECT_TRUE(location.zoneText.isEmpty());
    EXPECT_EQ(location.daylightSavingStart, DaylightSavingRule());
    EXPECT_EQ(location.daylightSavingEnd, DaylightSavingRule());
    EXPECT_EQ(location.daylightSavingStart.month, 0);
    EXPECT_FALSE(location.flag);
}

TEST(PendaxProjectInitialiser, IsHeldAsTheApplicationBaseInitialiser)
{
    std::unique_ptr<ArchiveProjectInitialiser> held = std::make_unique<PendaxProjectInitialiser>();
    EXPECT_NE(dynamic_cast<PendaxProjectInitialiser*>(held.get()), nullptr);
    EXPECT_FALSE(held->uuid().isNull());
}

} // namespace
