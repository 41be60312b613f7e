#include "model/background_element.h"
#include "model/fix_or_group_key.h"
#include "model/fixture_instance.h"
#include "model/group.h"
#include "model/layout.h"
#include "model/physical_station.h"
#include "model/pixel_matrix.h"
#include "model/space.h"
#include "model/station.h"
#include "model/station_model_class.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class T> std::unique_ptr<T> createdRecord(int code)
{
    return std::unique_ptr<T>(static_cast<T*>(Archive::Registry::create(code)));
}

} // namespace

TEST(PlanRegistryTest, ObjectClassesCreateTypeAndClone)
{
    // FixtureInstance, Group, PixelMatrix, Layout, Space, PhysicalStation, BackgroundElement.
    for (int code : {122, 126, 128, 131, 442, 455, 460}) {
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr) << code;
        EXPECT_EQ(object->typeCode(), code);
        object->id = 3;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        ASSERT_NE(copy, nullptr) << code;
        EXPECT_EQ(copy->typeCode(), code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    // A plain station is made, but has no clone.
    const std::unique_ptr<Archive::ObjectBase> station = Archive::Registry::createObject(451);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->typeCode(), 451);
    EXPECT_EQ(Archive::Registry::nameOf(126), QStringLiteral("Group"));
    EXPECT_EQ(Archive::Registry::nameOf(712), QStringLiteral("Group"));
}

TEST(PlanRegistryTest, ValueRecordsCreateWithTheirDefaults)
{
    EXPECT_EQ(createdRecord<FixOrGroupKey>(127)->value(), 0u);
    EXPECT_EQ(createdRecord<LayoutProperties>(169)->gridSpacing, 240u);
    EXPECT_EQ(createdRecord<PixmatFixtureInfo>(178)->elementId, 0xFFFFFFFFu);
    EXPECT_EQ(createdRecord<SpaceLocation>(445)->spaceId, 0xFFFFFFFFu);
    EXPECT_EQ(createdRecord<StationModel>(450)->deviceType, 255);
    EXPECT_NE(createdRecord<StationModelClass>(449), nullptr);
    EXPECT_EQ(createdRecord<SpaceGroupData>(712)->pixelMatrixId, 0xFFFFFFFFu);
}
