#include "model/dali_project_properties.h"

#include "model_stream_support.h"

#include <gtest/gtest.h>

#include <memory>

using ModelTest::Bytes;

namespace {

QByteArray scheduleBytes(const DaliTestSchedule& schedule)
{
    return ModelTest::writeBytes([&](OutStream& out) { schedule.write(out); });
}

} // namespace

TEST(DaliTestScheduleTest, StreamFormsByKindAndMode)
{
    struct Case
    {
        const char* name;
        DaliTestSchedule schedule;
        QByteArray bytes;
    };
    DaliTestSchedule everyDays;
    everyDays.hour = 3;
    everyDays.setEveryNDays(0x0102);
    DaliTestSchedule weekly;
    weekly.setWeekly(2, 0xFF);
    DaliTestSchedule monthlyDays;
    monthlyDays.setMonthlyOnDays(0xFFFFFFFFu);
    DaliTestSchedule yearlyDay;
    yearlyDay.setYearlyOnDay(0xFFFF, 15);
    DaliTestSchedule yearlyWeekday;
    yearlyWeekday.setYearlyOnWeekday(0x0003, 6, 7);
    DaliTestSchedule badMode;
    badMode.mode = 3;
    DaliTestSchedule badKind;
    badKind.kind = 9;
    const Case cases[] = {
        {"default", DaliTestSchedule(), Bytes().u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0).bytes()},
        {"every n days", everyDays, Bytes().u8(3).u8(0).u8(0).u16(0x0102).bytes()},
        {"weekly", weekly, Bytes().u8(0).u8(0).u8(1).u8(2).u8(0x7F).bytes()},
        {"monthly days", monthlyDays,
         Bytes().u8(0).u8(0).u8(2).u8(1).u8(1).u32(0x7FFFFFFFu).bytes()},
        {"yearly day", yearlyDay, Bytes().u8(0).u8(0).u8(3).u8(1).u16(0x0FFF).u8(0).u8(15).bytes()},
        {"yearly weekday", yearlyWeekday,
         Bytes().u8(0).u8(0).u8(3).u8(1).u16(3).u8(1).u8(6).u8(7).bytes()},
        {"unknown mode", badMode, Bytes().u8(0).u8(0).u8(2).u8(1).u8(3).bytes()},
        {"unknown kind", badKind, Bytes().u8(0).u8(0).u8(9).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scheduleBytes(c.schedule), c.bytes);
        DaliTestSchedule read;
        EXPECT_TRUE(ModelTest::readBytes(c.bytes, 738, [&](InStream& in) { read.read(in); }));
        EXPECT_EQ(scheduleBytes(read), c.bytes);
    }
    EXPECT_EQ(DaliTestSchedule(), DaliTestSchedule());
    const DaliTestSchedule badCopy = badMode;
    EXPECT_NE(badMode, badCopy);
    EXPECT_NE(badKind, DaliTestSchedule(badKind));
}

TEST(DaliProjectPropertiesTest, StreamAndSchedules)
{
    DaliProjectProperties properties;
    DaliTestSchedule weekly;
    weekly.setWeekly(1, 0x01);
    properties.setTestSchedule(1, weekly);
    properties.setTestSchedule(5, DaliTestSchedule());
    EXPECT_EQ(properties.testSchedule(1), weekly);
    EXPECT_EQ(properties.testSchedule(7), weekly);
    EXPECT_EQ(properties.testSchedule(0), DaliTestSchedule());

    Bytes expected;
    expected.tag(206).boolean(false).boolean(false);
    expected.tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    expected.tag(188).u8(0).u8(0).u8(1).u8(1).u8(1);
    const QByteArray bytes =
        ModelTest::writeBytes([&](OutStream& out) { properties.streamOut(out); });
    EXPECT_EQ(bytes, expected.bytes());
    DaliProjectProperties read;
    EXPECT_TRUE(ModelTest::readBytes(bytes, 738, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.testSettings(), properties.testSettings());

    properties.id = 9;
    std::unique_ptr<DaliProjectProperties> copy(properties.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->testSettings(), properties.testSettings());
    EXPECT_EQ(copy->typeCode(), 181);
}
