// The tour's steps in a main window of stand-in classes: each finds its panel, the simulation
// step falls back to the tools panel without the simulator buttons, and the home step switches
// the context to home and ends the tour when the home page is hidden.
#include "main_window_doubles.h"

#include "support/settings_sandbox.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/walkthrough/activate_scene_painter.h"
#include "appengine/walkthrough/add_scene.h"
#include "appengine/walkthrough/highlight_browser.h"
#include "appengine/walkthrough/highlight_canvas.h"
#include "appengine/walkthrough/highlight_home.h"
#include "appengine/walkthrough/highlight_properties.h"
#include "appengine/walkthrough/highlight_simulation.h"
#include "appengine/walkthrough/highlight_tools.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace walkthrough_tour_steps_test {

constexpr int mainWindowMember = 98;
constexpr int scenePainterMember = 83;

class ScenePainterService : public EngineService
{
public:
    QObject* object() override { return &painter; }
    RecordingScenePainter painter;
};

class TourMainWindow : public EngineService
{
public:
    TourMainWindow()
    {
        window.resize(1000, 700);
        planView = new PlanView(&window);
        browser = new Browser(&window);
        properties = new PropertiesWidget(&window);
        context = new ContextWidget(&window);
        home = new HomeWidget(context);
    }
    QObject* object() override { return &window; }

    QWidget window;
    PlanView* planView;
    Browser* browser;
    PropertiesWidget* properties;
    ContextWidget* context;
    HomeWidget* home;
};

class WalkthroughTourStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(mainWindowMember, [this](TovikAppEngine&) {
            auto made = std::make_unique<TourMainWindow>();
            window = made.get();
            return std::unique_ptr<EngineService>(std::move(made));
        });
        EngineServiceFactories::set(scenePainterMember, [this](TovikAppEngine&) {
            auto made = std::make_unique<ScenePainterService>();
            scenePainter = &made->painter;
            return std::unique_ptr<EngineService>(std::move(made));
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        engine->service(mainWindowMember);
        engine->service(scenePainterMember);
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TovikAppEngine> engine;
    TourMainWindow* window = nullptr;
    RecordingScenePainter* scenePainter = nullptr;
};

TEST_F(WalkthroughTourStepsTest, WalkthroughTourStepsFindTheirPanels)
{
    ASSERT_NE(window, nullptr);
    struct Case
    {
        const char* title;
        std::function<std::unique_ptr<WalkthroughStep>()> make;
        QWidget* target;
        WalkthroughAlignment tip;
        WalkthroughAlignment anchor;
    };
    TovikAppEngine& e = *engine;
    const Case cases[] = {
        {"Canvas", [&e] { return std::make_unique<HighlightCanvas>(e); }, window->planView, 0x0000,
         0x0000},
        {"Browser", [&e] { return std::make_unique<HighlightBrowser>(e); }, window->browser, 0x0102,
         0x0100},
        {"Properties", [&e] { return std::make_unique<HighlightProperties>(e); },
         window->properties, 0x0102, 0x0100},
        {"Tools", [&e] { return std::make_unique<HighlightTools>(e); }, window->context, 0x0201,
         0x0001},
        {"Simulation", [&e] { return std::make_unique<HighlightSimulation>(e); }, window->context,
         0x0201, 0x0001},
        {"Walkthroughs and help", [&e] { return std::make_unique<HighlightHome>(e); }, window->home,
         0x0200, 0x0000},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<WalkthroughStep> step = c.make();
        EXPECT_EQ(step->title(), QString::fromLatin1(c.title));
        EXPECT_FALSE(step->text().isEmpty()) << c.title;
        EXPECT_EQ(step->targetWidget(), c.target) << c.title;
        EXPECT_TRUE(step->targetRect().isNull()) << c.title;
        EXPECT_EQ(step->toolTipAlignment(), c.tip) << c.title;
        EXPECT_EQ(step->targetAnchor(), c.anchor) << c.title;
    }
}

TEST_F(WalkthroughTourStepsTest, WalkthroughHomeStepSwitchesToHomeAndEndsWhenItHides)
{
    engine->contextManager().setContext(3);
    HighlightHome step(*engine);
    EXPECT_EQ(engine->contextManager().context(), 0);
    QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
    QEvent hide(QEvent::Hide);
    EXPECT_FALSE(step.handleEvent(window->context, &hide));
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_FALSE(step.handleEvent(window->home, &hide));
    EXPECT_EQ(cancelled.count(), 1);
    // Destroyed mid-step, the page matches nothing.
    delete window->home;
    EXPECT_EQ(step.targetWidget(), nullptr);
    EXPECT_FALSE(step.handleEvent(nullptr, &hide));
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(WalkthroughTourStepsTest, WalkthroughSceneStepsFollowTheScenePainterType)
{
    ASSERT_NE(scenePainter, nullptr);
    auto* painterPanel = new PainterWidget(&window->window);
    auto* library = new QWidget(painterPanel);
    library->setObjectName(QStringLiteral("sceneLibraryWidget"));
    {
        ActivateScenePainter step(*engine);
        EXPECT_EQ(step.targetWidget(), library);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        QEvent hide(QEvent::Hide);
        // Hidden with no type chosen: the walkthrough ends.
        EXPECT_FALSE(step.handleEvent(painterPanel, &hide));
        EXPECT_EQ(cancelled.count(), 1);
        scenePainter->choose(1);
        EXPECT_EQ(completed.count(), 1);
        // With a type chosen, hiding the panel does not end it.
        step.handleEvent(painterPanel, &hide);
        EXPECT_EQ(cancelled.count(), 1);
    }
    {
        AddScene step(*engine);
        EXPECT_EQ(step.targetWidget(), window->planView);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        scenePainter->choose(2);
        EXPECT_EQ(cancelled.count(), 0);
        scenePainter->choose(255);
        EXPECT_EQ(cancelled.count(), 1);
    }
}

} // namespace walkthrough_tour_steps_test
