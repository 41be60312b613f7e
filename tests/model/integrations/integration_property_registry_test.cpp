// The integration property registry: lookups of registered and unregistered GUIDs, value-type
// names, and the two checks that stop the program on a bad registration.
#include "integration_test_properties.h"

#include "zelkor_core/debug_print.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace IntegrationTest;

namespace {

// A registration whose failure report reaches stderr, where the death test looks for it.
void registerReportingToStderr(const char* guid)
{
    setDebugPrintWriter([](const char* text) { std::fputs(text, stderr); });
    registerIntegrationProperty(guid, IntegrationValueType::Level, [] { return QString(); });
}

} // namespace

TEST(IntegrationPropertyRegistryTest, RegisteredAndUnknownProperties)
{
    EXPECT_EQ(buttonProperty, QUuid("{5b37e03d-1f62-49e0-85f0-96a0eef5b141}"));
    EXPECT_EQ(integrationPropertyValueType(buttonProperty), IntegrationValueType::OnOff);
    EXPECT_EQ(integrationPropertyValueType(levelProperty), IntegrationValueType::Level);
    EXPECT_EQ(integrationPropertyName(activeSceneProperty), QStringLiteral("Test active scene"));
    EXPECT_EQ(integrationPropertyValueType(unknownProperty), IntegrationValueType::Unknown);
    EXPECT_TRUE(integrationPropertyName(unknownProperty).isEmpty());
    EXPECT_EQ(integrationPropertyValueType(QUuid()), IntegrationValueType::Unknown);
    EXPECT_TRUE(integrationPropertyName(QUuid()).isEmpty());

    EXPECT_TRUE(haveSameValueType(buttonProperty, switchProperty));
    EXPECT_FALSE(haveSameValueType(buttonProperty, levelProperty));
    EXPECT_TRUE(haveSameValueType(unknownProperty, QUuid()));
    EXPECT_FALSE(haveSameValueType(unknownProperty, anyProperty));
}

TEST(IntegrationPropertyRegistryTest, ValueTypeNames)
{
    const char* const names[] = {"Unknown", "Any", "On/Off", "Number", "Level", "Tag", "Scene"};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(integrationValueTypeName(IntegrationValueType(type)),
                  QString::fromLatin1(names[type]));
    EXPECT_TRUE(integrationValueTypeName(IntegrationValueType(7)).isEmpty());
    EXPECT_TRUE(integrationValueTypeName(IntegrationValueType(-1)).isEmpty());
    EXPECT_EQ(integrationTr("Flip"), QStringLiteral("Flip"));
}

TEST(IntegrationPropertyRegistryTest, ValueTypeAndKeyAreQtMetaTypes)
{
    EXPECT_NE(QMetaType::type("IntegrationValueType"), 0);
    EXPECT_NE(QMetaType::type("IntegrationPropertyKey"), 0);
    const QVariant value = QVariant::fromValue(IntegrationValueType::Scene);
    EXPECT_EQ(value.value<IntegrationValueType>(), IntegrationValueType::Scene);
}

TEST(IntegrationPropertyRegistryDeathTest, BadRegistrationsStopTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(registerReportingToStderr("{5B37E03D-1F62-49E0-85F0-96A0EEF5B141}"),
                 "Error Assert: 'inserted' is FALSE at line 45 in file "
                 "model/integrations/integration_property_registry.cpp");
    EXPECT_DEATH(registerReportingToStderr(""),
                 "Error Assert: '!uuid.isNull\\(\\)' is FALSE at line 41");
    EXPECT_DEATH(registerReportingToStderr("not a guid"), "Assert: '!uuid.isNull\\(\\)' is FALSE");
    EXPECT_DEATH(registerReportingToStderr(nullptr), "Assert: '!uuid.isNull\\(\\)' is FALSE");
}
