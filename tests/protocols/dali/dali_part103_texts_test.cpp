// Names of DALI control-device instance types and event schemes.
#include "protocols/dali/dali_part103_texts.h"

#include <gtest/gtest.h>

TEST(DaliPart103TextsTest, InstanceTypeNames)
{
    EXPECT_EQ(Dali::Part103::instanceTypeName(0), QStringLiteral("Generic"));
    EXPECT_EQ(Dali::Part103::instanceTypeName(6), QStringLiteral("General Purpose Sensor"));
    EXPECT_EQ(Dali::Part103::instanceTypeName(9), QStringLiteral("Other (Part 309)"));
    EXPECT_EQ(Dali::Part103::instanceTypeName(255), QStringLiteral("???"));
}

TEST(DaliPart103TextsTest, EventSchemeNames)
{
    const char* names[] = {"Instance", "Device", "Device/instance", "Device group",
                           "Instance group"};
    for (int scheme = 0; scheme < 5; ++scheme)
        EXPECT_EQ(Dali::Part103::eventSchemeName(scheme), QString::fromLatin1(names[scheme]));
    EXPECT_EQ(Dali::Part103::eventSchemeName(5), QStringLiteral("???"));
    EXPECT_EQ(Dali::Part103::eventSchemeName(-1), QStringLiteral("???"));
}
