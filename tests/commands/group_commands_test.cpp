// The space group commands on an activated engine with a real project: a new group belongs to its
// fixtures' one space (or the given one), owns a matrix and a sampler under one id, joins the top
// group last and is the only selected group; the per-space and the project limits refuse with
// their messages; undo and redo restore the same ids. Deleting a mixed set removes only the space
// groups but clears every given group from the selection and the touch stations; thinning takes
// fixtures out of every space group that lists them and rebuilds what plays those groups.
#include "creation_event_arrays.h"
#include "edit_commands_project.h"
#include "support/recording_user_interface.h"
#include "test_selection_service.h"

#include "commands/create_group_command.h"
#include "commands/delete_groups_command.h"
#include "commands/remove_fixtures_from_groups_command.h"

#include "appengine/engine_service_factories.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/capacity_checks.h"
#include "operations/group_operations.h"
#include "operations/pendax_operations.h"
#include "operations/space_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_sampler.h"
#include "model/interface/page_set.h"
#include "model/pixel_matrix.h"
#include "model/touch_station.h"

#include "archive/array_transponder.h"

#include <QCoreApplication>

#include <set>

namespace {

using CommandsTest::idSet;

class GroupCommandsTest : public CommandsTest::EditCommandsProject
{
protected:
    void SetUp() override
    {
        EditCommandsProject::SetUp();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&capacityCounts);
        ArchiveCommand::archiveErrorHandler =
            [this](const QString& what, const Archive::archive_exception&) { errors << what; };
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
        edit([] {
            if (!Archive::findCurrentObject(45, 0))
                PendaxOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 1000, 1000)),
                                              Archive::INVALID_OBJECT);
        });
        hall = newSpace(QPointF(100, 100));
        lobby = newSpace(QPointF(500, 100));
        QCoreApplication::instance()->installEventFilter(&events);
        // The application watches the groups so that the engine's group cache follows them.
        TovikAppEngine* owner = engine.get();
        groupWatch = std::make_unique<Archive::ArrayTransponder>(5, project->databaseId());
        groupWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onGroupsChanged(signal);
        };
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&events);
        groupWatch.reset();
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        EditCommandsProject::TearDown();
    }

    void registerServices() override
    {
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<CommandsTest::TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    std::uint32_t newSpace(const QPointF& position)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = PendaxOperations::createSpace(position, QPolygonF(QRectF(0, 0, 300, 300)), 0);
        });
        return id;
    }

    // A fixture with one instance in the space.
    Archive::ObjectId fixtureIn(std::uint32_t spaceId)
    {
        const Archive::ObjectId fixture = addFixture();
        addInstance(fixture, spaceId, QPointF(10, 10));
        return fixture;
    }

    template <class... Args> bool create(Args&&... args)
    {
        return push(std::make_unique<CreateGroupCommand>(std::forward<Args>(args)..., *engine));
    }

    const CreateGroupCommand& lastCreate()
    {
        return *static_cast<const CreateGroupCommand*>(stack().command(stack().count() - 1));
    }

    std::set<std::size_t> selectedGroups() const
    {
        std::set<std::size_t> ids;
        const bitvector& set = selection->selection(5);
        for (const std::size_t id : Zelkor::setBitIds(set))
            ids.insert(id);
        return ids;
    }

    static Archive::ConstObjectPtr<Group> group(std::int32_t id)
    {
        return Archive::findObject<Group>(Archive::ObjectId(id));
    }

    // A new space group of the space; its id.
    std::uint32_t spaceGroup(std::uint32_t spaceId, const bitvector& fixtures = bitvector())
    {
        EXPECT_TRUE(fixtures.any() ? create(fixtures) : create(std::int32_t(spaceId)));
        return std::uint32_t(lastCreate().groupId());
    }

    // A touch station offering a page of each owner.
    std::uint32_t touchStation(std::initializer_list<Touch::FixturePageKey> owners)
    {
        PageSet pages;
        for (const Touch::FixturePageKey& owner : owners)
            pages.fixturePages[owner] = {
                PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})};
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setPageSets({pages});
            Archive::addObject(getArrayIdForType<TouchStation>(), id, station);
        });
        return id;
    }

    static std::set<Touch::FixturePageKey> pageOwners(std::uint32_t stationId)
    {
        std::set<Touch::FixturePageKey> owners;
        for (const auto& page :
             Archive::findObject<TouchStation>(stationId)->pageSets().front().fixturePages)
            owners.insert(page.first);
        return owners;
    }

    static Touch::FixturePageKey groupPage(std::uint32_t id)
    {
        return Touch::FixturePageKey(Touch::FixturePageKey::GroupOwner, id);
    }

    static std::vector<FixOrGroupKey> membersOf(std::uint32_t id)
    {
        return Archive::findObject<Group>(id)->members();
    }

    static FixOrGroupKey keyOf(Archive::ObjectId fixtureId)
    {
        return FixOrGroupKey::fromValue(Archive::findObject<Fixture>(fixtureId)->packedKey());
    }

    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    CommandsTest::CreationEventArrays events;
    TovikSelectionManager* selection = nullptr;
    QStringList errors;
    std::unique_ptr<Archive::ArrayTransponder> groupWatch;
    std::uint32_t hall = 0;
    std::uint32_t lobby = 0;
};

TEST_F(GroupCommandsTest, AnEmptyGroupOwnsAMatrixAndASamplerUnderOneId)
{
    QCoreApplication::processEvents();
    events.arrays.clear();
    ASSERT_TRUE(create(std::int32_t(hall)));
    const CreateGroupCommand& command = lastCreate();
    EXPECT_EQ(command.text(), QStringLiteral("Create empty group"));
    const std::int32_t id = command.groupId();
    const std::int32_t matrix = command.pixelMatrixId();
    ASSERT_TRUE(group(id));
    EXPECT_TRUE(group(id)->isSpaceGroup());
    EXPECT_EQ(group(id)->getSpaceId(), hall);
    EXPECT_TRUE(group(id)->members().empty());
    EXPECT_EQ(group(id)->getPixelMatrixId(), std::uint32_t(matrix));
    ASSERT_TRUE(Archive::findObject<PixelMatrix>(Archive::ObjectId(matrix)));
    const auto sampler = Archive::findObject<FixtureSampler>(Archive::ObjectId(matrix));
    ASSERT_TRUE(sampler);
    EXPECT_EQ(Archive::findObject<Group>(0)->members().back(),
              FixOrGroupKey::group(std::uint32_t(id)));
    EXPECT_EQ(selectedGroups(), (std::set<std::size_t>{std::size_t(id)}));
    EXPECT_TRUE(engine->spaceGroupCache().groupsOfSpace(std::int32_t(hall)).test(std::size_t(id)));
    QCoreApplication::processEvents();
    EXPECT_EQ(events.arrays, std::vector<int>{5});

    stack().undo();
    EXPECT_FALSE(group(id));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(Archive::ObjectId(matrix)));
    EXPECT_FALSE(Archive::findObject<FixtureSampler>(Archive::ObjectId(matrix)));
    EXPECT_FALSE(
        Archive::findObject<Group>(0)->containsMember(FixOrGroupKey::group(std::uint32_t(id))));
    EXPECT_TRUE(selectedGroups().empty());

    stack().redo();
    ASSERT_TRUE(group(id));
    EXPECT_EQ(group(id)->getPixelMatrixId(), std::uint32_t(matrix));
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(Archive::ObjectId(matrix)));
    EXPECT_TRUE(Archive::findObject<FixtureSampler>(Archive::ObjectId(matrix)));
    EXPECT_EQ(Archive::findObject<Group>(0)->members().back(),
              FixOrGroupKey::group(std::uint32_t(id)));
    QCoreApplication::processEvents();
    // Only the first execution announces the group.
    EXPECT_EQ(events.arrays, std::vector<int>{5});
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(GroupCommandsTest, AGroupFromTheSelectionNeedsTheFixturesOneSpace)
{
    const Archive::ObjectId first = fixtureIn(hall);
    const Archive::ObjectId second = fixtureIn(hall);
    const Archive::ObjectId elsewhere = fixtureIn(lobby);
    const Archive::ObjectId unplaced = addFixture();
    const int steps = stack().count();
    EXPECT_FALSE(create(idSet({first, elsewhere}, 2000)));
    EXPECT_FALSE(create(idSet({unplaced}, 2000)));
    EXPECT_FALSE(create(idSet({}, 2000)));
    EXPECT_FALSE(create(std::int32_t(-1)));
    EXPECT_FALSE(create(std::int32_t(25))) << "a space that does not exist";
    EXPECT_EQ(stack().count(), steps);
    EXPECT_TRUE(ui.messages.isEmpty());

    ASSERT_TRUE(create(idSet({second, first}, 2000)));
    const CreateGroupCommand& command = lastCreate();
    EXPECT_EQ(command.text(), QStringLiteral("Create group from selection"));
    EXPECT_EQ(command.spaceId(), std::int32_t(hall));
    EXPECT_EQ(group(command.groupId())->getSpaceId(), hall);
    EXPECT_EQ(group(command.groupId())->members(),
              (std::vector<FixOrGroupKey>{keyOf(first), keyOf(second)}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(GroupCommandsTest, GroupColoursCycleAndNeverTakeTheSpacesColour)
{
    // A space coloured like the first entry of the cycle: ten groups show the nine others.
    ASSERT_TRUE(create(std::int32_t(hall)));
    const std::uint32_t firstColour = group(lastCreate().groupId())->getColour();
    edit([&] { Archive::editObject<Space>(lobby)->setColour(firstColour); });
    std::set<std::uint32_t> colours;
    for (int n = 0; n < 10; ++n) {
        ASSERT_TRUE(create(std::int32_t(lobby)));
        const std::uint32_t colour = group(lastCreate().groupId())->getColour();
        EXPECT_NE(colour, firstColour);
        colours.insert(colour);
    }
    EXPECT_EQ(colours.size(), 9u);
}

TEST_F(GroupCommandsTest, ASpaceHoldsAtMostSixtyGroups)
{
    for (int n = 0; n < 60; ++n)
        ASSERT_TRUE(create(std::int32_t(hall))) << n;
    EXPECT_EQ(engine->spaceGroupCache().groupsOfSpace(std::int32_t(hall)).count(), 60u);
    const int steps = stack().count();
    EXPECT_FALSE(create(std::int32_t(hall)));
    EXPECT_EQ(stack().count(), steps);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(
        ui.messages.back().text,
        QStringLiteral("There is insufficient capacity to add any more groups to this space."));
    EXPECT_EQ(ui.messages.back().informativeText,
              QStringLiteral("You can only add 60 groups to a space."));
    // Another space still takes groups.
    EXPECT_TRUE(create(std::int32_t(lobby)));
}

TEST_F(GroupCommandsTest, WithoutAFreeGroupIdEvenAnEmptySpaceRefuses)
{
    const std::uint32_t free = Archive::arrayIdLimit(5) - Archive::objectCount(5);
    edit([&] {
        for (std::uint32_t n = 0; n < free; ++n)
            PendaxOperations::createGroup(PendaxOperations::GroupSpec{});
    });
    EXPECT_FALSE(create(std::int32_t(lobby)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.back().text,
              QStringLiteral("There is insufficient capacity to add any more groups."));
    EXPECT_TRUE(ui.messages.back().informativeText.isEmpty());
}

TEST_F(GroupCommandsTest, DeletingAMixedSetRemovesOnlyTheSpaceGroups)
{
    const std::uint32_t spaceGroupId = spaceGroup(hall);
    const std::uint32_t matrix = Archive::findObject<Group>(spaceGroupId)->getPixelMatrixId();
    const std::uint32_t ordinary = addGroup(70);
    const Touch::FixturePageKey hallPage(Touch::FixturePageKey::SpaceOwner, hall);
    const std::uint32_t station =
        touchStation({groupPage(spaceGroupId), groupPage(ordinary), hallPage});
    const std::vector<FixOrGroupKey> topMembers = membersOf(0);
    const bitvector both = idSet({spaceGroupId, ordinary}, 1867);
    selection->selectGroups(both, SelectionManager::ClearAndSelect);

    EXPECT_FALSE(DeleteGroupsCommand(idSet({ordinary}, 1867), *engine).prepare());
    EXPECT_FALSE(DeleteGroupsCommand(bitvector(), *engine).prepare());
    auto command = std::make_unique<DeleteGroupsCommand>(both, *engine);
    EXPECT_EQ(command->text(), QStringLiteral("Delete groups"));
    EXPECT_EQ(command->deletedGroups(), idSet({spaceGroupId}, 1867));
    EXPECT_EQ(command->pixelMatrixIds(), idSet({matrix}, 1830));
    ASSERT_TRUE(push(std::move(command)));

    EXPECT_FALSE(Archive::findObject<Group>(spaceGroupId));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(matrix));
    EXPECT_FALSE(Archive::findObject<FixtureSampler>(matrix));
    EXPECT_TRUE(Archive::findObject<Group>(ordinary));
    EXPECT_FALSE(Archive::findObject<Group>(0)->containsMember(FixOrGroupKey::group(spaceGroupId)));
    EXPECT_EQ(pageOwners(station), std::set<Touch::FixturePageKey>{hallPage});
    EXPECT_TRUE(selectedGroups().empty());
    EXPECT_FALSE(engine->spaceGroupCache().record(spaceGroupId));

    stack().undo();
    EXPECT_TRUE(Archive::findObject<Group>(spaceGroupId));
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(matrix));
    EXPECT_TRUE(Archive::findObject<FixtureSampler>(matrix));
    EXPECT_EQ(membersOf(0), topMembers);
    EXPECT_EQ(pageOwners(station), (std::set<Touch::FixturePageKey>{
                                       groupPage(spaceGroupId), groupPage(ordinary), hallPage}));
    EXPECT_TRUE(engine->spaceGroupCache().record(spaceGroupId));

    selection->selectGroups(both, SelectionManager::ClearAndSelect);
    stack().redo();
    EXPECT_FALSE(Archive::findObject<Group>(spaceGroupId));
    EXPECT_FALSE(Archive::findObject<FixtureSampler>(matrix));
    EXPECT_EQ(pageOwners(station), std::set<Touch::FixturePageKey>{hallPage});
    EXPECT_TRUE(selectedGroups().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(GroupCommandsTest, FixturesLeaveEverySpaceGroupThatListsThem)
{
    const Archive::ObjectId kept = fixtureIn(hall);
    const Archive::ObjectId leaving = fixtureIn(hall);
    const Archive::ObjectId unlisted = fixtureIn(lobby);
    const std::uint32_t first = spaceGroup(hall, idSet({kept, leaving}, 2000));
    const std::uint32_t second = spaceGroup(hall, idSet({leaving}, 2000));
    // An ordinary group listing the fixtures keeps them.
    const std::uint32_t ordinary = addGroup(80);
    edit([&] {
        auto group = Archive::editObject<Group>(ordinary);
        group->insertMember(keyOf(leaving), -1);
        group->insertMember(keyOf(unlisted), -1);
    });

    EXPECT_FALSE(RemoveFixturesFromGroupsCommand(idSet({unlisted}, 2000), *engine).prepare());
    EXPECT_FALSE(RemoveFixturesFromGroupsCommand(bitvector(), *engine).prepare());
    auto command = std::make_unique<RemoveFixturesFromGroupsCommand>(
        idSet({leaving, unlisted}, 2000), *engine);
    EXPECT_EQ(command->text(), QStringLiteral("Remove fixtures from groups"));
    EXPECT_EQ(command->removals(),
              (RemoveFixturesFromGroupsCommand::Removals{{first, {keyOf(leaving).value()}},
                                                         {second, {keyOf(leaving).value()}}}));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(membersOf(first), std::vector<FixOrGroupKey>{keyOf(kept)});
    EXPECT_TRUE(membersOf(second).empty());
    EXPECT_EQ(membersOf(ordinary), (std::vector<FixOrGroupKey>{keyOf(leaving), keyOf(unlisted)}));

    stack().undo();
    EXPECT_EQ(membersOf(first), (std::vector<FixOrGroupKey>{keyOf(kept), keyOf(leaving)}));
    EXPECT_EQ(membersOf(second), std::vector<FixOrGroupKey>{keyOf(leaving)});
    stack().redo();
    EXPECT_EQ(membersOf(first), std::vector<FixOrGroupKey>{keyOf(kept)});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(GroupCommandsTest, ThinningANestedGroupRebuildsEveryEnclosingGroup)
{
    const Archive::ObjectId fixture = fixtureIn(hall);
    const std::uint32_t inner = spaceGroup(hall, idSet({fixture}, 2000));
    const std::uint32_t outer = addGroup(90);
    const std::uint32_t unrelated = addGroup(91);
    edit([&] {
        Archive::editObject<Group>(outer)->insertMember(FixOrGroupKey::group(inner), -1);
        UsageTracker::addReference(5, inner, 5, outer);
    });
    const Archive::ObjectId playsInner = addTimelinePlaying(FixOrGroupKey::group(inner));
    const Archive::ObjectId playsOuter = addTimelinePlaying(FixOrGroupKey::group(outer));
    const Archive::ObjectId playsOther = addTimelinePlaying(FixOrGroupKey::group(unrelated));

    auto command =
        std::make_unique<RemoveFixturesFromGroupsCommand>(idSet({fixture}, 2000), *engine);
    const RemoveFixturesFromGroupsCommand& pushed = *command;
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_TRUE(pushed.removals().empty());
    EXPECT_EQ(pushed.rebuilds().count(playsInner), 1u);
    EXPECT_EQ(pushed.rebuilds().count(playsOuter), 1u);
    EXPECT_EQ(pushed.rebuilds().count(playsOther), 0u);
    EXPECT_TRUE(membersOf(inner).empty());
}

} // namespace
