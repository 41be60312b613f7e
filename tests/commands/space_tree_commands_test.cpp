// "Create Space" and "Delete Spaces" on an activated engine with a real project: the new space
// takes in the child spaces, whole fixtures and nothing else it encloses, keeping the plan as it
// was; colours follow the cycle past the parent's; the off scene takes the default fade; the
// capacity and the depth of the tree refuse with their messages; deletion takes sub-spaces and
// contents along and moves the active space up; undo and redo restore the same objects.
#include "appengine/engine_project_test.h"
#include "creation_event_arrays.h"
#include "support/recording_user_interface.h"
#include "test_selection_service.h"

#include "commands/create_fixture_command.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/create_space_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_manager_access.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "model/fixture_sampler_mapping.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/space_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "model/universe.h"
#include "operations/universe_operations.h"
#include "output/patch_cache.h"

#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QColor>
#include <QCoreApplication>
#include <QUndoStack>

#include <limits>

namespace {

QPolygonF squareOf(double size)
{
    return QPolygonF(QRectF(0, 0, size, size));
}

std::uint32_t rgb(int r, int g, int b)
{
    return QColor(r, g, b).rgba();
}

class SpaceTreeCommands : public EngineTest::EngineProjectTest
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
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        edit([] {
            if (Archive::findCurrentObject(45, 0))
                PendaxOperations::copySpaceOutline(*Archive::editObject<Space>(0), squareOf(1000));
            else
                PendaxOperations::createSpace(QPointF(), squareOf(1000), Archive::INVALID_OBJECT);
        });
        QCoreApplication::processEvents();
        QCoreApplication::instance()->installEventFilter(&events);
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&events);
        universeWatch.reset();
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<CommandsTest::TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(project->databaseId());
        work();
        transaction.commit();
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& stack() const { return undoManager().projectStack(); }

    std::uint32_t addSpace(const QPointF& position, double size, std::uint32_t parent)
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createSpace(position, squareOf(size), parent); });
        return id;
    }

    FixtureModelKey addModel()
    {
        const FixtureModelKey key(1, 1, 0);
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->spec().key = key;
            model->spec().name = QStringLiteral("Par");
            FixtureModelElement element;
            element.patchPoints = {PatchPointData(0, 3)};
            model->setElements({element});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureModel>(), id, model);
            UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        });
        return key;
    }

    // A fixture with an instance at each position in the space; its id.
    std::uint32_t addFixture(std::uint32_t space, const std::vector<QPoint>& positions)
    {
        auto command = std::make_unique<CreateFixtureCommand>(
            model, space, std::vector<QPoint>{positions.front()}, *engine);
        EXPECT_TRUE(undoManager().push(command));
        const std::uint32_t fixture = fixtureAt(space, positions.front());
        if (positions.size() > 1) {
            FixtureInstanceSettings settings;
            settings.spaceId = space;
            auto more = std::make_unique<CreateFixtureInstanceCommand>(
                fixture, settings, std::vector<QPoint>(positions.begin() + 1, positions.end()),
                *engine);
            EXPECT_TRUE(undoManager().push(more));
        }
        return fixture;
    }

    static std::uint32_t fixtureAt(std::uint32_t space, const QPoint& position)
    {
        Archive::ObjectIterator<FixtureInstance> it;
        while (it.next())
            if (it.get()->getSpaceId() == space && it.get()->getPosition() == QPointF(position))
                return it.get()->getFixtureId();
        return Archive::INVALID_OBJECT;
    }

    // The (space, position) of every instance of the fixture, by instance id.
    static std::map<Archive::ObjectId, SpaceLocation> placesOf(std::uint32_t fixture)
    {
        std::map<Archive::ObjectId, SpaceLocation> places;
        Archive::ObjectIterator<FixtureInstance> it;
        while (it.next())
            if (it.get()->getFixtureId() == fixture)
                places.emplace(it.id(), it.get()->getLocation());
        return places;
    }

    static Archive::ConstObjectPtr<Space> space(std::uint32_t id)
    {
        return Archive::findObject<Space>(id);
    }

    // The off scene of the space, INVALID_OBJECT when it has none.
    static std::uint32_t offSceneOf(std::uint32_t spaceId)
    {
        Archive::ObjectIterator<Scene> it;
        while (it.next())
            if (it.get()->type() == Scene::Off && it.get()->location().spaceId == spaceId)
                return it.id();
        return Archive::INVALID_OBJECT;
    }

    bool createSpace(std::uint32_t parent, const QPointF& position, const QPolygonF& outline)
    {
        auto command = std::make_unique<CreateSpaceCommand>(parent, position, outline, *engine);
        return undoManager().push(command);
    }

    std::uint32_t lastCreated() const
    {
        return static_cast<const CreateSpaceCommand*>(stack().command(stack().count() - 1))
            ->createdSpace();
    }

    std::vector<std::size_t> selected(Archive::ArrayId array) const
    {
        std::vector<std::size_t> ids;
        const bitvector& set = selection->selection(array);
        for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
            ids.push_back(bit);
        return ids;
    }

    // Patches the fixture's first element on a new DMX universe; the universe's patch.
    std::set<PatchRecord> patch(std::uint32_t fixtureId)
    {
        edit([&] {
            const std::uint32_t universeId =
                PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 0});
            const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
            Archive::ObjectPtr<Universe>::edit(universeId)
                ->addPatchRecord(PatchRecord(fixture->elementIds().at(0), 0, 0, 3));
            patchedUniverse = universeId;
        });
        QCoreApplication::processEvents();
        EXPECT_TRUE(PatchCache::instance()->hasRecords(fixtureId));
        return patchNow();
    }
    std::set<PatchRecord> patchNow() const
    {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(patchedUniverse);
        return universe ? universe->patchRecords() : std::set<PatchRecord>();
    }

    static bitvector spaceSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(30);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    PendaxTimelineOperationsCollector timelineCollector;
    TovikSelectionManager* selection = nullptr;
    CommandsTest::CreationEventArrays events;
    QStringList errors;
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
    std::uint32_t patchedUniverse = Archive::INVALID_OBJECT;
    FixtureModelKey model = addModelLater();

private:
    static FixtureModelKey addModelLater() { return FixtureModelKey(1, 1, 0); }
};

TEST_F(SpaceTreeCommands, ANewSpaceTakesInWhatItEnclosesAndKeepsThePlan)
{
    model = addModel();
    const std::uint32_t left = addSpace(QPointF(100, 100), 50, 0);
    const std::uint32_t right = addSpace(QPointF(300, 100), 50, 0);
    const std::uint32_t whole = addFixture(0, {QPoint(200, 300), QPoint(220, 300)});
    const std::uint32_t split = addFixture(0, {QPoint(250, 300), QPoint(900, 900)});
    const auto wholeBefore = placesOf(whole);
    const auto splitBefore = placesOf(split);
    const int stepsBefore = stack().count();
    QCoreApplication::processEvents();
    events.arrays.clear();

    ASSERT_TRUE(createSpace(0, QPointF(50, 50), squareOf(400)));
    EXPECT_EQ(stack().count(), stepsBefore + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Create Space"));
    const std::uint32_t created = lastCreated();
    ASSERT_NE(created, Archive::INVALID_OBJECT);
    EXPECT_EQ(space(left)->getLocation(), SpaceLocation(created, QPointF(50, 50)));
    EXPECT_EQ(space(right)->getLocation(), SpaceLocation(created, QPointF(250, 50)));
    for (const auto& [id, before] : placesOf(whole)) {
        EXPECT_EQ(before.spaceId, created);
        EXPECT_EQ(before.position + QPointF(50, 50), wholeBefore.at(id).position);
    }
    EXPECT_EQ(placesOf(split), splitBefore);
    EXPECT_EQ(space(created)->getColour(), rgb(238, 28, 37));
    const std::uint32_t offScene = offSceneOf(created);
    ASSERT_NE(offScene, Archive::INVALID_OBJECT);
    const auto staticScene =
        Archive::findObject<StaticScene>(Archive::findObject<Scene>(offScene)->content());
    ASSERT_TRUE(staticScene);
    EXPECT_EQ(staticScene->look().getFadeTime(), 200);
    EXPECT_EQ(selected(45), (std::vector<std::size_t>{created}));
    QCoreApplication::processEvents();
    EXPECT_EQ(events.arrays, (std::vector<int>{45}));

    stack().undo();
    EXPECT_FALSE(space(created));
    EXPECT_EQ(offSceneOf(created), Archive::INVALID_OBJECT);
    EXPECT_EQ(space(left)->getLocation(), SpaceLocation(0, QPointF(100, 100)));
    EXPECT_EQ(placesOf(whole), wholeBefore);
    EXPECT_TRUE(selected(45).empty());
    stack().redo();
    EXPECT_TRUE(space(created));
    EXPECT_EQ(offSceneOf(created), offScene);
    EXPECT_EQ(space(right)->getLocation(), SpaceLocation(created, QPointF(250, 50)));
    QCoreApplication::processEvents();
    EXPECT_EQ(events.arrays, (std::vector<int>{45}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

// A fixture placed in a new space and undone gives the space's matrix back as the space was made,
// also after the space itself was undone and redone.
TEST_F(SpaceTreeCommands, UndoingAFixtureInANewSpaceGivesItsMatrixBack)
{
    model = addModel();
    ASSERT_TRUE(createSpace(0, QPointF(50, 50), squareOf(400)));
    const std::uint32_t created = lastCreated();
    const std::uint32_t matrixId = space(created)->getPixelMatrixId();
    const auto matrix = [matrixId] { return Archive::findObject<PixelMatrix>(matrixId); };
    ASSERT_TRUE(matrix());
    const QSize made = matrix()->getSize();
    ASSERT_TRUE(matrix()->fixtures().empty());

    addFixture(created, {QPoint(100, 100)});
    stack().undo();
    EXPECT_EQ(matrix()->getSize(), made);
    EXPECT_TRUE(matrix()->fixtures().empty());
    stack().undo();
    stack().redo();
    EXPECT_EQ(matrix()->getSize(), made);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(SpaceTreeCommands, ColoursFollowTheCyclePastTheParentsColour)
{
    ASSERT_TRUE(createSpace(0, QPointF(10, 10), squareOf(20)));
    EXPECT_EQ(space(lastCreated())->getColour(), rgb(238, 28, 37));
    edit([] { Archive::editObject<Space>(0)->setColour(rgb(245, 130, 37)); });
    ASSERT_TRUE(createSpace(0, QPointF(40, 10), squareOf(20)));
    EXPECT_EQ(space(lastCreated())->getColour(), rgb(254, 241, 2));
}

TEST_F(SpaceTreeCommands, TheDepthOfTheTreeIsLimited)
{
    // A chain of spaces, each inside the one before: chain[n] is n parent steps deep.
    std::vector<std::uint32_t> chain{0};
    for (int depth = 1; depth <= 10; ++depth)
        chain.push_back(addSpace(QPointF(1, 1), 900 - depth * 20, chain.back()));
    ASSERT_FALSE(createSpace(chain[10], QPointF(2, 2), squareOf(5)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("A space cannot be created here."));
    EXPECT_EQ(ui.messages.back().informativeText,
              QStringLiteral("The maximum allowed depth of the space hierarchy is 10."));
    // Around chain[9], whose subtree reaches 10 steps.
    EXPECT_FALSE(createSpace(chain[8], QPointF(0, 0), squareOf(800)));
    EXPECT_EQ(ui.messages.size(), 2);
    const int steps = stack().count();
    EXPECT_TRUE(createSpace(chain[9], QPointF(2, 2), squareOf(5)));
    EXPECT_EQ(stack().count(), steps + 1);
}

TEST_F(SpaceTreeCommands, TheSpaceCapacityRefusesWithItsMessage)
{
    while (Archive::objectCount(45) < Archive::arrayIdLimit(45))
        addSpace(QPointF(1, 1), 2, 0);
    EXPECT_FALSE(createSpace(0, QPointF(10, 10), squareOf(20)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("space")));
}

TEST_F(SpaceTreeCommands, NonFiniteOutlinesAndPositionsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(createSpace(0, QPointF(nan, 0), squareOf(20)));
    EXPECT_FALSE(createSpace(0, QPointF(0, inf), squareOf(20)));
    QPolygonF broken = squareOf(20);
    broken[1] = QPointF(inf, 0);
    EXPECT_FALSE(createSpace(0, QPointF(0, 0), broken));
    EXPECT_FALSE(createSpace(0, QPointF(0, 0), QPolygonF(QVector<QPointF>{{0, 0}, {1, 1}})));
    EXPECT_FALSE(createSpace(29, QPointF(0, 0), squareOf(20)));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SpaceTreeCommands, DeletingASpaceTakesItsSubSpacesAndContents)
{
    model = addModel();
    const std::uint32_t hall = addSpace(QPointF(100, 100), 400, 0);
    const std::uint32_t stage = addSpace(QPointF(10, 10), 100, hall);
    edit([&] {
        TovikOperations::createOffScene(hall, 100);
        TovikOperations::createOffScene(stage, 100);
    });
    const std::uint32_t inside = addFixture(stage, {QPoint(5, 5), QPoint(6, 6)});
    const std::uint32_t across = addFixture(stage, {QPoint(7, 7)});
    const std::uint32_t outside = addFixture(0, {QPoint(900, 900)});
    const std::uint32_t patched = addFixture(stage, {QPoint(8, 8)});
    const std::set<PatchRecord> patchRecords = patch(patched);
    {
        FixtureInstanceSettings settings;
        settings.spaceId = 0;
        auto more = std::make_unique<CreateFixtureInstanceCommand>(
            across, settings, std::vector<QPoint>{QPoint(950, 950)}, *engine);
        ASSERT_TRUE(undoManager().push(more));
    }
    // The stage's group with its pixel matrix and sampler.
    const Archive::ObjectId stageGroup = 20;
    Archive::ObjectId groupMatrix = Archive::INVALID_OBJECT;
    edit([&] {
        Archive::addObject(8, groupMatrix, Archive::ObjectPtr<PixelMatrix>::create());
        PendaxOperations::createFixtureSampler(groupMatrix);
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setSpaceId(stage);
        group->setPixelMatrixId(groupMatrix);
        Archive::ObjectId id = stageGroup;
        Archive::addObject(getArrayIdForType<Group>(), id, group);
    });
    engine->spaceGroupCache().rebuild();
    selection->setActiveSpace(stage);
    selection->selectSpace(stage, SelectionManager::ClearAndSelect);

    auto command = std::make_unique<DeleteSpacesCommand>(spaceSet({hall}), true, *engine);
    EXPECT_EQ(command->text(), QStringLiteral("Delete Spaces"));
    EXPECT_EQ(command->spaceToActivate(), 0u);
    EXPECT_TRUE(command->patchedFixtures().test(patched));
    EXPECT_FALSE(command->fixturesToDelete().test(patched));
    ASSERT_TRUE(undoManager().push(command));
    EXPECT_FALSE(space(hall));
    EXPECT_FALSE(space(stage));
    EXPECT_EQ(offSceneOf(stage), Archive::INVALID_OBJECT);
    EXPECT_FALSE(Archive::findObject<Fixture>(inside));
    EXPECT_TRUE(Archive::findObject<Fixture>(outside));
    // A fixture with an instance elsewhere keeps it.
    ASSERT_TRUE(Archive::findObject<Fixture>(across));
    EXPECT_EQ(placesOf(across).size(), 1u);
    // A patched fixture stays with its patch, placed nowhere.
    ASSERT_TRUE(Archive::findObject<Fixture>(patched));
    EXPECT_TRUE(placesOf(patched).empty());
    EXPECT_EQ(patchNow(), patchRecords);
    EXPECT_EQ(selection->activeSpace(), 0u);
    EXPECT_TRUE(selected(45).empty());
    EXPECT_FALSE(Archive::findObject<Group>(stageGroup));
    EXPECT_FALSE(Archive::findObject(8, groupMatrix));
    EXPECT_FALSE(Archive::findObject(49, groupMatrix));

    stack().undo();
    EXPECT_TRUE(space(hall));
    EXPECT_EQ(space(stage)->getLocation().spaceId, hall);
    EXPECT_NE(offSceneOf(stage), Archive::INVALID_OBJECT);
    EXPECT_EQ(placesOf(inside).size(), 2u);
    EXPECT_EQ(placesOf(across).size(), 2u);
    EXPECT_EQ(placesOf(patched).size(), 1u);
    EXPECT_TRUE(Archive::findObject<Group>(stageGroup));
    EXPECT_TRUE(Archive::findObject(8, groupMatrix));
    EXPECT_TRUE(Archive::findObject(49, groupMatrix));
    stack().redo();
    EXPECT_FALSE(space(stage));
    EXPECT_FALSE(Archive::findObject<Fixture>(inside));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();

    auto projectOnly = std::make_unique<DeleteSpacesCommand>(spaceSet({0}), true, *engine);
    EXPECT_FALSE(undoManager().push(projectOnly));
    auto withoutFlag = std::make_unique<DeleteSpacesCommand>(spaceSet({hall}), false, *engine);
    EXPECT_FALSE(undoManager().push(withoutFlag));
}

} // namespace
