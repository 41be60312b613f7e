// The three step kinds where the main window lacks their widgets: they run, point at nothing
// and never complete; their texts and anchor pairs (horizontal position in the low byte). The
// steps in the real main window are tested with the application object (tests/app).
#include "walkthrough_doubles.h"

#include "support/settings_sandbox.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/raise_control_tab.h"
#include "appengine/walkthrough/show_fixture_library.h"
#include "appengine/walkthrough/show_painter_widget.h"
#include "appengine/walkthrough/show_scene_library.h"
#include "appengine/walkthrough/walkthrough_alignment.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int mainWindowMember = 98;

// A main window with plain widgets under some names the steps look for, but without the
// classes they need ("TovikTabWidget", "PainterWidget") and without the control page.
class BareMainWindow : public EngineService
{
public:
    explicit BareMainWindow(std::vector<const char*> names = {"selectionContextTabWidget",
                                                              "fixtureLibraryWidget",
                                                              "sceneLibraryWidget"})
    {
        for (const char* name : names) {
            auto* child = new QWidget(&window);
            child->setObjectName(QString::fromLatin1(name));
        }
    }
    QObject* object() override { return &window; }
    QWidget window;
};

using StepFactory = std::function<std::unique_ptr<WalkthroughStep>(TovikAppEngine&)>;

struct StepCase
{
    const char* name;
    StepFactory make;
    const char* title;
    WalkthroughAlignment tip;
    WalkthroughAlignment anchor;
};

const StepCase stepCases[] = {
    {"RaiseControlTab", [](TovikAppEngine& e) { return std::make_unique<RaiseControlTab>(e); },
     "Click Control.", 0x0201, 0x0001},
    {"ShowPainterWidget", [](TovikAppEngine& e) { return std::make_unique<ShowPainterWidget>(e); },
     "Click to open the library.", 0x0001, 0x0201},
    {"ShowFixtureLibrary",
     [](TovikAppEngine& e) { return std::make_unique<ShowFixtureLibrary>(e); }, "Click Fixtures.",
     0x0102, 0x0100},
    {"ShowSceneLibrary", [](TovikAppEngine& e) { return std::make_unique<ShowSceneLibrary>(e); },
     "Click Scenes.", 0x0102, 0x0100},
};

class WalkthroughStepsTest : public ::testing::Test
{
protected:
    void SetUp() override { useTemporarySettings(); }
    void TearDown() override
    {
        EngineServiceFactories::clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(WalkthroughStepsTest, WalkthroughAnchorsPackTheHorizontalByteLow)
{
    using namespace WalkthroughAlign;
    EXPECT_EQ(pack(End, Centre), 0x0102);
    EXPECT_EQ(pack(Centre, End), 0x0201);
    EXPECT_EQ(pack(Start, Start), 0x0000);
    EXPECT_EQ(horizontal(0x0102), End);
    EXPECT_EQ(vertical(0x0102), Centre);
    EXPECT_EQ(horizontal(0x0200), Start);
    EXPECT_EQ(vertical(0x0200), End);
}

TEST_F(WalkthroughStepsTest, WalkthroughStepsWithoutTheirWidgetsRunAndNeverComplete)
{
    for (bool withWindow : {false, true}) {
        EngineServiceFactories::clearAll();
        if (withWindow) {
            EngineServiceFactories::set(mainWindowMember, [](TovikAppEngine&) {
                return std::unique_ptr<EngineService>(std::make_unique<BareMainWindow>());
            });
        }
        TovikAppEngine engine(nullptr, nullptr);
        QWidget* window = withWindow
                              ? static_cast<QWidget*>(engine.service(mainWindowMember)->object())
                              : nullptr;
        for (const StepCase& c : stepCases) {
            const std::string name = std::string(c.name) + (withWindow ? ", bare window" : "");
            auto made = std::make_unique<WalkthroughTest::ScriptedSequence>(
                engine, WalkthroughSequence::ActionDriven, 1);
            const StepFactory make = c.make;
            made->makeStep = [&engine, make](unsigned) { return make(engine); };
            WalkthroughExecutor executor;
            QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
            executor.start(std::move(made));
            ASSERT_TRUE(executor.isRunning()) << name;
            EXPECT_EQ(executor.target(), nullptr) << name;
            EXPECT_TRUE(executor.highlightRect().isNull()) << name;
            EXPECT_EQ(executor.text(), QString::fromLatin1(c.title)) << name;
            EXPECT_EQ(executor.detail(), QString()) << name;
            EXPECT_EQ(executor.tipAnchor(), c.tip) << name;
            EXPECT_EQ(executor.targetAnchor(), c.anchor) << name;
            // Shows and hides of everything there is complete nothing.
            std::vector<QObject*> receivers{&executor};
            if (window) {
                receivers.push_back(window);
                for (QWidget* child : window->findChildren<QWidget*>())
                    receivers.push_back(child);
            }
            for (QObject* receiver : receivers) {
                for (QEvent::Type type : {QEvent::Show, QEvent::Hide}) {
                    QEvent event(type);
                    EXPECT_FALSE(executor.filterEvent(receiver, &event)) << name;
                }
            }
            EXPECT_TRUE(executor.isRunning()) << name;
            EXPECT_EQ(finished.count(), 0) << name;
        }
    }
}

TEST_F(WalkthroughStepsTest, WalkthroughControlTabWithoutTabWidgetStillCompletesOnThePage)
{
    EngineServiceFactories::set(mainWindowMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(
            std::make_unique<BareMainWindow>(std::vector<const char*>{"controlContextWidget"}));
    });
    TovikAppEngine engine(nullptr, nullptr);
    auto* window = static_cast<QWidget*>(engine.service(mainWindowMember)->object());
    RaiseControlTab step(engine);
    EXPECT_EQ(step.targetWidget(), nullptr);
    EXPECT_TRUE(step.targetRect().isNull());
    QSignalSpy completed(&step, &WalkthroughStep::completed);
    QEvent show(QEvent::Show);
    EXPECT_FALSE(step.handleEvent(window, &show));
    EXPECT_EQ(completed.count(), 0);
    EXPECT_FALSE(step.handleEvent(window->findChild<QWidget*>("controlContextWidget"), &show));
    EXPECT_EQ(completed.count(), 1);
}

} // namespace
