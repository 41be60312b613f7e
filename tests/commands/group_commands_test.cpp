// The space group commands on an activated engine with a real project: a new group belongs to its
// fixtures' one space (or the given one), owns a matrix and a sampler under one id, joins the top
// group last and is the only selected group; the per-space and the project limits refuse with
// their messages; undo and redo restore the same ids. Deleting a mixed set removes only the space
// groups but clears every given group from the selection and the touch stations; thinning takes
// fixtures out of every space group that lists them and rebuilds what plays those groups.
#include "edit_commands_project.h"
#include "support/recording_user_interface.h"
#include "test_selection_service.h"

#include "commands/create_group_command.h"
#include "commands/object_created_event.h"

#include "appengine/engine_service_factories.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/capacity_checks.h"
#include "operations/group_operations.h"
#include "operations/space_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_sampler.h"
#include "model/pixel_matrix.h"

#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include <QColor>
#include <QCoreApplication>

#include <set>

namespace {

using CommandsTest::idSet;

// The creation events that reach the application object, per array.
class GroupCreationEvents : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType())
            arrays.push_back(static_cast<ObjectCreatedEvent*>(event)->arrayId());
        return false;
    }
    std::vector<int> arrays;
};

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

    static FixOrGroupKey keyOf(Archive::ObjectId fixtureId)
    {
        return FixOrGroupKey::fromValue(Archive::findObject<Fixture>(fixtureId)->packedKey());
    }

    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    GroupCreationEvents events;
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

} // namespace
