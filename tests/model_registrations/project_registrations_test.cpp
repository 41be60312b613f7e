// The samplers, touch stations, themes, triggers and project singletons of the project model
// are made by registry code alone, as a stream reader makes them.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProjectRegistrations, ClassesAreMadeByCodeWithoutAnyReferenceToThem)
{
    // GuiFeatures, ProjectProperties, Trigger, ResourceKeys, ProjectProvenance, FixtureSampler,
    // TouchStation, Theme.
    for (int code : {100, 101, 107, 211, 365, 447, 454, 461}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
    }
}
