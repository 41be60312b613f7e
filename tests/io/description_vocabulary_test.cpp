#include "io/description_vocabulary.h"

#include "trigger_test_support.h"

#include "model/controller.h"
#include "model/object_display_names.h"
#include "model/trigger_type.h"

#include <gtest/gtest.h>

namespace {

using TriggerTest::TriggerDatabaseTest;

class DescriptionVocabularyTest : public TriggerDatabaseTest
{
};

TEST_F(DescriptionVocabularyTest, ControllerScopesByFlags)
{
    struct Case
    {
        std::int32_t scope;
        bool plural;
        bool capitalised;
        const char* text;
    };
    const Case cases[] = {
        {CONTROLLER_ANY, false, false, "any controller"},
        {CONTROLLER_ANY, false, true, "Any controller"},
        {CONTROLLER_ANY, true, false, "all controllers"},
        {CONTROLLER_ANY, true, true, "All controllers"},
        {CONTROLLER_NONE, false, true, "???"},
        {CONTROLLER_DEVICE_OWNER, false, false, "device owner"},
        {CONTROLLER_NETWORK_PRIMARY_OLD, false, true, "Network primary"},
        {CONTROLLER_NETWORK_PRIMARY, false, false, "network primary"},
        {CONTROLLER_INTERFACE_OWNER, true, true, "Interface owner"},
        {CONTROLLER_LOCAL, false, false, "local controller"},
        {CONTROLLER_LOCAL, true, true, "Local controller"},
        // Below -7 and 0 and above are ids; no controller has these.
        {-8, false, false, ""},
        {0, false, true, ""},
        {12345, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controllerScopeName(c.scope, c.plural, c.capitalised), QString::fromUtf8(c.text))
            << c.scope << ' ' << c.plural << ' ' << c.capitalised;
}

TEST_F(DescriptionVocabularyTest, ControllerIdsGiveThePlainName)
{
    Controller controller;
    controller.setUserId(UserObjectId(3, QStringLiteral("Stage %1 left")));
    const Archive::ObjectId id = add(controller);
    EXPECT_EQ(controllerScopeName(std::int32_t(id), false, false), QStringLiteral("Stage %1 left"));
    EXPECT_EQ(controllerScopeName(std::int32_t(id), true, true), QStringLiteral("Stage %1 left"));
}

TEST_F(DescriptionVocabularyTest, DeviceScopes)
{
    const RDKey any(RDKey::anyDevice, 0);
    EXPECT_EQ(deviceScopeName(any, CONTROLLER_ANY, 0, false, false), "any device");
    EXPECT_EQ(deviceScopeName(any, CONTROLLER_ANY, 0, true, true), "All devices");
    EXPECT_EQ(deviceScopeName(any, CONTROLLER_LOCAL, 0, false, false),
              "any device on local controller");
    // The controller part stays lower case and singular.
    EXPECT_EQ(deviceScopeName(any, CONTROLLER_LOCAL, 0, true, true),
              "All devices on local controller");
    EXPECT_EQ(deviceScopeName(any, CONTROLLER_NONE, 0, false, true), "Any device on ???");

    const RDKey incoming(RDKey::incomingDevice, 7);
    for (std::int32_t scope : {std::int32_t(CONTROLLER_ANY), std::int32_t(CONTROLLER_LOCAL),
                               std::int32_t(CONTROLLER_NONE), 55}) {
        EXPECT_EQ(deviceScopeName(incoming, scope, 0, false, false), "incoming device");
        EXPECT_EQ(deviceScopeName(incoming, scope, 0, true, true), "Incoming device");
    }

    const RDKey itself(RDKey::controllerItself, 2);
    EXPECT_EQ(deviceScopeName(itself, CONTROLLER_ANY, 0, true, false), "all controllers");
    EXPECT_EQ(deviceScopeName(itself, CONTROLLER_LOCAL, 0, false, true), "Local controller");

    // Other kinds are named by their key; flags and scope play no part.
    const RDKey device(20, 3);
    EXPECT_EQ(deviceScopeName(device, CONTROLLER_LOCAL, 0, true, true), deviceKeyText(device, 0));
    EXPECT_EQ(deviceScopeName(device, CONTROLLER_ANY, 0, false, false), deviceKeyText(device, 0));
}

TEST_F(DescriptionVocabularyTest, LunarEvents)
{
    const char* names[] = {"New Moon",      "First Quarter", "Full Moon",
                           "Third Quarter", "Moonrise",      "Moonset"};
    for (int event = 0; event < 6; ++event)
        EXPECT_EQ(lunarEventName(event), names[event]);
    EXPECT_EQ(lunarEventName(6), "");
    EXPECT_EQ(lunarEventName(-1), "");
    EXPECT_EQ(lunarEventName(255), "");
}

TEST_F(DescriptionVocabularyTest, TimesOfDay)
{
    struct Case
    {
        std::int32_t kind;
        std::uint16_t value;
        const char* text;
    };
    const Case cases[] = {
        {2, 0x0705, "07:05"},
        {2, 0x1700, "23:00"},
        // A fixed time never has an offset.
        {2, 0xFFFF, "255:255"},
        {1, std::uint16_t(-20), "sunset -20 mins"},
        {0, 0, "sunrise"},
        {3, 5, "civil dawn +5 mins"},
        {4, 0, "civil dusk"},
        {5, 1, "nautical dawn +1 mins"},
        {6, 0, "nautical dusk"},
        {9, 0, "???"},
        {9, 3, "??? +3 mins"},
        {-1, 0, "???"},
        {0, std::uint16_t(-32768), "sunrise -32768 mins"},
        {1, 32767, "sunset +32767 mins"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeOfDayText(c.kind, c.value), QString::fromUtf8(c.text))
            << c.kind << ' ' << c.value;
}

} // namespace
