// Reading a stream makes objects by registry code alone: nothing in this program refers to the
// model's classes, so this shows that their factories are linked in and attached.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ModelRegistrations, ClassesAreMadeByCodeWithoutAnyReferenceToThem)
{
    // Fixture, FixtureElement, FixtureModel, Function.
    for (int code : {120, 125, 230, 123}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
    }
}
