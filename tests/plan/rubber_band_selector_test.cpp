// The live rubber band on a real engine's canvas: what each update selects and deselects, Ctrl
// keeping the earlier selection, a cancelled drag giving it back, the UI context and the scene
// editor choosing the kind, and one selection change per call.
#include "canvas_input_test.h"

#include "plan/tovik_plan_fixture_item.h"

#include "model/fixture.h"

#include <algorithm>

#include <QSignalSpy>

namespace TovikPlanSceneTest {

using Ids = std::vector<Archive::ObjectId>;

class RubberBandTest : public CanvasInputTest
{
protected:
    void band(const QPointF& from, const QPointF& to, int phase,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        scene().selectionHandler().rubberBandSelect(from, to, modifiers, phase);
    }

    // Band corners: A lies at (380, 110)-(420, 130), B at (460, 390)-(500, 410).
    const QPointF start{370, 100};
    const QPointF overA{425, 135};
    const QPointF overAB{505, 415};
    const QPointF offAll{372, 102};
};

TEST_F(RubberBandTest, APlainBandClearsFirstThenFollowsTheInstancesItTouches)
{
    buildCanvas();
    selection().selectScene(0, 5);
    selection().selectFixtureInstance(instanceC, 1);
    QSignalSpy changes(&selection(), &SelectionManager::selectionChanged);

    band(start, overA, 0);
    EXPECT_EQ(selectedIds(4), Ids{instanceA});
    EXPECT_TRUE(selectedIds(48).empty());
    EXPECT_EQ(changes.count(), 1) << "one change per call";
    band(start, overAB, 0);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceB}));
    band(start, offAll, 0);
    EXPECT_TRUE(selectedIds(4).empty()) << "the band left both";
    band(start, overA, 0);
    const int before = changes.count();
    band(start, overA, 0);
    EXPECT_EQ(changes.count(), before) << "the same band changes nothing";
    band(start, overA, 1);
    EXPECT_EQ(selectedIds(4), Ids{instanceA}) << "the release keeps the selection";

    // Escape in a plain drag leaves what the clearing left: nothing.
    scene().selectionHandler().resetRubberBand();
    band(start, overAB, 0);
    band(start, overAB, 2);
    EXPECT_TRUE(selectedIds(4).empty());
}

TEST_F(RubberBandTest, TheBandMeetsTheInstancesTheScenesOwnSearchFinds)
{
    buildCanvas();
    // Over both, over A, a flat line across A, a corner touching nothing, and the whole plan.
    const std::vector<QRectF> bands{QRectF(start, overAB), QRectF(start, overA),
                                    QRectF(QPointF(400, 100), QPointF(400, 140)),
                                    QRectF(start, offAll), QRectF(0, 0, 4000, 4000)};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF& rect = bands[i];
        scene().selectionHandler().resetRubberBand();
        band(rect.topLeft(), rect.bottomRight(), 0);
        Ids expected;
        for (QGraphicsItem* item : scene().items(rect, Qt::IntersectsItemBoundingRect))
            if (item->type() == TovikPlanFixtureItem::Type)
                expected.push_back(static_cast<TovikPlanFixtureItem*>(item)->objectId());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selectedIds(4), expected);
        band(rect.topLeft(), rect.bottomRight(), 1);
    }
}

TEST_F(RubberBandTest, WithCtrlTheEarlierSelectionStaysAndEscapeRestoresIt)
{
    buildCanvas();
    selection().selectFixtureInstances(
        Zelkor::makeBitvector(4000, instanceA) | Zelkor::makeBitvector(4000, instanceC), 1);
    band(start, overAB, 0, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceB, instanceC}));
    band(start, offAll, 0, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceC})) << "B, added by the band, leaves";
    band(start, overAB, 0, Qt::ControlModifier);
    band(start, overAB, 2, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceC}));
}

TEST_F(RubberBandTest, ContextsAboveSixSelectNothingAndDeletedInstancesAreForgotten)
{
    buildCanvas();
    engine->contextManager().setContext(7);
    EXPECT_EQ(scene().selectionHandler().rubberBand().current(), nullptr);
    band(start, overAB, 0);
    EXPECT_TRUE(selectedIds(4).empty());
    band(start, overAB, 1);

    engine->contextManager().setContext(5);
    ASSERT_NE(scene().selectionHandler().rubberBand().current(), nullptr);
    band(start, overAB, 0);
    ASSERT_EQ(selectedIds(4), (Ids{instanceA, instanceB}));
    edit([this] {
        Archive::removeObject(4, Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceB));
    });
    const RubberBandContextData* current = scene().selectionHandler().rubberBand().current();
    EXPECT_FALSE(current->currentIds().test(instanceB));
    QSignalSpy changes(&selection(), &SelectionManager::selectionChanged);
    band(start, overA, 0);
    EXPECT_EQ(selectedIds(4), Ids{instanceA});
}

TEST_F(RubberBandTest, SceneEditingSelectsTheElementsOfTheEditsFixturesOnly)
{
    buildCanvas();
    sceneEditor->fixtures.set(fixtureA);
    sceneEditor->setCurrentScene(0);
    band(start, overAB, 0);
    const auto a = Archive::ConstObjectPtr<Fixture>::find(fixtureA);
    EXPECT_EQ(selectedIds(3), Ids{a->elementIds().at(0)}) << "B is outside the edit";

    // A scene of another type selects nothing; no scene goes back to the context's kind.
    band(start, overAB, 1);
    edit([] { addScene(3, Scene::Timeline, SpaceLocation(1, QPointF(350, 350))); });
    sceneEditor->setCurrentScene(3);
    EXPECT_EQ(scene().selectionHandler().rubberBand().current(), nullptr);
    sceneEditor->setCurrentScene(-1);
    ASSERT_NE(scene().selectionHandler().rubberBand().current(), nullptr);
    EXPECT_EQ(scene().selectionHandler().rubberBand().current()->interface()->kind(), 4);
}

TEST_F(RubberBandTest, ADragOnTheCanvasRunsTheBandLive)
{
    buildCanvas();
    press(start);
    moveTo(overA);
    EXPECT_EQ(scene().interactionState(), 2) << "the band is dragging";
    EXPECT_EQ(selectedIds(4), Ids{instanceA});
    moveTo(overAB);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceB}));
    release(overAB);
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceB}));
    EXPECT_TRUE(selectedIds(45).empty()) << "the space press gave way to the band";
    EXPECT_TRUE(scene().fixtureItem(instanceB)->isSelected());
}

} // namespace TovikPlanSceneTest
