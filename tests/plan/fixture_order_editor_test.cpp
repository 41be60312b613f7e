// The fixture order editor on the canvas of a real engine: loading the active space with its
// nested spaces, "+" and "-" with their limits and merging, numbers set for the selection, the
// patterns, Tab and Shift+Tab through the numbers, and the lifecycle: cancel and Escape leave
// the project alone, commit is one project step whose undo restores every number.
#include "canvas_input_test.h"

#include "plan/fixture_order_editor.h"
#include "plan/fixture_order_items.h"
#include "plan/plan_editor_engine_services.h"

#include "commands/set_fixture_order_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_order_state.h"
#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"

#include <QAction>

#include <gtest/gtest.h>

#include <map>

using namespace TovikPlanSceneTest;

namespace {

using Orders = std::map<Archive::ObjectId, int>;

class FixtureOrderEditorTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        registerPlanEditorEngineServices();
    }

    // Besides A and B in space 1 and C in the root: D in space 2 (nested in space 1) and E in
    // space 1, numbered 3 (A), 5 (B), 1 (D), 8 (E) and 4 (C).
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        edit([this] {
            fixtureD = numbered(QStringLiteral("D"), 4);
            fixtureE = numbered(QStringLiteral("E"), 5);
            instanceD = addInstance(fixtureD, 2, QPointF(20, 20));
            instanceE = addInstance(fixtureE, 1, QPointF(200, 150));
        });
        // The usage records learn the plan from what is committed.
        edit([] { UsageTracker::activateProject(); });
        store({{fixtureA, 3}, {fixtureB, 5}, {fixtureC, 4}, {fixtureD, 1}, {fixtureE, 8}});
        connect = QObject::connect(&editor(), &FixtureOrderEditor::orderChanged,
                                   [this](const bitvector& ids) { announced.push_back(ids); });
    }

    void TearDown() override
    {
        QObject::disconnect(connect);
        CanvasInputTest::TearDown();
    }

    FixtureOrderEditor& editor() { return *engineFixtureOrderEditor(*engine); }
    TovikUndoManager& undo() { return *engineUndoManager(*engine); }
    QUndoStack& projectStack() { return undo().projectStack(); }

    void store(const Orders& orders)
    {
        edit([&orders] {
            for (const auto& [id, order] : orders)
                Archive::ObjectPtr<Fixture>::edit(id)->setEffectOrder(std::uint32_t(order));
        });
    }
    static int stored(Archive::ObjectId id)
    {
        return int(Archive::ConstObjectPtr<Fixture>::find(id)->effectOrder());
    }
    Orders working()
    {
        Orders orders;
        for (const Archive::ObjectId id : {fixtureA, fixtureB, fixtureD, fixtureE})
            orders[id] = editor().orderOf(id);
        return orders;
    }

    void enter(Archive::ObjectId space = 1)
    {
        selection().setActiveSpace(space);
        post<ActivateFixtureOrderEditorEvent>();
    }
    void select(std::initializer_list<Archive::ObjectId> ids)
    {
        bitvector bits(2000);
        for (const Archive::ObjectId id : ids)
            bits.set(id);
        selection().selectFixtures(bits, 5);
    }
    std::vector<Archive::ObjectId> selectedFixtures() { return selectedIds(2); }

    Archive::ObjectId fixtureD = 0, fixtureE = 0, instanceD = 0, instanceE = 0;
    std::vector<bitvector> announced;
    QMetaObject::Connection connect;
};

TEST_F(FixtureOrderEditorTest, EnteringLoadsTheActiveSpaceWithItsNestedSpaces)
{
    enter();
    ASSERT_TRUE(editor().isActive());
    EXPECT_EQ(editor().spaceId(), 1u);
    EXPECT_EQ(working(), (Orders{{fixtureA, 3}, {fixtureB, 5}, {fixtureD, 1}, {fixtureE, 8}}));
    EXPECT_EQ(editor().orderOf(fixtureC), -1) << "C lies in the root, outside space 1";
    EXPECT_EQ(editor().fixtures().count(), 4u);
    EXPECT_EQ(editor().instances().count(), 4u);
    EXPECT_TRUE(editor().instances().test(instanceD));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], editor().fixtures());

    EXPECT_EQ(editor().stateText().title(),
              QStringLiteral("Setting effect order for %1...").arg(spaceDisplayName(1)));
    EXPECT_EQ(editor().stateText().tip(),
              QStringLiteral("Press +/- to increment/decrement. Press Escape to cancel."));
    EXPECT_EQ(engine->stateMachine().editFixtureOrder()->stateText(), &editor().stateText());
    EXPECT_EQ(editor().incrementAction()->shortcut(), QKeySequence(Qt::Key_Plus));
    EXPECT_EQ(editor().decrementAction()->shortcut(), QKeySequence(Qt::Key_Minus));
    EXPECT_EQ(editor().incrementAction()->text(), QStringLiteral("Increment"));
    EXPECT_EQ(editor().commitAction(), engine->stateMachine().editFixtureOrder()->commitAction());
    EXPECT_EQ(undo().activeStack(), &editor().undoStack());

    // The overlay draws the editor's order: a marker per instance, a node per number.
    FixtureOrderItems& overlay = scene().fixtureOrderItems();
    EXPECT_EQ(overlay.markers().size(), 4u);
    EXPECT_EQ(overlay.stepNodes().size(), 4u);
    select({fixtureD});
    editor().setSelectionOrder(5);
    EXPECT_EQ(overlay.stepNodes().size(), 3u) << "D now shares 5 with B";
}

TEST_F(FixtureOrderEditorTest, StepsStayWithin1And2000AndMergeOnOneSelection)
{
    store({{fixtureB, 2000}});
    enter();
    select({fixtureD});
    editor().decrementAction()->trigger();
    EXPECT_EQ(editor().orderOf(fixtureD), 1);
    select({fixtureB});
    editor().incrementAction()->trigger();
    EXPECT_EQ(editor().orderOf(fixtureB), 2000);
    ASSERT_EQ(editor().undoStack().count(), 2);

    select({fixtureA});
    for (int press = 0; press < 5; ++press)
        editor().incrementAction()->trigger();
    EXPECT_EQ(editor().orderOf(fixtureA), 8);
    ASSERT_EQ(editor().undoStack().count(), 3);
    EXPECT_EQ(editor().undoStack().text(2), QStringLiteral("Increment Effect Order"));
    editor().decrementAction()->trigger();
    ASSERT_EQ(editor().undoStack().count(), 3) << "+ then - on one selection is one step";
    EXPECT_EQ(editor().undoStack().text(2), QStringLiteral("Decrement Effect Order"));
    EXPECT_EQ(editor().orderOf(fixtureA), 7);

    editor().undoStack().undo();
    EXPECT_EQ(editor().orderOf(fixtureA), 3) << "one undo goes back before the first press";
    editor().undoStack().redo();
    EXPECT_EQ(editor().orderOf(fixtureA), 7);
    EXPECT_EQ(projectStack().count(), 0) << "nothing reaches the project while editing";
}

TEST_F(FixtureOrderEditorTest, StepsOnOneFixtureAndStaleIdsChangeOnlyWhatHasAnEntry)
{
    enter();
    editor().incrementFixture(fixtureE);
    editor().incrementFixture(fixtureE);
    EXPECT_EQ(editor().orderOf(fixtureE), 10);
    EXPECT_EQ(editor().undoStack().count(), 1);
    editor().decrementFixture(fixtureC);
    editor().incrementFixture(1999);
    editor().incrementFixture(0xFFFFFFFFu);
    EXPECT_EQ(working(), (Orders{{fixtureA, 3}, {fixtureB, 5}, {fixtureD, 1}, {fixtureE, 10}}));
    EXPECT_EQ(editor().orderOf(fixtureC), -1);
}

TEST_F(FixtureOrderEditorTest, ANumberForTheSelectionIsKeptWithin1And2000)
{
    enter();
    select({fixtureA, fixtureB});
    const std::pair<int, int> cases[] = {{0, 1}, {2001, 2000}, {-5, 2000}, {17, 17}, {2000, 2000}};
    for (const auto& [given, set] : cases) {
        editor().setSelectionOrder(given);
        EXPECT_EQ(editor().orderOf(fixtureA), set) << given;
        EXPECT_EQ(editor().orderOf(fixtureB), set) << given;
    }
    EXPECT_EQ(editor().orderOf(fixtureE), 8);
    ASSERT_EQ(editor().undoStack().count(), 1);
    EXPECT_EQ(editor().undoStack().text(0), QStringLiteral("Set Effect Order"));
}

TEST_F(FixtureOrderEditorTest, UsedNumbersMarkEveryGap)
{
    store({{fixtureA, 2}, {fixtureB, 2}, {fixtureD, 3}, {fixtureE, 7}});
    enter();
    EXPECT_EQ(editor().usedOrderNumbers(), (std::vector<int>{-1, 2, 3, -1, 7}));
    EXPECT_EQ(editor().orderSteps(), editor().usedOrderNumbers());
    EXPECT_EQ(editor().fixturesWithOrder(2).count(), 2u);
    EXPECT_EQ(editor().orderRange(editor().fixtures()), std::make_pair(2u, 7u));
    EXPECT_EQ(editor().orderRange(bitvector(2000)), std::make_pair(0xFFFFFFFFu, 0u));
    EXPECT_EQ(editor().nextOrder(3, false), 7);
    EXPECT_EQ(editor().nextOrder(7, false), -1);
    EXPECT_EQ(editor().nextOrder(7, true), 2);
    EXPECT_EQ(editor().nextOrder(4, true), 2) << "a number not in use wraps";
    EXPECT_EQ(editor().previousOrder(2), 7);
    EXPECT_EQ(editor().previousOrder(7), 3);
    EXPECT_EQ(editor().previousOrder(5), 7);
    post<DeactivateFixtureOrderEditorEvent>();

    // A fixture without a stored order has an entry, but its -1 is no number in use.
    store({{fixtureA, 1}, {fixtureB, 2}, {fixtureD, 3}, {fixtureE, -1}});
    enter();
    EXPECT_EQ(editor().orderOf(fixtureE), -1);
    EXPECT_EQ(editor().usedOrderNumbers(), (std::vector<int>{1, 2, 3}));
}

TEST_F(FixtureOrderEditorTest, TabAndShiftTabWalkTheNumbersAndWrap)
{
    enter();
    select({fixtureA, fixtureB});
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureE}) << "5 -> 8";
    key(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureD}) << "8 wraps to 1";
    selection().clearSelection(2);
    key(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureE}) << "the highest";
    selection().clearSelection(2);
    key(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureD}) << "the lowest";
    post<DeactivateFixtureOrderEditorEvent>();

    store({{fixtureD, 1}, {fixtureA, 2}, {fixtureE, 2}, {fixtureB, 3}});
    enter();
    select({fixtureA, fixtureE});
    key(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureD});
    key(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureB}) << "1 wraps to 3";
}

// A fixture without a stored number loads as -1: it is never a step of Tab or Shift+Tab, so the
// walk neither starts on it nor sticks there.
TEST_F(FixtureOrderEditorTest, TabPassesOverAFixtureWithoutANumber)
{
    store({{fixtureA, -1}});
    enter();
    ASSERT_EQ(editor().orderOf(fixtureA), -1);
    key(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureD}) << "the lowest number";
    select({fixtureA});
    key(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureD}) << "from no number";
    key(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureB}) << "1 -> 5";
    select({fixtureA});
    key(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureE}) << "the highest";
    select({fixtureD});
    key(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), std::vector<Archive::ObjectId>{fixtureE}) << "1 wraps to 8";
}

TEST_F(FixtureOrderEditorTest, APatternNumbersTheInstancesInTheSpaceAndNeverMerges)
{
    enter();
    select({fixtureA});
    editor().incrementSelection();
    // Space 1's frame: A (300, 20), E (200, 150), D (70, 70) from space 2, B (380, 300).
    editor().applyScanOrder(Zelkor::Edge(3), RasterAlongRows, 10);
    EXPECT_EQ(working(), (Orders{{fixtureA, 10}, {fixtureD, 11}, {fixtureE, 12}, {fixtureB, 13}}));
    editor().applyScanOrder(Zelkor::Edge(3), RasterAlongRows, 10);
    editor().incrementSelection();
    ASSERT_EQ(editor().undoStack().count(), 4);
    EXPECT_EQ(editor().undoStack().text(1),
              QStringLiteral("Set Effect Order to Left to Right Raster Downward"));
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().count(), 1u) << "the step announces its own fixtures";

    // No pattern: nothing at all.
    editor().applyScanOrder(Zelkor::Edge(5), RasterAlongRows, 1);
    editor().applyScanOrder(Zelkor::Edge(3), ScanOrder(7), 1);
    editor().applyPattern(OrderPattern(20), 1);
    EXPECT_EQ(editor().undoStack().count(), 4);

    // An instance removed while the editor runs is passed over, and its fixture loses its entry.
    edit([this] { Archive::removeObject(4, Archive::findObject(4, instanceD)); });
    editor().applyPattern(OrderPattern::RightToLeft, 1);
    EXPECT_EQ(working(), (Orders{{fixtureA, 2}, {fixtureD, -1}, {fixtureE, 3}, {fixtureB, 1}}));
}

TEST_F(FixtureOrderEditorTest, CancelAndEscapeLeaveTheProjectAlone)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        enter();
        select({fixtureA, fixtureE});
        editor().incrementSelection();
        editor().applyPattern(OrderPattern::TopToBottom, 50);
        if (escape)
            post<ExitCurrentModeEvent>();
        else
            engine->stateMachine().editFixtureOrder()->cancelAction()->trigger();
        flushQueuedCalls(&engine->stateMachine());
        EXPECT_FALSE(editor().isActive());
        EXPECT_EQ(stored(fixtureA), 3);
        EXPECT_EQ(stored(fixtureE), 8);
        EXPECT_EQ(projectStack().count(), 0);
        EXPECT_EQ(undo().activeStack(), &projectStack());
        EXPECT_EQ(editor().undoStack().count(), 0);
        EXPECT_EQ(editor().spaceId(), Archive::INVALID_OBJECT);
        EXPECT_TRUE(editor().orderTable().empty());
        EXPECT_TRUE(scene().fixtureOrderItems().markers().empty());
    }
    // Idle, the editor changes nothing.
    select({fixtureA});
    editor().incrementSelection();
    editor().applyPattern(OrderPattern::TopToBottom, 1);
    EXPECT_EQ(editor().undoStack().count(), 0);
}

TEST_F(FixtureOrderEditorTest, CommitIsOneProjectStepWhoseUndoRestoresEveryNumber)
{
    enter();
    editor().applyPattern(OrderPattern::BottomToTop, 100);
    select({fixtureA});
    editor().incrementSelection();
    engine->stateMachine().editFixtureOrder()->commitAction()->trigger();
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_FALSE(editor().isActive());
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_NE(dynamic_cast<const SetFixtureOrderCommand*>(projectStack().command(0)), nullptr);
    // Bottom to top: B (y 300), E (150), D (70), A (20, then "+").
    const Orders committed{{fixtureB, 100}, {fixtureE, 101}, {fixtureD, 102}, {fixtureA, 104}};
    for (const auto& [id, order] : committed)
        EXPECT_EQ(stored(id), order) << id;
    EXPECT_EQ(stored(fixtureC), 4);
    EXPECT_TRUE(editor().orderTable().empty());

    projectStack().undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(fixtureA), 3);
    EXPECT_EQ(stored(fixtureB), 5);
    EXPECT_EQ(stored(fixtureD), 1);
    EXPECT_EQ(stored(fixtureE), 8);

    // A commit that changes no number leaves the history as it was.
    enter();
    engine->stateMachine().editFixtureOrder()->commitAction()->trigger();
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().index(), 0);
}

TEST_F(FixtureOrderEditorTest, AFixtureRemovedWhileEditingIsLeftOutOfTheCommit)
{
    enter();
    select({fixtureA, fixtureE});
    editor().incrementSelection();
    edit([this] {
        Archive::removeObject(4, Archive::findObject(4, instanceE));
        Archive::removeObject(2, Archive::findObject(2, fixtureE));
    });
    engine->stateMachine().editFixtureOrder()->commitAction()->trigger();
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(stored(fixtureA), 4);
    projectStack().undo();
    EXPECT_EQ(stored(fixtureA), 3);
}

TEST_F(FixtureOrderEditorTest, ALanguageChangeSetsTheTextsAgain)
{
    enter();
    editor().incrementAction()->setText(QString());
    editor().decrementAction()->setToolTip(QString());
    // The engine's language pass reaches the editor through its member.
    engine->retranslate();
    EXPECT_EQ(editor().incrementAction()->text(), QStringLiteral("Increment"));
    EXPECT_EQ(editor().decrementAction()->toolTip(),
              QStringLiteral("Manually move the selected fixtures down the order"));
    EXPECT_TRUE(editor().stateText().title().startsWith(QStringLiteral("Setting effect order")));
}

} // namespace
