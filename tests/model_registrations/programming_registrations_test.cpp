// The programming objects and value records are made by registry code alone, as a stream reader
// makes them, and the preset record table holds the records of the model library without any
// reference to their classes.
#include "model/programming/colour_gradient.h"
#include "model/programming/contour_parameters.h"
#include "model/programming/cuelist.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "model/programming/particle_system.h"
#include "model/programming/preset_parameter_record.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProgrammingRegistrations, ObjectsAreMadeByCode)
{
    // PresetTemplateState, PlaybackGroup.
    for (int code : {502, 620}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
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

// The registry's untyped new instance, owned as the record class it is.
template <class T> std::unique_ptr<T> madeByCode(int code)
{
    return std::unique_ptr<T>(static_cast<T*>(Archive::Registry::create(code)));
}

template <class T> void expectMadeByCode(int code, const char* name)
{
    EXPECT_TRUE(madeByCode<T>(code)) << code;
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

TEST(ProgrammingRegistrations, ValueRecordsAreMadeByCodeWithTheirDefaults)
{
    std::unique_ptr<ColourGradient> gradient(
        static_cast<ColourGradient*>(Archive::Registry::create(185)));
    ASSERT_TRUE(gradient);
    EXPECT_FALSE(gradient->hasPoints());
    std::unique_ptr<ContourParameters> contour(
        static_cast<ContourParameters*>(Archive::Registry::create(194)));
    ASSERT_TRUE(contour);
    EXPECT_EQ(*contour, ContourParameters());
    std::unique_ptr<ParticleSystem> particle(
        static_cast<ParticleSystem*>(Archive::Registry::create(273)));
    ASSERT_TRUE(particle);
    EXPECT_EQ(*particle, ParticleSystem());
    std::unique_ptr<RGBData> colour(static_cast<RGBData*>(Archive::Registry::create(186)));
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, RGBData());
}

TEST(ProgrammingRegistrations, LookAndPresetRecordsAreMadeByCode)
{
    EXPECT_TRUE(madeByCode<Lkel>(171));
    EXPECT_TRUE(madeByCode<LookSequence>(172));
    EXPECT_TRUE(madeByCode<Look>(173));
    EXPECT_TRUE(madeByCode<TimelineEl>(193));
    EXPECT_TRUE(madeByCode<LookFragment>(251));
    // The "Particle" type's record.
    EXPECT_TRUE(PresetParameterRecords::hasRecord(210));
    EXPECT_NE(PresetParameterRecords::create(210), nullptr);
}
