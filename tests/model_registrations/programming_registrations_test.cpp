// The programming objects of this model (frame arrays, recordings, fonts, text slots, curves,
// scenes, static scenes and custom presets) are made by registry code alone.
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
