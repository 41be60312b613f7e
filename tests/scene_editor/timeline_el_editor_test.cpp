// Editing the elements of a timeline scene: the limits and snapping of the three drags, one
// undo step per gesture with the 3-second merge window, the typed times and their refusals, and
// the Delete action.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include "model/programming/timeline_el.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class TimelineElEditorTest : public SceneEditorProjectTest
{
protected:
    // Elements on space 1's row of the timeline scene's 10 s timeline, then the scene opened.
    void openWith(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans)
    {
        addElements(spans);
        open(timelineScene);
        const bitvector used = editor().rowModel()->getUsedElementIds();
        ids.clear();
        for (auto id = used.find_first(); id != bitvector::npos; id = used.find_next(id))
            ids.push_back(std::uint32_t(id));
    }
    TovikTimelineElEditor& editor() { return sceneEditor().elementEditor(); }
    QUndoStack& steps() { return sceneEditor().undoStack(); }
    void selectAll() { editor().selectAll(); }
    // Drags the hit part of the element by the offset, without snapping to presets.
    std::int64_t drag(std::uint32_t id, TimelineElHit::Part part, std::int64_t offset,
                      bool commit = true)
    {
        editor().snapAction()->setChecked(false);
        const std::int64_t edge =
            part == TimelineElHit::EndEdge ? editor().getEndTime(id) : editor().getStartTime(id);
        editor().beginDrag(TimelineElHit{std::int32_t(id), edge, part});
        const std::int64_t at = editor().updateDrag(offset, 1.0);
        if (commit)
            editor().endDrag();
        settle();
        return at - edge;
    }
    std::int64_t start(std::size_t index) { return editor().getStartTime(ids[index]); }
    std::int64_t end(std::size_t index) { return editor().getEndTime(ids[index]); }

    std::vector<std::uint32_t> ids;
};

TEST_F(TimelineElEditorTest, AMoveKeepsTheSelectionInsideTheTimeline)
{
    openWith({{200, 900}, {1000, 1500}, {3000, 8000}});
    ASSERT_EQ(ids.size(), 3u);
    selectAll();
    EXPECT_EQ(drag(ids[1], TimelineElHit::Body, -5000, false), -200);
    EXPECT_EQ(drag(ids[1], TimelineElHit::Body, 5000, false), 2000);
    editor().cancelDrag();
    EXPECT_FALSE(editor().isDragging());
}

TEST_F(TimelineElEditorTest, EdgeDragsKeepTheShortestElementAtLeast100Ms)
{
    openWith({{0, 350}, {1000, 4000}});
    selectAll();
    EXPECT_EQ(drag(ids[1], TimelineElHit::StartEdge, 1000, false), 250);
    EXPECT_EQ(drag(ids[1], TimelineElHit::EndEdge, -1000, false), -250);
    editor().cancelDrag();
}

TEST_F(TimelineElEditorTest, AStartEdgeStopsAtTheElementBeforeIt)
{
    openWith({{0, 1000}, {1000, 2000}, {3200, 4000}});
    editor().select(ids[1], TimelineElEditor::Clear | TimelineElEditor::Select);
    EXPECT_EQ(drag(ids[1], TimelineElHit::StartEdge, -500, false), 0);
    editor().select(ids[2], TimelineElEditor::Clear | TimelineElEditor::Select);
    EXPECT_EQ(drag(ids[2], TimelineElHit::StartEdge, -5000, false), -1200);
    editor().cancelDrag();
}

TEST_F(TimelineElEditorTest, APressOnAnUnselectedElementSelectsItAlone)
{
    openWith({{0, 1000}, {2000, 3000}});
    editor().select(ids[0], TimelineElEditor::Select);
    QSignalSpy changes(&editor(), &TimelineElEditor::selectionChanged);
    editor().beginDrag(TimelineElHit{std::int32_t(ids[1]), 2500, TimelineElHit::Body});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(editor().selectedIds(), std::vector<std::uint32_t>{ids[1]});
    editor().cancelDrag();
}

TEST_F(TimelineElEditorTest, EdgesSnapToBoundariesWithinFivePixels)
{
    openWith({{0, 1000}, {2000, 3000}});
    EXPECT_TRUE(editor().isSnapToPresetsEnabled());
    EXPECT_EQ(editor().snapTime(1910, 0.05), 2000);
    EXPECT_EQ(editor().snapTime(1890, 0.05), 1900);
    EXPECT_FALSE(editor().snapToPresets(1890, 0.05).second);
    editor().snapAction()->setChecked(false);
    EXPECT_EQ(editor().snapTime(1910, 0.05), 1900);
}

TEST_F(TimelineElEditorTest, ADragThatEndsWhereItBeganPushesNothing)
{
    openWith({{0, 1000}});
    selectAll();
    drag(ids[0], TimelineElHit::Body, 0);
    EXPECT_EQ(steps().count(), 0);
}

TEST_F(TimelineElEditorTest, StartDragsWithinTheWindowAreOneStep)
{
    openWith({{1000, 3000}, {5000, 7000}});
    selectAll();
    drag(ids[0], TimelineElHit::StartEdge, 100);
    drag(ids[0], TimelineElHit::StartEdge, 100);
    EXPECT_EQ(start(0), 1200);
    EXPECT_EQ(start(1), 5200);
    EXPECT_EQ(steps().count(), 1);
    // A selection change starts a new step.
    selectAll();
    drag(ids[0], TimelineElHit::StartEdge, 100);
    EXPECT_EQ(steps().count(), 2);
    steps().undo();
    settle();
    EXPECT_EQ(start(0), 1200);
    steps().undo();
    settle();
    EXPECT_EQ(start(0), 1000);
}

TEST_F(TimelineElEditorTest, TypedLengthsAndRefusedTimes)
{
    openWith({{1000, 2000}, {5000, 5500}});
    selectAll();
    EXPECT_TRUE(editor().setLength(2000));
    settle();
    EXPECT_EQ(editor().getEndTime(ids[0]), 3000);
    EXPECT_EQ(editor().getEndTime(ids[1]), 7000);
    EXPECT_FALSE(editor().setLength(2000));
    // A start below 0, or one at or after an end, and an end at or before a start are refused.
    EXPECT_FALSE(editor().setStartTime(-10));
    EXPECT_FALSE(editor().setStartTime(3000));
    EXPECT_FALSE(editor().setEndTime(1000));
    EXPECT_EQ(steps().count(), 1);
}

TEST_F(TimelineElEditorTest, DeleteRemovesTheSelectedElementsAndDeselectsThem)
{
    openWith({{0, 1000}, {2000, 3000}});
    EXPECT_FALSE(editor().deleteAction()->isEnabled());
    editor().select(ids[1], TimelineElEditor::Select);
    EXPECT_TRUE(editor().deleteAction()->isEnabled());
    EXPECT_EQ(editor().deleteAction()->text(), QStringLiteral("Delete"));
    editor().deleteAction()->trigger();
    settle();
    EXPECT_FALSE(editor().selection().any());
    EXPECT_EQ(editor().rowModel()->getElementCount(), 1u);
    EXPECT_EQ(steps().count(), 1);
    // A discard of the edit brings it back.
    ui.answers = {AppUserInterface::Discard};
    sceneState().cancelAction()->trigger();
    settle();
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(elementsTimeline)->getElementCount(), 2u);
}

TEST_F(TimelineElEditorTest, ACommittedEditIsOneEditSceneStep)
{
    openWith({{1000, 3000}});
    selectAll();
    drag(ids[0], TimelineElHit::Body, 500);
    editor().setEndTime(5000);
    settle();
    EXPECT_EQ(steps().count(), 2);
    const int before = projectStack().count();
    sceneState().commitAction()->trigger();
    settle();
    EXPECT_EQ(projectStack().count(), before + 1);
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(elementsTimeline);
    EXPECT_EQ(timeline->getElementSpan(ids[0]), Timeline::Span(1500, 5000));
    projectStack().undo();
    settle();
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(elementsTimeline)->getElementSpan(ids[0]),
              Timeline::Span(1000, 3000));
}

} // namespace
