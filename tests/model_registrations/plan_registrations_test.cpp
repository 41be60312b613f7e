// The plan classes of the project model are made by code alone, as a stream reader makes them.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PlanRegistrations, PlanClassesAreMadeByCodeWithoutAnyReferenceToThem)
{
    // FixtureInstance, Group, PixelMatrix, Layout, Space, Station, PhysicalStation,
    // BackgroundElement.
    for (int code : {122, 126, 128, 131, 442, 451, 455, 460}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
    }
}
