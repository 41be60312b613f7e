// The engine, project and recording services the fixture and patch command tests share: a
// selection service over the application's selection manager, the scene editor's value slots,
// the creation events that reach the application object, helpers that add models, spaces,
// fixtures and patch, and a library of one model.
#pragma once

#include "test_selection_service.h"

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "commands/change_fixture_type_command.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "commands/create_fixture_command.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/object_created_event.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/scene_editor_access.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "model/fixture_sampler_mapping.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_objects.h"
#include "operations/look_value_table.h"
#include "operations/patch_operations.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/universe_operations.h"
#include "operations/usage_capacity_counts.h"
#include "output/patch_cache.h"
#include "project/fixture_library_access.h"

#include "model/function_list.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"
#include "model/universe.h"

#include "archive/archive_exception.h"
#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <algorithm>
#include <map>
#include <set>

namespace CommandsTest {

// Value slots that keep only the intensity values (parameter 0) of a look: a stand-in for the
// scene editor's slots after a type change left the other parameters without a slot.
class IntensityOnlyValueTable : public LookValueTable
{
public:
    void rebuild() override { ++rebuilds; }
    void loadLook(const Look& look) override
    {
        for (const Lkel& lkel : look.lkels)
            if (lkel.getParamIndex() == 0)
                values.push_back(lkel);
    }
    void storeLook(Look& look) override
    {
        look.clear();
        for (const Lkel& lkel : values)
            look.appendLkel(lkel);
    }
    void clearValues() override { values.clear(); }

    std::vector<Lkel> values;
    int rebuilds = 0;
};

// The scene editor's member as far as the commands reach it: its value slots, once enabled.
class SlotsSceneEditorService : public EngineService, public SceneEditorAccess
{
public:
    std::optional<int> editedSceneType() const override { return std::nullopt; }
    const bitvector& editableFixtures() const override { return none; }
    const bitvector& editableFixtureElements() const override { return none; }
    bool hasUncommittedChanges() const override { return false; }
    bool closeCurrentScene() override { return false; }
    LookValueTable* lookValueTable() override { return enabled ? &table : nullptr; }

    bitvector none;
    IntensityOnlyValueTable table;
    bool enabled = false;
};

// Counts the creation events that reach the application object.
class CreationEvents : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            arrays.push_back(created->arrayId());
            counts.push_back(created->ids().count());
        }
        return false;
    }
    std::vector<int> arrays;
    std::vector<std::size_t> counts;
};

// A commit failure on the array, thrown the first time only.
inline void failOnce(bool& failNext, std::uint32_t arrayId)
{
    if (!failNext)
        return;
    failNext = false;
    throw Archive::archive_exception(Archive::ErrorCode::CommitFailure, 0, arrayId,
                                     Archive::archive_exception::none);
}

struct FixtureState
{
    std::uint32_t number;
    std::uint32_t order;
    std::uint32_t model;
    bool operator==(const FixtureState& o) const
    {
        return number == o.number && order == o.order && model == o.model;
    }
};

class FixtureCommands : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&capacityCounts);
        FixtureSamplerMapping::setTimelineOperationsCollector(&timelineCollector);
        ArchiveCommand::archiveErrorHandler =
            [this](const QString& what, const Archive::archive_exception&) { errors << what; };
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        spaceId = addSpace();
        // Events that earlier tests posted are not this test's.
        processEvents();
        QCoreApplication::instance()->installEventFilter(&events);
    }

    void TearDown() override
    {
        // The creation events go with the test that posted them.
        processEvents();
        QCoreApplication::instance()->removeEventFilter(&events);
        universeWatch.reset();
        ArchiveCommand::archiveErrorHandler = nullptr;
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
        EngineServiceFactories::set(77, [this](TovikAppEngine&) {
            auto service = std::make_unique<SlotsSceneEditorService>();
            sceneEditor = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& stack() const { return undoManager().projectStack(); }

    Archive::ObjectId addSpace()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(project->databaseId());
        Archive::addObject(getArrayIdForType<Space>(), id, Archive::ObjectPtr<Space>::create());
        transaction.commit();
        return id;
    }

    // A model of `elements` elements, each of `channels` channels.
    FixtureModelKey addModel(std::uint16_t number, int elements = 1, std::uint16_t channels = 3,
                             std::uint8_t modelClass = 0)
    {
        const FixtureModelKey key(1, number, 0);
        Archive::EditTransaction transaction(project->databaseId());
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = key;
        model->spec().name = QStringLiteral("Model %1").arg(number);
        model->spec().modelClass = modelClass;
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, channels)};
        model->setElements(std::vector<FixtureModelElement>(std::size_t(elements), element));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), id, model);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        transaction.commit();
        return key;
    }

    bool create(const FixtureModelKey& key, std::vector<QPoint> positions)
    {
        auto command =
            std::make_unique<CreateFixtureCommand>(key, spaceId, std::move(positions), *engine);
        return undoManager().push(command);
    }

    const CreateFixtureCommand& lastCreation() const
    {
        return *static_cast<const CreateFixtureCommand*>(stack().command(stack().count() - 1));
    }

    bool removeInstances(const std::vector<Archive::ObjectId>& ids)
    {
        bitvector set(4000);
        for (const auto id : ids)
            set.set(id);
        auto command = std::make_unique<DeleteFixtureInstanceCommand>(set, *engine);
        return undoManager().push(command);
    }

    static std::map<Archive::ObjectId, FixtureState> fixtures()
    {
        std::map<Archive::ObjectId, FixtureState> found;
        Archive::ObjectIterator<Fixture> it;
        while (it.next())
            found.emplace(it.id(),
                          FixtureState{it.get()->userId().number(), it.get()->effectOrder(),
                                       it.get()->fixtureModelId()});
        return found;
    }

    // Instance id -> (fixture id, space id).
    static std::map<Archive::ObjectId, std::pair<std::uint32_t, std::uint32_t>> instances()
    {
        std::map<Archive::ObjectId, std::pair<std::uint32_t, std::uint32_t>> found;
        Archive::ObjectIterator<FixtureInstance> it;
        while (it.next())
            found.emplace(it.id(),
                          std::make_pair(it.get()->getFixtureId(), it.get()->getSpaceId()));
        return found;
    }

    static std::vector<std::uint64_t> groupMembers(Archive::ObjectId groupId)
    {
        std::vector<std::uint64_t> keys;
        if (const auto group = Archive::ConstObjectPtr<Group>::find(groupId))
            for (const auto& member : group->members())
                keys.push_back(member.value());
        return keys;
    }

    std::vector<std::size_t> selected(Archive::ArrayId array) const
    {
        std::vector<std::size_t> ids;
        const bitvector& set = selection->selection(array);
        for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
            ids.push_back(bit);
        return ids;
    }

    static Archive::ObjectId instanceOf(Archive::ObjectId fixtureId)
    {
        for (const auto& [id, owner] : instances())
            if (owner.first == fixtureId)
                return id;
        return Archive::INVALID_OBJECT;
    }

    // Patches the fixture's first element at the channel of a new DMX universe.
    Archive::ObjectId patch(Archive::ObjectId fixtureId, std::uint16_t channel = 0,
                            std::uint16_t count = 3)
    {
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t universeId =
            PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, nextUniverse++});
        const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
        Archive::ObjectPtr<Universe>::edit(universeId)
            ->addPatchRecord(PatchRecord(fixture->elementIds().at(0), 0, channel, count));
        transaction.commit();
        processEvents();
        EXPECT_TRUE(PatchCache::instance()->hasRecords(fixtureId));
        return universeId;
    }

    static std::set<PatchRecord> patchOf(Archive::ObjectId universeId)
    {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
        return universe ? universe->patchRecords() : std::set<PatchRecord>();
    }

    template <class Target> bool reassign(Archive::ObjectId instanceId, const Target& target)
    {
        auto command =
            std::make_unique<ReassignFixtureInstanceCommand>(instanceId, target, *engine);
        return undoManager().push(command);
    }

    bool retype(Archive::ObjectId fixtureId, const FixtureModelKey& key)
    {
        auto command = std::make_unique<ChangeFixtureTypeCommand>(fixtureId, key, *engine);
        return undoManager().push(command);
    }

    void processEvents() { QCoreApplication::processEvents(); }

    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    PendaxTimelineOperationsCollector timelineCollector;
    SelectionManager* selection = nullptr;
    SlotsSceneEditorService* sceneEditor = nullptr;
    CreationEvents events;
    QStringList errors;
    Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
    std::uint32_t nextUniverse = 0;
    // Keeps the patch cache in step with the universes, as the application's watches do.
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
};

// A library of one model.
class OneModelLibrary : public FixtureLibraryAccess
{
public:
    const FixtureModel* findFixtureModel(const FixtureModelKey& key) const override
    {
        return key == model.spec().key ? &model : nullptr;
    }
    const FunctionList& functions() const override { return list; }
    QString manufacturerName(std::uint16_t) const override { return QString(); }
    int installedSource(const FixtureModelKey&) const override { return 0; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return QString(); }

    FixtureModel model;
    FunctionList list;
};

// The commands' shared ground for edits of fixture sets: spaces inside spaces, placed and
// unplaced fixtures, static scenes and space groups that hold them, patch at addresses, and
// steps that let the application's watches catch up.
class FixtureSetCommands : public FixtureCommands
{
protected:
    using Address = std::pair<std::uint32_t, std::uint16_t>;

    static bitvector fixtureSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(2000);
        for (const auto id : ids)
            set.set(id);
        return set;
    }
    static bitvector instanceSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(4000);
        for (const auto id : ids)
            set.set(id);
        return set;
    }
    // A space inside the parent at the position (in the parent's coordinates).
    Archive::ObjectId addChildSpace(Archive::ObjectId parent, const QPointF& position)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(project->databaseId());
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, position));
        space->setOutline(QPolygonF(QRectF(0, 0, 1000, 1000)));
        Archive::addObject(getArrayIdForType<Space>(), id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
        transaction.commit();
        return id;
    }

    // Fixtures of the model in the space, one per position; answers their instances.
    bitvector placeIn(const FixtureModelKey& key, Archive::ObjectId space,
                      std::vector<QPoint> positions)
    {
        auto command =
            std::make_unique<CreateFixtureCommand>(key, space, std::move(positions), *engine);
        EXPECT_TRUE(undoManager().push(command));
        processEvents();
        bitvector ids(4000);
        for (const auto& [id, owner] : instances())
            if (owner.second == space)
                ids.set(id);
        return ids;
    }

    // A second instance of the fixture in the space.
    std::uint32_t addInstance(Archive::ObjectId fixtureId, Archive::ObjectId space,
                              const QPointF& position)
    {
        Archive::EditTransaction transaction(project->databaseId());
        FixtureInstanceSettings settings;
        settings.spaceId = space;
        const std::uint32_t id =
            PendaxOperations::createFixtureInstance(fixtureId, position, settings);
        transaction.commit();
        return id;
    }

    // A static scene placed in the space with a level for every element of the fixture.
    std::uint32_t staticSceneIn(Archive::ObjectId space, Archive::ObjectId fixtureId)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Look look;
        for (const std::uint32_t element :
             Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId)->elementIds()) {
            Lkel lkel;
            lkel.setType(LKEL_LEVEL);
            lkel.setElementId(std::uint16_t(element));
            look.appendLkel(lkel);
        }
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->setLook(look);
        Archive::ObjectId contentId = Archive::INVALID_OBJECT;
        Archive::addObject(6, contentId, content);
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(Scene::Static);
        scene->setLocation(SpaceLocation(space, QPointF()));
        scene->setContent(contentId);
        Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
        Archive::addObject(48, sceneId, scene);
        UsageTracker::moveObjectToSpace(48, sceneId, Archive::INVALID_OBJECT, space);
        transaction.commit();
        return contentId;
    }

    // A space group of the space holding the fixture.
    std::uint32_t spaceGroupOf(Archive::ObjectId space, Archive::ObjectId fixtureId)
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setSpaceId(space);
        group->insertMember(
            FixOrGroupKey::fromValue(
                Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId)->packedKey()),
            0);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(5, id, group);
        transaction.commit();
        return id;
    }

    static std::size_t levelsOf(std::uint32_t staticSceneId)
    {
        return Archive::ConstObjectPtr<StaticScene>::find(staticSceneId)->look().lkels.size();
    }

    static bool inSpace(Archive::ObjectId space, std::uint32_t instance)
    {
        const bitvector& held = UsageTracker::getFixtureInstancesInSpace(space);
        return instance < held.size() && held.test(instance);
    }

    static SpaceLocation locationOf(std::uint32_t instanceId)
    {
        return Archive::ConstObjectPtr<FixtureInstance>::find(instanceId)->getLocation();
    }

    // A fixture of the model with a number and no instance.
    Archive::ObjectId unplacedFixture(const FixtureModelKey& key,
                                      std::vector<std::uint64_t> uids = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto fixture = PendaxOperations::createFixture(UsageTracker::findFixtureModel(key));
        PendaxOperations::setFixtureNumber(
            *fixture, std::uint32_t(UsageTracker::nextFreeId(2, 0, true)), true);
        for (const std::uint64_t uid : uids) {
            fixture->addRdmUid(uid);
            UsageTracker::setFixtureKey(uid, fixture->id);
        }
        const Archive::ObjectId id = fixture->id;
        transaction.commit();
        return id;
    }

    std::uint32_t emptyUniverse()
    {
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t id =
            PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, nextUniverse++});
        transaction.commit();
        return id;
    }

    static PatchRecordContainer fixturePatch(Archive::ObjectId fixtureId, std::uint32_t universeId,
                                             std::uint16_t address)
    {
        PatchRecordContainer records;
        records.addFixturePatch(fixtureId, 0, universeId, address);
        return records;
    }

    void patchAt(Archive::ObjectId fixtureId, std::uint32_t universeId, std::uint16_t address)
    {
        Archive::EditTransaction transaction(project->databaseId());
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(fixturePatch(fixtureId, universeId, address), nullptr,
                                        rebuilds);
        transaction.commit();
        processEvents();
    }

    static PatchRecordContainer recordsOf(Archive::ObjectId fixtureId)
    {
        return PatchCache::instance()->recordsOfFixture(fixtureId);
    }

    // (universe, address) of each of the fixture's records, in ascending order.
    static std::vector<Address> addressesOf(Archive::ObjectId fixtureId)
    {
        std::vector<Address> found;
        for (const auto& entry : recordsOf(fixtureId))
            found.emplace_back(entry.universeId, entry.address);
        std::sort(found.begin(), found.end());
        return found;
    }

    template <class Command, class... Args> bool pushCommand(Args&&... args)
    {
        auto command = std::make_unique<Command>(std::forward<Args>(args)..., *engine);
        const bool pushed = undoManager().push(command);
        processEvents();
        return pushed;
    }

    void undo()
    {
        stack().undo();
        processEvents();
    }
    void redo()
    {
        stack().redo();
        processEvents();
    }

    static bool exists(Archive::ObjectId fixtureId)
    {
        return bool(Archive::ConstObjectPtr<Fixture>::find(fixtureId));
    }
};

} // namespace CommandsTest
