// Selection on the canvas of a real engine: clicks on items by kind and modifiers, the pending
// click applied at the release, scene editing, Tab, and selection changes reaching the items.
#include "canvas_input_test.h"

#include "model/fixture.h"
#include "model/programming/scene.h"

#include <QSignalSpy>

namespace TovikPlanSceneTest {

using Ids = std::vector<Archive::ObjectId>;

class SelectionHandlerTest : public CanvasInputTest
{
};

TEST_F(SelectionHandlerTest, APressOnASelectedInstanceKeepsTheSelectionUntilTheRelease)
{
    buildCanvas();
    selection().selectFixtureInstances(
        Zelkor::makeBitvector(4000, instanceA) | Zelkor::makeBitvector(4000, instanceB), 1);
    EXPECT_TRUE(scene().fixtureItem(instanceA)->isSelected());
    EXPECT_TRUE(scene().fixtureItem(instanceB)->isSelected());

    press(instanceAt(instanceA));
    EXPECT_EQ(selectedIds(4), (Ids{instanceA, instanceB})) << "kept for a move";
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::FixturePressed);
    release(instanceAt(instanceA));
    EXPECT_EQ(selectedIds(4), Ids{instanceA});
    EXPECT_FALSE(scene().fixtureItem(instanceB)->isSelected());
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);

    QSignalSpy changes(&selection(), &SelectionManager::selectionChanged);
    click(instanceAt(instanceA));
    EXPECT_EQ(selectedIds(4), Ids{instanceA});
    for (const QList<QVariant>& change : changes)
        EXPECT_TRUE(change.at(1).value<IdChangeSet>().isEmpty()) << "nothing newly selected";

    // A plain press on another instance selects it at once, alone.
    press(instanceAt(instanceB));
    EXPECT_EQ(selectedIds(4), Ids{instanceB});
    release(instanceAt(instanceB));
}

TEST_F(SelectionHandlerTest, CtrlDeselectsASelectedSceneOnReleaseAndAddsAnotherAtOnce)
{
    buildCanvas();
    selection().selectScene(0, 5);
    ASSERT_TRUE(scene().sceneItem(0)->isSelected());

    press(sceneAt(2), Qt::ControlModifier);
    EXPECT_EQ(selectedIds(48), (Ids{0, 2})) << "added at the press";
    release(sceneAt(2), Qt::ControlModifier);

    press(sceneAt(0), Qt::ControlModifier);
    EXPECT_EQ(selectedIds(48), (Ids{0, 2}));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select) << "two scenes: no move";
    release(sceneAt(0), Qt::ControlModifier);
    EXPECT_EQ(selectedIds(48), Ids{2});
    EXPECT_FALSE(scene().sceneItem(0)->isSelected());
    EXPECT_TRUE(scene().sceneItem(2)->isSelected());
}

TEST_F(SelectionHandlerTest, APressOnEmptyCanvasClearsAllButSpaces)
{
    buildCanvas();
    TovikPlanSelectionHandler& handler = scene().selectionHandler();
    auto pressNothing = [&](Qt::KeyboardModifiers modifiers) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(QPointF(-300, -300));
        event.setButton(Qt::LeftButton);
        event.setModifiers(modifiers);
        EXPECT_EQ(handler.mousePressed(&event), nullptr);
    };
    // Past the kinds' exclusion rules, so that every kind holds something.
    auto selectSome = [&] {
        SelectionManager& plain = selection();
        plain.lock();
        plain.select(45, 2, 1);
        plain.select(2, fixtureA, 1);
        plain.select(4, instanceA, 1);
        plain.select(48, 0, 1);
        plain.select(50, 0, 1);
        plain.unlock();
    };
    selectSome();
    pressNothing(Qt::ControlModifier);
    EXPECT_FALSE(selectedIds(48).empty()) << "Ctrl clears nothing";
    pressNothing(Qt::NoModifier);
    EXPECT_TRUE(selectedIds(2).empty());
    EXPECT_TRUE(selectedIds(4).empty());
    EXPECT_TRUE(selectedIds(48).empty());
    EXPECT_TRUE(selectedIds(50).empty());
    EXPECT_EQ(selectedIds(45), Ids{2});
}

TEST_F(SelectionHandlerTest, SpacesAreSelectedOnRelease)
{
    buildCanvas();
    press(inSpace1);
    EXPECT_TRUE(selectedIds(45).empty()) << "pending until the release";
    release(inSpace1);
    EXPECT_EQ(selectedIds(45), Ids{1});
    EXPECT_TRUE(scene().spaceItem(1)->isSelected());
    // Ctrl on the selected space deselects it at the press.
    press(inSpace1, Qt::ControlModifier);
    EXPECT_TRUE(selectedIds(45).empty());
    release(inSpace1, Qt::ControlModifier);
    EXPECT_TRUE(selectedIds(45).empty());
}

TEST_F(SelectionHandlerTest, SceneEditingSelectsTheFixturesOfASpaceAndAltPicksTheElement)
{
    buildCanvas();
    sceneEditor->setCurrentScene(0);
    EXPECT_EQ(scene().selectionHandler().selectableKinds(), 7u);
    click(inSpace1);
    EXPECT_EQ(selectedIds(2), (Ids{fixtureA, fixtureB})) << "flags 5";
    click(inSpace1);
    EXPECT_TRUE(selectedIds(2).empty()) << "some were selected: flags 6";
    click(inRoot);
    EXPECT_TRUE(selectedIds(2).empty()) << "the root space lies outside the scene's space";
    EXPECT_TRUE(selectedIds(45).empty());

    // A fixture click selects the fixture; with Alt its element.
    click(instanceAt(instanceA));
    EXPECT_EQ(selectedIds(2), Ids{fixtureA});
    selection().clearSelection(2);
    click(instanceAt(instanceB), Qt::AltModifier);
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureB);
    EXPECT_EQ(selectedIds(3), Ids{fixture->elementIds().at(0)});

    // Outside scene editing Alt does nothing special.
    sceneEditor->setCurrentScene(-1);
    EXPECT_EQ(scene().selectionHandler().selectableKinds(), 31u);
    click(instanceAt(instanceC), Qt::AltModifier);
    EXPECT_EQ(selectedIds(4), Ids{instanceC});
}

TEST_F(SelectionHandlerTest, TabWalksTheFixturesByNumberAndWraps)
{
    buildCanvas();
    TovikPlanSelectionHandler& handler = scene().selectionHandler();
    EXPECT_FALSE(handler.selectNext()) << "nothing selected";
    EXPECT_TRUE(selectedIds(2).empty());

    selection().selectFixtures(
        Zelkor::makeBitvector(2000, fixtureA) | Zelkor::makeBitvector(2000, fixtureC), 1);
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureB}) << "the first by number";
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureC});
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureA});
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureB}) << "wrapped from the last";
    EXPECT_TRUE(key(Qt::Key_Backtab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureA});
    EXPECT_TRUE(scene().fixtureItem(instanceA)->isSelected());

    // A painter state swallows Tab.
    post<ActivateScenePainterEvent>();
    ASSERT_EQ(scene().interactionState(), TovikPlanScene::PlacingScene);
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedIds(2), Ids{fixtureA});
}

TEST_F(SelectionHandlerTest, SelectionChangesOfOtherKindsAndUnknownIdsChangeNoItem)
{
    buildCanvas();
    TovikPlanSelectionHandler& handler = scene().selectionHandler();
    IdChangeSet::Map other;
    other[19] = Zelkor::makeBitvector(40, 1);
    other[4] = Zelkor::makeBitvector(4000, 3999);
    handler.handleSelectionChange(IdChangeSet(), IdChangeSet(other));
    for (QGraphicsItem* item : scene().items())
        EXPECT_FALSE(item->isSelected());

    // Elements repaint their fixtures' items without selecting them.
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureA);
    selection().selectFixtureElement(fixture->elementIds().at(0), 1);
    EXPECT_FALSE(scene().fixtureItem(instanceB)->isSelected());
}

} // namespace TovikPlanSceneTest
