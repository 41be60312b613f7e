// The project-wide records of the model (KiNET supplies, replications, edition data, network
// settings, compositions, adjustments, custom properties, pixtures) are made by registry code
// alone.
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PeripheryRegistrations, ObjectClassesAreMadeByCode)
{
    // KinetPowerSupply, BrisolConfigData, ProjectReplication, RdmProjectProperties,
    // EthernetSources, DirectConnectAddresses, SimpleEthernetApiSettings, Composition,
    // Adjustment, CustomProperties, PixtureContainer, PixtureGroup.
    for (int code : {200, 500, 336, 654, 106, 212, 553, 250, 401, 203, 255, 406}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
    }
}
