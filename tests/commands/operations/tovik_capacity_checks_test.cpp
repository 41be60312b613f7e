#include "operations/capacity_test_database.h"

#include "commands/operations/tovik_capacity_checks.h"

#include "operations/capacity_checks.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

namespace {

using CapacityTest::CapacityDatabaseTest;

class TovikCapacityChecks : public CapacityDatabaseTest
{
protected:
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& message : ui.messages)
            texts << message.text;
        return texts;
    }

    static FixtureModel fixtureType(int elementCount, std::uint32_t keyValue = 0x00010001u)
    {
        FixtureModel model;
        model.spec().key = FixtureModelKey::fromValue(keyValue);
        model.setElements(std::vector<FixtureModelElement>(std::size_t(elementCount)));
        return model;
    }

    const QString fixtureRefusal =
        QStringLiteral("There is insufficient capacity to create the fixture(s).");
    const QString instanceRefusal =
        QStringLiteral("There is insufficient capacity to create the fixture instance(s).");
    const QString elementRefusal =
        QStringLiteral("There is insufficient capacity to create the fixture element(s).");
    const QString groupRefusal =
        QStringLiteral("There is insufficient capacity to create these groups.\nAdding these "
                       "fixtures requires new default groups to be created.");
    const QString edmxRefusal =
        QStringLiteral("There is insufficient capacity to create these outputs.");
    const QString universeRefusal =
        QStringLiteral("There is insufficient capacity to create the universes(s).");
};

TEST_F(TovikCapacityChecks, ScenesAndStaticScenesUseTheGenericMessage)
{
    leaveFree(48, 0);
    leaveFree(6, 0);
    EXPECT_FALSE(TovikOperations::checkSceneCapacity(1));
    EXPECT_FALSE(TovikOperations::checkStaticSceneCapacity(1));
    EXPECT_TRUE(TovikOperations::checkSceneCapacity(0));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You cannot create any more scene(s) in this project."));
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("There is insufficient capacity to create the scene(s)."));
}

TEST_F(TovikCapacityChecks, TouchDevicesStopAtThirtyTwo)
{
    counts.stations = 31;
    EXPECT_TRUE(TovikOperations::checkTouchDeviceLimit(1));
    EXPECT_FALSE(TovikOperations::checkTouchDeviceLimit(2));
    counts.stations = 32;
    EXPECT_TRUE(TovikOperations::checkTouchDeviceLimit(0));
    EXPECT_FALSE(TovikOperations::checkTouchDeviceLimit(1));
    ASSERT_EQ(ui.messages.size(), 2);
    for (const RecordedMessage& message : ui.messages) {
        EXPECT_EQ(message.icon, AppUserInterface::NoIcon);
        EXPECT_TRUE(message.title.isEmpty());
        EXPECT_EQ(message.text, QStringLiteral("Maximum number of touch devices reached."));
        EXPECT_EQ(message.informativeText,
                  QStringLiteral("You cannot create any more touch devices in this project."));
    }
}

TEST_F(TovikCapacityChecks, EdmxOutputsCountArtNetKinetAndSacn)
{
    const OutputDriverType edmx[] = {OutputDriverType::ArtNet, OutputDriverType::Kinet,
                                     OutputDriverType::Sacn};
    for (std::uint32_t i = 0; i < 19; ++i)
        addUniverse(edmx[i % 3], i);
    // Other protocols do not count.
    addUniverse(OutputDriverType::Dmx, 1);
    addUniverse(OutputDriverType::Dali, 2);
    addUniverse(OutputDriverType::MuvDmx, 3);
    EXPECT_TRUE(TovikOperations::checkEdmxOutputCapacity(1));
    EXPECT_FALSE(TovikOperations::checkEdmxOutputCapacity(2));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, edmxRefusal);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 1 more eDMX output(s) in this project."));
}

TEST_F(TovikCapacityChecks, TwentyEdmxOutputsAreTheMaximum)
{
    for (std::uint32_t i = 0; i < 21; ++i)
        addUniverse(OutputDriverType::Sacn, i);
    EXPECT_TRUE(TovikOperations::checkEdmxOutputCapacity(0));
    EXPECT_FALSE(TovikOperations::checkEdmxOutputCapacity(1));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You have already added the maximum allowed number (20) of eDMX "
                             "outputs in this project."));
}

TEST_F(TovikCapacityChecks, UniverseCreationByProtocol)
{
    for (std::uint32_t i = 0; i < 20; ++i)
        addUniverse(OutputDriverType::ArtNet, i);
    // DMX, DALI and Orlume Dovrel universes are not outputs of the eDMX limit.
    EXPECT_TRUE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Dmx, 3));
    EXPECT_TRUE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Dali, 3));
    EXPECT_TRUE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::OrlumeDovrel, 3));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Kinet, 1));
    EXPECT_EQ(shownTexts(), QStringList{edmxRefusal});
}

TEST_F(TovikCapacityChecks, UnknownProtocolsAreRefusedSilently)
{
    for (OutputDriverType protocol :
         {OutputDriverType::Dravelink, OutputDriverType::Dvi, OutputDriverType::MuvDmx,
          OutputDriverType::FqwDmx, OutputDriverType::FqwSdi, static_cast<OutputDriverType>(3)})
        EXPECT_FALSE(TovikOperations::checkUniverseCreationCapacity(protocol, 1));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(TovikCapacityChecks, TheEdmxCheckComesBeforeTheUniverseCheck)
{
    for (std::uint32_t i = 0; i < 20; ++i)
        addUniverse(OutputDriverType::Sacn, i);
    leaveFree(30, 0);
    EXPECT_FALSE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Sacn, 1));
    EXPECT_EQ(shownTexts(), QStringList{edmxRefusal});
    ui.messages.clear();
    EXPECT_FALSE(TovikOperations::checkUniverseCreationCapacity(OutputDriverType::Dmx, 1));
    EXPECT_EQ(shownTexts(), QStringList{universeRefusal});
}

TEST_F(TovikCapacityChecks, UniverseListsCountTheirEdmxAddressesAndTheirLength)
{
    for (std::uint32_t i = 0; i < 18; ++i)
        addUniverse(OutputDriverType::ArtNet, i);
    const std::vector<UniverseAddress> twoEdmx = {
        UniverseAddress(OutputDriverType::Sacn, 1), UniverseAddress(OutputDriverType::Dmx, 1),
        UniverseAddress(OutputDriverType::Kinet, 2), UniverseAddress(OutputDriverType::Dali, 3)};
    EXPECT_TRUE(TovikOperations::checkUniverseListCapacity(twoEdmx));
    std::vector<UniverseAddress> threeEdmx = twoEdmx;
    threeEdmx.push_back(UniverseAddress(OutputDriverType::ArtNet, 9));
    EXPECT_FALSE(TovikOperations::checkUniverseListCapacity(threeEdmx));
    EXPECT_EQ(shownTexts(), QStringList{edmxRefusal});

    ui.messages.clear();
    leaveFree(30, 3);
    EXPECT_TRUE(TovikOperations::checkUniverseListCapacity(
        {UniverseAddress(OutputDriverType::Dmx, 1), UniverseAddress(OutputDriverType::Dmx, 2),
         UniverseAddress(OutputDriverType::Dmx, 3)}));
    EXPECT_FALSE(TovikOperations::checkUniverseListCapacity(twoEdmx));
    EXPECT_EQ(shownTexts(), QStringList{universeRefusal});
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 3 more universe(s) in this project."));
}

TEST_F(TovikCapacityChecks, FixtureCreationChecksInOrderAndStopsAtTheFirstRefusal)
{
    const FixtureModel type = fixtureType(4);
    // 5 fixtures, 5 instances, 20 elements and 5 groups fit the test database.
    EXPECT_FALSE(TovikOperations::checkFixtureCreationCapacity(6, type));
    EXPECT_EQ(shownTexts(), QStringList{fixtureRefusal});

    ui.messages.clear();
    leaveFree(4, 1);
    EXPECT_FALSE(TovikOperations::checkFixtureCreationCapacity(2, type));
    EXPECT_EQ(shownTexts(), QStringList{instanceRefusal});

    ui.messages.clear();
    EXPECT_TRUE(TovikOperations::checkFixtureCreationCapacity(1, fixtureType(20)));
    EXPECT_FALSE(TovikOperations::checkFixtureCreationCapacity(1, fixtureType(21)));
    EXPECT_EQ(shownTexts(), QStringList{elementRefusal});
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 20 more fixture element(s) in this project."));
}

TEST_F(TovikCapacityChecks, FixtureCreationNeedsAGroupOnlyForATypeWithoutOne)
{
    const FixtureModel withGroup = fixtureType(1, 0x00010001u);
    const FixtureModel withoutGroup = fixtureType(1, 0x00010002u);
    counts.modelGroups[withGroup.spec().key.value()] = 7;
    leaveFree(5, 0);
    EXPECT_TRUE(TovikOperations::checkFixtureCreationCapacity(1, withGroup));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(TovikOperations::checkFixtureCreationCapacity(1, withoutGroup));
    EXPECT_EQ(shownTexts(), QStringList{groupRefusal});
}

TEST_F(TovikCapacityChecks, WithoutUsageCountsTouchAndFixtureChecksRefuse)
{
    PendaxOperations::setCapacityCounts(nullptr);
    EXPECT_FALSE(TovikOperations::checkTouchDeviceLimit(1));
    EXPECT_FALSE(TovikOperations::checkFixtureCreationCapacity(1, fixtureType(1)));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
