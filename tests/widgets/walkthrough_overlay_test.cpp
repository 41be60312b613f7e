// The walkthrough veil over a window: what it dims, where it puts the tool tip, which presses it
// takes, which end the walkthrough and which reach the widgets, and how it follows the window.
// The application's events pass the executor and then the overlay, as the engine's hook does.
#include "../appengine/walkthrough_doubles.h"

#include "support/settings_sandbox.h"

#include "widgets/util/place_beside_rect.h"
#include "widgets/walkthrough_overlay.h"
#include "widgets/walkthrough_tool_tip.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace walkthrough_overlay_test {

using WalkthroughTest::ScriptedSequence;

// Offers every application event to the executor, then to the overlay.
class EventHook : public QObject
{
public:
    EventHook(WalkthroughExecutor& executor, WalkthroughOverlay& overlay)
        : m_executor(executor), m_overlay(overlay)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return m_executor.filterEvent(receiver, event) ||
               m_overlay.handleApplicationEvent(receiver, event);
    }

private:
    WalkthroughExecutor& m_executor;
    WalkthroughOverlay& m_overlay;
};

class WalkthroughOverlayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        engine = new TovikAppEngine(nullptr, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
        EngineServiceFactories::clearAll();
    }
    void SetUp() override
    {
        window.resize(800, 600);
        target = new QPushButton(QStringLiteral("Target"), &window);
        target->setGeometry(300, 250, 120, 40);
        other = new QPushButton(QStringLiteral("Other"), &window);
        other->setGeometry(10, 10, 80, 30);
        overlay = new WalkthroughOverlay(executor, &window);
        hook = std::make_unique<EventHook>(executor, *overlay);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        hook.reset();
        executor.finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void start(int mode, bool withTarget)
    {
        auto sequence = std::make_unique<ScriptedSequence>(*engine, mode, 3);
        if (withTarget)
            sequence->target = target;
        executor.start(std::move(sequence));
    }
    void clickAt(const QPoint& inWindow)
    {
        QWidget* under = window.childAt(inWindow);
        QWidget* receiver = under ? under : &window;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&window, inWindow));
    }

    static TovikAppEngine* engine;
    WalkthroughExecutor executor;
    QWidget window;
    QPushButton* target = nullptr;
    QPushButton* other = nullptr;
    WalkthroughOverlay* overlay = nullptr;
    std::unique_ptr<EventHook> hook;
};

TovikAppEngine* WalkthroughOverlayTest::engine = nullptr;

TEST_F(WalkthroughOverlayTest, TargetIsHighlightedAndTheRestDimmed)
{
    EXPECT_FALSE(overlay->isVisible());
    start(WalkthroughSequence::ActionDriven, true);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->size(), window.size());
    EXPECT_EQ(overlay->highlight(), QRect(300, 250, 120, 40));
    const QPointF corner = placeBesideRect(QSizeF(overlay->toolTip()->sizeHint()), 0x0102,
                                           QRectF(300, 250, 120, 40), 0x0100, QSizeF(800, 600));
    EXPECT_EQ(overlay->toolTip()->pos(), corner.toPoint());
    EXPECT_TRUE(overlay->toolTip()->isVisible());

    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor outside = image.pixelColor(700, 580);
    EXPECT_NEAR(outside.alphaF(), 0.75, 0.01);
    // The Window colour, up to the rounding of the blend.
    const QColor window = overlay->palette().color(QPalette::Window);
    EXPECT_NEAR(outside.red(), window.red(), 3);
    EXPECT_NEAR(outside.green(), window.green(), 3);
    EXPECT_NEAR(outside.blue(), window.blue(), 3);
    EXPECT_EQ(image.pixelColor(360, 270).alpha(), 0);
}

TEST_F(WalkthroughOverlayTest, MissingTargetDimsNothingAndTakesNoPress)
{
    start(WalkthroughSequence::ActionDriven, false);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->highlight().isNull());
    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixelColor(700, 580).alpha(), 0);
    QSignalSpy clicked(other, &QPushButton::clicked);
    clickAt(QPoint(40, 20));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(executor.isRunning());
    // Escape still ends it.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(executor.isRunning());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(WalkthroughOverlayTest, PressInsideTheHighlightActsAndKeepsTheWalkthrough)
{
    start(WalkthroughSequence::ActionDriven, true);
    QSignalSpy clicked(target, &QPushButton::clicked);
    clickAt(QPoint(360, 270));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(executor.isRunning());
}

TEST_F(WalkthroughOverlayTest, PressOutsideEndsTheWalkthroughAndStillActs)
{
    start(WalkthroughSequence::ActionDriven, true);
    QSignalSpy clicked(other, &QPushButton::clicked);
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    clickAt(QPoint(40, 20));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(executor.isRunning());
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(WalkthroughOverlayTest, TourButtonsOnTheToolTipStepAndAreConsumed)
{
    start(WalkthroughSequence::Tour, true);
    WalkthroughToolTip* tip = overlay->toolTip();
    // A widget under the tool tip's Next button gets nothing of the press.
    const QPoint next = tip->mapTo(&window, tip->nextRect().center().toPoint());
    auto* under = new QPushButton(QStringLiteral("Under"), &window);
    under->setGeometry(QRect(next - QPoint(20, 10), QSize(40, 20)));
    under->show();
    overlay->raise();
    QSignalSpy underClicked(under, &QPushButton::clicked);
    clickAt(next);
    EXPECT_EQ(executor.sequence()->stepIndex(), 1u);
    EXPECT_EQ(underClicked.count(), 0);
    clickAt(tip->mapTo(&window, tip->backRect().center().toPoint()));
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    // Tab steps on, Shift+Tab back, never below the first.
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(executor.sequence()->stepIndex(), 1u);
    QTest::keyClick(&window, Qt::Key_Backtab);
    QTest::keyClick(&window, Qt::Key_Backtab);
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    clickAt(tip->mapTo(&window, tip->closeRect().center().toPoint()));
    EXPECT_FALSE(executor.isRunning());
}

// A panel shown above the veil while the walkthrough runs (the help centre, opened with F1)
// takes its presses where the tool tip lies under it: the tool tip's Next does not step, the
// walkthrough goes on, and the panel's button is clicked.
TEST_F(WalkthroughOverlayTest, APanelShownAboveTheVeilTakesThePressesOverTheToolTip)
{
    start(WalkthroughSequence::Tour, true);
    WalkthroughToolTip* tip = overlay->toolTip();
    const QPoint next = tip->mapTo(&window, tip->nextRect().center().toPoint());
    auto* panel = new QPushButton(QStringLiteral("Browse"), &window);
    panel->setGeometry(QRect(next - QPoint(60, 20), QSize(120, 40)));
    panel->show();
    QSignalSpy panelClicked(panel, &QPushButton::clicked);
    clickAt(next);
    EXPECT_EQ(panelClicked.count(), 1);
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    delete panel;
}

TEST_F(WalkthroughOverlayTest, FollowsTheWindowAndTheTarget)
{
    start(WalkthroughSequence::ActionDriven, true);
    window.resize(640, 480);
    EXPECT_EQ(overlay->size(), QSize(640, 480));
    target->move(100, 120);
    EXPECT_EQ(overlay->highlight(), QRect(100, 120, 120, 40));
    // A target destroyed mid-step leaves the overlay as it was until the next layout.
    delete target;
    target = nullptr;
    window.resize(700, 500);
    EXPECT_TRUE(overlay->highlight().isNull());
    EXPECT_EQ(overlay->size(), QSize(700, 500));
}

} // namespace walkthrough_overlay_test
