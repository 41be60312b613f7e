#include "touch/qml_enum_conversions.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace V1 = Touch::V1;

TEST(TouchQmlEnumConversions, NamedCases)
{
    EXPECT_EQ(V1::toQml(Touch::Orientation::Unspecified), V1::Orientation::Unspecified);
    EXPECT_EQ(int(V1::toQml(Touch::Orientation::Unspecified)), 0);
    EXPECT_EQ(V1::fromQml(V1::Orientation::Unspecified), Touch::Orientation::Unspecified);
    EXPECT_EQ(int(V1::fromQml(V1::Orientation::Unspecified)), 2);
    EXPECT_EQ(V1::fromQml(V1::GraphicsQuality::Unspecified), Touch::GraphicsQuality::Low);
    EXPECT_EQ(V1::toQml(Touch::PageTemplateType(255)), V1::PageTemplateType::Invalid);
    EXPECT_EQ(int(V1::fromQml(V1::PageTemplateType(11))), 255);
    EXPECT_EQ(V1::toQml(Scheduling::AstroType(6)), V1::AstroType::Sunrise);
    EXPECT_EQ(V1::toQml(Scheduling::EventEndType(3)), V1::EventEndType::Invalid);
    EXPECT_EQ(V1::fromQml(V1::EventEndType::Invalid), Scheduling::EventEndType::Duration);
    EXPECT_EQ(V1::fromQml(V1::EventEndType(9)), Scheduling::EventEndType::Duration);
    EXPECT_EQ(int(V1::toQml(Touch::SceneState(3))), 4);
    EXPECT_EQ(V1::fromQml(V1::SceneState::Invalid), Touch::SceneState::Inactive);
    EXPECT_EQ(V1::toQml(Scheduling::RecurrenceType(0)), V1::RecurrenceType::None);
    EXPECT_EQ(V1::toQml(Scheduling::RecurrenceType(8)), V1::RecurrenceType::None);
    EXPECT_EQ(V1::toQml(64, Scheduling::DayFlags{}), V1::DayFlag::Sun);
    EXPECT_EQ(V1::toQml(3, Scheduling::DayFlags{}), V1::DayFlag::None);
    EXPECT_EQ(V1::fromQml(V1::DayFlag(8)), 0);
    EXPECT_EQ(V1::toQml(0, Scheduling::WeekFlags{}), V1::WeekFlag::Invalid);
    EXPECT_EQ(V1::toQml(16, Scheduling::WeekFlags{}), V1::WeekFlag::Last);
    EXPECT_EQ(V1::toQml(32, Scheduling::WeekFlags{}), V1::WeekFlag::Invalid);
    EXPECT_EQ(V1::toQml(6, Scheduling::WeekFlags{}), V1::WeekFlag::Invalid);
    EXPECT_EQ(V1::fromQml(V1::WeekFlag(6)), 0);
    EXPECT_EQ(V1::toQml(V1::noTimeType), V1::TimeType::Time);
    EXPECT_EQ(int(V1::fromQml(V1::TimeType(2))), 255);
    EXPECT_EQ(int(V1::toQml(Touch::PageTemplateOptionFlags(7))), 3);
    EXPECT_EQ(int(V1::fromQml(V1::PageTemplateOptionFlags(7))), 3);
}

TEST(TouchQmlEnumConversions, PageTemplateNumberingShifts)
{
    for (int model = 0; model <= 4; ++model)
        EXPECT_EQ(int(V1::toQml(Touch::PageTemplateType(model))), model + 1);
    for (int model = 200; model <= 204; ++model)
        EXPECT_EQ(int(V1::toQml(Touch::PageTemplateType(model))), model - 194);
}

// Every byte a model or QML value can hold: results stay inside the target enumeration, and a
// value that is inside it survives the trip there and back.
TEST(TouchQmlEnumConversions, EveryByteLandsInRangeAndValidValuesRoundTrip)
{
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const auto b = std::uint8_t(v);
        EXPECT_LE(int(V1::toQml(Touch::Orientation(b))), 2);
        EXPECT_LE(int(V1::toQml(Touch::GraphicsQuality(b))), 2);
        EXPECT_LE(int(V1::toQml(Touch::PageTemplateType(b))), 10);
        EXPECT_LE(int(V1::toQml(Touch::SceneState(b))), 5);
        EXPECT_LE(int(V1::toQml(Touch::WelcomePageZoneMode(b))), 5);
        EXPECT_LE(int(V1::toQml(Scheduling::TimeType(b))), 1);
        EXPECT_LE(int(V1::toQml(Scheduling::AstroType(b))), 5);
        EXPECT_LE(int(V1::toQml(Scheduling::EventEndType(b))), 3);
        EXPECT_LE(int(V1::toQml(Scheduling::RecurrenceType(b))), 7);
        EXPECT_LE(int(V1::toQml(b, Scheduling::DayFlags{})), 7);
        EXPECT_LE(int(V1::toQml(b, Scheduling::WeekFlags{})), 5);

        const auto orientation = V1::fromQml(V1::Orientation(v));
        EXPECT_LE(int(orientation), 2);
        EXPECT_LE(int(V1::fromQml(V1::GraphicsQuality(v))), 1);
        const int type = int(V1::fromQml(V1::PageTemplateType(v)));
        EXPECT_TRUE(type <= 4 || (type >= 200 && type <= 204) || type == 255);
        EXPECT_LE(int(V1::fromQml(V1::SceneState(v))), 4);
        EXPECT_LE(int(V1::fromQml(V1::WelcomePageZoneMode(v))), 5);
        const int time = int(V1::fromQml(V1::TimeType(v)));
        EXPECT_TRUE(time <= 1 || time == 255);
        EXPECT_LE(int(V1::fromQml(V1::EventEndType(v))), 2);
        EXPECT_LE(int(V1::fromQml(V1::RecurrenceType(v))), 7);
        const int day = V1::fromQml(V1::DayFlag(b));
        EXPECT_TRUE(day == 0 || (day & (day - 1)) == 0);
        EXPECT_LE(day, 64);
        const int week = V1::fromQml(V1::WeekFlag(b));
        EXPECT_TRUE(week == 0 || (week & (week - 1)) == 0);
        EXPECT_LE(week, 16);

        if (v <= 2)
            EXPECT_EQ(int(V1::toQml(orientation)), v);
        if (v >= 1 && v <= 2)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::GraphicsQuality(v)))), v);
        if (v >= 1 && v <= 10)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::PageTemplateType(v)))), v);
        if (v >= 1 && v <= 5)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::SceneState(v)))), v);
        if (v <= 5) {
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::WelcomePageZoneMode(v)))), v);
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::AstroType(b)))), v);
        }
        if (v <= 1)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::TimeType(v)))), v);
        if (v >= 1 && v <= 3)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::EventEndType(v)))), v);
        if (v <= 7)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::RecurrenceType(v)))), v);
        if (v <= 2)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::RecurrenceEndType(v)))), v);
        if (v >= 1 && v <= 7)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::DayFlag(b)), Scheduling::DayFlags{})), v);
        if (v >= 1 && v <= 5)
            EXPECT_EQ(int(V1::toQml(V1::fromQml(V1::WeekFlag(b)), Scheduling::WeekFlags{})), v);
    }
}
