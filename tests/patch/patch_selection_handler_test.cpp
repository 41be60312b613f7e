#include "patch_test.h"

#include "patch/patch_view.h"
#include "patch/patch_view_selection_handler.h"

#include "appengine/item_under_mouse.h"

#include <QTest>

namespace PatchTest {

namespace {

// Three fixtures at 1-8, 9-12 and 41-43 of a shown DMX universe, the view over it.
class PatchSelectionTest : public PatchEngineTest
{
protected:
    void SetUp() override
    {
        PatchEngineTest::SetUp();
        universe = emptyUniverse();
        fixtures = {patchedFixture(8, universe, 1), patchedFixture(4, universe, 9),
                    patchedFixture(3, universe, 41)};
        view = std::make_unique<PatchView>(*engine);
        view->resize(8 * 58 + 20, 6 * 44);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        model->setUniverse(universe);
    }
    void TearDown() override
    {
        view.reset();
        PatchEngineTest::TearDown();
    }

    QPoint centreOf(int channel) const { return view->rectForChannel(channel).center(); }
    void press(int channel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, centreOf(channel));
    }
    void release(int channel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, centreOf(channel));
    }
    void click(int channel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(channel, modifiers);
        release(channel, modifiers);
    }
    std::size_t selectedEntries() const { return view->selection().count(); }
    bool fixtureSelected(int which) const
    {
        const bitvector& set = selection->selection(2);
        return fixtures[which] < set.size() && set.test(fixtures[which]);
    }

    std::uint32_t universe = 0;
    std::vector<Archive::ObjectId> fixtures;
    std::unique_ptr<PatchView> view;
};

TEST_F(PatchSelectionTest, ShiftClickSelectsEveryEntryStartingBetweenTheTwo)
{
    click(4);
    click(41, Qt::ShiftModifier);
    EXPECT_EQ(selectedEntries(), 3u);
    // The anchor stays: a shorter range replaces the longer one.
    click(10, Qt::ShiftModifier);
    EXPECT_EQ(selectedEntries(), 2u);
    EXPECT_TRUE(fixtureSelected(0));
    EXPECT_TRUE(fixtureSelected(1));
    EXPECT_FALSE(fixtureSelected(2));
}

TEST_F(PatchSelectionTest, ControlClickOnASelectedEntryDeselectsOnReleaseADragKeepsIt)
{
    click(0);
    click(9, Qt::ControlModifier);
    ASSERT_EQ(selectedEntries(), 2u);
    press(9, Qt::ControlModifier);
    EXPECT_EQ(selectedEntries(), 2u);
    release(9, Qt::ControlModifier);
    EXPECT_EQ(selectedEntries(), 1u);
    EXPECT_FALSE(fixtureSelected(1));

    click(9, Qt::ControlModifier);
    press(9, Qt::ControlModifier);
    QMouseEvent move(QEvent::MouseMove, centreOf(9) + QPoint(3, 0), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    release(9, Qt::ControlModifier);
    EXPECT_EQ(selectedEntries(), 2u);
}

TEST_F(PatchSelectionTest, PlainClickOnOneOfThreeKeepsThreeUntilRelease)
{
    view->selectionHandler().setAll(true);
    ASSERT_EQ(selectedEntries(), 3u);
    press(9);
    EXPECT_EQ(selectedEntries(), 3u);
    release(9);
    EXPECT_EQ(selectedEntries(), 1u);
    EXPECT_TRUE(fixtureSelected(1));
}

TEST_F(PatchSelectionTest, EmptyCellClearsTheManagersFixtures)
{
    click(0);
    ASSERT_TRUE(fixtureSelected(0));
    EXPECT_EQ(selection->selection(2).size(), 2000u);
    click(20);
    EXPECT_EQ(selectedEntries(), 0u);
    EXPECT_FALSE(selection->selection(2).any());
}

TEST_F(PatchSelectionTest, PlanSelectionSelectsEntriesWithoutWritingBack)
{
    bitvector ids(2000);
    ids.set(fixtures[2]);
    const IdChangeSet selected({{2, ids}});
    view->onSelectionChanged(IdChangeSet(), selected);
    EXPECT_EQ(selectedEntries(), 1u);
    EXPECT_FALSE(selection->selection(2).any());
    view->onSelectionChanged(selected, IdChangeSet());
    EXPECT_EQ(selectedEntries(), 0u);
}

TEST_F(PatchSelectionTest, NewlyShownUniverseTakesThePlanSelection)
{
    selection->select(2, fixtures[1], 5);
    const std::uint32_t other = emptyUniverse();
    model->setUniverse(other);
    EXPECT_EQ(selectedEntries(), 0u);
    model->setUniverse(universe);
    ASSERT_EQ(model->entries().size(), 3u);
    EXPECT_EQ(selectedEntries(), 1u);
    EXPECT_TRUE(view->isSelected(1));
}

// A selection made while the rows are rebuilt (fixtures dropped on the plan are selected before
// the patch shows their new state) reaches the rows with the rebuild; a rebuild keeps the rows of
// what is selected and drops the others.
TEST_F(PatchSelectionTest, ARebuiltPatchShowsWhatIsSelected)
{
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        std::vector<bool> rows;
    };
    const Case cases[] = {
        {"one fixture", {1}, {false, true, false}},
        {"two fixtures", {0, 2}, {true, false, true}},
        {"none", {}, {false, false, false}},
    };
    for (const Case& c : cases) {
        click(9);
        ASSERT_TRUE(view->isSelected(1)) << c.name;
        bitvector ids(2000);
        for (const int which : c.selected)
            ids.set(fixtures[std::size_t(which)]);
        selection->select(2, ids, 5);
        emit model->patchChanged();
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(view->isSelected(std::int32_t(row)), c.rows[row]) << c.name << " row " << row;
    }
}

TEST_F(PatchSelectionTest, HoverReportsTheFixtureUnderTheMouse)
{
    ItemUnderMouse* hover = engineItemUnderMouse(*engine);
    ASSERT_NE(hover, nullptr);
    QTest::mouseMove(view->viewport(), centreOf(10));
    EXPECT_EQ(hover->kind(), ItemUnderMouse::Fixture);
    EXPECT_EQ(hover->id(), int(fixtures[1]));
    QTest::mouseMove(view->viewport(), centreOf(20));
    EXPECT_NE(hover->id(), int(fixtures[1]));
    QTest::mouseMove(view->viewport(), centreOf(40));
    EXPECT_EQ(hover->id(), int(fixtures[2]));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->viewport(), &leave);
    EXPECT_EQ(hover->kind(), ItemUnderMouse::None);
}

} // namespace

} // namespace PatchTest
