// The programming objects of this model (frame arrays, recordings, fonts, text slots, curves,
// scenes, static scenes and custom presets) are made by registry code alone.
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"

#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProgrammingRegistrations, ObjectClassesAreMadeByCode)
{
    // FrameArray, DmxRecording, FontData, TextSlotValues, CrossfadePath, FxTable, DimmerCurve,
    // Scene, StaticScene, CustomPreset.
    for (int code : {167, 621, 202, 207, 208, 209, 210, 446, 191, 182}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        ASSERT_TRUE(copy) << code;
        EXPECT_EQ(copy->typeCode(), code);
    }
}

TEST(ProgrammingRegistrations, TimelinesAndCueListsAreMadeByCode)
{
    for (int code : {110, 176}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->typeCode(), code);
    }
}

namespace {

template <class T> void expectMadeByCode(int code, const char* name)
{
    const std::unique_ptr<T> value(static_cast<T*>(Archive::Registry::create(code)));
    EXPECT_TRUE(value) << code;
    EXPECT_EQ(Archive::Registry::nameOf(code), QString::fromLatin1(name));
}

} // namespace

TEST(ProgrammingRegistrations, TimelineValueRecordsAreMadeByCode)
{
    expectMadeByCode<TimelineProperties>(102, "TimelineProperties");
    expectMadeByCode<TimelineOptions>(175, "TimelineOptions");
    expectMadeByCode<TimelineFragment>(196, "TimelineFragment");
    expectMadeByCode<WaypointSection>(332, "WaypointSection");
    expectMadeByCode<WaypointEntry>(333, "WaypointSection");
    expectMadeByCode<AbLoopRegion>(623, "AbLoopRegion");
    expectMadeByCode<Cue>(174, "Cue");
    expectMadeByCode<CueMacro>(274, "CueMacro");
}
