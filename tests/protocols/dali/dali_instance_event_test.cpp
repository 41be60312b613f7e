// The readings of received part 103 instance events.
#include "protocols/dali/dali_event_texts.h"
#include "protocols/dali/dali_instance_event.h"

#include <gtest/gtest.h>

using Dali::Part103::InstanceEvent;

TEST(DaliInstanceEventTest, PushButtonEvents)
{
    const std::uint16_t valid[] = {0, 1, 2, 5, 9, 11, 12, 14, 15};
    for (std::uint16_t information = 0; information < 1024; ++information) {
        const bool isValid =
            std::find(std::begin(valid), std::end(valid), information) != std::end(valid);
        const InstanceEvent event(0, 1, information);
        EXPECT_EQ(event.buttonEvent(), isValid ? information : InstanceEvent::noEvent)
            << information;
        if (isValid)
            EXPECT_NE(Dali::Part301::eventName(event.buttonEvent()), QStringLiteral("???"));
    }
    EXPECT_EQ(InstanceEvent(0, 3, 2).buttonEvent(), InstanceEvent::noEvent);
}

TEST(DaliInstanceEventTest, OccupancyEvents)
{
    // Occupied (2), movement (1), movement sensor (8).
    const InstanceEvent event(2, 3, 0x0B);
    EXPECT_EQ(event.movement(), 1);
    EXPECT_EQ(event.occupancy(), 2);
    EXPECT_EQ(event.sensorType(), 8);
    EXPECT_EQ(Dali::Part303::occupancyName(event.occupancy()), QStringLiteral("Occupied"));
    EXPECT_EQ(Dali::Part303::sensorTypeName(event.sensorType()), QStringLiteral("Movement"));
    const InstanceEvent stillVacant(2, 3, 0x04);
    EXPECT_EQ(Dali::Part303::occupancyName(stillVacant.occupancy()),
              QStringLiteral("Still vacant"));
    EXPECT_EQ(stillVacant.movement(), 0);
    EXPECT_EQ(InstanceEvent(2, 3, 16).occupancy(), InstanceEvent::noEvent);
    EXPECT_EQ(InstanceEvent(2, 1, 2).movement(), InstanceEvent::noEvent);
}

TEST(DaliInstanceEventTest, IlluminanceEvents)
{
    EXPECT_TRUE(InstanceEvent(0, 4, 0).isIlluminanceEvent());
    EXPECT_TRUE(InstanceEvent(0, 4, 1023).isIlluminanceEvent());
    EXPECT_FALSE(InstanceEvent(0, 3, 5).isIlluminanceEvent());
    // The event information has ten bits.
    EXPECT_EQ(InstanceEvent(0, 4, 0xFFFF).information(), 0x3FF);
}
