// The controllers, universes, pass-through buses and audio and timecode buses are made by
// registry code alone.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(OutputRegistrations, ObjectClassesAreMadeByCode)
{
    // Controller, Universe, EdmxPassThroughBus, TimecodeBuses, AudioBuses.
    for (int code : {111, 189, 710, 104, 105}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
    }
}
