// The pixel grid's commands: the first edit of a sampler copies its defaults and undo clears
// the flag again, no-op edits are refused with the tolerances of the grid editor, merging
// keeps the value from before the first edit, a reset restores exactly which values were set,
// the editor's commit swaps the whole edit, and a sampler that is gone is refused or fails the
// step without damage.
#include "sampler_project_test.h"

#include "commands/commit_fixture_sampler_editor_command.h"
#include "commands/reset_fixture_sampler_geometry_command.h"
#include "commands/set_fixture_sampler_angle_command.h"
#include "commands/set_fixture_sampler_column_count_command.h"
#include "commands/set_fixture_sampler_position_command.h"
#include "commands/set_fixture_sampler_rect_command.h"
#include "commands/set_fixture_sampler_row_count_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_recordings.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using CommandsTest::idSet;

class FixtureSamplerCommandsTest : public CommandsTest::SamplerProjectTest
{
protected:
    static Archive::ConstObjectPtr<FixtureSampler> sampler(std::uint32_t id)
    {
        return Archive::findObject<FixtureSampler>(id);
    }
    Archive::ConstObjectPtr<FixtureSampler> sampler() const { return sampler(matrixId); }
    FixtureSamplerGeometry geometry() const { return sampler()->getGeometry(); }
    void clearOwnValues(bool grid, bool geometry)
    {
        edit([&] {
            auto edited = Archive::editObject<FixtureSampler>(matrixId);
            if (grid)
                edited->clearGrid();
            if (geometry)
                edited->clearGeometry();
        });
    }
    // A second sampler with a matrix of its own and no owner.
    Archive::ObjectId addSampler()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(8, id, Archive::ObjectPtr<PixelMatrix>::create());
            PendaxOperations::createFixtureSampler(id);
        });
        return id;
    }
    void removeSampler()
    {
        edit([&] { PendaxOperations::deleteFixtureSampler(matrixId); });
    }
    static bitvector samplers(std::initializer_list<Archive::ObjectId> ids)
    {
        return idSet(ids, FixtureSamplerCache::slotCount);
    }
};

TEST_F(FixtureSamplerCommandsTest, TheFirstCountOfASamplerStoresItsDefaultGridAndUndoClearsIt)
{
    clearOwnValues(true, false);
    const FixtureSampler::Grid defaults = FixtureSamplerCache::getDefaultGrid(matrixId);
    ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(matrixId, 5)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Row Count"));
    ASSERT_TRUE(sampler()->hasGrid());
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{5, defaults.columns}));
    EXPECT_EQ(Archive::findObject<PixelMatrix>(matrixId)->getSize(), QSize(defaults.columns, 5));
    // A second count of the same sampler merges: one undo goes back to the defaults.
    ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(matrixId, 7)));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_FALSE(sampler()->hasGrid());
    stack().redo();
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{7, defaults.columns}));
    // Columns are a class of their own.
    ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerColumnCountCommand>(matrixId, 3)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{7, 3}));
    stack().undo();
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{7, defaults.columns}));
}

TEST_F(FixtureSamplerCommandsTest, EditsThatChangeNothingAreRefused)
{
    // The sampler's own values: grid 10 x 10, centre (500, 500), size 1000 x 1000, angle 0.
    edit([&] {
        Archive::editObject<FixtureSampler>(matrixId)->setGeometry(
            FixtureSamplerGeometry(QPointF(0, 500), QSizeF(1000, 1000), 0));
    });
    using Make = std::function<std::unique_ptr<ArchiveCommand>()>;
    struct Case
    {
        const char* name;
        Make make;
        bool accepted;
    };
    const std::uint32_t id = matrixId;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto position = [id](double x, double y) {
        return
            [=] { return std::make_unique<SetFixtureSamplerPositionCommand>(id, QPointF(x, y)); };
    };
    const auto rect = [id](double w, double h) {
        return [=] {
            return std::make_unique<SetFixtureSamplerRectCommand>(id, QPointF(0, 500),
                                                                  QSizeF(w, h));
        };
    };
    const Case cases[] = {
        {"same rows", [id] { return std::make_unique<SetFixtureSamplerRowCountCommand>(id, 10); },
         false},
        {"other rows", [id] { return std::make_unique<SetFixtureSamplerRowCountCommand>(id, 9); },
         true},
        {"no rows", [id] { return std::make_unique<SetFixtureSamplerRowCountCommand>(id, 0); },
         false},
        {"negative columns",
         [id] { return std::make_unique<SetFixtureSamplerColumnCountCommand>(id, -1); }, false},
        {"columns beyond a grid",
         [id] { return std::make_unique<SetFixtureSamplerColumnCountCommand>(id, 65536); }, false},
        {"same columns",
         [id] { return std::make_unique<SetFixtureSamplerColumnCountCommand>(id, 10); }, false},
        {"y within 10^-12 relative", position(0, 500 * (1 + 1e-13)), false},
        {"y beyond 10^-12 relative", position(0, 500 * (1 + 1e-11)), true},
        {"x within 10^-12 of zero", position(1e-13, 500), false},
        {"x beyond 10^-12 of zero", position(1e-11, 500), true},
        {"non-finite position", position(nan, 500), false},
        {"infinite position", position(inf, 500), false},
        {"same rect", rect(1000 * (1 + 1e-13), 1000), false},
        {"other width", rect(1001, 1000), true},
        {"NaN size", rect(nan, 1000), false},
        {"same angle",
         [id] { return std::make_unique<SetFixtureSamplerAngleCommand>(samplers({id}), 0.0); },
         false},
        {"NaN angle",
         [id, nan] { return std::make_unique<SetFixtureSamplerAngleCommand>(samplers({id}), nan); },
         false},
        {"other angle",
         [id] { return std::make_unique<SetFixtureSamplerAngleCommand>(samplers({id}), 30.0); },
         true},
        {"stale id",
         [] { return std::make_unique<SetFixtureSamplerPositionCommand>(1700, QPointF(1, 1)); },
         false},
        {"reset of none",
         [] { return std::make_unique<ResetFixtureSamplerGeometryCommand>(samplers({1700})); },
         false},
        {"empty recording",
         [id] {
             return std::make_unique<CommitFixtureSamplerEditorCommand>(id,
                                                                        Archive::EditUndoData());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(push(c.make()), c.accepted);
        while (stack().canUndo())
            stack().undo();
        stack().clear();
    }
    EXPECT_EQ(geometry(), FixtureSamplerGeometry(QPointF(0, 500), QSizeF(1000, 1000), 0));
}

TEST_F(FixtureSamplerCommandsTest, ADragIsOneStepBackToTheGeometryBeforeIt)
{
    struct Case
    {
        const char* name;
        bool ownGeometry;
    };
    for (const Case c : {Case{"own geometry", true}, Case{"automatic geometry", false}}) {
        SCOPED_TRACE(c.name);
        clearOwnValues(false, !c.ownGeometry);
        const FixtureSamplerGeometry before = FixtureSamplerCache::getGeometry(matrixId);
        takeBuilt();
        for (int step = 1; step <= 3; ++step)
            ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerPositionCommand>(
                matrixId, QPointF(500 + 100 * step, 500))));
        EXPECT_EQ(stack().count(), 1);
        EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Position"));
        EXPECT_EQ(geometry().centre, QPointF(800, 500));
        EXPECT_EQ(geometry().angle, before.angle);
        EXPECT_FALSE(takeBuilt().empty());
        ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerRectCommand>(matrixId, QPointF(1, 2),
                                                                        QSizeF(-30, 40))));
        ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerRectCommand>(matrixId, QPointF(3, 4),
                                                                        QSizeF(-50, 60))));
        EXPECT_EQ(stack().count(), 2);
        EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Size"));
        EXPECT_EQ(geometry().size, QSizeF(-50, 60)) << "a negative width is stored as given";
        stack().undo();
        EXPECT_EQ(geometry().centre, QPointF(800, 500));
        stack().undo();
        EXPECT_EQ(sampler()->hasGeometry(), c.ownGeometry);
        EXPECT_EQ(FixtureSamplerCache::getGeometry(matrixId), before);
        stack().redo();
        EXPECT_EQ(geometry().centre, QPointF(800, 500));
        stack().undo();
        stack().clear();
    }
}

TEST_F(FixtureSamplerCommandsTest, GridPositionAndRectCommandsOnDifferentSamplersDoNotMerge)
{
    const Archive::ObjectId other = addSampler();
    using Make = std::function<std::unique_ptr<ArchiveCommand>(std::uint32_t)>;
    struct Case
    {
        const char* name;
        Make make;
    };
    const Case cases[] = {
        {"rows",
         [](std::uint32_t id) {
             return std::make_unique<SetFixtureSamplerRowCountCommand>(id, 5);
         }},
        {"columns",
         [](std::uint32_t id) {
             return std::make_unique<SetFixtureSamplerColumnCountCommand>(id, 5);
         }},
        {"position",
         [](std::uint32_t id) {
             return std::make_unique<SetFixtureSamplerPositionCommand>(id, QPointF(100, 100));
         }},
        {"rect",
         [](std::uint32_t id) {
             return std::make_unique<SetFixtureSamplerRectCommand>(id, QPointF(100, 100),
                                                                   QSizeF(20, 30));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(push(c.make(matrixId)));
        ASSERT_TRUE(push(c.make(other)));
        EXPECT_EQ(stack().count(), 2);
        stack().undo();
        EXPECT_FALSE(sampler(other)->hasGrid() || sampler(other)->hasGeometry());
        EXPECT_TRUE(sampler()->hasGrid() && sampler()->hasGeometry());
        stack().undo();
        stack().clear();
    }
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{10, 10}));
    EXPECT_EQ(geometry(), FixtureSamplerGeometry(QPointF(500, 500), QSizeF(1000, 1000), 0));
}

TEST_F(FixtureSamplerCommandsTest, AnglesMergeOnTheSameSamplersInTheSameOrder)
{
    const Archive::ObjectId other = addSampler();
    const auto turn = [this](const bitvector& ids, double angle) {
        return push(std::make_unique<SetFixtureSamplerAngleCommand>(ids, angle));
    };
    ASSERT_TRUE(turn(samplers({matrixId, other}), 10));
    ASSERT_TRUE(turn(samplers({matrixId, other}), 20));
    EXPECT_EQ(stack().count(), 1);
    ASSERT_TRUE(turn(samplers({matrixId}), 30));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(geometry().angle, 30);
    EXPECT_EQ(sampler(other)->getGeometry().angle, 20);
    stack().undo();
    stack().undo();
    EXPECT_EQ(geometry().angle, 0);
    EXPECT_TRUE(sampler()->hasGeometry());
    EXPECT_FALSE(sampler(other)->hasGeometry()) << "the other sampler had no geometry of its own";
}

TEST_F(FixtureSamplerCommandsTest, ResetThenUndoRestoresExactlyWhichValuesWereSet)
{
    const Archive::ObjectId other = addSampler();
    struct Case
    {
        bool grid;
        bool geometry;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", geometry " << c.geometry);
        edit([&] {
            auto edited = Archive::editObject<FixtureSampler>(matrixId);
            edited->setGrid(4, 6);
            edited->setGeometry(FixtureSamplerGeometry(QPointF(7, 8), QSizeF(90, 100), 15));
            if (!c.grid)
                edited->clearGrid();
            if (!c.geometry)
                edited->clearGeometry();
        });
        auto command =
            std::make_unique<ResetFixtureSamplerGeometryCommand>(samplers({matrixId, other}));
        EXPECT_EQ(command->entries().size(), 1u) << "the other sampler has nothing to reset";
        ASSERT_TRUE(push(std::move(command)));
        EXPECT_EQ(stack().undoText(), QStringLiteral("Reset Fixture Sampler Geometry"));
        EXPECT_FALSE(sampler()->hasGrid());
        EXPECT_FALSE(sampler()->hasGeometry());
        stack().undo();
        EXPECT_EQ(sampler()->hasGrid(), c.grid);
        EXPECT_EQ(sampler()->hasGeometry(), c.geometry);
        if (c.grid)
            EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{4, 6}));
        if (c.geometry)
            EXPECT_EQ(geometry(), FixtureSamplerGeometry(QPointF(7, 8), QSizeF(90, 100), 15));
        stack().clear();
    }
}

TEST_F(FixtureSamplerCommandsTest, UndoingACommitRevertsTheEditAndRebuildsTheSpace)
{
    const FixtureSamplerGeometry before = geometry();
    const PixelMatrix::Placements placed = placements();
    Archive::startRecordingEdits();
    QUndoStack editStack;
    manager.pushStack(&editStack);
    ASSERT_TRUE(
        push(std::make_unique<SetFixtureSamplerPositionCommand>(matrixId, QPointF(100, 100))));
    ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(matrixId, 2)));
    manager.popStack();
    Archive::EditUndoData recording = Archive::stopRecordingEdits();
    takeBuilt();
    ASSERT_TRUE(
        push(std::make_unique<CommitFixtureSamplerEditorCommand>(matrixId, std::move(recording))));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(stack().undoText().isEmpty());
    EXPECT_TRUE(takeBuilt().empty()) << "the first execution only takes the edit over";
    stack().undo();
    EXPECT_EQ(geometry(), before);
    EXPECT_EQ(sampler()->getGrid(), (FixtureSampler::Grid{10, 10}));
    EXPECT_TRUE(FixtureSamplerMapping::samePlacements(placements(), placed));
    EXPECT_EQ(takeBuilt().count(spaceTimeline), 1u) << "the owner space's own timeline";
    stack().redo();
    EXPECT_EQ(geometry().centre, QPointF(100, 100));
    EXPECT_EQ(sampler()->getGrid().rows, 2);
}

TEST_F(FixtureSamplerCommandsTest, ASamplerThatIsGoneFailsTheStepWithoutDamage)
{
    int reported = 0;
    const auto previous = ArchiveCommand::archiveErrorHandler;
    ArchiveCommand::archiveErrorHandler = [&](const QString&, const Archive::archive_exception& e) {
        EXPECT_EQ(e.code, Archive::ErrorCode::ObjectNotPresent);
        ++reported;
    };
    ASSERT_TRUE(
        push(std::make_unique<SetFixtureSamplerPositionCommand>(matrixId, QPointF(100, 100))));
    ASSERT_TRUE(push(std::make_unique<SetFixtureSamplerAngleCommand>(samplers({matrixId}), 45)));
    const PixelMatrix::Placements placed = placements();
    removeSampler();
    stack().undo();
    stack().undo();
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(sampler());
    EXPECT_TRUE(FixtureSamplerMapping::samePlacements(placements(), placed));
    EXPECT_FALSE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(matrixId, 3)));
    EXPECT_FALSE(
        push(std::make_unique<SetFixtureSamplerRectCommand>(matrixId, QPointF(), QSizeF(1, 1))));
    ArchiveCommand::archiveErrorHandler = previous;
}

TEST_F(FixtureSamplerCommandsTest, AngleAndResetOfASamplerRemovedSinceAreRefused)
{
    int reported = 0;
    const auto previous = ArchiveCommand::archiveErrorHandler;
    ArchiveCommand::archiveErrorHandler = [&](const QString&, const Archive::archive_exception&) {
        ++reported;
    };
    const Archive::ObjectId other = addSampler();
    auto angle = std::make_unique<SetFixtureSamplerAngleCommand>(samplers({matrixId, other}), 45);
    auto reset = std::make_unique<ResetFixtureSamplerGeometryCommand>(samplers({matrixId}));
    ASSERT_EQ(angle->angles().size(), 2u);
    ASSERT_EQ(reset->entries().size(), 1u);
    removeSampler();
    EXPECT_FALSE(push(std::move(angle)));
    EXPECT_FALSE(push(std::move(reset)));
    EXPECT_EQ(reported, 0) << "refused before the step, not failed in it";
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(sampler(other)->hasGeometry());
    ArchiveCommand::archiveErrorHandler = previous;
}

} // namespace
