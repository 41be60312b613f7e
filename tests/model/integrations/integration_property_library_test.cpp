#include "model/integrations/integration_property_library.h"
#include "model/integrations/integration_property_registry.h"
#include "model/integrations/tessaro_integration.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/emergency_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/space.h"

#include "../array_database_fixture.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

namespace Kind = TessaroIntegration;
using Library = IntegrationPropertyLibrary;
using Provider = IntegrationPropertyProvider;

std::vector<std::uint32_t> indexesOf(const Library& library, std::int32_t accessor,
                                     const QUuid& kind, Provider provider)
{
    std::vector<std::uint32_t> indexes;
    for (const IntegrationPropertyKey& key : library.keys(accessor, kind, provider))
        indexes.push_back(key.index);
    return indexes;
}

std::vector<QUuid> kindsOf(const Library& library, std::int32_t accessor)
{
    std::vector<QUuid> kinds;
    for (int row = 0; row < library.kindCount(accessor); ++row)
        kinds.push_back(library.kindAt(accessor, row));
    return kinds;
}

TEST(TessaroIntegrationTest, TheFourteenKindsAreRegisteredWithTheirTypesAndNames)
{
    const std::vector<std::tuple<QUuid, const char*, IntegrationValueType, const char*>> kinds = {
        {Kind::ActiveScene, "{87F9E8AF-93B0-47B1-832C-9E9DC1A1AB33}", IntegrationValueType::Scene,
         "Active Scene"},
        {Kind::ActiveTag, "{210A5523-430A-400D-B183-A18F491EA7E2}", IntegrationValueType::Tag,
         "Active Tag"},
        {Kind::AnalogInput, "{B22F4BB2-4F34-444A-A355-B95CF908BF65}", IntegrationValueType::Level,
         "Analog Input"},
        {Kind::DaliDirectLevel, "{F00F4350-334B-4526-9983-17F662CB6BF0}",
         IntegrationValueType::Level, "DALI Direct Level"},
        {Kind::DaliLevelDown, "{53456BFA-E1D5-4990-8F1D-08ED6DD63FD7}", IntegrationValueType::OnOff,
         "DALI Level Down"},
        {Kind::DaliLevelOff, "{EDF1E96E-6DED-40A3-99DC-66ECE3CA5B4A}", IntegrationValueType::OnOff,
         "DALI Level Off"},
        {Kind::DaliLevelUp, "{C9E4E4C4-9BE6-4314-A86C-16A719B72D37}", IntegrationValueType::OnOff,
         "DALI Level Up"},
        {Kind::DaliScene, "{22BB1D1A-AA08-4F5A-A12F-EFD2D0E1859E}", IntegrationValueType::Number,
         "DALI Scene"},
        {Kind::DigitalInput, "{E77B6098-2736-4B04-9778-A3169B5AF289}", IntegrationValueType::OnOff,
         "Digital Input"},
        {Kind::DigitalOutput, "{05015E8D-1FD7-41E7-AEC1-679683048065}", IntegrationValueType::OnOff,
         "Digital Output"},
        {Kind::Emergency, "{A7BA8027-CDDE-44F3-B691-17485261C51C}", IntegrationValueType::OnOff,
         "Emergency"},
        {Kind::IntensityMaster, "{DE930A3E-1497-43E0-A374-964D0F61E6FF}",
         IntegrationValueType::Level, "Intensity Master"},
        {Kind::PushButton, "{C70EB734-EFDE-419F-B09F-B3FF91021A7E}", IntegrationValueType::OnOff,
         "Push Button"},
        {Kind::SuppressSchedule, "{EA0BE6D1-45DD-41CB-9477-E4781BDF2CCF}",
         IntegrationValueType::OnOff, "Suppress Schedule"},
    };
    for (const auto& [kind, guid, type, name] : kinds) {
        EXPECT_EQ(kind, QUuid(QLatin1String(guid))) << name;
        EXPECT_EQ(integrationPropertyValueType(kind), type) << name;
        EXPECT_EQ(integrationPropertyName(kind), QLatin1String(name));
    }
}

TEST(IntegrationPropertyLibraryTest, AddKeepsFirstOrderAndSortedUniqueIndexes)
{
    Library library;
    library.addSource(Kind::PushButton, 19, 0, 4);
    library.addSource(Kind::AnalogInput, 19, 0, 1);
    library.addSource(Kind::PushButton, 19, 0, 2);
    library.addSource(Kind::PushButton, 19, 0, 4);
    library.addSource(Kind::PushButton, 20, 3, 0);
    EXPECT_EQ(kindsOf(library, 0), (std::vector<QUuid>{Kind::PushButton, Kind::AnalogInput}));
    const auto providers = library.providers(0, Kind::PushButton);
    ASSERT_EQ(providers.size(), 2u);
    EXPECT_EQ(providers[0], (Provider{19, 0}));
    EXPECT_EQ(providers[1], (Provider{20, 3}));
    EXPECT_EQ(indexesOf(library, 0, Kind::PushButton, {19, 0}), (std::vector<std::uint32_t>{2, 4}));
    EXPECT_EQ(library.kindCount(1), 0);
    EXPECT_TRUE(library.contains(0, {Kind::PushButton, 19, 0, 2}));
    EXPECT_FALSE(library.contains(0, {Kind::PushButton, 19, 0, 3}));
    EXPECT_FALSE(library.contains(1, {Kind::PushButton, 19, 0, 2}));
}

TEST(IntegrationPropertyLibraryTest, RemovalsPruneEmptyProvidersAndKinds)
{
    Library library;
    library.addSink(Kind::DigitalOutput, 19, 0, 0);
    library.addSink(Kind::DigitalOutput, 19, 0, 1);
    library.addSink(Kind::SuppressSchedule, 19, 0, 0);
    library.removeSink(Kind::DigitalOutput, 19, 0, 0);
    EXPECT_EQ(library.kindCount(1), 2);
    library.removeSink(Kind::DigitalOutput, 19, 0, 7);
    library.removeSink(Kind::DigitalOutput, 19, 5, 1);
    library.removeSink(Kind::PushButton, 19, 0, 1);
    EXPECT_EQ(indexesOf(library, 1, Kind::DigitalOutput, {19, 0}), (std::vector<std::uint32_t>{1}));
    library.removeSink(Kind::DigitalOutput, 19, 0, 1);
    EXPECT_EQ(library.kindCount(1), 1);
    EXPECT_TRUE(library.providers(1, Kind::DigitalOutput).empty());
    EXPECT_EQ(library.kindAt(1, 0), Kind::SuppressSchedule);
}

TEST(IntegrationPropertyLibraryTest, OtherAccessorsAndRowsAnswerNothing)
{
    Library library;
    library.addSource(Kind::PushButton, 19, 0, 0);
    library.add(2, Kind::PushButton, 19, 0, 0);
    library.add(-1, Kind::PushButton, 19, 0, 0);
    EXPECT_EQ(library.list(2), nullptr);
    EXPECT_EQ(library.kindCount(2), 0);
    EXPECT_TRUE(library.kindAt(0, 1).isNull());
    EXPECT_TRUE(library.kindAt(0, -1).isNull());
    EXPECT_TRUE(library.kindAt(5, 0).isNull());
    EXPECT_TRUE(library.providers(2, Kind::PushButton).empty());
    EXPECT_TRUE(library.keys(0, Kind::PushButton, {19, 1}).empty());
    EXPECT_FALSE(library.contains(2, {Kind::PushButton, 19, 0, 0}));
    library.remove(3, Kind::PushButton, 19, 0, 0);
    EXPECT_EQ(library.kindCount(0), 1);
}

TEST(IntegrationPropertyLibraryTest, SpacesOfferSceneAndIntensityBothWays)
{
    Library library;
    library.addSpace(6);
    library.addSpace(9);
    for (const std::int32_t accessor : {0, 1}) {
        EXPECT_EQ(kindsOf(library, accessor),
                  (std::vector<QUuid>{Kind::ActiveScene, Kind::IntensityMaster}));
        EXPECT_TRUE(library.contains(accessor, {Kind::ActiveScene, 45, 6, 0}));
        EXPECT_TRUE(library.contains(accessor, {Kind::IntensityMaster, 45, 9, 0}));
    }
    library.removeSpace(6);
    EXPECT_FALSE(library.contains(0, {Kind::ActiveScene, 45, 6, 0}));
    EXPECT_FALSE(library.contains(1, {Kind::IntensityMaster, 45, 6, 0}));
    library.removeSpace(9);
    EXPECT_EQ(library.kindCount(0), 0);
    EXPECT_EQ(library.kindCount(1), 0);
}

TEST(IntegrationPropertyLibraryTest, ADaliInterfaceOffersItsGroupsAndBroadcast)
{
    Library library;
    library.addDaliInterface(3);
    const Provider dali{12, 3};
    std::vector<std::uint32_t> groups;
    for (std::uint32_t g = 0; g < 16; ++g)
        groups.push_back(g);
    std::vector<std::uint32_t> withBroadcast = groups;
    withBroadcast.push_back(192);
    EXPECT_EQ(kindsOf(library, 0),
              (std::vector<QUuid>{Kind::DaliScene, Kind::DaliDirectLevel, Kind::DaliLevelDown,
                                  Kind::DaliLevelOff, Kind::DaliLevelUp}));
    for (const QUuid& kind : kindsOf(library, 0))
        EXPECT_EQ(indexesOf(library, 0, kind, dali), withBroadcast);
    EXPECT_EQ(kindsOf(library, 1), (std::vector<QUuid>{Kind::DaliScene, Kind::DaliDirectLevel}));
    EXPECT_EQ(indexesOf(library, 1, Kind::DaliScene, dali), groups);
    EXPECT_EQ(indexesOf(library, 1, Kind::DaliDirectLevel, dali), withBroadcast);
    EXPECT_EQ(library.keys(0, Kind::DaliLevelUp, dali).size(), 17u);
    library.removeDaliInterface(3);
    EXPECT_EQ(library.kindCount(0), 0);
    EXPECT_EQ(library.kindCount(1), 0);
}

TEST(IntegrationPropertyLibraryTest, InputModesChooseAnalogOrDigital)
{
    EXPECT_EQ(Library::inputKind(0), Kind::AnalogInput);
    EXPECT_EQ(Library::inputKind(1), Kind::DigitalInput);
    EXPECT_EQ(Library::inputKind(2), Kind::DigitalInput);
    Library library;
    library.addInput(0, 1, 0);
    library.changeInputMode(0, 1, 0, 2);
    EXPECT_FALSE(library.contains(0, {Kind::AnalogInput, 19, 0, 1}));
    EXPECT_TRUE(library.contains(0, {Kind::DigitalInput, 19, 0, 1}));
    library.changeInputMode(0, 1, 2, 1);
    EXPECT_EQ(kindsOf(library, 0), (std::vector<QUuid>{Kind::DigitalInput}));
    EXPECT_TRUE(library.contains(0, {Kind::DigitalInput, 19, 0, 1}));
    library.removeInput(0, 1, 1);
    EXPECT_EQ(library.kindCount(0), 0);
}

TEST(IntegrationPropertyLibraryTest, ACloneCopiesBothLists)
{
    Library library;
    library.addSpace(2);
    library.id = 33;
    const std::unique_ptr<Library> copy(library.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_TRUE(copy->contains(0, {Kind::ActiveScene, 45, 2, 0}));
    EXPECT_TRUE(copy->contains(1, {Kind::IntensityMaster, 45, 2, 0}));
    copy->removeSpace(2);
    EXPECT_TRUE(library.contains(0, {Kind::ActiveScene, 45, 2, 0}));
    EXPECT_EQ(library.typeCode(), Archive::ObjectBase::staticTypeCode());
    EXPECT_EQ(getArrayIdForType<IntegrationPropertyLibrary>(), 37u);
}

class IntegrationPropertyLibraryDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 100},
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 100},
            {37, 0xBFFFFFFFu, QStringLiteral("usage_tracker"), 39},
            {45, 0xBFFFFFFFu, QStringLiteral("space"), 100},
            {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 100},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void addController(std::uint8_t input0, std::uint8_t input1)
    {
        Controller controller;
        controller.setKind(7);
        controller.setGpioInputType(0, input0);
        controller.setGpioInputType(1, input1);
        add(controller, 0);
    }
};

TEST_F(IntegrationPropertyLibraryDatabaseTest, OneSpaceAndNothingElse)
{
    addController(0, 2);
    add(Space(), 4);
    Library library;
    library.addSource(Kind::ActiveTag, 46, 99, 0);
    library.rebuild(dbId);
    EXPECT_EQ(kindsOf(library, 0), (std::vector<QUuid>{Kind::AnalogInput, Kind::DigitalInput,
                                                       Kind::PushButton, Kind::SuppressSchedule,
                                                       Kind::ActiveScene, Kind::IntensityMaster}));
    EXPECT_TRUE(library.contains(0, {Kind::AnalogInput, 19, 0, 0}));
    EXPECT_TRUE(library.contains(0, {Kind::DigitalInput, 19, 0, 1}));
    EXPECT_TRUE(library.contains(0, {Kind::ActiveScene, 45, 4, 0}));
    EXPECT_EQ(kindsOf(library, 1), (std::vector<QUuid>{Kind::DigitalOutput, Kind::SuppressSchedule,
                                                       Kind::ActiveScene, Kind::IntensityMaster}));
    EXPECT_EQ(indexesOf(library, 1, Kind::DigitalOutput, {19, 0}),
              (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(IntegrationPropertyLibraryDatabaseTest, RebuildTakesInterfacesSpacesAndTagSetsInOrder)
{
    addController(1, 1);
    add(DaliInterface(), 5);
    add(DaliInterface(), 2);
    add(Space(), 8);
    add(Space(), 1);
    add(OccupancyTagSet(), 7);
    add(EmergencyTagSet(), 3);
    add(EmergencyTagSet(), 4);
    Library library;
    library.rebuild(dbId);
    EXPECT_EQ(library.providers(0, Kind::DaliScene), (std::vector<Provider>{{12, 2}, {12, 5}}));
    EXPECT_EQ(library.providers(1, Kind::ActiveScene), (std::vector<Provider>{{45, 1}, {45, 8}}));
    EXPECT_EQ(library.providers(0, Kind::ActiveTag), (std::vector<Provider>{{46, 7}}));
    // Two Emergency sets offer the one controller endpoint.
    EXPECT_EQ(indexesOf(library, 0, Kind::Emergency, {19, 0}), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(indexesOf(library, 1, Kind::Emergency, {19, 0}), (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(library.providers(0, Kind::AnalogInput).empty());
    // Tag set 3 (Emergency) comes before tag set 7 in object order.
    const std::vector<QUuid> kinds = kindsOf(library, 0);
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[kinds.size() - 2], Kind::Emergency);
    EXPECT_EQ(kinds.back(), Kind::ActiveTag);
}

TEST_F(IntegrationPropertyLibraryDatabaseTest, TagSetsAreSeenWithThePendingEdits)
{
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId plainId = 6;
    Archive::addObject(46, plainId, Archive::ObjectPtr<OccupancyTagSet>::create(), dbId);
    Archive::ObjectId emergencyId = 9;
    Archive::addObject(46, emergencyId, Archive::ObjectPtr<EmergencyTagSet>::create(), dbId);
    Library library;
    library.addTagSet(6, dbId);
    library.addTagSet(9, dbId);
    library.addTagSet(40, dbId);
    for (const std::int32_t accessor : {0, 1}) {
        EXPECT_EQ(kindsOf(library, accessor),
                  (std::vector<QUuid>{Kind::ActiveTag, Kind::Emergency}));
        EXPECT_TRUE(library.contains(accessor, {Kind::ActiveTag, 46, 6, 0}));
        EXPECT_TRUE(library.contains(accessor, {Kind::Emergency, 19, 0, 0}));
    }
    library.removeTagSet(9, dbId);
    library.removeTagSet(6, dbId);
    EXPECT_EQ(library.kindCount(0), 0);
    EXPECT_EQ(library.kindCount(1), 0);
}

} // namespace

namespace {

// Deleting one of two Emergency sets must keep the controller's Emergency endpoint, or the
// clean-up after the deletion would empty the interactions that still have an Emergency set.
TEST_F(IntegrationPropertyLibraryDatabaseTest, AnEmergencyEndpointStaysWhileAnEmergencySetRemains)
{
    Archive::EditTransaction transaction(dbId);
    for (Archive::ObjectId id : {3u, 7u}) {
        Archive::ObjectId placed = id;
        Archive::addObject(46, placed, Archive::ObjectPtr<EmergencyTagSet>::create(), dbId);
    }
    Library library;
    library.addTagSet(3, dbId);
    library.addTagSet(7, dbId);
    library.removeTagSet(3, dbId);
    Archive::removeObject(46, Archive::findCurrentObject(46, 3, dbId), dbId);
    for (const std::int32_t accessor : {0, 1})
        EXPECT_TRUE(library.contains(accessor, {Kind::Emergency, 19, 0, 0}));
    library.removeTagSet(7, dbId);
    EXPECT_EQ(library.kindCount(0), 0);
    EXPECT_EQ(library.kindCount(1), 0);
}

} // namespace
