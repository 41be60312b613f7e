// Remote devices, tags, tag sets and taggable objects are made by registry code alone, as a
// stream reader makes them, and every one of them clones.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TagRegistrations, ClassesAreMadeByCodeAndClone)
{
    // RemoteDevice; Tag and its kinds; TagSet and its kinds; TaggableObject.
    for (int code : {166, 443, 459, 505, 507, 515, 444, 457, 458, 462, 463, 501, 503, 506, 508, 512,
                     519, 656, 673}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        object->id = 4;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        ASSERT_TRUE(copy) << code;
        EXPECT_EQ(copy->typeCode(), code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}
