// Selection handler: presses with and without Ctrl on selected and unselected items, the change
// deferred to the release, linked items, the event-id bits, guides that exclude items, and the
// signals each operation emits.
#include "item_cache_fixture.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/selection_handler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Scheduling;
using namespace Scheduling::Views;

namespace SelectionTests {

class SelectionHandlerTest : public ::testing::Test
{
protected:
    SelectionHandlerTest()
    {
        for (int i = 0; i < 4; ++i)
            owned.push_back(day.item(0, 60 * i, 60 * i + 30, 10 + i));
        // Item 0 continues in a second item of the same occurrence.
        piece = std::make_unique<Item>(QPoint(1, 0), 30, owned[0]->occurrence);
        owned[0]->linkItem(piece.get());
        piece->linkItem(owned[0].get());
    }

    Item* item(int i) { return owned[std::size_t(i)].get(); }
    bool eventBit(int id) const
    {
        return Zelkor::testBit(handler.selectedEvents(), std::size_t(id));
    }

    DayOccurrences day;
    std::vector<std::unique_ptr<Item>> owned;
    std::unique_ptr<Item> piece;
    SelectionHandler handler;
    QSignalSpy changed{&handler, &SelectionHandler::selectionChanged};
};

TEST_F(SelectionHandlerTest, PlainPressReplacesTheSelection)
{
    handler.selectItems({item(1), item(2)}, Select);
    changed.clear();
    handler.press(item(0), Qt::NoModifier);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(0), piece.get()}));
    EXPECT_TRUE(item(0)->selected && piece->selected);
    EXPECT_FALSE(item(1)->selected || item(2)->selected);
    EXPECT_TRUE(eventBit(10));
    EXPECT_FALSE(eventBit(11));
}

TEST_F(SelectionHandlerTest, PressOnASelectedItemWaitsForTheRelease)
{
    handler.selectItems({item(1), item(0)}, Select);
    changed.clear();
    handler.press(item(0), Qt::NoModifier);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(item(1)->selected);
    handler.release();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(0), piece.get()}));
    EXPECT_FALSE(item(1)->selected);
    handler.release();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SelectionHandlerTest, CtrlPressWithMultiSelection)
{
    handler.setMultiSelection(true);
    handler.press(item(1), Qt::NoModifier);
    handler.press(item(0), Qt::ControlModifier);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(1), item(0), piece.get()}));
    handler.press(item(0), Qt::ControlModifier);
    EXPECT_TRUE(item(0)->selected);
    handler.release();
    EXPECT_FALSE(item(0)->selected || piece->selected);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(1)}));
    EXPECT_FALSE(eventBit(10));
    EXPECT_TRUE(eventBit(11));
}

TEST_F(SelectionHandlerTest, CtrlPressWithoutMultiSelectionReplaces)
{
    handler.press(item(1), Qt::NoModifier);
    handler.press(item(2), Qt::ControlModifier);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(2)}));
    handler.selectItems({item(3)}, Select);
    handler.press(item(2), Qt::ControlModifier);
    handler.release();
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(2)}));
}

TEST_F(SelectionHandlerTest, SelectItemsAddsOnlyTheUnselected)
{
    handler.selectItem(item(0), Select);
    changed.clear();
    handler.selectItems({item(0), nullptr, item(1)}, Select);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(0), item(1)}));
    EXPECT_EQ(changed.count(), 1);
    handler.selectItems({item(2)}, Clear | Select);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(2)}));
    EXPECT_EQ(changed.count(), 2) << "the clear inside a selection emits nothing of its own";
    handler.selectItems({item(2)}, Deselect);
    EXPECT_TRUE(handler.selectedItems().empty());
    EXPECT_FALSE(eventBit(12));
}

TEST_F(SelectionHandlerTest, GuidesAndItemsExcludeEachOther)
{
    MouseAreaGuide guide(10, 1);
    handler.selectItems({item(0)}, Select);
    changed.clear();
    handler.selectGuide(&guide);
    EXPECT_TRUE(guide.isSelected());
    EXPECT_TRUE(handler.selectedItems().empty());
    EXPECT_FALSE(item(0)->selected);
    EXPECT_EQ(changed.count(), 1);

    handler.selectItems({item(1)}, Select);
    EXPECT_FALSE(guide.isSelected());
    EXPECT_EQ(handler.selectedGuide(), nullptr);
    handler.selectGuide(&guide);
    changed.clear();
    handler.selectGuide(&guide);
    EXPECT_EQ(changed.count(), 0);
    handler.deselectGuide();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(handler.hasSelection());
}

TEST_F(SelectionHandlerTest, ClearOnNothingEmitsNothing)
{
    handler.clear();
    handler.deselectGuide();
    handler.press(nullptr, Qt::NoModifier);
    EXPECT_EQ(changed.count(), 0);
    handler.selectItems({item(0)}, Select);
    handler.press(nullptr, Qt::NoModifier);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(handler.hasSelection());
    handler.selectItems({item(0)}, Select);
    changed.clear();
    handler.clearItemsQuietly();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(item(0)->selected);
}

TEST_F(SelectionHandlerTest, ItemsWithoutEventHaveNoBit)
{
    item(3)->eventId = -1;
    handler.selectItems({item(3)}, Select);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{item(3)}));
    EXPECT_EQ(handler.selectedEvents().count(), 0u);
    EXPECT_LE(handler.selectedEvents().size(), 64u);
}

} // namespace SelectionTests
