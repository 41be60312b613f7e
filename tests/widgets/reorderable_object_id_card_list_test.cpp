// The reorderable card list: dragging cards with the mouse reorders the ids and reports each new
// order once; setting equal ids keeps the cards; a click reports nothing.
#include "widgets/reorderable_card_widget.h"
#include "widgets/reorderable_object_id_card_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace reorderable_object_id_card_list_test {

using Ids = std::vector<Archive::ObjectId>;

class ReorderableObjectIdCardListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<Ids>("std::vector<Archive::ObjectId>");
        list.setIds({10, 20, 30, 40}, [this](Archive::ObjectId id) {
            ++textCalls;
            return QString("Scene %1").arg(id);
        });
        list.resize(240, 500);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QApplication::processEvents();
    }

    QWidget* card(int index) { return list.widgetAt(index); }

    // Presses the card, carries it by dy pixels in small steps as a pointer does, releases it.
    void drag(int index, int dy)
    {
        QWidget* dragged = card(index);
        const QPoint pressed = dragged->rect().center();
        const QPoint globalStart = dragged->mapToGlobal(pressed);
        QTest::mousePress(dragged, Qt::LeftButton, {}, pressed);
        const int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            const QPoint global = globalStart + QPoint(0, dy * step / steps);
            const QPoint local = dragged->mapFromGlobal(global);
            QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(dragged, &move);
            QApplication::processEvents();
        }
        const QPoint global = globalStart + QPoint(0, dy);
        QTest::mouseRelease(dragged, Qt::LeftButton, {}, dragged->mapFromGlobal(global));
        QApplication::processEvents();
    }

    ReorderableObjectIdCardList list;
    int textCalls = 0;
};

TEST_F(ReorderableObjectIdCardListTest, CardsShowTheIdsInOrder)
{
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(card(0))->text(), "Scene 10");
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(card(3))->text(), "Scene 40");
    EXPECT_EQ(card(0)->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(card(0)->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_TRUE(card(0)->testAttribute(Qt::WA_Hover));
    EXPECT_EQ(list.frameShape(), QFrame::NoFrame);
}

TEST_F(ReorderableObjectIdCardListTest, TheFirstCardDraggedBelowTheThird)
{
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    const int height = card(0)->height();
    drag(0, 2 * height);
    ASSERT_EQ(changed.count(), 1);
    const Ids expected{20, 30, 10, 40};
    EXPECT_EQ(changed.at(0).at(0).value<Ids>(), expected);
    EXPECT_EQ(list.ids(), expected);
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(card(2))->text(), "Scene 10");
}

TEST_F(ReorderableObjectIdCardListTest, TheLastCardDraggedToTheTop)
{
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    drag(3, -4 * card(3)->height());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(list.ids(), (Ids{40, 10, 20, 30}));
}

TEST_F(ReorderableObjectIdCardListTest, AClickOrADropInPlaceReportsNothing)
{
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    QTest::mouseClick(card(1), Qt::LeftButton, {}, card(1)->rect().center());
    drag(1, card(1)->height() / 4);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(list.ids(), (Ids{10, 20, 30, 40}));
}

TEST_F(ReorderableObjectIdCardListTest, EqualIdsKeepTheCards)
{
    QWidget* first = card(0);
    const int calls = textCalls;
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    list.setIds({10, 20, 30, 40}, [](Archive::ObjectId) { return QString("other"); });
    EXPECT_EQ(card(0), first);
    EXPECT_EQ(textCalls, calls);
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(card(0))->text(), "Scene 10");

    list.setIds({30, 10}, [](Archive::ObjectId id) { return QString::number(id); });
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(card(0))->text(), "30");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ReorderableObjectIdCardListTest, NewIdsDuringADragEndTheDrag)
{
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    QWidget* dragged = card(0);
    const QPoint pressed = dragged->rect().center();
    const QPoint globalStart = dragged->mapToGlobal(pressed);
    QTest::mousePress(dragged, Qt::LeftButton, {}, pressed);
    for (int step = 1; step <= 6; ++step) {
        const QPoint global = globalStart + QPoint(0, 10 * step);
        QMouseEvent move(QEvent::MouseMove, dragged->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dragged, &move);
    }
    ASSERT_TRUE(list.isReorderActive());
    list.setIds({50, 60}, [](Archive::ObjectId id) { return QString::number(id); });
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, dragged->mapFromGlobal(globalStart));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.ids(), (Ids{50, 60}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(list.isReorderActive());
    int cards = 0;
    for (QWidget* child : list.innerWidget()->findChildren<QWidget*>())
        cards += dynamic_cast<ReorderableCardWidget*>(child) ? 1 : 0;
    EXPECT_EQ(cards, 2);
}

} // namespace reorderable_object_id_card_list_test
