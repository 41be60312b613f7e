#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_project_resource_manager.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/audio_buses.h"
#include "model/dali_scene_directory.h"
#include "model/fix_or_group_key.h"
#include "model/fixture_tool_tip_options_state.h"
#include "model/group.h"
#include "model/gui_features.h"
#include "model/integrations/integration_property_library.h"
#include "model/io_m_type_tracker.h"
#include "model/object_folder.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/cuelist.h"
#include "model/programming/playback_group.h"
#include "model/programming/schedule_view_state.h"
#include "model/programming/timeline.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"
#include "model/project_replication.h"
#include "model/simple_ethernet_api_settings.h"
#include "model/trigger_directory.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QColor>
#include <QUuid>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class NewProjectDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
    }
    void TearDown() override { Archive::Database::destroy(dbId); }
    int dbId = -1;
};

TEST_F(NewProjectDefaultsTest, EightPlaybackGroupsAToH)
{
    {
        Archive::EditTransaction transaction(dbId);
        addDefaultPlaybackGroups(dbId);
        transaction.commit();
    }
    QStringList names;
    std::vector<std::uint32_t> numbers;
    for (Archive::ObjectId id = 0; id < 20; ++id) {
        if (const auto group = Archive::ConstObjectPtr<PlaybackGroup>::find(id, dbId)) {
            names.append(group->getUserName());
            numbers.push_back(group->getNumber());
        }
    }
    EXPECT_EQ(names.join(QString()), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(NewProjectDefaultsTest, ThePaletteHasTwelveHuesAndWhite)
{
    const auto colours = defaultPaletteColours();
    ASSERT_EQ(colours.size(), 13u);
    EXPECT_EQ(colours[0], 0xFFFF0000u);
    EXPECT_EQ(colours[4], 0xFF00FF00u);
    EXPECT_EQ(colours[8], 0xFF0000FFu);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(colours[i], QColor::fromHsvF(i / 12.0, 1, 1, 1).rgba()) << i;
    EXPECT_EQ(colours[12], 0xFFFFFFFFu);

    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = ColourDataState::singletonId;
        auto state = Archive::ObjectPtr<ColourDataState>::create();
        state->setPaletteColours({1, 2});
        Archive::addObject(35, id, state, dbId);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        writeDefaultColourList(dbId);
        transaction.commit();
    }
    EXPECT_EQ(Archive::ConstObjectPtr<ColourDataState>::find(0, dbId)->paletteColours(), colours);
}

class DefaultsDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("Run"); }
    int programPositionCount() const override { return 1; }
    QString programPositionLabel(int) const override { return QStringLiteral("P"); }
};

// An edition that switches feature 5 on, so a new project's features are seen to come from it.
class DefaultsEdition : public FlavourDefinition
{
public:
    DefaultsEdition() : FlavourDefinition(std::make_unique<DefaultsDial>(), nullptr, {}) {}
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(5, GuiFeatures::Enabled);
    }
};

std::uint32_t fixedSeed()
{
    return 0x12345678u;
}

// Every object of the arrays the defaults touch, as (array, id) with the shared object.
using DefaultsSnapshot =
    std::vector<std::pair<std::pair<Archive::ArrayId, Archive::ObjectId>, const void*>>;

DefaultsSnapshot snapshotDefaults(int dbId)
{
    DefaultsSnapshot snapshot;
    for (const Archive::ArrayId arrayId : {0u, 5u, 15u, 28u, 31u, 32u, 33u, 35u, 37u, 42u}) {
        for (Archive::ObjectId id = 0; id < 40; ++id) {
            const auto object = Archive::findObject(arrayId, id, dbId);
            if (object)
                snapshot.push_back({{arrayId, id}, object.slot().object.get()});
        }
    }
    return snapshot;
}

class ProjectDefaultsTest : public NewProjectDefaultsTest
{
protected:
    void ensureCommitted()
    {
        Archive::EditTransaction transaction(dbId);
        ensureProjectDefaults(dbId, edition, fixedSeed);
        transaction.commit();
    }
    DefaultsEdition edition;
};

TEST_F(ProjectDefaultsTest, EveryFixedObjectExistsAfterOneRun)
{
    const QUuid databaseUuid = QUuid::createUuid();
    Archive::Database::setUuid(databaseUuid, dbId);
    ensureCommitted();
    const std::set<Archive::ObjectId> misc = {0,  2,  3,  4,  5,  6,  7,  8,  9,
                                              10, 11, 13, 14, 15, 17, 18, 19, 21};
    for (Archive::ObjectId id = 0; id < 40; ++id)
        EXPECT_EQ(bool(Archive::findObject(0, id, dbId)), misc.count(id) == 1) << "0/" << id;
    const std::set<Archive::ObjectId> views = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
    for (Archive::ObjectId id = 0; id < 40; ++id)
        EXPECT_EQ(bool(Archive::findObject(35, id, dbId)), views.count(id) == 1) << "35/" << id;
    EXPECT_TRUE(Archive::ConstObjectPtr<ScheduleViewState>::find(12, dbId));
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureToolTipOptionsState>::find(15, dbId));
    EXPECT_TRUE(Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(19, dbId));
    EXPECT_TRUE(Archive::ConstObjectPtr<AudioBuses>::find(4, dbId));
    EXPECT_TRUE(dynamic_cast<const PendaxProjectResourceManager*>(
        Archive::findObject(37, PendaxProjectResourceManager::fixedId, dbId).get()));
    using TriggerDirectory = Archive::ArchiveDirectory<Trigger, 16u>;
    using DaliSceneDirectory = Archive::ArchiveDirectory<DaliScene, 13u>;
    EXPECT_TRUE(dynamic_cast<const TriggerDirectory*>(Archive::findObject(0, 7, dbId).get()));
    EXPECT_TRUE(dynamic_cast<const DaliSceneDirectory*>(Archive::findObject(0, 8, dbId).get()));
    const auto library = Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(33, dbId);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->kindCount(0) + library->kindCount(1), 0);
    const auto connection = Archive::ConstObjectPtr<ProjectCloudConnection>::find(34, dbId);
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->connection());
    const std::set<Archive::ObjectId> transient = {27, 33, 34};
    for (Archive::ObjectId id = 0; id < 39; ++id)
        EXPECT_EQ(bool(Archive::findObject(37, id, dbId)), transient.count(id) == 1) << "37/" << id;
    for (Archive::ObjectId id = 0; id <= 3; ++id)
        EXPECT_TRUE(Archive::ConstObjectPtr<ObjectFolder>::find(id, dbId)) << id;
    EXPECT_FALSE(Archive::ConstObjectPtr<ObjectFolder>::find(4, dbId));

    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->scrambleSeed(), 0x12345678u);

    const auto features = Archive::ConstObjectPtr<GuiFeatures>::find(2, dbId);
    ASSERT_TRUE(features);
    EXPECT_EQ(features->state(5), GuiFeatures::Enabled);

    const auto replication = Archive::ConstObjectPtr<ProjectReplication>::find(0, dbId);
    ASSERT_TRUE(replication);
    EXPECT_EQ(replication->uuid(), databaseUuid);

    const auto tracker = Archive::ConstObjectPtr<IoMTypeTracker>::find(14, dbId);
    ASSERT_TRUE(tracker);
    for (const std::uint32_t kind : {16u, 17u, 18u}) {
        ASSERT_EQ(tracker->freeIds().count(kind), 1u) << kind;
        EXPECT_EQ(tracker->freeIds().at(kind).size(), 32768u) << kind;
        EXPECT_TRUE(tracker->freeIds().at(kind).all()) << kind;
    }
}

TEST_F(ProjectDefaultsTest, BuiltInGroupsAndAllFixturesMembership)
{
    ensureCommitted();
    const QStringList names = {QStringLiteral("All Groups"), QStringLiteral("All Fixtures"),
                               QStringLiteral("All Pixel Matrices")};
    for (Archive::ObjectId id = 0; id <= 2; ++id) {
        const auto group = Archive::ConstObjectPtr<Group>::find(id, dbId);
        ASSERT_TRUE(group) << id;
        EXPECT_EQ(group->getUserName(), names[int(id)]);
        EXPECT_TRUE(group->isBuiltIn());
        EXPECT_EQ(group->userId().number(), 0u);
    }
    const auto allGroups = Archive::ConstObjectPtr<Group>::find(0, dbId);
    ASSERT_EQ(allGroups->members().size(), 1u);
    EXPECT_EQ(allGroups->members()[0].kind(), 3);
    EXPECT_EQ(allGroups->members()[0].id(), 1u);
    EXPECT_EQ(allGroups->members()[0], FixOrGroupKey::group(1));
}

TEST_F(ProjectDefaultsTest, ASecondRunChangesNothing)
{
    ensureCommitted();
    const DefaultsSnapshot before = snapshotDefaults(dbId);
    ASSERT_GT(before.size(), 40u);
    ensureCommitted();
    EXPECT_EQ(snapshotDefaults(dbId), before);
    EXPECT_EQ(Archive::ConstObjectPtr<Group>::find(0, dbId)->members().size(), 1u);
}

TEST_F(ProjectDefaultsTest, ADeletedAllFixturesGroupReturnsAndRejoinsAllGroups)
{
    ensureCommitted();
    {
        Archive::EditTransaction transaction(dbId);
        const auto allFixtures = Archive::ConstObjectPtr<Group>::find(1, dbId);
        Archive::removeObject(5, allFixtures, dbId);
        auto allGroups = Archive::ObjectPtr<Group>::edit(0, dbId);
        allGroups->removeMember(FixOrGroupKey::group(1));
        transaction.commit();
    }
    ASSERT_FALSE(Archive::ConstObjectPtr<Group>::find(1, dbId));
    ASSERT_TRUE(Archive::ConstObjectPtr<Group>::find(0, dbId)->members().empty());
    const auto pixelMatrices = Archive::ConstObjectPtr<Group>::find(2, dbId);

    ensureCommitted();
    const auto allFixtures = Archive::ConstObjectPtr<Group>::find(1, dbId);
    ASSERT_TRUE(allFixtures);
    EXPECT_EQ(allFixtures->getUserName(), QStringLiteral("All Fixtures"));
    const auto allGroups = Archive::ConstObjectPtr<Group>::find(0, dbId);
    ASSERT_EQ(allGroups->members().size(), 1u);
    EXPECT_EQ(allGroups->members()[0], FixOrGroupKey::group(1));
    EXPECT_EQ(Archive::ConstObjectPtr<Group>::find(2, dbId), pixelMatrices);
}

TEST_F(ProjectDefaultsTest, EveryTimelineGainsACuelistUnderItsOwnId)
{
    ensureCommitted();
    {
        Archive::EditTransaction transaction(dbId);
        for (const Archive::ObjectId wanted : {3u, 7u}) {
            Archive::ObjectId id = wanted;
            Archive::addObject(getArrayIdForType<Timeline>(), id,
                               Archive::ObjectPtr<Timeline>::create(), dbId);
        }
        Archive::ObjectId id = 3;
        Archive::addObject(getArrayIdForType<Cuelist>(), id, Archive::ObjectPtr<Cuelist>::create(),
                           dbId);
        transaction.commit();
    }
    const auto kept = Archive::ConstObjectPtr<Cuelist>::find(3, dbId);
    ASSERT_TRUE(kept);
    ASSERT_FALSE(Archive::ConstObjectPtr<Cuelist>::find(7, dbId));

    ensureCommitted();
    EXPECT_TRUE(Archive::ConstObjectPtr<Cuelist>::find(7, dbId));
    EXPECT_EQ(Archive::ConstObjectPtr<Cuelist>::find(3, dbId), kept);
    std::vector<Archive::ObjectId> cuelistIds;
    Archive::ObjectIterator<Cuelist> cuelists(dbId);
    while (cuelists.next())
        cuelistIds.push_back(cuelists.id());
    EXPECT_EQ(cuelistIds, (std::vector<Archive::ObjectId>{3, 7}));
}

TEST_F(ProjectDefaultsTest, AnExistingObjectIsKeptAsItIs)
{
    {
        Archive::EditTransaction transaction(dbId);
        auto features = Archive::ObjectPtr<GuiFeatures>::create();
        features->setState(5, GuiFeatures::Disabled);
        Archive::ObjectId id = 2;
        Archive::addObject(0, id, features, dbId);
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setScrambleSeed(99);
        id = 0;
        Archive::addObject(0, id, properties, dbId);
        transaction.commit();
    }
    ensureCommitted();
    EXPECT_EQ(Archive::ConstObjectPtr<GuiFeatures>::find(2, dbId)->state(5), GuiFeatures::Disabled);
    EXPECT_EQ(Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId)->scrambleSeed(), 99u);
}

TEST_F(ProjectDefaultsTest, AnIdTakenByAnotherClassFailsTheRun)
{
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = 3;
        Archive::addObject(0, id, Archive::ObjectPtr<AudioBuses>::create(), dbId);
        transaction.commit();
    }
    Archive::EditTransaction transaction(dbId);
    EXPECT_THROW(ensureProjectDefaults(dbId, edition, fixedSeed), Archive::archive_exception);
}

// The transient singletons of step 10 are looked up like the others: another class under 33
// fails the run.
TEST_F(ProjectDefaultsTest, ATransientIdTakenByAnotherClassFailsTheRun)
{
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = 33;
        Archive::addObject(37, id, Archive::ObjectPtr<ProjectCloudConnection>::create(), dbId);
        transaction.commit();
    }
    Archive::EditTransaction transaction(dbId);
    EXPECT_THROW(ensureProjectDefaults(dbId, edition, fixedSeed), Archive::archive_exception);
}

} // namespace
