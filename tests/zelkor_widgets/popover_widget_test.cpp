// Popovers: placement as a table of window, anchor, edge and sizes; the stack's reaction to
// presses, keys, wheels and window changes passed through the application hook; giving the
// content back; the popover action.
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"
#include "zelkor_widgets/popover_widget_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace popover_widget_test {

struct PlacementCase
{
    const char* name;
    QSize window;
    QRect anchor;
    int edge;
    QSize current;
    QRect geometry;
    int arrowEdge;
    int arrowOffset;
};

class PopoverPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

// Minimum 50 x 40, preferred 100 x 80; worked out by hand from the placement rules.
TEST_P(PopoverPlacementTest, Places)
{
    const PlacementCase& c = GetParam();
    const PopoverWidget::Placement place = PopoverWidget::placement(
        c.window, c.anchor, c.edge, QSize(50, 40), QSize(100, 80), c.current);
    EXPECT_EQ(place.geometry, c.geometry);
    EXPECT_EQ(place.arrowEdge, c.arrowEdge);
    EXPECT_EQ(place.arrowOffset, c.arrowOffset);
}

const QSize cur(100, 80);
INSTANTIATE_TEST_SUITE_P(
    Table, PopoverPlacementTest,
    ::testing::Values(
        PlacementCase{"Below",
                      {400, 300},
                      {100, 50, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {59, 70, 100, 80},
                      Qt::TopEdge,
                      0},
        PlacementCase{"AboveUnderMinimum",
                      {400, 300},
                      {100, 250, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {59, 170, 100, 80},
                      Qt::BottomEdge,
                      0},
        PlacementCase{"AboveUnderPreferred",
                      {400, 300},
                      {100, 220, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {59, 140, 100, 80},
                      Qt::BottomEdge,
                      0},
        PlacementCase{"BelowShrunk",
                      {400, 120},
                      {100, 40, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {59, 60, 100, 60},
                      Qt::TopEdge,
                      0},
        PlacementCase{"StaysAbove",
                      {400, 300},
                      {100, 150, 20, 20},
                      Qt::BottomEdge,
                      cur,
                      {59, 70, 100, 80},
                      Qt::BottomEdge,
                      0},
        PlacementCase{"AboveToBelowUnderMinimum",
                      {400, 300},
                      {100, 30, 20, 20},
                      Qt::BottomEdge,
                      cur,
                      {59, 50, 100, 80},
                      Qt::TopEdge,
                      0},
        PlacementCase{"AboveToBelowUnderPreferred",
                      {400, 300},
                      {100, 60, 20, 20},
                      Qt::BottomEdge,
                      cur,
                      {59, 80, 100, 80},
                      Qt::TopEdge,
                      0},
        PlacementCase{
            "FitsNowhere", {400, 60}, {100, 20, 20, 20}, Qt::TopEdge, cur, {0, 0, 100, 80}, 0, 0},
        PlacementCase{"ShiftedRightAtLeftEdge",
                      {400, 300},
                      {0, 50, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {0, 70, 100, 80},
                      Qt::TopEdge,
                      -41},
        PlacementCase{"ShiftedLeftAtRightEdge",
                      {400, 300},
                      {380, 50, 20, 20},
                      Qt::TopEdge,
                      cur,
                      {300, 70, 100, 80},
                      Qt::TopEdge,
                      39},
        PlacementCase{"WiderThanWindow",
                      {400, 300},
                      {100, 50, 20, 20},
                      Qt::TopEdge,
                      {500, 80},
                      {0, 70, 400, 80},
                      Qt::TopEdge,
                      -91},
        PlacementCase{"RightOfAnchor",
                      {400, 300},
                      {100, 100, 20, 20},
                      Qt::LeftEdge,
                      cur,
                      {120, 69, 100, 80},
                      Qt::LeftEdge,
                      0},
        PlacementCase{"LeftOfAnchor",
                      {400, 300},
                      {300, 100, 20, 20},
                      Qt::RightEdge,
                      cur,
                      {200, 69, 100, 80},
                      Qt::RightEdge,
                      0},
        PlacementCase{"RightShiftedDownAtTop",
                      {400, 300},
                      {100, 0, 20, 20},
                      Qt::LeftEdge,
                      cur,
                      {120, 0, 100, 80},
                      Qt::LeftEdge,
                      -31},
        PlacementCase{"RightToLeftWithoutRoom",
                      {400, 300},
                      {330, 100, 20, 20},
                      Qt::LeftEdge,
                      cur,
                      {230, 69, 100, 80},
                      Qt::RightEdge,
                      0},
        PlacementCase{
            "EdgeZeroStaysInCorner", {400, 300}, {100, 50, 20, 20}, 0, cur, {0, 0, 100, 80}, 0, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        return std::string(info.param.name);
    });

// Stands in for the application object's dispatch, which asks the popover hook once per event
// before delivery. The window's own events (resize, close, hide) reach it through an application
// event filter; input is delivered by the fixture's helpers below, because Qt hands unaccepted
// input on to the parents through the filter again, which the dispatch does not.
class PopoverDispatch : public QObject
{
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (dynamic_cast<QInputEvent*>(event))
            return false;
        return PopoverWidget::filterApplicationEvent(receiver, event);
    }
};

// Delivers one input event as the dispatch does: dropped when the hook says so.
void deliver(QWidget* receiver, QEvent* event)
{
    if (!PopoverWidget::filterApplicationEvent(receiver, event))
        QApplication::sendEvent(receiver, event);
}

void click(QWidget* receiver, const QPoint& pos = QPoint(3, 3))
{
    const QPoint global = receiver->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    deliver(receiver, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    deliver(receiver, &release);
}

void moveTo(QWidget* receiver, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, receiver->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    deliver(receiver, &move);
}

void pressKey(QWidget* receiver, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    deliver(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    deliver(receiver, &release);
}

void wheelAt(QWidget* receiver)
{
    const QPointF local(5, 5);
    QWheelEvent wheel(local, receiver->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    deliver(receiver, &wheel);
}

// A panel that gives one of its fields the focus as it shows.
class FocusingPanel : public QWidget
{
public:
    using QWidget::QWidget;
    QWidget* field = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    }
};

// Counts the wheel events it receives.
class WheelTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// Reports its close button in the popover's top-right 10 x 10 pixels.
class CornerCloseDelegate : public Popover::WidgetDelegate
{
public:
    bool isOverCloseButton(const QRect& rect, const QPoint& pos) const override
    {
        return QRect(rect.right() - 9, 0, 10, 10).contains(pos);
    }
};

class PopoverWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&dispatch);
        window.resize(400, 300);
        anchor = new QToolButton(&window);
        anchor->setGeometry(100, 50, 20, 20);
        secondAnchor = new QToolButton(&window);
        secondAnchor->setGeometry(250, 50, 20, 20);
        other = new QPushButton("Other", &window);
        other->setGeometry(10, 250, 80, 30);
        wheelTarget = new WheelTarget(&window);
        wheelTarget->setGeometry(300, 250, 50, 30);
        owner = new QWidget(&window);
        owner->hide();
        content = makeContent(owner);
        secondContent = makeContent(owner);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    void TearDown() override
    {
        PopoverWidget::closeAllPopovers();
        flushDeletes();
        qApp->removeEventFilter(&dispatch);
    }

    static QWidget* makeContent(QWidget* parent)
    {
        auto* widget = new QWidget(parent);
        auto* layout = new QVBoxLayout(widget);
        layout->addWidget(new QLineEdit);
        widget->setFixedSize(80, 60);
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PopoverWidget::Handle open(QWidget* what, QToolButton* from, int side = Qt::BottomEdge)
    {
        return PopoverWidget::showPopover(what, from, from->rect(), side, false);
    }

    PopoverDispatch dispatch;
    QWidget window;
    QToolButton* anchor = nullptr;
    QToolButton* secondAnchor = nullptr;
    QPushButton* other = nullptr;
    WheelTarget* wheelTarget = nullptr;
    QWidget* owner = nullptr;
    QWidget* content = nullptr;
    QWidget* secondContent = nullptr;
};

TEST_F(PopoverWidgetTest, ShowsBelowTheAnchorInsideItsWindow)
{
    const PopoverWidget::Handle handle = open(content, anchor);
    PopoverWidget* popover = handle.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_EQ(PopoverWidget::contentWidget(handle), content);
    EXPECT_EQ(popover->parentWidget(), &window);
    EXPECT_FALSE(popover->isWindow());
    EXPECT_EQ(popover->arrowEdge(), int(Qt::TopEdge));
    EXPECT_EQ(popover->anchorRect(), QRect(100, 50, 20, 20));
    EXPECT_EQ(popover->y(), 70);
    EXPECT_EQ(popover->x(), 109 - popover->width() / 2);
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(popover->isAncestorOf(content));
    EXPECT_TRUE(popover->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(PopoverWidgetTest, VisibleContentOpensNothing)
{
    const PopoverWidget::Handle first = open(content, anchor);
    const PopoverWidget::Handle second = open(content, secondAnchor);
    EXPECT_FALSE(PopoverWidget::isOpen(second));
    int popovers = 0;
    for (QWidget* child : window.findChildren<QWidget*>())
        popovers += dynamic_cast<PopoverWidget*>(child) ? 1 : 0;
    EXPECT_EQ(popovers, 1);
    EXPECT_TRUE(PopoverWidget::isOpen(first));
}

TEST_F(PopoverWidgetTest, ContentHiddenByItsOwnerIsShownInThePopover)
{
    content->hide();
    const PopoverWidget::Handle handle = open(content, anchor);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_TRUE(content->isVisible());
    EXPECT_GE(handle.popover()->width(), 80);
}

TEST_F(PopoverWidgetTest, SidesTurnIntoOppositeArrowEdges)
{
    const std::pair<int, int> sides[] = {{Qt::BottomEdge, Qt::TopEdge},
                                         {Qt::RightEdge, Qt::LeftEdge},
                                         {Qt::LeftEdge, Qt::RightEdge},
                                         {Qt::TopEdge, Qt::BottomEdge},
                                         {0, Qt::TopEdge},
                                         {5, Qt::TopEdge}};
    // Room on every side of the anchor.
    secondAnchor->setGeometry(190, 140, 20, 20);
    for (const auto& [side, edge] : sides) {
        const PopoverWidget::Handle handle = open(content, secondAnchor, side);
        ASSERT_NE(handle.popover(), nullptr);
        EXPECT_EQ(handle.popover()->arrowEdge(), edge) << side;
        PopoverWidget::closePopover(handle);
        flushDeletes();
        EXPECT_FALSE(PopoverWidget::isOpen(handle));
    }
}

TEST_F(PopoverWidgetTest, PressOnTheAnchorClosesAndIsSwallowed)
{
    QSignalSpy clicked(anchor, &QToolButton::clicked);
    const PopoverWidget::Handle handle = open(content, anchor);
    click(anchor);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(handle));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(content->parentWidget(), owner);
    EXPECT_FALSE(content->isVisible());
}

TEST_F(PopoverWidgetTest, PressElsewhereClosesOnlyTheTopAndIsDelivered)
{
    QSignalSpy clicked(other, &QPushButton::clicked);
    const PopoverWidget::Handle lower = open(content, anchor);
    const PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    click(other);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));
    EXPECT_EQ(clicked.count(), 1);
    // A press inside the remaining popover keeps it.
    click(content->findChild<QLineEdit*>());
    EXPECT_TRUE(PopoverWidget::isOpen(lower));
}

TEST_F(PopoverWidgetTest, EscapeClosesOnlyTheTop)
{
    const PopoverWidget::Handle lower = open(content, anchor);
    const PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    QWidget* focus = QApplication::focusWidget();
    pressKey(focus ? focus : secondContent, Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));
    EXPECT_EQ(secondContent->parentWidget(), owner);
}

// However the popover closes while its content has the focus, the focus goes back to the
// widget that had it when the popover opened, not on to the window's first button.
TEST_F(PopoverWidgetTest, ClosingGivesTheFocusBackToWhereItWas)
{
    auto* worked = new QLineEdit(&window);
    worked->setGeometry(150, 250, 80, 30);
    worked->show();
    const std::pair<const char*, std::function<void(const PopoverWidget::Handle&)>> closings[] = {
        {"closePopover", [](const PopoverWidget::Handle& h) { PopoverWidget::closePopover(h); }},
        {"Escape",
         [](const PopoverWidget::Handle&) {
             pressKey(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"press on the anchor", [this](const PopoverWidget::Handle&) { click(anchor); }},
        {"content closing", [this](const PopoverWidget::Handle&) {
             PopoverWidget::closePopoverContaining(content->findChild<QLineEdit*>());
         }}};
    for (const auto& [name, close] : closings) {
        worked->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), worked) << name;
        const PopoverWidget::Handle handle = open(content, anchor);
        ASSERT_TRUE(handle.popover()->isAncestorOf(QApplication::focusWidget())) << name;
        close(handle);
        flushDeletes();
        EXPECT_FALSE(PopoverWidget::isOpen(handle)) << name;
        EXPECT_EQ(QApplication::focusWidget(), worked) << name;
    }

    // A popover over another gives the focus back to the lower one's content.
    worked->setFocus(Qt::MouseFocusReason);
    const PopoverWidget::Handle lower = open(content, anchor);
    QWidget* const lowerFocus = QApplication::focusWidget();
    ASSERT_TRUE(lower.popover()->isAncestorOf(lowerFocus));
    const PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    PopoverWidget::closePopover(upper);
    flushDeletes();
    EXPECT_EQ(QApplication::focusWidget(), lowerFocus);
    PopoverWidget::closePopover(lower);
    flushDeletes();
    EXPECT_EQ(QApplication::focusWidget(), worked);
}

// A popover that closes while another window is active, as when its entry opened a helper, leaves
// its window's focus with the widget that had it: back in the window, the keys go there.
TEST_F(PopoverWidgetTest, ClosingWhileAnotherWindowIsActiveKeepsTheFocusForTheWindow)
{
    auto* worked = new QLineEdit(&window);
    worked->setGeometry(150, 250, 80, 30);
    worked->show();
    worked->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), worked);
    const PopoverWidget::Handle handle = open(content, anchor);
    ASSERT_TRUE(handle.popover()->isAncestorOf(QApplication::focusWidget()));

    QWidget helper;
    auto* field = new QLineEdit(&helper);
    helper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&helper));
    QApplication::setActiveWindow(&helper);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    PopoverWidget::closePopover(handle);
    flushDeletes();
    EXPECT_EQ(QApplication::focusWidget(), field) << "the helper keeps the keys";

    helper.hide();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QApplication::focusWidget(), worked);
}

// A panel of buttons that takes no focus itself, as the main window's "Add..." panel: the
// keys work in the popover, Tab and the arrows go round its buttons and do not leave it, Return
// and Enter press the focused button.
TEST_F(PopoverWidgetTest, KeysWorkInAPanelOfButtons)
{
    auto* panel = new QWidget(owner);
    auto* layout = new QVBoxLayout(panel);
    auto* first = new QToolButton;
    auto* disabled = new QToolButton;
    auto* hidden = new QToolButton;
    auto* last = new QToolButton;
    for (QToolButton* button : {first, disabled, hidden, last})
        layout->addWidget(button);
    disabled->setEnabled(false);
    hidden->hide();
    ASSERT_EQ(panel->focusPolicy(), Qt::NoFocus);
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), other);

    const PopoverWidget::Handle handle = open(panel, anchor);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_EQ(QApplication::focusWidget(), first);

    const std::pair<Qt::Key, QToolButton*> moves[] = {
        {Qt::Key_Tab, last},   {Qt::Key_Tab, first},    {Qt::Key_Backtab, last},
        {Qt::Key_Down, first}, {Qt::Key_Up, last},      {Qt::Key_Right, first},
        {Qt::Key_Left, last},  {Qt::Key_Backtab, first}};
    for (const auto& [key, expected] : moves) {
        pressKey(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), expected) << key;
    }

    QSignalSpy firstClicked(first, &QToolButton::clicked);
    QSignalSpy lastClicked(last, &QToolButton::clicked);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(firstClicked.count(), 1);
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    pressKey(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(lastClicked.count(), 1);
    EXPECT_EQ(firstClicked.count(), 1);

    pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(handle));
    EXPECT_EQ(QApplication::focusWidget(), other);
}

// A panel that gives one of its own fields the focus as it shows keeps that choice.
TEST_F(PopoverWidgetTest, APanelFocusingItsOwnFieldKeepsIt)
{
    auto* panel = new FocusingPanel(owner);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QToolButton);
    panel->field = new QLineEdit;
    layout->addWidget(panel->field);
    other->setFocus(Qt::MouseFocusReason);
    const PopoverWidget::Handle handle = open(panel, anchor);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    EXPECT_EQ(QApplication::focusWidget(), panel->field);
}

TEST_F(PopoverWidgetTest, WheelOutsideIsSwallowed)
{
    wheelAt(wheelTarget);
    EXPECT_EQ(wheelTarget->wheels, 1);
    const PopoverWidget::Handle handle = open(content, anchor);
    wheelAt(wheelTarget);
    EXPECT_EQ(wheelTarget->wheels, 1);
    EXPECT_TRUE(PopoverWidget::isOpen(handle));
}

TEST_F(PopoverWidgetTest, ResizingOrClosingTheWindowClosesAll)
{
    PopoverWidget::Handle lower = open(content, anchor);
    PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    window.resize(420, 320);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(lower));
    EXPECT_FALSE(PopoverWidget::isOpen(upper));

    lower = open(content, anchor);
    upper = open(secondContent, secondAnchor);
    window.close();
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(lower));
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
}

TEST_F(PopoverWidgetTest, HidingTheAnchorClosesDownToItsPopover)
{
    PopoverWidget::Handle lower = open(content, anchor);
    PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    secondAnchor->hide();
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));

    secondAnchor->show();
    upper = open(secondContent, secondAnchor);
    anchor->hide();
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_FALSE(PopoverWidget::isOpen(lower));
}

TEST_F(PopoverWidgetTest, TheAnchorOfAClosedPopoverLeavesTheOthersOpen)
{
    // The closed popover is only deleted later; its anchor hiding meanwhile is no reason to close
    // popovers opened since.
    const PopoverWidget::Handle first = open(content, anchor);
    PopoverWidget::closePopover(first);
    const PopoverWidget::Handle second = open(secondContent, secondAnchor);
    ASSERT_TRUE(secondContent->isVisible());
    anchor->hide();
    EXPECT_TRUE(secondContent->isVisible());
    flushDeletes();
    EXPECT_TRUE(PopoverWidget::isOpen(second));
    EXPECT_EQ(PopoverWidget::contentWidget(second), secondContent);
}

TEST_F(PopoverWidgetTest, MinimisingTheWindowKeepsThePopoverOpen)
{
    const PopoverWidget::Handle lower = open(content, anchor);
    const PopoverWidget::Handle upper = open(secondContent, secondAnchor);
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    flushDeletes();
    EXPECT_TRUE(PopoverWidget::isOpen(upper));
    EXPECT_EQ(PopoverWidget::contentWidget(upper), secondContent);
    EXPECT_EQ(PopoverWidget::contentWidget(lower), content);
    EXPECT_TRUE(secondContent->isVisible());
    // The stack kept its order: Escape closes the upper one first.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    PopoverWidget::filterApplicationEvent(secondContent, &escape);
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));
}

TEST_F(PopoverWidgetTest, ClosingByContentClosesDownToThePopoverHoldingIt)
{
    auto* third = makeContent(owner);
    const PopoverWidget::Handle a = open(content, anchor);
    const PopoverWidget::Handle b = open(secondContent, secondAnchor);
    auto* thirdAnchor = new QToolButton(&window);
    thirdAnchor->setGeometry(20, 150, 20, 20);
    thirdAnchor->show();
    const PopoverWidget::Handle c = open(third, thirdAnchor);
    PopoverWidget::closePopoverContaining(secondContent->findChild<QLineEdit*>());
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(c));
    EXPECT_FALSE(PopoverWidget::isOpen(b));
    EXPECT_TRUE(PopoverWidget::isOpen(a));
}

TEST_F(PopoverWidgetTest, PressOverTheCloseButtonCloses)
{
    CornerCloseDelegate delegate;
    const PopoverWidget::Handle handle = PopoverWidget::showPopover(
        content, anchor, anchor->rect(), Qt::BottomEdge, true, &delegate);
    PopoverWidget* popover = handle.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->hasMouseTracking());
    moveTo(popover, QPoint(popover->width() - 3, 3));
    EXPECT_TRUE(popover->closeButtonHovered());
    moveTo(popover, QPoint(2, popover->height() - 2));
    EXPECT_FALSE(popover->closeButtonHovered());
    moveTo(popover, QPoint(popover->width() - 3, 3));
    moveTo(other, QPoint(3, 3));
    EXPECT_FALSE(popover->closeButtonHovered());
    click(other);
    flushDeletes();
    ASSERT_FALSE(PopoverWidget::isOpen(handle));
    const PopoverWidget::Handle again = PopoverWidget::showPopover(content, anchor, anchor->rect(),
                                                                   Qt::BottomEdge, true, &delegate);
    popover = again.popover();
    ASSERT_NE(popover, nullptr);
    moveTo(popover, QPoint(popover->width() - 3, 3));
    EXPECT_TRUE(popover->closeButtonHovered());
    click(popover, QPoint(popover->width() - 3, 3));
    flushDeletes();
    EXPECT_FALSE(PopoverWidget::isOpen(again));
}

TEST_F(PopoverWidgetTest, ContentSurvivesItsPopoversWindow)
{
    auto* floating = new QWidget;
    floating->resize(200, 200);
    auto* floatingAnchor = new QToolButton(floating);
    floatingAnchor->setGeometry(10, 10, 20, 20);
    floating->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating));
    const PopoverWidget::Handle handle = open(content, floatingAnchor);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    delete floating;
    EXPECT_FALSE(PopoverWidget::isOpen(handle));
    ASSERT_FALSE(QPointer<QWidget>(content).isNull());
    EXPECT_EQ(content->parentWidget(), owner);
    // The stack holds nothing dangling: opening again works.
    EXPECT_TRUE(PopoverWidget::isOpen(open(content, anchor)));
}

TEST_F(PopoverWidgetTest, ActionOpensItsContentFromItsButton)
{
    QToolBar toolBar(&window);
    toolBar.setGeometry(150, 0, 200, 40);
    toolBar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    PopoverWidgetAction action(content, QKeySequence("Ctrl+K"), &window);
    action.setText("Filter");
    EXPECT_TRUE(action.isEnabled());
    toolBar.addAction(&action);
    toolBar.show();
    auto* button = qobject_cast<QToolButton*>(toolBar.widgetForAction(&action));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button->shortcut(), QKeySequence("Ctrl+K"));

    click(button);
    EXPECT_TRUE(content->isVisible());
    auto* popover = dynamic_cast<PopoverWidget*>(content->parentWidget());
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->closeButtonVisible());
    EXPECT_EQ(popover->anchorRect(), QRect(button->mapTo(&window, QPoint()), button->size()));

    // Disabling the action closes its popover; the content can be opened again afterwards.
    action.setEnabled(false);
    flushDeletes();
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(content->parentWidget(), owner);
    action.setEnabled(true);
    action.showPopoverFrom(&window);
    EXPECT_TRUE(content->isVisible());

    action.setWidget(nullptr);
    EXPECT_FALSE(action.isEnabled());
    PopoverWidgetAction empty(&window);
    EXPECT_FALSE(empty.isEnabled());
}

TEST_F(PopoverWidgetTest, ActionInATooNarrowToolBarOpensFromItsExtensionButton)
{
    // A tool bar too narrow for its buttons moves the last ones into the menu of its extension
    // button; the button there opens the popover, which points at the extension button.
    QToolBar toolBar(&window);
    toolBar.setGeometry(0, 0, 90, 40);
    for (const char* text : {"First", "Second", "Third"})
        toolBar.addAction(text);
    PopoverWidgetAction action(content, QKeySequence(), &window);
    action.setText("Add");
    toolBar.addAction(&action);
    toolBar.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* extension = toolBar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());
    QMenu* menu = extension->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(extension->mapToGlobal(QPoint(0, extension->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QToolButton* inMenu = nullptr;
    for (auto* button : menu->findChildren<QToolButton*>())
        if (button->defaultAction() == &action)
            inMenu = button;
    ASSERT_NE(inMenu, nullptr);
    ASSERT_TRUE(inMenu->isVisible());

    QTest::mouseClick(inMenu, Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(content->isVisible());
    auto* popover = dynamic_cast<PopoverWidget*>(content->parentWidget());
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->window(), &window);
    EXPECT_EQ(popover->anchorRect(), QRect(extension->mapTo(&window, QPoint()), extension->size()));
}

// From the keyboard: the entry chosen with the arrow keys in the extension menu opens the
// popover on Return or Enter, as a click on it does.
TEST_F(PopoverWidgetTest, ActionInTheExtensionMenuOpensOnReturn)
{
    QToolBar toolBar(&window);
    toolBar.setGeometry(0, 0, 90, 40);
    for (const char* text : {"First", "Second", "Third"})
        toolBar.addAction(text);
    PopoverWidgetAction action(content, QKeySequence(), &window);
    action.setText("Add");
    toolBar.addAction(&action);
    toolBar.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* extension = toolBar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    QMenu* menu = extension->menu();
    ASSERT_NE(menu, nullptr);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        menu->popup(extension->mapToGlobal(QPoint(0, extension->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(&action);
        ASSERT_EQ(menu->activeAction(), &action);
        QWidget* focus = QApplication::focusWidget();
        pressKey(focus && focus->window() == menu ? focus : menu, key);
        flushDeletes();
        EXPECT_FALSE(menu->isVisible()) << key;
        EXPECT_TRUE(content->isVisible()) << key;
        auto* popover = dynamic_cast<PopoverWidget*>(content->parentWidget());
        ASSERT_NE(popover, nullptr) << key;
        EXPECT_EQ(popover->anchorRect(),
                  QRect(extension->mapTo(&window, QPoint()), extension->size()));
        PopoverWidget::closeAllPopovers();
        flushDeletes();
    }
}

TEST_F(PopoverWidgetTest, ActionDisablesItselfWhenItsContentDies)
{
    PopoverWidgetAction action(content, QKeySequence(), &window);
    ASSERT_TRUE(action.isEnabled());
    // A replaced content's death does not concern the action.
    action.setWidget(secondContent);
    delete content;
    content = nullptr;
    EXPECT_TRUE(action.isEnabled());
    delete secondContent;
    secondContent = nullptr;
    EXPECT_FALSE(action.isEnabled());
}

} // namespace popover_widget_test
