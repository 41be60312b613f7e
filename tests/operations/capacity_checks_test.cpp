#include "operations/capacity_test_database.h"

#include "operations/capacity_checks.h"
#include "operations/capacity_refusal_texts.h"

#include <functional>

namespace {

using CapacityTest::CapacityDatabaseTest;

class CapacityChecks : public CapacityDatabaseTest
{
protected:
    void expectOneMessage(const QString& text, const QString& informativeText,
                          AppUserInterface::Icon icon = AppUserInterface::NoIcon,
                          const QString& title = QString())
    {
        ASSERT_EQ(ui.messages.size(), 1);
        const RecordedMessage& message = ui.messages.front();
        EXPECT_EQ(message.icon, icon);
        EXPECT_EQ(message.title, title);
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.informativeText, informativeText);
        EXPECT_EQ(message.buttons, QList<AppUserInterface::Button>{AppUserInterface::Ok});
    }
};

TEST_F(CapacityChecks, RemainingCapacityIsTheLimitLessTheLiveObjects)
{
    EXPECT_EQ(PendaxOperations::remainingCapacity(2), 5u);
    fill(2, 3);
    EXPECT_EQ(PendaxOperations::remainingCapacity(2), 2u);
    fill(2, 2);
    EXPECT_EQ(PendaxOperations::remainingCapacity(2), 0u);
}

// An older project may hold more objects than its kind now allows; that leaves no room instead
// of wrapping to a huge number that would let every check pass.
TEST_F(CapacityChecks, MoreObjectsThanTheLimitLeaveNoRoom)
{
    fill(2, 5);
    Archive::getArray(2, dbId)->allocator.setCapacity(3);
    ASSERT_EQ(Archive::arrayIdLimit(2), 3u);
    EXPECT_EQ(PendaxOperations::remainingCapacity(2), 0u);
    EXPECT_FALSE(PendaxOperations::hasCapacity(2, 1));
    EXPECT_FALSE(PendaxOperations::checkFixtureCapacity(1));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create the fixture(s)."),
                     QStringLiteral("You cannot create any more fixture(s) in this project."));
}

TEST_F(CapacityChecks, HasCapacityShowsNothing)
{
    leaveFree(2, 2);
    EXPECT_TRUE(PendaxOperations::hasCapacity(2, 2));
    EXPECT_FALSE(PendaxOperations::hasCapacity(2, 3));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CapacityChecks, TwoFreeThreeAskedShowsTheGenericMessage)
{
    leaveFree(2, 2);
    EXPECT_TRUE(PendaxOperations::checkFixtureCapacity(2));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(PendaxOperations::checkFixtureCapacity(3));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create the fixture(s)."),
                     QStringLiteral("You can only create 2 more fixture(s) in this project."));
}

TEST_F(CapacityChecks, NoFreePlaceSaysNoMore)
{
    leaveFree(2, 0);
    EXPECT_FALSE(PendaxOperations::checkCapacity(2, 1));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create the fixture(s)."),
                     QStringLiteral("You cannot create any more fixture(s) in this project."));
}

struct KindCheck
{
    const char* name;
    Archive::ArrayId kind;
    std::function<bool(std::uint64_t)> check;
    const char* noun;
};

const KindCheck genericKindChecks[] = {
    {"fixtures", 2, PendaxOperations::checkFixtureCapacity, "fixture(s)"},
    {"fixture elements", 3, PendaxOperations::checkFixtureElementCapacity, "fixture element(s)"},
    {"fixture instances", 4, PendaxOperations::checkFixtureInstanceCapacity, "fixture instance(s)"},
    {"fixture models", 34, PendaxOperations::checkFixtureModelCapacity, "fixture personality(s)"},
    {"timelines", 14, PendaxOperations::checkTimelineCapacity, "timeline(s)"},
    {"spaces", 45, PendaxOperations::checkSpaceCapacity, "space(s)"},
    {"remote devices", 20, PendaxOperations::checkProjectRemoteDeviceCapacity, "remote device(s)"},
    {"universes", 30, PendaxOperations::checkUniverseCapacity, "universe(s)"},
    {"power supplies", 21, PendaxOperations::checkKinetPowerSupplyCapacity, "power supply(s)"},
    {"static scenes", 6, PendaxOperations::checkStaticSceneCapacity, "scene(s)"},
    {"DALI interfaces", 12, PendaxOperations::checkDaliInterfaceCapacity, "interface(s)"},
    {"DALI scenes", 13, PendaxOperations::checkDaliSceneCapacity, "scene(s)"},
    {"layouts", 23, PendaxOperations::checkLayoutCapacity, "layout(s)"},
    {"folders", 28, PendaxOperations::checkFolderCapacity, "folder(s)"},
    {"tags", 47, canCreateTags, "tag(s)"},
    {"tag sets", 46, canCreateTagSets, "tag set(s)"},
};

TEST_F(CapacityChecks, EachKindCheckCountsItsOwnKind)
{
    for (const KindCheck& c : genericKindChecks) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        leaveFree(c.kind, 1);
        EXPECT_TRUE(c.check(1));
        EXPECT_FALSE(c.check(2));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages.front().text, capacityRefusalText(c.kind, 2));
        EXPECT_EQ(ui.messages.front().informativeText,
                  QStringLiteral("You can only create 1 more %1 in this project.")
                      .arg(QLatin1String(c.noun)));
    }
}

TEST_F(CapacityChecks, ZeroObjectsAlwaysFit)
{
    for (Archive::ArrayId kind : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 14u, 20u, 49u, 50u, 51u})
        leaveFree(kind, 0);
    counts.freeFunctions = 0;
    const std::function<bool(std::uint64_t)> checks[] = {
        PendaxOperations::checkFixtureCapacity,
        PendaxOperations::checkFixtureElementCapacity,
        PendaxOperations::checkFixtureInstanceCapacity,
        PendaxOperations::checkStaticSceneCapacity,
        PendaxOperations::checkTimelineCapacity,
        PendaxOperations::checkProjectRemoteDeviceCapacity,
        PendaxOperations::checkBackgroundElementCapacity,
        PendaxOperations::checkFixtureSamplerCapacity,
        PendaxOperations::checkPixelMatrixCapacity,
        PendaxOperations::checkStationCapacity,
        PendaxOperations::checkFrameArrayCapacity,
        PendaxOperations::checkMediaCapacity,
        PendaxOperations::checkFunctionCapacity,
        [](std::uint64_t n) { return PendaxOperations::checkGroupCapacity(n, true); },
        [](std::uint64_t n) { return PendaxOperations::checkRemoteDeviceCapacity(7, n); },
    };
    for (const auto& check : checks)
        EXPECT_TRUE(check(0));
    EXPECT_TRUE(PendaxOperations::hasCapacity(2, 0));
    EXPECT_TRUE(ui.messages.isEmpty());
}

struct OwnMessageCase
{
    const char* name;
    Archive::ArrayId kind;
    std::function<bool(std::uint64_t)> check;
    const char* text;
    const char* informativeText;
};

TEST_F(CapacityChecks, OwnMessagesTakeTheFreePlacesInDecimal)
{
    const OwnMessageCase cases[] = {
        {"background elements", 51, PendaxOperations::checkBackgroundElementCapacity,
         "There is insufficient capacity to create these background elements.",
         "You can only create %1 more background elements in this project."},
        {"fixture samplers", 49, PendaxOperations::checkFixtureSamplerCapacity,
         "There is insufficient capacity to create these fixture samplers.",
         "You can only create %1 more fixture samplers in this project."},
        {"pixel matrices", 8, PendaxOperations::checkPixelMatrixCapacity,
         "There is insufficient capacity to create these pixel matrices.",
         "You can only create %1 more pixel matrices in this project."},
        {"stations", 50, PendaxOperations::checkStationCapacity,
         "There is insufficient capacity to create these stations.",
         "You can only create %1 more stations in this project."},
    };
    for (const OwnMessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        leaveFree(c.kind, 1);
        EXPECT_TRUE(c.check(1));
        EXPECT_FALSE(c.check(3));
        expectOneMessage(QLatin1String(c.text), QString::fromLatin1(c.informativeText).arg(1));
        ui.messages.clear();
        fill(c.kind, 1);
        EXPECT_FALSE(c.check(1));
        expectOneMessage(QLatin1String(c.text), QString::fromLatin1(c.informativeText).arg(0));
    }
}

TEST_F(CapacityChecks, GroupTextHasTheDefaultGroupLineOnlyWithTheFlag)
{
    leaveFree(5, 1);
    EXPECT_FALSE(PendaxOperations::checkGroupCapacity(2, false));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create these groups."),
                     QStringLiteral("You can only create 1 more group(s) in this project."));
    ui.messages.clear();
    EXPECT_FALSE(PendaxOperations::checkGroupCapacity(2, true));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create these groups.\n"
                                    "Adding these fixtures requires new default groups to be "
                                    "created."),
                     QStringLiteral("You can only create 1 more group(s) in this project."));
    EXPECT_TRUE(PendaxOperations::checkGroupCapacity(1, true));
}

TEST_F(CapacityChecks, GroupAndFrameArrayTextsCountEvenWithNoFreePlace)
{
    leaveFree(5, 0);
    leaveFree(9, 0);
    EXPECT_FALSE(PendaxOperations::checkGroupCapacity(1, false));
    EXPECT_FALSE(PendaxOperations::checkFrameArrayCapacity(1));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 0 more group(s) in this project."));
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("There is insufficient capacity to create these frame arrays."));
    EXPECT_EQ(ui.messages[1].informativeText,
              QStringLiteral("You can only create 0 more frame array(s) in this project."));
}

TEST_F(CapacityChecks, MediaAtTheLimitSaysSo)
{
    leaveFree(7, 2);
    EXPECT_FALSE(PendaxOperations::checkMediaCapacity(3));
    expectOneMessage(QStringLiteral("There is insufficient capacity to add this media."),
                     QStringLiteral("You can only add 2 more piece(s) of media in this project."));
    ui.messages.clear();
    fill(7, 2);
    EXPECT_FALSE(PendaxOperations::checkMediaCapacity(1));
    expectOneMessage(QStringLiteral("There is insufficient capacity to add this media."),
                     QStringLiteral("The limit has been reached."));
}

TEST_F(CapacityChecks, FunctionsCountTheFreeFunctionIds)
{
    counts.freeFunctions = 4;
    EXPECT_TRUE(PendaxOperations::checkFunctionCapacity(4));
    EXPECT_FALSE(PendaxOperations::checkFunctionCapacity(5));
    expectOneMessage(QStringLiteral("There is insufficient capacity to create the function(s)."),
                     QStringLiteral("You can only create 4 more function(s) in this project."));
}

TEST_F(CapacityChecks, RemoteDevicesOfAControllerAgainstItsModel)
{
    const Archive::ObjectId qdr = addController(1, QStringLiteral("Lobby"));
    counts.remoteDevices[qdr] = 63;
    EXPECT_TRUE(PendaxOperations::checkRemoteDeviceCapacity(qdr, 1));
    counts.remoteDevices[qdr] = 64;
    EXPECT_FALSE(PendaxOperations::checkRemoteDeviceCapacity(qdr, 1));
    expectOneMessage(QStringLiteral("Lobby can only support 64 remote devices."), QString(),
                     AppUserInterface::Warning, QStringLiteral("New Remote Device"));
}

TEST_F(CapacityChecks, AControllerWithoutRemoteDevicesRefusesAny)
{
    const Archive::ObjectId other = addController(6, QString());
    EXPECT_FALSE(PendaxOperations::checkRemoteDeviceCapacity(other, 1));
    expectOneMessage(QStringLiteral("Controller 1 does not support remote devices."), QString(),
                     AppUserInterface::Warning, QStringLiteral("New Remote Device"));
}

TEST_F(CapacityChecks, RemoteDeviceCountsNeverWrapPastTheLimit)
{
    const Archive::ObjectId qdrX = addController(2, QStringLiteral("Hall"));
    counts.remoteDevices[qdrX] = 1;
    EXPECT_FALSE(PendaxOperations::checkRemoteDeviceCapacity(
        qdrX, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(CapacityChecks, WithoutUserInterfaceARefusalIsStillARefusal)
{
    PendaxOperations::setUserInterface(nullptr);
    leaveFree(2, 0);
    EXPECT_FALSE(PendaxOperations::checkFixtureCapacity(1));
    EXPECT_FALSE(PendaxOperations::checkGroupCapacity(99, true));
}

TEST_F(CapacityChecks, WithoutUsageCountsTheCountedChecksRefuse)
{
    PendaxOperations::setCapacityCounts(nullptr);
    EXPECT_FALSE(PendaxOperations::checkFunctionCapacity(1));
    EXPECT_FALSE(PendaxOperations::checkRemoteDeviceCapacity(0, 1));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
