// The engine's change dispatch over a real project database: which services each of the 34
// watches reaches and in what order, the one split per signal that every receiver shares, the
// object watches that pass over receivers without the expected object, the real order of the
// universe watch's members, the flush after an edit and the retranslation order.
#include "output/patch_project.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service_factories.h"
#include "appengine/patch_usage.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/universe_name_cache.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "model/background_element.h"
#include "model/controller.h"
#include "model/direct_connect_addresses.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/gui_features.h"
#include "model/kinet_power_supply.h"
#include "model/kinet_power_supply_type.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/station.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/universe.h"
#include "operations/kinet_power_supply_operations.h"
#include "output/universe_model.h"
#include "scheduling/scheduling_event.h"

#include "archive/array_transponder.h"
#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"
#include "archive/pointer_base.h"

#include "recording_engine_service.h"
#include "support/settings_sandbox.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

bool playbackEditOpen()
{
    return (PlaybackEngine::get().pendingChanges() & PlaybackEngine::batchOpenBit) != 0;
}

// What a receiver of an array change saw of the split: its address and list sizes; no record
// when the handler did not split by the class asked for.
struct SeenRecord
{
    const void* record = nullptr;
    std::size_t added = 0;
    std::size_t removed = 0;
    std::size_t changed = 0;
};

template <class T> SeenRecord seenRecordOf(const EngineArrayChange& change)
{
    const Archive::ArrayChange<T>* record = change.record<T>();
    if (!record)
        return {};
    return {record, record->added.size(), record->removed.size(), record->changed.size()};
}

using RecordProbe = SeenRecord (*)(const EngineArrayChange&);

// What the services saw while the dispatch ran, besides the shared log.
struct DispatchObservations
{
    RecordProbe probe = nullptr;
    std::vector<SeenRecord> records;
    std::vector<const Archive::ArrayChangeSignal*> receivedSignals;
    // Whether the playback engine's edit flag was set when each call arrived.
    std::vector<bool> playbackOpen;
    // Run as each change reaches a service, before it is logged: a test notes there what the
    // engine's real members have done so far.
    std::function<void()> beforeCall;
};

class DispatchProbeService : public RecordingEngineService
{
public:
    DispatchProbeService(int member, EngineCallLog& log, DispatchObservations& seen)
        : RecordingEngineService(member, log), m_seen(seen)
    {
    }

    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (m_seen.beforeCall)
            m_seen.beforeCall();
        m_seen.playbackOpen.push_back(playbackEditOpen());
        RecordingEngineService::onObjectChange(watchRow, signal);
    }
    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (m_seen.beforeCall)
            m_seen.beforeCall();
        m_seen.playbackOpen.push_back(playbackEditOpen());
        m_seen.receivedSignals.push_back(&change.signal());
        m_seen.records.push_back(m_seen.probe ? m_seen.probe(change) : SeenRecord{});
        RecordingEngineService::onArrayChange(watchRow, change);
    }
    void afterArchiveEdit() override
    {
        m_seen.playbackOpen.push_back(playbackEditOpen());
        RecordingEngineService::afterArchiveEdit();
    }

private:
    DispatchObservations& m_seen;
};

// The engine's folders and settings stay in a temporary home for the whole test program.
void keepEngineFilesInATemporaryHome()
{
    static QTemporaryDir home;
    static const bool done = [] {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        useTemporarySettings();
        return true;
    }();
    (void)done;
}

class ChangeDispatchTest : public PatchTest::PatchProjectTest
{
protected:
    void SetUp() override
    {
        PatchTest::PatchProjectTest::SetUp();
        keepEngineFilesInATemporaryHome();
        for (const int member : allServiceMembers()) {
            EngineServiceFactories::set(member, [this, member](TovikAppEngine&) {
                return std::make_unique<DispatchProbeService>(member, log, seen);
            });
        }
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        PlaybackAPI::onEditFinished();
        log.clear();
    }

    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        PlaybackAPI::onEditFinished();
        PatchTest::PatchProjectTest::TearDown();
    }

    void resetObservations(RecordProbe probe = nullptr)
    {
        log.clear();
        seen = DispatchObservations();
        seen.probe = probe;
        PlaybackAPI::onEditFinished();
    }

    static std::vector<std::string> calls(const char* call, int row,
                                          const std::vector<int>& members)
    {
        std::vector<std::string> expected;
        for (const int member : members)
            expected.push_back(std::to_string(member) + ":" + call + ":" +
                               (row > 0 ? std::to_string(row) : std::string()));
        return expected;
    }

    EngineCallLog log;
    DispatchObservations seen;
    std::unique_ptr<TovikAppEngine> engine;
};

template <class T> ObjectSlot freshSlotOf(Archive::ObjectId id, std::uint32_t sequence = 1)
{
    auto object = std::make_shared<T>();
    object->id = id;
    return Archive::ConstObjectPtr<T>(object, sequence).slot();
}

using SlotMaker = ObjectSlot (*)(Archive::ObjectId, std::uint32_t);

Archive::ArrayChangeSignal signalWith(int dbId, Archive::ArrayId arrayId,
                                      std::vector<Archive::ArrayObjectChange> entries)
{
    auto changes = std::make_shared<Archive::ArrayObjectChanges>();
    for (Archive::ArrayObjectChange& entry : entries)
        changes->insert(std::move(entry));
    return Archive::ArrayChangeSignal(dbId, arrayId, changes);
}

// ---- The watch table ----

using ObjectHandler = void (TovikAppEngine::*)(const Archive::ObjectChangeSignal&);
using ArrayHandler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);

struct ObjectWatchCase
{
    int row;
    ObjectHandler handler;
    Archive::ArrayId arrayId;
    Archive::ObjectId objectId;
    // The watched object's class; rows without one get a signal without versions.
    SlotMaker makeVersion;
    std::vector<int> services;
    bool playback;
};

void PrintTo(const ObjectWatchCase& c, std::ostream* os)
{
    *os << "row " << c.row;
}

const std::vector<ObjectWatchCase>& objectWatchCases()
{
    using E = TovikAppEngine;
    static const std::vector<ObjectWatchCase> cases = {
        {1, &E::onControllerChanged, 19, 0, &freshSlotOf<Controller>, {29, 60, 36, 37}, false},
        {2, &E::onGuiFeaturesChanged, 0, 2, &freshSlotOf<GuiFeatures>, {}, false},
        {3,
         &E::onDirectConnectAddressesChanged,
         0,
         13,
         &freshSlotOf<DirectConnectAddresses>,
         {28, 42},
         false},
        {4,
         &E::onProjectPropertiesChanged,
         0,
         0,
         &freshSlotOf<ProjectProperties>,
         {35, 36, 45, 63, 44},
         true},
        {5, &E::onProjectProvenanceChanged, 0, 15, nullptr, {37}, false},
        {6, &E::onOnboardingStateChanged, 35, 13, nullptr, {19}, false},
        {7, &E::onPlanItemMaskStateChanged, 35, 14, nullptr, {88}, false},
        {8, &E::onScheduleViewStateChanged, 35, 12, nullptr, {63}, false},
        {9, &E::onGuiFeatureUsageChanged, 37, 10, nullptr, {}, false},
        {10, &E::onProjectCloudConnectionChanged, 37, 34, nullptr, {31}, false},
    };
    return cases;
}

class ObjectWatchTest : public ChangeDispatchTest,
                        public ::testing::WithParamInterface<ObjectWatchCase>
{
};

TEST_P(ObjectWatchTest, ReachesItsServicesInOrderAndThePlaybackLast)
{
    const ObjectWatchCase& c = GetParam();
    // An edit of the watched object: both versions of its class where it has one.
    const ObjectSlot before = c.makeVersion ? c.makeVersion(c.objectId, 1) : ObjectSlot();
    const ObjectSlot after = c.makeVersion ? c.makeVersion(c.objectId, 2) : ObjectSlot();
    const Archive::ObjectChangeSignal signal(dbId, c.arrayId, c.objectId, after, before);
    resetObservations();
    (engine.get()->*c.handler)(signal);
    EXPECT_EQ(log, calls("onObjectChange", c.row, c.services));
    for (const bool open : seen.playbackOpen)
        EXPECT_FALSE(open) << "the playback engine is told after every service";
    EXPECT_EQ(playbackEditOpen(), c.playback);
}

INSTANTIATE_TEST_SUITE_P(Rows, ObjectWatchTest, ::testing::ValuesIn(objectWatchCases()),
                         [](const ::testing::TestParamInfo<ObjectWatchCase>& info) {
                             return "Row" + std::to_string(info.param.row);
                         });

struct ArrayWatchCase
{
    int row;
    ArrayHandler handler;
    Archive::ArrayId arrayId;
    // The class the handler splits by (null probe: the signal goes on unsplit).
    RecordProbe probe;
    SlotMaker makeObject;
    std::vector<int> services;
    bool playback;
};

void PrintTo(const ArrayWatchCase& c, std::ostream* os)
{
    *os << "row " << c.row;
}

const std::vector<ArrayWatchCase>& arrayWatchCases()
{
    using E = TovikAppEngine;
    static const std::vector<ArrayWatchCase> cases = {
        {11, &E::onCuelistsChanged, 15, nullptr, &freshSlotOf<Tag>, {}, true},
        {12,
         &E::onBackgroundElementsChanged,
         51,
         &seenRecordOf<BackgroundElement>,
         &freshSlotOf<BackgroundElement>,
         {92},
         false},
        {13,
         &E::onFixturesChanged,
         2,
         &seenRecordOf<Fixture>,
         &freshSlotOf<Fixture>,
         {53, 74, 32, 38, 61, 92},
         true},
        {14, &E::onFixtureElementsChanged, 3, nullptr, &freshSlotOf<Tag>, {74, 90}, true},
        {15,
         &E::onFixtureInstancesChanged,
         4,
         &seenRecordOf<FixtureInstance>,
         &freshSlotOf<FixtureInstance>,
         {53, 32, 38, 94, 55, 61, 92, 47},
         true},
        {16,
         &E::onFixtureModelsChanged,
         34,
         &seenRecordOf<FixtureModel>,
         &freshSlotOf<FixtureModel>,
         {32, 54},
         false},
        {17,
         &E::onFixtureSamplersChanged,
         49,
         &seenRecordOf<FixtureSampler>,
         &freshSlotOf<FixtureSampler>,
         {94, 39},
         false},
        {18, &E::onFrameArraysChanged, 9, nullptr, &freshSlotOf<Tag>, {}, true},
        {19,
         &E::onGroupsChanged,
         5,
         &seenRecordOf<Group>,
         &freshSlotOf<Group>,
         {55, 56, 40, 23},
         false},
        {20, &E::onIntegrationBindingsChanged, 53, nullptr, &freshSlotOf<Tag>, {57, 45}, true},
        {21,
         &E::onKinetPowerSuppliesChanged,
         21,
         nullptr,
         &freshSlotOf<KinetPowerSupply>,
         {6},
         false},
        {22,
         &E::onLayoutsChanged,
         23,
         &seenRecordOf<Layout>,
         &freshSlotOf<Layout>,
         {92, 34, 35, 38},
         false},
        {23,
         &E::onMediaClipsChanged,
         7,
         &seenRecordOf<MediaClip>,
         &freshSlotOf<MediaClip>,
         {59, 41},
         false},
        {24,
         &E::onRemoteDevicesChanged,
         20,
         &seenRecordOf<RemoteDevice>,
         &freshSlotOf<RemoteDevice>,
         {29, 60, 46, 48},
         false},
        {25,
         &E::onScenesChanged,
         48,
         &seenRecordOf<Scene>,
         &freshSlotOf<Scene>,
         {92, 62, 45, 80, 47, 87},
         true},
        {26, &E::onPixelMatricesChanged, 8, nullptr, &freshSlotOf<Tag>, {}, true},
        {27,
         &E::onSpacesChanged,
         45,
         &seenRecordOf<Space>,
         &freshSlotOf<Space>,
         {94, 25, 57, 61, 92, 22, 24, 62, 47, 87},
         true},
        {28,
         &E::onStaticScenesChanged,
         6,
         &seenRecordOf<StaticScene>,
         &freshSlotOf<StaticScene>,
         {80},
         true},
        {29,
         &E::onStationsChanged,
         50,
         &seenRecordOf<Station>,
         &freshSlotOf<Station>,
         {60, 64, 92, 46, 48, 87},
         false},
        {30,
         &E::onTimelinesChanged,
         14,
         &seenRecordOf<Timeline>,
         &freshSlotOf<Timeline>,
         {77, 80},
         true},
        {31, &E::onUniversesChanged, 30, nullptr, &freshSlotOf<Universe>, {}, true},
        {32, &E::onTagsChanged, 47, &seenRecordOf<Tag>, &freshSlotOf<Tag>, {65, 45, 87}, true},
        {33,
         &E::onTagSetsChanged,
         46,
         &seenRecordOf<TagSet>,
         &freshSlotOf<TagSet>,
         {57, 65, 43, 87},
         true},
        {34,
         &E::onSchedulesChanged,
         52,
         &seenRecordOf<Scheduling::Event>,
         &freshSlotOf<Tovik::SchedulingEvent>,
         {45, 63},
         true},
    };
    return cases;
}

class ArrayWatchTest : public ChangeDispatchTest,
                       public ::testing::WithParamInterface<ArrayWatchCase>
{
protected:
    // Runs the handler on the signal and checks the order of the services and of the playback.
    void dispatch(const Archive::ArrayChangeSignal& signal)
    {
        const ArrayWatchCase& c = GetParam();
        resetObservations(c.probe);
        (engine.get()->*c.handler)(signal);
        EXPECT_EQ(log, calls("onArrayChange", c.row, c.services));
        for (const Archive::ArrayChangeSignal* received : seen.receivedSignals)
            EXPECT_EQ(received, &signal) << "the signal is handed on, not copied";
        for (const bool open : seen.playbackOpen)
            EXPECT_FALSE(open) << "the playback engine is told after every service";
        EXPECT_EQ(playbackEditOpen(), c.playback);
    }

    // Every receiver got the one record of the handler, or none for an unsplit kind.
    void expectOneSharedRecord(std::size_t added, std::size_t removed, std::size_t changed)
    {
        const ArrayWatchCase& c = GetParam();
        for (const SeenRecord& record : seen.records) {
            if (!c.probe) {
                EXPECT_EQ(record.record, nullptr);
                continue;
            }
            EXPECT_NE(record.record, nullptr);
            EXPECT_EQ(record.record, seen.records.front().record);
            EXPECT_EQ(record.added, added);
            EXPECT_EQ(record.removed, removed);
            EXPECT_EQ(record.changed, changed);
        }
    }
};

TEST_P(ArrayWatchTest, ReachesItsServicesInOrderWithOneSharedSplit)
{
    const ArrayWatchCase& c = GetParam();
    // One added, one removed and one changed object of the watched class.
    const Archive::ArrayChangeSignal signal =
        signalWith(dbId, c.arrayId,
                   {{3, c.makeObject(3, 1), ObjectSlot()},
                    {5, ObjectSlot(), c.makeObject(5, 1)},
                    {8, c.makeObject(8, 2), c.makeObject(8, 1)}});
    dispatch(signal);
    expectOneSharedRecord(1, 1, 1);
}

TEST_P(ArrayWatchTest, EntriesOfAnotherClassLeaveTheRecordEmptyButEveryServiceIsCalled)
{
    const ArrayWatchCase& c = GetParam();
    // Controllers are of no watched array's class.
    const Archive::ArrayChangeSignal signal =
        signalWith(dbId, c.arrayId,
                   {{3, freshSlotOf<Controller>(3, 1), ObjectSlot()},
                    {8, freshSlotOf<Controller>(8, 2), freshSlotOf<Controller>(8, 1)}});
    dispatch(signal);
    expectOneSharedRecord(0, 0, 0);
}

TEST_P(ArrayWatchTest, IdsPastTheArraysAreHandedOnWithoutHarm)
{
    const ArrayWatchCase& c = GetParam();
    const Archive::ObjectId far = 0x7FFFFFF0u;
    const Archive::ArrayChangeSignal signal =
        signalWith(dbId, c.arrayId,
                   {{far, c.makeObject(far, 1), ObjectSlot()},
                    {far + 1, ObjectSlot(), c.makeObject(far + 1, 1)},
                    {far + 2, c.makeObject(far + 2, 2), c.makeObject(far + 2, 1)}});
    dispatch(signal);
    expectOneSharedRecord(1, 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ArrayWatchTest, ::testing::ValuesIn(arrayWatchCases()),
                         [](const ::testing::TestParamInfo<ArrayWatchCase>& info) {
                             return "Row" + std::to_string(info.param.row);
                         });

// ---- Object watches without the expected object ----

struct MissingObjectCase
{
    const char* name;
    int row;
    ObjectHandler handler;
    Archive::ObjectId objectId;
    // The new version the signal carries: none, or an object of another class.
    SlotMaker newVersion;
    SlotMaker oldVersion;
    std::vector<int> services;
    bool playback;
};

void PrintTo(const MissingObjectCase& c, std::ostream* os)
{
    *os << c.name;
}

ObjectSlot noVersion(Archive::ObjectId, std::uint32_t)
{
    return ObjectSlot();
}

ObjectSlot removedVersion(Archive::ObjectId, std::uint32_t sequence)
{
    return ObjectSlot{Archive::PointerBase::removedMarker(), sequence, 0};
}

const MissingObjectCase missingObjectCases[] = {
    {"AddressesRemoved",
     3,
     &TovikAppEngine::onDirectConnectAddressesChanged,
     13,
     &removedVersion,
     &freshSlotOf<DirectConnectAddresses>,
     {},
     false},
    {"AddressesReplacedByAnotherClass",
     3,
     &TovikAppEngine::onDirectConnectAddressesChanged,
     13,
     &freshSlotOf<ProjectProperties>,
     &freshSlotOf<DirectConnectAddresses>,
     {},
     false},
    {"AddressesCreated",
     3,
     &TovikAppEngine::onDirectConnectAddressesChanged,
     13,
     &freshSlotOf<DirectConnectAddresses>,
     &noVersion,
     {28, 42},
     false},
    {"PropertiesRemoved",
     4,
     &TovikAppEngine::onProjectPropertiesChanged,
     0,
     &noVersion,
     &freshSlotOf<ProjectProperties>,
     {35, 36, 45, 63},
     true},
    {"PropertiesReplacedByAnotherClass",
     4,
     &TovikAppEngine::onProjectPropertiesChanged,
     0,
     &freshSlotOf<DirectConnectAddresses>,
     &freshSlotOf<ProjectProperties>,
     {35, 36, 45, 63},
     true},
    {"ControllerRemoved",
     1,
     &TovikAppEngine::onControllerChanged,
     0,
     &removedVersion,
     &freshSlotOf<Controller>,
     {29, 60, 36, 37},
     false},
    {"GuiFeaturesOfAnotherClass",
     2,
     &TovikAppEngine::onGuiFeaturesChanged,
     2,
     &freshSlotOf<Controller>,
     &freshSlotOf<GuiFeatures>,
     {},
     false},
};

class MissingObjectTest : public ChangeDispatchTest,
                          public ::testing::WithParamInterface<MissingObjectCase>
{
};

TEST_P(MissingObjectTest, ReceiversThatNeedTheObjectArePassedOver)
{
    const MissingObjectCase& c = GetParam();
    const Archive::ObjectChangeSignal signal(dbId, c.row <= 1 ? 19 : 0, c.objectId,
                                             c.newVersion(c.objectId, 2),
                                             c.oldVersion(c.objectId, 1));
    resetObservations();
    (engine.get()->*c.handler)(signal);
    EXPECT_EQ(log, calls("onObjectChange", c.row, c.services));
    EXPECT_EQ(playbackEditOpen(), c.playback);
}

INSTANTIATE_TEST_SUITE_P(Signals, MissingObjectTest, ::testing::ValuesIn(missingObjectCases),
                         [](const ::testing::TestParamInfo<MissingObjectCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Controller 0 created or removed: the DMX names follow its mirroring ----

struct MirroringCase
{
    const char* name;
    // Controller 0 before and after the edit: absent, or present with that mirroring.
    bool existsBefore;
    bool mirroredBefore;
    bool existsAfter;
    bool mirroredAfter;
};

void PrintTo(const MirroringCase& c, std::ostream* os)
{
    *os << c.name;
}

const MirroringCase mirroringCases[] = {
    {"MirroredControllerRemoved", true, true, false, false},
    {"MirroredControllerCreated", false, false, true, true},
    {"PlainControllerRemoved", true, false, false, false},
    {"PlainControllerCreated", false, false, true, false},
    {"MirroringSwitchedOn", true, false, true, true},
};

class ControllerMirroringTest : public ChangeDispatchTest,
                                public ::testing::WithParamInterface<MirroringCase>
{
};

TEST_P(ControllerMirroringTest, DmxNamesAreMadeAgainWhenTheMirroringTheyShowChanged)
{
    const MirroringCase& c = GetParam();
    const auto mirrored = [](bool on) {
        return [on](Controller& controller) { controller.setDmxMirrored(on); };
    };
    addController(7, 1);
    if (c.existsBefore)
        addController(7, 0, mirrored(c.mirroredBefore));
    const Archive::ObjectId universe = addUniverse(1, dmx(0));
    activate();
    engine->universeNameCache().activateProject();
    // A DMX universe is named by its kind alone while controller 0 mirrors DMX, else with its
    // number after the kind; a missing controller 0 mirrors nothing.
    const QString before = engine->universeNameCache().fullName(universe);
    if (c.mirroredBefore)
        ASSERT_EQ(before, QStringLiteral("DMX"));
    else
        ASSERT_TRUE(before.startsWith(QStringLiteral("DMX "))) << before.toStdString();

    const ObjectSlot oldSlot = Archive::ConstObjectPtr<Controller>::find(0).slot();
    const Archive::ArrayId controllers = getArrayIdForType<Controller>();
    edit([&] {
        if (c.existsBefore && !c.existsAfter) {
            Archive::removeObject(controllers, Archive::ConstObjectPtr<Controller>::find(0));
        } else if (!c.existsBefore) {
            auto created = Archive::ObjectPtr<Controller>::create();
            created->setKind(7);
            created->setDmxMirrored(c.mirroredAfter);
            Archive::ObjectId id = 0;
            Archive::addObject(controllers, id, created);
        } else {
            Archive::ObjectPtr<Controller>::edit(0)->setDmxMirrored(c.mirroredAfter);
        }
    });
    const ObjectSlot newSlot =
        c.existsAfter ? Archive::ConstObjectPtr<Controller>::find(0).slot() : ObjectSlot();
    ASSERT_EQ(newSlot.holdsObject(), c.existsAfter);
    ASSERT_EQ(oldSlot.holdsObject(), c.existsBefore);

    int renamed = 0;
    QObject::connect(&engine->universeNameCache(), &UniverseNameCache::universeNameChanged,
                     [&](Archive::ObjectId id) { renamed += id == universe ? 1 : 0; });
    engine->onControllerChanged(
        Archive::ObjectChangeSignal(dbId, controllers, 0, newSlot, oldSlot));
    const QString after = engine->universeNameCache().fullName(universe);
    if (c.mirroredAfter)
        EXPECT_EQ(after, QStringLiteral("DMX"));
    else
        EXPECT_TRUE(after.startsWith(QStringLiteral("DMX "))) << after.toStdString();
    EXPECT_EQ(renamed > 0, c.mirroredBefore != c.mirroredAfter);
}

INSTANTIATE_TEST_SUITE_P(Edits, ControllerMirroringTest, ::testing::ValuesIn(mirroringCases),
                         [](const ::testing::TestParamInfo<MirroringCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Real members among the services of a watch ----

TEST_F(ChangeDispatchTest, ControllerChangeRenamesFirstAndCountsTheCapacityAfterTheNetwork)
{
    addController(7, 1);
    const Archive::ObjectId universe = addUniverse(1, dmx(0));
    activate();
    engine->universeNameCache().activateProject();
    ASSERT_TRUE(engine->universeNameCache().fullName(universe).startsWith(QStringLiteral("DMX ")));
    ASSERT_EQ(engine->patchUsage().total(), 0u);
    // Controller 0 arrives mirroring DMX: the names change and so does the patch capacity.
    const Archive::ArrayId controllers = getArrayIdForType<Controller>();
    edit([&] {
        auto created = Archive::ObjectPtr<Controller>::create();
        created->setKind(7);
        created->setDmxMirrored(true);
        Archive::ObjectId id = 0;
        Archive::addObject(controllers, id, created);
    });
    const ObjectSlot created = Archive::ConstObjectPtr<Controller>::find(0).slot();
    ASSERT_GT(Archive::ConstObjectPtr<Controller>(created)->capacity(), 0u);
    QObject::connect(&engine->universeNameCache(), &UniverseNameCache::universeNameChanged,
                     [&](Archive::ObjectId) { log.push_back("names"); });
    QObject::connect(&engine->patchUsage(), &PatchUsage::usageChanged,
                     [&](uint, uint) { log.push_back("usage"); });
    resetObservations();
    engine->onControllerChanged(Archive::ObjectChangeSignal(dbId, controllers, 0, created, {}));
    std::vector<std::string> expected = {"names"};
    for (const std::string& call : calls("onObjectChange", 1, {29, 60}))
        expected.push_back(call);
    expected.push_back("usage");
    for (const std::string& call : calls("onObjectChange", 1, {36, 37}))
        expected.push_back(call);
    EXPECT_EQ(log, expected);
}

TEST_F(ChangeDispatchTest, GroupChangeEntersSpaceGroupsBetweenMembershipAndTheGroupList)
{
    // An added space group of space 6, an added ordinary group, and a removed space group that
    // the cache held.
    const auto groupSlot = [](Archive::ObjectId id, Group::Kind kind) {
        auto group = std::make_shared<Group>(kind);
        group->id = id;
        // Giving a group a space makes it a space group.
        if (kind == Group::Space)
            group->setSpaceId(6);
        return Archive::ConstObjectPtr<Group>(group, 1).slot();
    };
    {
        SpaceGroupCache::GroupChanges held;
        held.added.push_back(Archive::ConstObjectPtr<Group>(groupSlot(9, Group::Space)));
        engine->spaceGroupCache().applyChanges(held);
        ASSERT_EQ(engine->spaceGroupCache().spaceId(9), 6);
    }
    const Archive::ArrayChangeSignal signal =
        signalWith(dbId, getArrayIdForType<Group>(),
                   {{3, groupSlot(3, Group::Space), ObjectSlot()},
                    {4, groupSlot(4, Group::Ordinary), ObjectSlot()},
                    {9, ObjectSlot(), groupSlot(9, Group::Space)}});
    resetObservations(&seenRecordOf<Group>);
    seen.beforeCall = [&] {
        const SpaceGroupCache& cache = engine->spaceGroupCache();
        log.push_back("cache " + std::to_string(cache.spaceId(3)) + " " +
                      std::to_string(cache.spaceId(4)) + " " + std::to_string(cache.spaceId(9)));
    };
    engine->onGroupsChanged(signal);
    EXPECT_EQ(log, (std::vector<std::string>{"cache -1 -1 6", "55:onArrayChange:19",
                                             "cache 6 -1 -1", "56:onArrayChange:19",
                                             "cache 6 -1 -1", "40:onArrayChange:19",
                                             "cache 6 -1 -1", "23:onArrayChange:19"}));
}

// ---- The universe watch over the real members ----

TEST_F(ChangeDispatchTest, UniverseChangeReachesNamesPatchModelSuppliesThenPlayback)
{
    addController(7, 0);
    addController(7, 1);
    std::uint32_t supply = 0;
    edit([&] {
        supply = PendaxOperations::createKinetPowerSupply(
            KinetPowerSupplyType(QStringLiteral("PDS-480"), 2, 2, true), QStringLiteral("North"),
            0x0A000001u, 0);
    });
    const Archive::ObjectId universe =
        addUniverse(0, UniverseAddress(OutputDriverType::Kinet, supply, 0));
    activate();
    engine->universeNameCache().activateProject();
    engine->universeModel().activateProject();
    engine->kinetPowerSupplyModel().reset();
    // Clean masks, so that the patch cache's own marking shows when it ran.
    maskBits(0);
    maskBits(1);
    ASSERT_FALSE(cache().isDirty(1));
    ASSERT_FALSE(engine->universeNameCache().fullName(universe).isEmpty());
    ASSERT_NE(engine->kinetPowerSupplyModel().controllerUse(supply), nullptr);
    ASSERT_TRUE(engine->kinetPowerSupplyModel().controllerUse(supply)->test(0));

    std::vector<std::string> order;
    const auto supplyMoved = [&] {
        const bitvector* use = engine->kinetPowerSupplyModel().controllerUse(supply);
        return use && use->test(1);
    };
    QObject::connect(&engine->universeNameCache(), &UniverseNameCache::universeNameChanged,
                     [&](Archive::ObjectId id) {
                         EXPECT_EQ(id, universe);
                         EXPECT_FALSE(cache().isDirty(1)) << "names before the patch cache";
                         order.push_back("names");
                     });
    QObject::connect(&engine->universeModel(), &QAbstractItemModel::dataChanged, [&] {
        EXPECT_TRUE(cache().isDirty(1)) << "the patch cache before the universe model";
        EXPECT_FALSE(supplyMoved()) << "the universe model before the supplies";
        EXPECT_FALSE(playbackEditOpen());
        order.push_back("universe model");
    });
    QObject::connect(&engine->kinetPowerSupplyModel(), &QAbstractItemModel::dataChanged, [&] {
        EXPECT_TRUE(supplyMoved());
        EXPECT_FALSE(playbackEditOpen()) << "the supplies before the playback engine";
        order.push_back("supplies");
    });

    // The universe moves to controller 1 in a real commit, delivered as the application does.
    Archive::ArrayTransponder watch(getArrayIdForType<Universe>(), dbId);
    watch.callback = [&](const Archive::ArrayChangeSignal& signal) {
        engine->onUniversesChanged(signal);
    };
    resetObservations();
    edit([&] {
        auto moved = Archive::ObjectPtr<Universe>::edit(universe);
        UsageTracker::removeUniverse(*Archive::ConstObjectPtr<Universe>::find(universe));
        moved->setControllerId(1);
        UsageTracker::addUniverse(*moved);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"names", "universe model", "supplies"}));
    EXPECT_TRUE(playbackEditOpen());
}

TEST_F(ChangeDispatchTest, OneEditOfSeveralUniversesAnnouncesThePatchOnceAfterTheEdit)
{
    addController(7, 0);
    const std::uint32_t element = addFixture(addPlainModel(1, 1)).elements.at(0);
    const Archive::ObjectId first = addUniverse(0, dmx(0));
    addUniverse(0, dmx(1));
    const Archive::ObjectId third = addUniverse(0, dmx(2));
    activate();
    Archive::ArrayTransponder watch(getArrayIdForType<Universe>(), dbId);
    int deliveries = 0;
    watch.callback = [&](const Archive::ArrayChangeSignal& signal) {
        ++deliveries;
        engine->onUniversesChanged(signal);
    };
    QSignalSpy patch(&cache(), &PatchCache::patchChanged);
    // The element is patched on the first and the third universe in one edit.
    edit([&] {
        for (const Archive::ObjectId id : {first, third}) {
            auto universe = Archive::ObjectPtr<Universe>::edit(id);
            UsageTracker::removeUniverse(*Archive::ConstObjectPtr<Universe>::find(id));
            universe->addPatchRecord(PatchRecord(element, 0, 4, 1));
            UsageTracker::addUniverse(*universe);
        }
    });
    ASSERT_EQ(deliveries, 1);
    EXPECT_EQ(patch.count(), 0) << "nothing is announced during the signal";
    resetObservations();
    engine->afterArchiveEdit();
    ASSERT_EQ(patch.count(), 1);
    EXPECT_EQ(patch[0][0].value<std::set<Archive::ObjectId>>(),
              (std::set<Archive::ObjectId>{first, third}));
    EXPECT_EQ(patch[0][1].value<std::set<Archive::ObjectId>>(), (std::set<Archive::ObjectId>{0}));
    engine->afterArchiveEdit();
    EXPECT_EQ(patch.count(), 1) << "a flush without pending changes announces nothing";
}

TEST_F(ChangeDispatchTest, AfterAnEditThePatchPlanStationsMembershipIoModulesThenPlayback)
{
    addController(7, 0);
    const Archive::ObjectId universe = addUniverse(0, dmx(0));
    activate();
    const Archive::ArrayChangeSignal signal =
        editUniverse(universe, [](Universe& u) { u.setControllerId(3); });
    engine->onUniversesChanged(signal);
    ASSERT_TRUE(playbackEditOpen());
    // The engine is the connection's context: the process-wide cache outlives this test.
    QObject::connect(&cache(), &PatchCache::patchChanged, engine.get(),
                     [&] { log.push_back("patch cache"); });
    log.clear();
    seen = DispatchObservations();
    engine->afterArchiveEdit();
    std::vector<std::string> expected = {"patch cache"};
    for (const std::string& call : calls("afterArchiveEdit", 0, {92, 87, 55, 130}))
        expected.push_back(call);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(seen.playbackOpen, std::vector<bool>(4, true))
        << "the playback engine's edit ends last";
    EXPECT_FALSE(playbackEditOpen());
}

TEST_F(ChangeDispatchTest, RetranslationRunsTheServicesThenTheNamesThenThePropertyModels)
{
    addController(7, 0);
    const Archive::ObjectId universe = addUniverse(0, dmx(0));
    activate();
    engine->universeNameCache().activateProject();
    ASSERT_FALSE(engine->universeNameCache().fullName(universe).isEmpty());
    QObject::connect(&engine->universeNameCache(), &UniverseNameCache::universeNameChanged,
                     [&](Archive::ObjectId) { log.push_back("universe names"); });
    log.clear();
    engine->retranslate();
    std::vector<std::string> expected = calls("retranslate", 0, {31, 79, 32, 94, 73, 77, 83, 86});
    expected.push_back("universe names");
    for (const std::string& call :
         calls("retranslate", 0, {57, 35, 36, 37, 38, 39, 40, 41, 46, 80, 47, 48}))
        expected.push_back(call);
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(engine->universeNameCache().fullName(universe).size() > 0)
        << "the names are made again when asked for";
}

TEST_F(ChangeDispatchTest, EmptySlotsArePassedOverAndTheRestStillRun)
{
    engine.reset();
    EngineServiceFactories::clearAll();
    for (const int member : {35, 63}) {
        EngineServiceFactories::set(member, [this, member](TovikAppEngine&) {
            return std::make_unique<DispatchProbeService>(member, log, seen);
        });
    }
    engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    resetObservations();
    const Archive::ObjectChangeSignal signal(dbId, 0, 0, freshSlotOf<ProjectProperties>(0, 2),
                                             freshSlotOf<ProjectProperties>(0, 1));
    engine->onProjectPropertiesChanged(signal);
    EXPECT_EQ(log, calls("onObjectChange", 4, {35, 63}));
    EXPECT_TRUE(playbackEditOpen());
}

} // namespace
