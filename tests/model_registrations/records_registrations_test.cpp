// The last object classes of the project model (folders, clips, view states, overrides, Orlume
// records, web interface properties and integration bindings) are made by registry code alone.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RecordRegistrations, ObjectClassesAreMadeByCode)
{
    // WebInterfaceProperties, ObjectFolder, MediaClip, OnboardingState, IntegrationBinding,
    // OrlumeOutputs, OrlumeScenes, FixtureOverrides, FixtureToolTipOptionsState, OrlumeScene.
    for (int code : {177, 179, 180, 517, 522, 650, 655, 670, 674, 690}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
    }
}
