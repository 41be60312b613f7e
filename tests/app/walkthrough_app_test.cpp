// Walkthroughs in the running application: the executor sees every key press through the
// application object's notify before the focused widget (Tab and Shift+Tab swallowed while a
// walkthrough runs and stepping a tour, Escape ending it and still delivered, a key press that
// comes through the platform window counted once); and the three step kinds in the real main
// window: the control tab, the add button and the painter panel's cards; and catalogue
// walkthroughs started from the walkthroughs helper and from a suggestion's "Show me how...";
// "Schedule an event" carried on through the schedule helper to its Add action.
#include "app/program_services.h"
#include "app_run.h"

#include "appengine/walkthrough_doubles.h"

#include "helpers/calendar_page.h"
#include "helpers/schedule_helper.h"
#include "helpers/suggestion_library.h"
#include "helpers/walkthroughs_helper.h"
#include "helpers/walkthroughs_page.h"
#include "support/modal_helper_watch.h"
#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"

#include "widgets/home/home_widget.h"
#include "widgets/home/suggestions_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/recording_fixture_painter.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/raise_control_tab.h"
#include "appengine/walkthrough/show_fixture_library.h"
#include "appengine/walkthrough/show_painter_widget.h"
#include "appengine/walkthrough/show_scene_library.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"

#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using WalkthroughTest::Log;
using WalkthroughTest::ScriptedSequence;

// Records the key presses that reach the widget it watches, leaving out the Shift key that
// comes with Shift+Tab.
class KeyRecorder : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Shift)
            keys.push_back(key);
        return false;
    }
    std::vector<int> keys;
};

class WalkthroughNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerWalkthroughEngineServices();
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(run->waitForLaunch());
        executor = engineWalkthroughExecutor(*run->app->engine());
        ASSERT_NE(executor, nullptr);
        field = std::make_unique<QLineEdit>();
        field->show();
        QApplication::setActiveWindow(field.get());
        field->setFocus();
        field->installEventFilter(&recorder);
    }
    void TearDown() override
    {
        if (field)
            field->removeEventFilter(&recorder);
        field.reset();
        run.reset();
        EngineServiceFactories::clearAll();
    }

    ScriptedSequence* start(int mode, unsigned count)
    {
        auto sequence = std::make_unique<ScriptedSequence>(*run->app->engine(), mode, count, &log);
        ScriptedSequence* started = sequence.get();
        executor->start(std::move(sequence));
        return started;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field.get(), Qt::Key(key), modifiers);
    }

    std::unique_ptr<AppRun> run;
    WalkthroughExecutor* executor = nullptr;
    std::unique_ptr<QLineEdit> field;
    KeyRecorder recorder;
    Log log;
};

TEST_F(WalkthroughNotifyTest, WalkthroughActionDrivenSwallowsTabAndBacktab)
{
    ScriptedSequence* sequence = start(WalkthroughSequence::ActionDriven, 3);
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_A);
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_A});
    ASSERT_TRUE(executor->isRunning());
    EXPECT_EQ(sequence->stepIndex(), 0u);
    EXPECT_EQ(log, (Log{"prepare", "create 0"}));
    // Once the walkthrough is over, Tab reaches the widgets again.
    executor->finish();
    press(Qt::Key_Tab);
    EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_A, Qt::Key_Tab}));
}

TEST_F(WalkthroughNotifyTest, WalkthroughTourTabGoesOnAndBacktabBackNotBelowTheFirst)
{
    ScriptedSequence* sequence = start(WalkthroughSequence::Tour, 3);
    QSignalSpy finished(executor, &WalkthroughExecutor::finished);
    struct Move
    {
        int key;
        unsigned index;
    };
    const Move moves[] = {{Qt::Key_Backtab, 0},
                          {Qt::Key_Tab, 1},
                          {Qt::Key_Tab, 2},
                          {Qt::Key_Backtab, 1},
                          {Qt::Key_Tab, 2}};
    for (const Move& move : moves) {
        press(move.key, move.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(executor->isRunning());
        EXPECT_EQ(sequence->stepIndex(), move.index) << move.key;
    }
    // Tab on the last step ends the tour through its completion.
    press(Qt::Key_Tab);
    EXPECT_FALSE(executor->isRunning());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(log.back(), "destroyed");
    EXPECT_EQ(log[log.size() - 2], "completed");
    EXPECT_TRUE(recorder.keys.empty());
}

TEST_F(WalkthroughNotifyTest, WalkthroughEscapeFinishesAndStillReachesTheFocusedWidget)
{
    for (int mode : {WalkthroughSequence::ActionDriven, WalkthroughSequence::Tour}) {
        recorder.keys.clear();
        start(mode, 2);
        QSignalSpy finished(executor, &WalkthroughExecutor::finished);
        press(Qt::Key_Escape);
        EXPECT_FALSE(executor->isRunning()) << mode;
        EXPECT_EQ(finished.count(), 1) << mode;
        EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_Escape}) << mode;
    }
}

TEST_F(WalkthroughNotifyTest, WalkthroughKeyThroughThePlatformWindowCountsOnce)
{
    ScriptedSequence* sequence = start(WalkthroughSequence::Tour, 3);
    QWindow* window = field->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(sequence->stepIndex(), 1u);
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_A});
}

// ---- The steps in the main window ----

class WalkthroughMainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerWalkthroughEngineServices();
        if (withFixturePainter) {
            EngineServiceFactories::set(FixturePainterAccess::member, [this](TovikAppEngine&) {
                auto made = std::make_unique<PainterPanelTest::RecordingFixturePainter>();
                painter = made.get();
                return std::unique_ptr<EngineService>(std::move(made));
            });
        }
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(run->waitForLaunch());
        ASSERT_TRUE(run->app->newProject());
        window = run->app->mainWindow();
        ASSERT_NE(window, nullptr);
        // Wide enough for the whole project tool bar, whose stand-ins here show their texts: its
        // add button on the bar itself. On a narrower window the button waits in the bar's
        // extension menu.
        window->resize(1920, 1080);
        executor = engineWalkthroughExecutor(*run->app->engine());
        ASSERT_NE(executor, nullptr);
        // The mode machine settles in its own turns of the event loop.
        TovikStateMachine& machine = run->app->engine()->stateMachine();
        ASSERT_TRUE(QTest::qWaitFor([&machine] { return machine.select()->active(); }));
    }
    void TearDown() override
    {
        PopoverWidget::closeAllPopovers();
        run.reset();
        EngineServiceFactories::clearAll();
    }

    // Runs a one-step walkthrough of the step made.
    void start(std::function<std::unique_ptr<WalkthroughStep>(TovikAppEngine&)> make)
    {
        TovikAppEngine& engine = *run->app->engine();
        auto sequence =
            std::make_unique<ScriptedSequence>(engine, WalkthroughSequence::ActionDriven, 1);
        sequence->makeStep = [&engine, make](unsigned) { return make(engine); };
        executor->start(std::move(sequence));
    }
    static void settle() { QCoreApplication::processEvents(); }

    QWidget* named(const char* name) const
    {
        return window->findChild<QWidget*>(QString::fromLatin1(name));
    }
    void openPainterPanel()
    {
        QWidget* button = named("painterToolButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton);
        PainterWidget* panel = window->painterPanel();
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }));
    }

    bool withFixturePainter = false;
    PainterPanelTest::RecordingFixturePainter* painter = nullptr;
    std::unique_ptr<AppRun> run;
    TovikGui* window = nullptr;
    WalkthroughExecutor* executor = nullptr;
};

TEST_F(WalkthroughMainWindowTest, WalkthroughRaiseControlTabHighlightsTheTabUntilShown)
{
    auto* tabs = qobject_cast<TovikTabWidget*>(named("selectionContextTabWidget"));
    QWidget* control = named("controlContextWidget");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(control, nullptr);
    auto* tabBar = tabs->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    ASSERT_FALSE(control->isVisible());
    QSignalSpy finished(executor, &WalkthroughExecutor::finished);
    start([](TovikAppEngine& engine) { return std::make_unique<RaiseControlTab>(engine); });
    ASSERT_TRUE(executor->isRunning());
    EXPECT_EQ(executor->target(), tabBar);
    const QRect tab = tabBar->tabRect(tabs->indexOf(control));
    ASSERT_TRUE(tab.isValid());
    EXPECT_EQ(executor->highlightRect(), tab);
    EXPECT_EQ(executor->text(), QStringLiteral("Click Control."));
    EXPECT_EQ(executor->tipAnchor(), 0x0201);
    EXPECT_EQ(executor->targetAnchor(), 0x0001);
    // Another tab lies outside the highlight: the overlay ends the walkthrough, and the click
    // still reaches the tab bar.
    const int other = (tabs->indexOf(control) + 1) % tabBar->count();
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(other).center());
    settle();
    EXPECT_FALSE(executor->isRunning());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(tabBar->currentIndex(), other);
    // Started again, the control tab completes the step.
    start([](TovikAppEngine& engine) { return std::make_unique<RaiseControlTab>(engine); });
    ASSERT_TRUE(executor->isRunning());
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tab.center());
    settle();
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(executor->isRunning());
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(WalkthroughMainWindowTest, WalkthroughShowPainterWidgetCompletesWhenThePanelShows)
{
    QWidget* button = named("painterToolButton");
    ASSERT_NE(button, nullptr);
    start([](TovikAppEngine& engine) { return std::make_unique<ShowPainterWidget>(engine); });
    EXPECT_EQ(executor->target(), button);
    EXPECT_EQ(executor->highlightRect(), QRect(QPoint(0, 0), button->size()));
    EXPECT_EQ(executor->text(), QStringLiteral("Click to open the library."));
    EXPECT_EQ(executor->tipAnchor(), 0x0001);
    EXPECT_EQ(executor->targetAnchor(), 0x0201);
    QSignalSpy finished(executor, &WalkthroughExecutor::finished);
    openPainterPanel();
    EXPECT_FALSE(executor->isRunning());
    EXPECT_EQ(finished.count(), 1);
}

struct LibraryCase
{
    const char* name;
    std::function<std::unique_ptr<WalkthroughStep>(TovikAppEngine&)> make;
    const char* button;
    const char* library;
    const char* title;
};

const LibraryCase libraryCases[] = {
    {"fixtures", [](TovikAppEngine& e) { return std::make_unique<ShowFixtureLibrary>(e); },
     "fixturePainterButton", "fixtureLibraryWidget", "Click Fixtures."},
    {"scenes", [](TovikAppEngine& e) { return std::make_unique<ShowSceneLibrary>(e); },
     "scenePainterButton", "sceneLibraryWidget", "Click Scenes."},
};

TEST_F(WalkthroughMainWindowTest, WalkthroughShowPainterLibrarySwitchesToTheMainPage)
{
    for (const LibraryCase& c : libraryCases) {
        openPainterPanel();
        PainterWidget* panel = window->painterPanel();
        panel->pages()->setCurrentWidget(panel->groupsPage());
        start(c.make);
        EXPECT_EQ(panel->pages()->currentWidget(), panel->mainPage()) << c.name;
        QWidget* button = panel->findChild<QWidget*>(QString::fromLatin1(c.button));
        QWidget* library = panel->findChild<QWidget*>(QString::fromLatin1(c.library));
        ASSERT_NE(button, nullptr) << c.name;
        ASSERT_NE(library, nullptr) << c.name;
        EXPECT_EQ(executor->target(), button) << c.name;
        EXPECT_EQ(executor->text(), QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(executor->tipAnchor(), 0x0102) << c.name;
        EXPECT_EQ(executor->targetAnchor(), 0x0100) << c.name;
        ASSERT_FALSE(library->isVisible()) << c.name;
        QSignalSpy finished(executor, &WalkthroughExecutor::finished);
        // The card shows its library, and that Show completes the step (the panel may turn
        // back to its main page later, when the new project's context arrives).
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_FALSE(executor->isRunning()) << c.name;
        EXPECT_EQ(finished.count(), 1) << c.name;
        PopoverWidget::closeAllPopovers();
        settle();
    }
}

TEST_F(WalkthroughMainWindowTest, WalkthroughClosingThePanelWithoutPainterEndsTheWalkthrough)
{
    for (const LibraryCase& c : libraryCases) {
        openPainterPanel();
        start(c.make);
        QSignalSpy finished(executor, &WalkthroughExecutor::finished);
        PopoverWidget::closeAllPopovers();
        settle();
        EXPECT_FALSE(executor->isRunning()) << c.name;
        EXPECT_EQ(finished.count(), 1) << c.name;
    }
}

class WalkthroughFixturePainterTest : public WalkthroughMainWindowTest
{
protected:
    WalkthroughFixturePainterTest() { withFixturePainter = true; }
};

TEST_F(WalkthroughFixturePainterTest, WalkthroughPanelClosedWhilePlacingKeepsTheFixtureStep)
{
    ASSERT_NE(painter, nullptr);
    openPainterPanel();
    start([](TovikAppEngine& engine) { return std::make_unique<ShowFixtureLibrary>(engine); });
    // Placing a fixture type closes the panel (the main window does) while the painter has a
    // policy: the walkthrough goes on.
    painter->place(FixtureModelKey(1, 2, 3));
    settle();
    ASSERT_FALSE(window->painterPanel()->isVisible());
    EXPECT_TRUE(executor->isRunning());
    // Idle again, a closed panel ends it.
    painter->place(FixtureModelKey());
    openPainterPanel();
    start([](TovikAppEngine& engine) { return std::make_unique<ShowFixtureLibrary>(engine); });
    PopoverWidget::closeAllPopovers();
    settle();
    EXPECT_FALSE(executor->isRunning());
}

// Clicks the first row of the list whose data under the role is the id; false without one.
bool clickRowWithId(QListView* list, int role, const QUuid& id)
{
    QAbstractItemModel* model = list ? list->model() : nullptr;
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(role).toUuid() != id)
            continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(index).center());
        return true;
    }
    return false;
}

const QUuid addSpaceWalkthroughId(QStringLiteral("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}"));
const QUuid addTagWalkthroughId(QStringLiteral("{BF616192-1D3C-48DF-A9AB-65EC83DE732B}"));
const QUuid scheduleEventWalkthroughId(QStringLiteral("{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}"));

TEST_F(WalkthroughMainWindowTest, WalkthroughFromTheWalkthroughsHelperRunsItsSteps)
{
    // The new project started the tour by itself; it is ended first.
    settle();
    executor->finish();
    settle();
    ASSERT_FALSE(executor->isRunning());
    auto* helper = new WalkthroughsHelper(*run->app->engine(), window);
    helper->show();
    settle();
    auto* list = helper->walkthroughsPage()->findChild<QListView*>();
    ASSERT_TRUE(clickRowWithId(list, WalkthroughsPage::walkthroughIdRole, addTagWalkthroughId));
    ASSERT_TRUE(QTest::qWaitFor([this] { return executor->isRunning(); }));
    ASSERT_NE(executor->sequence(), nullptr);
    EXPECT_EQ(executor->sequence()->title(), QStringLiteral("Add a tag set"));
    EXPECT_EQ(executor->text(), QStringLiteral("Click Control."));
    // The control tab leads on to the tag helper's button of the real control page.
    auto* tabs = qobject_cast<TovikTabWidget*>(named("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    QWidget* control = named("controlContextWidget");
    auto* tabBar = tabs->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier,
                      tabBar->tabRect(tabs->indexOf(control)).center());
    settle();
    ASSERT_TRUE(executor->isRunning());
    EXPECT_EQ(executor->sequence()->stepIndex(), 1u);
    EXPECT_EQ(executor->text(), QStringLiteral("Click Configure Tags."));
    EXPECT_EQ(executor->target(), named("configureTagsButton"));
    executor->finish();
    settle();
}

// The application with the program's services: its home page and suggestions.
class WalkthroughProgramTest : public WalkthroughMainWindowTest
{
protected:
    void SetUp() override
    {
        services = std::make_unique<ProgramServices>();
        WalkthroughMainWindowTest::SetUp();
    }
    void TearDown() override
    {
        WalkthroughMainWindowTest::TearDown();
        services.reset();
    }

    std::unique_ptr<ProgramServices> services;
};

TEST_F(WalkthroughProgramTest, WalkthroughFromAShowMeHowLinkRunsItsSteps)
{
    settle();
    executor->finish();
    settle();
    // The home page, with its suggestions, is the context 0.
    run->app->engine()->contextManager().setContext(0);
    HomeWidget* home = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([this, &home] {
        home = window->findChild<HomeWidget*>();
        return home && home->isVisible();
    }));
    ASSERT_NE(home->suggestionsWidget(), nullptr);
    QListView* list = home->suggestionsWidget()->listView();
    ASSERT_TRUE(clickRowWithId(list, SuggestionLibrary::WalkthroughIdRole, addSpaceWalkthroughId));
    ASSERT_TRUE(QTest::qWaitFor([this] { return executor->isRunning(); }));
    EXPECT_EQ(executor->sequence()->title(), QStringLiteral("Add a space"));
    EXPECT_EQ(executor->text(), QStringLiteral("Click to open the library."));
    // Opening the painter panel leads on to its Space card.
    openPainterPanel();
    settle();
    ASSERT_TRUE(executor->isRunning());
    EXPECT_EQ(executor->text(), QStringLiteral("Click Space."));
    EXPECT_EQ(executor->target(),
              window->painterPanel()->findChild<QWidget*>(QStringLiteral("spacePainterButton")));
    executor->finish();
    settle();
}

// The control tab, the card that opens the schedule helper, and in the helper its Add action,
// whose click ends the walkthrough.
TEST_F(WalkthroughProgramTest, WalkthroughScheduleAnEventGoesOnThroughTheScheduleHelper)
{
    settle();
    executor->finish();
    settle();
    TovikAppEngine& engine = *run->app->engine();
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureScheduling, GuiFeatures::Enabled);
    engine.guiFeaturesManager().update(features);
    auto* tabs = qobject_cast<TovikTabWidget*>(named("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    auto* control = qobject_cast<ControlContextWidget*>(named("controlContextWidget"));
    ASSERT_NE(control, nullptr);
    auto* tabBar = tabs->findChild<QTabBar*>();
    // Another tab first, so that the walkthrough's first step has the Control tab to raise.
    const int controlTab = tabs->indexOf(control);
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier,
                      tabBar->tabRect(controlTab == 0 ? 1 : 0).center());
    settle();
    ASSERT_FALSE(control->isVisible());
    auto* helper = new WalkthroughsHelper(engine, window);
    helper->show();
    settle();
    auto* list = helper->walkthroughsPage()->findChild<QListView*>();
    ASSERT_TRUE(
        clickRowWithId(list, WalkthroughsPage::walkthroughIdRole, scheduleEventWalkthroughId));
    ASSERT_TRUE(QTest::qWaitFor([this] { return executor->isRunning(); }));
    EXPECT_EQ(executor->sequence()->title(), QStringLiteral("Schedule an event"));
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(controlTab).center());
    settle();
    ASSERT_TRUE(executor->isRunning());
    EXPECT_EQ(executor->text(), QStringLiteral("Click Configure Schedule."));
    ASSERT_TRUE(control->scheduleButton()->isEnabled());

    QString addStep;
    QWidget* addTarget = nullptr;
    QWidget* addButton = nullptr;
    bool runningAfterAdd = true;
    ModalHelperWatch<ScheduleHelper> watch([&](ScheduleHelper& shown) {
        settle();
        if (!executor->isRunning())
            return;
        addStep = executor->text();
        addTarget = executor->target();
        QAction* add = shown.calendarPage()->newEventAction();
        for (QWidget* widget : add->associatedWidgets())
            if (qobject_cast<QToolButton*>(widget))
                addButton = widget;
        add->trigger();
        settle();
        runningAfterAdd = executor->isRunning();
        // Back to the calendar, where the watch's Finish closes the helper.
        shown.reject();
        settle();
    });
    QTest::mouseClick(control->scheduleButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.shown == 1; }, 5000));
    settle();
    EXPECT_EQ(addStep, QStringLiteral("Click Add."));
    EXPECT_NE(addButton, nullptr);
    EXPECT_EQ(addTarget, addButton);
    EXPECT_FALSE(runningAfterAdd) << "the Add click ends the walkthrough";
}

} // namespace
