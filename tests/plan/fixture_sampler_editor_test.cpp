// The pixel grid editor in a real engine: its action follows the one selected space with a pixel
// matrix or the current dynamic scene, an edit without changes leaves no trace, a whole edit is
// one project step, cancel restores the sampler exactly, the edited space is selected again
// afterwards, and a drag on the canvas moves and resizes the grid.
#include "canvas_input_test.h"
#include "fake_sampler_property_model.h"

#include "plan/fixture_sampler_editor.h"
#include "plan/plan_editor_engine_services.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/usage_tracker_sampler_access.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_mapping.h"
#include "model/object_display_names.h"
#include "model/pixel_matrix.h"

#include "operations/fixture_sampler_operations.h"
#include "operations/timeline_rebuild_collection.h"
#include "operations/timeline_rebuild_queue.h"

#include "support/timeline_playing.h"

#include "commands/commit_fixture_sampler_editor_command.h"
#include "zelkor_widgets/archive_command.h"

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace TovikPlanSceneTest;

namespace {

constexpr Archive::ObjectId gridSampler = 5;

class FixtureSamplerEditorTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        registerPlanEditorEngineServices();
        registerFakeSamplerPropertyModel(propertyModel);
    }

    // Space 1 (at (100, 100)) carries a 4 x 3 grid of 300 x 240 centred at (200, 200) of its own
    // coordinates, so at (300, 300) on the plan; space 2 has no pixel matrix.
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        previousUsage = FixtureSamplerMapping::setUsage(&usage);
        FixtureSamplerCache::invalidateAll();
        buildCanvas();
        samplerWatch = std::make_unique<Archive::ArrayTransponder>(49, 0);
        samplerWatch->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onFixtureSamplersChanged(signal);
        };
        edit([] {
            Archive::ObjectId matrix = gridSampler;
            Archive::addObject(8, matrix, Archive::ObjectPtr<PixelMatrix>::create());
            PendaxOperations::createFixtureSampler(gridSampler);
            auto sampler = Archive::editObject<FixtureSampler>(gridSampler);
            sampler->setGrid(4, 3);
            sampler->setGeometry(original);
            Archive::ObjectPtr<Space>::edit(1)->setPixelMatrixId(gridSampler);
        });
    }
    void TearDown() override
    {
        PendaxOperations::setTimelineRebuildQueue(nullptr);
        samplerWatch.reset();
        FixtureSamplerCache::invalidateAll();
        FixtureSamplerMapping::setUsage(previousUsage);
        CanvasInputTest::TearDown();
    }

    FixtureSamplerEditor& editor() { return *engine->serviceAs<FixtureSamplerEditor>(94); }
    QAction& editAction() { return *editor().editPixelGridAction(); }
    QUndoStack& projectStack() { return engineUndoManager(*engine)->projectStack(); }
    static Archive::ConstObjectPtr<FixtureSampler> sampler()
    {
        return Archive::findObject<FixtureSampler>(gridSampler);
    }
    void settle()
    {
        flushQueuedCalls(&engine->stateMachine());
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }
    void startEditing()
    {
        selection().selectSpace(1, 5);
        settle();
        ASSERT_TRUE(editAction().isEnabled());
        editAction().trigger();
        settle();
        ASSERT_TRUE(editor().isEditing());
    }
    void commit()
    {
        engine->stateMachine().editSpaceFixtureSampler()->commitAction()->trigger();
        settle();
    }
    // Commits or cancels the edit.
    void endEditing(bool committing)
    {
        if (committing)
            commit();
        else
            editor().cancelAction()->trigger();
        settle();
    }

    // Space 2 gets pixel matrix 6, still without its sampler.
    void giveSpaceTwoAMatrix()
    {
        edit([] {
            Archive::ObjectId matrix = 6;
            Archive::addObject(8, matrix, Archive::ObjectPtr<PixelMatrix>::create());
            Archive::ObjectPtr<Space>::edit(2)->setPixelMatrixId(matrix);
        });
    }
    // Records the timelines whose rebuilds the operations queue.
    void recordQueuedRebuilds()
    {
        PendaxOperations::setTimelineRebuildQueue([this](TimelineBuilder::OperationsMap& map) {
            for (const auto& entry : map)
                queuedTimelines.insert(entry.first);
        });
    }

    static inline const FixtureSamplerGeometry original{QPointF(200, 200), QSizeF(300, 240), 0};
    UsageTrackerSamplerAccess usage;
    const FixtureSamplerUsageAccess* previousUsage = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> samplerWatch;
    FakeSamplerPropertyModel* propertyModel = nullptr;
    std::set<unsigned> queuedTimelines;
};

TEST_F(FixtureSamplerEditorTest, TheActionIsOfferedForOneSelectedSpaceWithAPixelMatrix)
{
    ASSERT_NE(FixtureSamplerEditorAccess::of(*engine), nullptr);
    EXPECT_EQ(editAction().text(), QStringLiteral("Edit pixel grid..."));
    EXPECT_FALSE(editAction().isEnabled());
    struct Case
    {
        std::vector<Archive::ObjectId> spaces;
        bool enabled;
        int space;
    };
    const Case cases[] = {{{1}, true, 1}, {{1, 2}, false, -1}, {{2}, false, 2}, {{}, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spaces.size());
        selection().clearSelection(45);
        for (const Archive::ObjectId space : c.spaces)
            selection().selectSpace(space, 1);
        settle();
        EXPECT_EQ(editAction().isEnabled(), c.enabled);
        EXPECT_EQ(editor().spaceId(), c.space);
    }
}

TEST_F(FixtureSamplerEditorTest, EnteringAndLeavingWithoutChangesLeavesNoTrace)
{
    for (const bool committing : {false, true}) {
        SCOPED_TRACE(committing);
        startEditing();
        EXPECT_EQ(engineUndoManager(*engine)->stacks().front(), &editor().undoStack());
        EXPECT_EQ(editor().stateText().title(),
                  QStringLiteral("Editing matrix for %1...").arg(spaceDisplayName(1)));
        endEditing(committing);
        EXPECT_FALSE(editor().isEditing());
        EXPECT_EQ(projectStack().count(), 0);
        EXPECT_EQ(engineUndoManager(*engine)->stacks().front(), &projectStack());
    }
    // The sampler's panel shows the edited sampler for the edit's length.
    ASSERT_NE(propertyModel, nullptr);
    const int id = int(gridSampler);
    EXPECT_EQ(propertyModel->samplers, (std::vector<int>{id, -1, id, -1}));
}

TEST_F(FixtureSamplerEditorTest, AWholeEditIsOneProjectStepBackToTheGridBeforeIt)
{
    startEditing();
    EXPECT_TRUE(selected(45).none()) << "the edited space is not selected during the edit";
    for (int step = 1; step <= 3; ++step)
        editor().setPosition(QPointF(200 + 10 * step, 200));
    editor().setRect(QPointF(230, 210), QSizeF(100, 120));
    settle();
    EXPECT_EQ(editor().undoStack().count(), 2);
    EXPECT_EQ(editor().renderer().localRect(), QRectF(-50, -60, 100, 120));
    commit();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(sampler()->getGeometry(),
              FixtureSamplerGeometry(QPointF(230, 210), QSizeF(100, 120), 0));
    EXPECT_EQ(selectedIds(45), std::vector<Archive::ObjectId>{1});
    projectStack().undo();
    settle();
    EXPECT_EQ(sampler()->getGeometry(), original);
    projectStack().redo();
    EXPECT_EQ(sampler()->getGeometry().centre, QPointF(230, 210));
}

TEST_F(FixtureSamplerEditorTest, CancelRestoresTheSamplerExactly)
{
    startEditing();
    editor().setPosition(QPointF(10, 20));
    editor().setRect(QPointF(15, 25), QSizeF(-40, 50));
    settle();
    EXPECT_EQ(sampler()->getGeometry().size, QSizeF(-40, 50));
    engine->stateMachine().editSpaceFixtureSampler()->cancelAction()->trigger();
    settle();
    EXPECT_FALSE(editor().isEditing());
    EXPECT_EQ(sampler()->getGeometry(), original);
    EXPECT_TRUE(sampler()->hasGrid());
    EXPECT_EQ(editor().undoStack().count(), 0);
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(selectedIds(45), std::vector<Archive::ObjectId>{1}) << "selected again, alone";
}

// The project's clean state is taken when the edit starts; a cancel reports its revert with it,
// so that the project is unmodified again only when nothing was saved meanwhile. A commit reports
// no revert.
TEST_F(FixtureSamplerEditorTest, CancelReportsItsRevertWithTheCleanStateOfTheStart)
{
    quint64 clean = 7;
    std::vector<std::pair<quint64, bool>> reverts;
    ArchiveCommand::cleanStateHook = [&clean] { return clean; };
    ArchiveCommand::editsRevertedHook = [&reverts](quint64 state, bool reverted) {
        reverts.emplace_back(state, reverted);
    };
    startEditing();
    // The edit marks the project modified, and a save would give a new clean state.
    clean = 0;
    editor().setPosition(QPointF(10, 20));
    settle();
    endEditing(false);
    const auto cancelled = reverts;
    reverts.clear();

    clean = 8;
    startEditing();
    editor().setPosition(QPointF(10, 20));
    settle();
    endEditing(true);
    ArchiveCommand::cleanStateHook = nullptr;
    ArchiveCommand::editsRevertedHook = nullptr;

    EXPECT_EQ(cancelled, (std::vector<std::pair<quint64, bool>>{{7, true}}));
    EXPECT_TRUE(reverts.empty());
    EXPECT_EQ(sampler()->getGeometry().centre, QPointF(10, 20));
}

TEST_F(FixtureSamplerEditorTest, InTheSceneEditorTheActionFollowsTheCurrentDynamicScene)
{
    edit([] {
        addScene(3, Scene::Dynamic, SpaceLocation(1, QPointF(30, 30)));
        addScene(4, Scene::Static, SpaceLocation(2, QPointF(30, 30)));
        addScene(5, Scene::None, SpaceLocation(1, QPointF(40, 40)));
    });
    struct Case
    {
        int scene;
        int space;
        bool visible;
    };
    const Case cases[] = {
        {3, 1, true}, {4, 2, false}, {-1, -1, false}, {3, 1, true}, {5, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        sceneEditor->setCurrentScene(c.scene);
        EXPECT_EQ(editor().spaceId(), c.space);
        EXPECT_EQ(editAction().isVisible(), c.visible);
    }
}

TEST_F(FixtureSamplerEditorTest, DraggingInsideMovesTheGridAndAnEdgeResizesIt)
{
    startEditing();
    // The grid spans the plan from (150, 180) to (450, 420).
    moveTo(QPointF(300, 300));
    EXPECT_EQ(scene().cursor().shape(), Qt::SizeAllCursor);
    press(QPointF(300, 300));
    moveTo(QPointF(320, 310));
    moveTo(QPointF(340, 320));
    release(QPointF(340, 320));
    settle();
    EXPECT_EQ(sampler()->getGeometry().centre, QPointF(240, 220));
    EXPECT_EQ(editor().undoStack().count(), 1);
    // The right edge dragged past the left one: a negative width, the left edge in place.
    moveTo(QPointF(490, 340));
    EXPECT_EQ(editor().renderer().handle(), FixtureSamplerRenderer::Right);
    press(QPointF(490, 340));
    moveTo(QPointF(150, 340));
    release(QPointF(150, 340));
    settle();
    EXPECT_EQ(sampler()->getGeometry().size, QSizeF(-40, 240));
    EXPECT_EQ(sampler()->getGeometry().centre, QPointF(70, 220));
    commit();
    EXPECT_EQ(projectStack().count(), 1);
}

TEST_F(FixtureSamplerEditorTest, ASamplerRemovedBeforeTheEditEndsTheOffer)
{
    selection().selectSpace(1, 5);
    settle();
    ASSERT_EQ(editor().samplerId(), int(gridSampler));
    edit([] { PendaxOperations::deleteFixtureSampler(gridSampler); });
    EXPECT_EQ(editor().spaceId(), -1);
    EXPECT_FALSE(editAction().isEnabled());
    editor().setPosition(QPointF(1, 1));
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(FixtureSamplerEditorTest, ASpaceRemovedDuringTheEditIsSkippedAndCancelPutsItBack)
{
    startEditing();
    editor().setPosition(QPointF(210, 200));
    edit([] {
        PendaxOperations::deleteFixtureSampler(gridSampler);
        Archive::removeObject(45, Archive::findObject(45, 1));
    });
    EXPECT_EQ(editor().spaceId(), -1);
    editor().setPosition(QPointF(220, 200));
    editor().setRect(QPointF(220, 200), QSizeF(10, 10));
    editor().cancelAction()->trigger();
    settle();
    EXPECT_FALSE(editor().isEditing());
    ASSERT_TRUE(sampler()) << "the recording puts back what the edit removed";
    EXPECT_TRUE(Archive::findObject<Space>(1)) << "the space exists again";
    EXPECT_EQ(sampler()->getGeometry(), original);
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(FixtureSamplerEditorTest, TheActionFollowsTheSelectedSpaceGainingAndLosingItsPixelMatrix)
{
    selection().selectSpace(2, 5);
    settle();
    ASSERT_EQ(editor().spaceId(), 2);
    EXPECT_FALSE(editAction().isEnabled());
    giveSpaceTwoAMatrix();
    EXPECT_FALSE(editAction().isEnabled()) << "a pixel matrix without its sampler";
    edit([] { PendaxOperations::createFixtureSampler(6); });
    EXPECT_TRUE(editAction().isEnabled()) << "the new sampler completes the matrix";
    EXPECT_EQ(editor().samplerId(), 6);
    edit([] { Archive::ObjectPtr<Space>::edit(2)->setPixelMatrixId(Archive::INVALID_OBJECT); });
    EXPECT_FALSE(editAction().isEnabled());
    EXPECT_EQ(editor().samplerId(), -1);
    edit([] { Archive::ObjectPtr<Space>::edit(2)->setPixelMatrixId(6); });
    EXPECT_TRUE(editAction().isEnabled());
    EXPECT_EQ(editor().samplerId(), 6);
}

TEST_F(FixtureSamplerEditorTest, ASamplerAddedInSelectIsOfferedForTheSelectedSpace)
{
    selection().selectSpace(1, 5);
    settle();
    edit([] { PendaxOperations::deleteFixtureSampler(gridSampler); });
    ASSERT_FALSE(editAction().isEnabled());
    edit([] { PendaxOperations::createFixtureSampler(gridSampler); });
    EXPECT_EQ(editor().spaceId(), 1);
    EXPECT_EQ(editor().samplerId(), int(gridSampler));
    EXPECT_TRUE(editAction().isEnabled());
}

TEST_F(FixtureSamplerEditorTest, ASamplerRemovedDuringTheEditLeavesItsEndTheEditedIds)
{
    Archive::ObjectId playsSpace = Archive::INVALID_OBJECT;
    edit([&] { playsSpace = addTimelinePlayingRow(PendaxOperations::rowKeyOfKind(22, 1)); });
    recordQueuedRebuilds();
    for (const bool committing : {false, true}) {
        SCOPED_TRACE(committing);
        queuedTimelines.clear();
        startEditing();
        editor().setPosition(QPointF(210, 200));
        settle();
        edit([] { PendaxOperations::deleteFixtureSampler(gridSampler); });
        ASSERT_EQ(editor().samplerId(), -1) << "the offer ends";
        if (committing) {
            commit();
            ASSERT_EQ(projectStack().count(), 1);
            const auto* command =
                dynamic_cast<const CommitFixtureSamplerEditorCommand*>(projectStack().command(0));
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->samplerId(), gridSampler);
        } else {
            editor().cancelAction()->trigger();
            settle();
            EXPECT_EQ(queuedTimelines, std::set<unsigned>{unsigned(playsSpace)})
                << "the edited space is rebuilt";
            ASSERT_TRUE(sampler());
            EXPECT_EQ(sampler()->getGeometry(), original);
            EXPECT_TRUE(editAction().isEnabled()) << "offered again with its sampler back";
        }
        EXPECT_FALSE(editor().isEditing());
    }
}

TEST_F(FixtureSamplerEditorTest, ASpaceSelectedAtTheStartIsSelectedAloneAfterwards)
{
    for (const bool committing : {false, true}) {
        SCOPED_TRACE(committing);
        selection().clearSelection(45);
        startEditing();
        editor().setPosition(QPointF(200, 210 + int(committing)));
        selection().selectSpace(2, 1);
        settle();
        ASSERT_EQ(selectedIds(45), std::vector<Archive::ObjectId>{2});
        endEditing(committing);
        EXPECT_FALSE(editor().isEditing());
        EXPECT_EQ(selectedIds(45), std::vector<Archive::ObjectId>{1});
        EXPECT_EQ(editor().spaceId(), 1);
        EXPECT_TRUE(editAction().isEnabled());
    }
}

} // namespace
