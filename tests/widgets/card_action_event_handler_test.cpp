// The card action mix-in: which mouse events reach which hook, and which ones it consumes.
#include "card_test_support.h"

#include "widgets/card_action_event_handler.h"

#include <QMouseEvent>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <vector>

namespace card_action_event_handler_test {

using namespace card_test_support;

// Records the hook calls; presses answer pressResult.
class RecordingHandler : public CardActionEventHandler<>
{
public:
    bool actionPressed(quint32 id) override
    {
        pressed.push_back(id);
        return pressResult;
    }
    bool actionClicked(quint32 id) override
    {
        clicked.push_back(id);
        return false;
    }
    std::vector<quint32> pressed;
    std::vector<quint32> clicked;
    bool pressResult = true;
};

// A delegate-style handler that also receives the index.
class IndexHandler : public CardActionEventHandler<const QModelIndex&>
{
public:
    bool actionPressed(quint32 id, const QModelIndex& index) override
    {
        lastId = id;
        lastRow = index.row();
        return true;
    }
    quint32 lastId = 0;
    int lastRow = -1;
};

class CardActionEventHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        style = makeCardTestStyle();
        ASSERT_TRUE(style);
        card.rect = QRectF(0, 0, 300, 70);
        card.style = style.get();
        CardAction enabled;
        enabled.id = 11;
        enabled.state = QStyle::State_Enabled;
        CardAction disabled;
        disabled.id = 12;
        card.actions = {enabled, disabled};
        // The cells start at 300 - 24 - 2 cells; a cell is the button (icon + 8) and 2 pixels.
        cell = style->pixelMetric(QStyle::PM_ToolBarIconSize) + 8 + 2;
        left = 300 - 24 - 2 * cell;
        first = QPointF(left + 7.4, 35);
        second = QPointF(left + cell + 7, 35);
        above = QPointF(left + 7, 10);
    }

    // Over the first button, the second, and above both.
    int cell = 0;
    int left = 0;
    QPointF first;
    QPointF second;
    QPointF above;

    static QMouseEvent mouse(QEvent::Type type, QPointF at, Qt::MouseButton button)
    {
        return QMouseEvent(type, at, button, button == Qt::NoButton ? Qt::NoButton : button,
                           Qt::NoModifier);
    }

    std::unique_ptr<TovikStyle> style;
    CardStyle card;
    RecordingHandler handler;
};

TEST_F(CardActionEventHandlerTest, LeftPressOnAnEnabledActionCallsThePressHook)
{
    auto press = mouse(QEvent::MouseButtonPress, first, Qt::LeftButton);
    EXPECT_TRUE(handler.handleMouseEvent(&press, card));
    handler.pressResult = false;
    auto doubleClick = mouse(QEvent::MouseButtonDblClick, first, Qt::LeftButton);
    EXPECT_FALSE(handler.handleMouseEvent(&doubleClick, card));
    EXPECT_EQ(handler.pressed, (std::vector<quint32>{11, 11}));
    EXPECT_TRUE(handler.clicked.empty());
}

TEST_F(CardActionEventHandlerTest, LeftReleaseCallsTheClickHook)
{
    auto release = mouse(QEvent::MouseButtonRelease, first, Qt::LeftButton);
    EXPECT_FALSE(handler.handleMouseEvent(&release, card));
    EXPECT_EQ(handler.clicked, (std::vector<quint32>{11}));
}

TEST_F(CardActionEventHandlerTest, RightButtonIsNeverConsumed)
{
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        auto event = mouse(type, first, Qt::RightButton);
        EXPECT_FALSE(handler.handleMouseEvent(&event, card));
    }
    EXPECT_TRUE(handler.pressed.empty());
    EXPECT_TRUE(handler.clicked.empty());
}

TEST_F(CardActionEventHandlerTest, DisabledActionTakesTheEventWithoutAHook)
{
    auto press = mouse(QEvent::MouseButtonPress, second, Qt::LeftButton);
    EXPECT_TRUE(handler.handleMouseEvent(&press, card));
    auto release = mouse(QEvent::MouseButtonRelease, second, Qt::LeftButton);
    EXPECT_TRUE(handler.handleMouseEvent(&release, card));
    EXPECT_TRUE(handler.pressed.empty());
    EXPECT_TRUE(handler.clicked.empty());
}

TEST_F(CardActionEventHandlerTest, PressBesideTheActionsIsNotConsumed)
{
    auto press = mouse(QEvent::MouseButtonPress, above, Qt::LeftButton);
    EXPECT_FALSE(handler.handleMouseEvent(&press, card));
    auto onTitle = mouse(QEvent::MouseButtonPress, {50, 30}, Qt::LeftButton);
    EXPECT_FALSE(handler.handleMouseEvent(&onTitle, card));
    EXPECT_TRUE(handler.pressed.empty());
}

TEST_F(CardActionEventHandlerTest, MoveTellsWhetherThePointerIsOverAnAction)
{
    for (const auto& [at, over] : std::vector<std::pair<QPointF, bool>>{
             {first, true}, {second, true}, {above, false}, {{100, 30}, false}}) {
        auto move = mouse(QEvent::MouseMove, at, Qt::NoButton);
        EXPECT_EQ(handler.handleMouseEvent(&move, card), over) << at.x() << "," << at.y();
    }
    EXPECT_TRUE(handler.pressed.empty());
}

TEST_F(CardActionEventHandlerTest, PositionIsRoundedBeforeTheHitTest)
{
    // Rounds to the first cell's left edge.
    auto press = mouse(QEvent::MouseButtonPress, {left - 0.4, 35}, Qt::LeftButton);
    EXPECT_TRUE(handler.handleMouseEvent(&press, card));
    EXPECT_EQ(handler.pressed, (std::vector<quint32>{11}));
}

TEST_F(CardActionEventHandlerTest, OtherEventsAreNotConsumed)
{
    auto other = mouse(QEvent::NonClientAreaMouseButtonPress, first, Qt::LeftButton);
    EXPECT_FALSE(handler.handleMouseEvent(&other, card));
    EXPECT_TRUE(handler.pressed.empty());
}

TEST_F(CardActionEventHandlerTest, DelegateHooksReceiveTheIndex)
{
    QStandardItemModel model(3, 1);
    IndexHandler indexHandler;
    auto press = mouse(QEvent::MouseButtonPress, first, Qt::LeftButton);
    EXPECT_TRUE(indexHandler.handleMouseEvent(&press, card, model.index(2, 0)));
    EXPECT_EQ(indexHandler.lastId, 11u);
    EXPECT_EQ(indexHandler.lastRow, 2);
    auto release = mouse(QEvent::MouseButtonRelease, first, Qt::LeftButton);
    EXPECT_TRUE(indexHandler.handleMouseEvent(&release, card, model.index(2, 0)));
}

} // namespace card_action_event_handler_test
