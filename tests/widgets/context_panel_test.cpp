// The context panel on the real engine and a real project: its pages following the mode
// machine's states, the tab panel's tabs and the user-interface context kept in step in both
// directions (real clicks on the tabs), the Control tab's choice from the selection, the tool
// bar's actions and the simulated clock shown only while the project simulation runs.
#include "panel_engine_test.h"

#include "widgets/context_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/engine_service_doubles.h"

#include "appengine/project_simulation_state.h"
#include "appengine/selection_filter.h"
#include "appengine/selection_manager_access.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_context_manager.h"
#include "model/fixture.h"
#include "model/media_clip.h"
#include "model/space.h"
#include "output/live_output_manager.h"
#include "zelkor_core/app/archive_object_event.h"
#include "zelkor_core/app/id_change_set.h"
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_widgets/action_tool_tip.h"

#include <QAbstractState>
#include <QApplication>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

namespace context_panel_test {

// The canvas selection over fixtures, spaces and media clips.
class SelectionService : public RecordingEngineService, public SelectionManagerAccess
{
public:
    SelectionService(int member, EngineCallLog& log) : RecordingEngineService(member, log)
    {
        qobject = std::make_unique<SelectionManager>(
            SelectionManager::ArrayCapacities{{getArrayIdForType<Fixture>(), 64},
                                              {getArrayIdForType<Space>(), 64},
                                              {getArrayIdForType<MediaClip>(), 64}});
    }
    SelectionManager& selectionManager() override
    {
        return static_cast<SelectionManager&>(*qobject);
    }
    void setSelectionFilter(std::unique_ptr<SelectionFilter>) override {}
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return nullptr; }
};

class ContextPanelTest : public PanelTest::PanelEngineTest
{
protected:
    void registerServices() override
    {
        registerAs<CursorRecorder>(75);
        registerAs<NodeControllerRecorder>(28);
        registerAs<PatchModelRecorder>(61);
        registerAs<SelectionService>(SelectionManagerAccess::member);
    }
    template <class Service> void registerAs(int member)
    {
        EngineServiceFactories::set(member, [this, member](TovikAppEngine&) {
            return std::make_unique<Service>(member, log);
        });
    }

    void SetUp() override
    {
        PanelTest::PanelEngineTest::SetUp();
        panel = std::make_unique<ContextWidget>(*engine);
        panel->resize(900, 400);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        PanelTest::PanelEngineTest::TearDown();
    }

    // Activates the project, which takes the machine into the plain selection mode.
    void openProject()
    {
        activate();
        flushQueuedCalls(&machine());
        panel->onProjectOpened();
    }

    QStackedWidget* pages() const { return panel->findChild<QStackedWidget*>(); }
    int page() const { return pages()->currentIndex(); }
    SelectionContextWidget* tabPanel() const { return panel->findChild<SelectionContextWidget*>(); }
    TovikTabWidget* tabs() const
    {
        return panel->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    }
    QTabBar* tabBar() const { return tabs()->findChild<QTabBar*>(); }
    int tab() const { return tabBar()->currentIndex(); }
    QToolBar* toolBar() const { return tabs()->findChild<QToolBar*>(); }
    TovikContextManager& contexts() const { return engine->contextManager(); }
    SelectionManager& selection() const
    {
        return engine->serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member)
            ->selectionManager();
    }

    void clickTab(int index)
    {
        QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(index).center());
    }
    // A context set while the tab panel does not hear of it, so the tab stays where it was.
    void setContextUnheard(TovikContext context)
    {
        const QSignalBlocker blocker(&contexts());
        contexts().setContext(context);
    }

    std::unique_ptr<ContextWidget> panel;
};

TEST_F(ContextPanelTest, ContextPanelIsBlankBeforeTheFirstSelect)
{
    EXPECT_EQ(pages()->count(), 4);
    EXPECT_EQ(page(), ContextWidget::EmptyPage);
    EXPECT_FALSE(tabs()->isVisible());
    EXPECT_EQ(pages()->widget(ContextWidget::SelectionPage), tabPanel());
    openProject();
    EXPECT_EQ(page(), ContextWidget::SelectionPage);
    EXPECT_TRUE(tabs()->isVisible());
    // The tab panel starts on Home.
    EXPECT_EQ(tab(), SelectionContextWidget::HomeTab);
}

// One step of a walk through the modes: the event posted and the page then shown.
struct ModeStep
{
    std::function<QEvent*()> event;
    int page;
};

template <class Event> std::function<QEvent*()> event()
{
    return [] { return new Event; };
}

struct ModeWalk
{
    const char* label;
    std::vector<ModeStep> steps;
};

class ContextPanelModeTest : public ContextPanelTest, public ::testing::WithParamInterface<ModeWalk>
{
};

TEST_P(ContextPanelModeTest, ContextPanelPageFollowsTheModeStates)
{
    openProject();
    int at = 0;
    for (const ModeStep& step : GetParam().steps) {
        machine().postEvent(step.event());
        flushQueuedCalls(&machine());
        EXPECT_EQ(page(), step.page) << "step " << at;
        ++at;
    }
}

constexpr int emptyPage = ContextWidget::EmptyPage;
constexpr int tabsPage = ContextWidget::SelectionPage;

INSTANTIATE_TEST_SUITE_P(
    Walks, ContextPanelModeTest,
    ::testing::Values(
        ModeWalk{"FixtureArrayPainterEnteredEmptyExitedTabs",
                 {{event<ActivateFixturePainterEvent>(), tabsPage},
                  {event<ActivateFixtureArrayPainterEvent>(), emptyPage},
                  {event<ActivateCircleFixtureArrayPainterEvent>(), emptyPage},
                  {event<CommitAndCompleteFixtureArrayPainterEvent>(), tabsPage},
                  {event<DeactivateFixturePainterEvent>(), tabsPage}}},
        ModeWalk{"FixtureArrayPainterLeftForSelect",
                 {{event<ActivateFixturePainterEvent>(), tabsPage},
                  {event<ActivateFixtureArrayPainterEvent>(), emptyPage},
                  {event<DeactivateFixturePainterEvent>(), tabsPage}}},
        ModeWalk{"EditFixtureOrderShowsItsPanel",
                 {{event<ActivateFixtureOrderEditorEvent>(), ContextWidget::FixtureOrderPage},
                  {event<ExitCurrentModeEvent>(), tabsPage}}},
        ModeWalk{"EditSceneShowsItsPanel",
                 {{event<ActivateSceneEditorEvent>(), ContextWidget::SceneEditorPage},
                  // Painting timeline elements leaves "EditScene" but stays in the editor.
                  {event<ActivateTimelineElementPainterEvent>(), ContextWidget::SceneEditorPage},
                  {event<ExitCurrentModeEvent>(), ContextWidget::SceneEditorPage},
                  // So does the scene's own fixture sampler, which is not the space's.
                  {event<ActivateFixtureSamplerEditorEvent>(), ContextWidget::SceneEditorPage},
                  {event<ExitCurrentModeEvent>(), ContextWidget::SceneEditorPage},
                  {event<DeactivateSceneEditorEvent>(), tabsPage}}},
        ModeWalk{"EditSpaceFixtureSamplerEmpty",
                 {{event<ActivateFixtureSamplerEditorEvent>(), emptyPage},
                  {event<ExitCurrentModeEvent>(), tabsPage}}},
        // States the panel does not follow change no page.
        ModeWalk{"OtherStatesChangeNothing",
                 {{event<ActivateSpacePainterEvent>(), tabsPage},
                  {event<ActivateFreeformSpacePainterEvent>(), tabsPage},
                  {event<DeactivateSpacePainterEvent>(), tabsPage},
                  {event<StartMovingFixturesEvent>(), tabsPage},
                  {event<FinishMovingFixturesEvent>(), tabsPage},
                  {event<ActivateProjectSimulationEvent>(), tabsPage},
                  {event<ActivateScenePainterEvent>(), tabsPage}}}),
    [](const ::testing::TestParamInfo<ModeWalk>& info) { return info.param.label; });

// A click on a tab from a context, with spaces and media clips selected or not, and the context
// after it.
struct TabCase
{
    const char* label;
    TovikContext from;
    int fromTab;
    bool spaces;
    bool media;
    int clicked;
    TovikContext expected;
};

class ContextPanelTabTest : public ContextPanelTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(ContextPanelTabTest, ContextPanelTabClickSetsTheContext)
{
    const TabCase& c = GetParam();
    openProject();
    if (c.spaces)
        selection().select(getArrayIdForType<Space>(), Archive::ObjectId(3),
                           SelectionManager::Select);
    if (c.media)
        selection().select(getArrayIdForType<MediaClip>(), Archive::ObjectId(2),
                           SelectionManager::Select);
    tabs()->setCurrentWidget(tabs()->widget(c.fromTab));
    setContextUnheard(c.from);
    ASSERT_EQ(tab(), c.fromTab);
    clickTab(c.clicked);
    EXPECT_EQ(tab(), c.clicked);
    EXPECT_EQ(contexts().context(), c.expected);
}

constexpr int homeTab = SelectionContextWidget::HomeTab;
constexpr int patchTab = SelectionContextWidget::PatchTab;
constexpr int controlTab = SelectionContextWidget::ControlTab;
constexpr int networkTab = SelectionContextWidget::NetworkTab;

INSTANTIATE_TEST_SUITE_P(
    Clicks, ContextPanelTabTest,
    ::testing::Values(TabCase{"PatchKeepsGroups", 2, homeTab, false, false, patchTab, 2},
                      TabCase{"PatchKeepsFixtures", 1, networkTab, false, false, patchTab, 1},
                      TabCase{"PatchFromHome", 0, homeTab, false, false, patchTab, 1},
                      TabCase{"PatchFromScenes", 4, controlTab, false, false, patchTab, 1},
                      TabCase{"ControlSpacesWinOverMedia", 0, homeTab, true, true, controlTab, 5},
                      TabCase{"ControlMedia", 0, homeTab, false, true, controlTab, 6},
                      TabCase{"ControlSpaces", 3, networkTab, true, false, controlTab, 5},
                      TabCase{"ControlNothingSelected", 0, homeTab, false, false, controlTab, 4},
                      TabCase{"ControlKeepsScenes", 4, homeTab, true, true, controlTab, 4},
                      TabCase{"ControlKeepsSpaces", 5, homeTab, false, true, controlTab, 5},
                      TabCase{"ControlKeepsMedia", 6, patchTab, true, false, controlTab, 6},
                      TabCase{"ControlFromGroups", 2, patchTab, false, false, controlTab, 4},
                      TabCase{"NetworkFromFixtures", 1, patchTab, false, false, networkTab, 3},
                      TabCase{"NetworkFromMedia", 6, controlTab, false, false, networkTab, 3},
                      TabCase{"HomeFromDevices", 3, networkTab, false, false, homeTab, 0},
                      TabCase{"HomeFromSpaces", 5, controlTab, true, false, homeTab, 0}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return info.param.label; });

struct ContextCase
{
    TovikContext context;
    int tab;
};

class ContextPanelContextTest : public ContextPanelTest,
                                public ::testing::WithParamInterface<ContextCase>
{
};

// From the Network tab (context 3); the context itself stays as set: the tab's own rule finds
// it already belonging to the tab.
TEST_P(ContextPanelContextTest, ContextPanelContextSelectsItsTab)
{
    const ContextCase& c = GetParam();
    openProject();
    contexts().setContext(3);
    ASSERT_EQ(tab(), networkTab);
    contexts().setContext(c.context);
    EXPECT_EQ(tab(), c.tab);
    EXPECT_EQ(contexts().context(), c.context);
    EXPECT_EQ(page(), ContextWidget::SelectionPage);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ContextPanelContextTest,
                         ::testing::Values(ContextCase{0, homeTab}, ContextCase{1, patchTab},
                                           ContextCase{2, patchTab}, ContextCase{4, controlTab},
                                           ContextCase{5, controlTab}, ContextCase{6, controlTab},
                                           // Contexts of no tab leave the tab alone.
                                           ContextCase{7, networkTab}, ContextCase{8, networkTab},
                                           ContextCase{255, networkTab}));

TEST_F(ContextPanelTest, ContextPanelOpenedProjectShowsTheTabOfTheContext)
{
    openProject();
    setContextUnheard(5);
    ASSERT_EQ(tab(), homeTab);
    panel->onProjectOpened();
    EXPECT_EQ(tab(), controlTab);
    EXPECT_EQ(contexts().context(), 5);
    setContextUnheard(9);
    panel->onProjectOpened();
    EXPECT_EQ(tab(), controlTab);
}

TEST_F(ContextPanelTest, ContextPanelTabsCarryTheirTitlesAndDescriptions)
{
    const QStringList titles{"Home", "Patch", "Control", "Network"};
    const QStringList descriptions{"Programming suggestions, walkthroughs and online help",
                                   "Map fixtures on your canvas to physical fixtures",
                                   "Tools to manage how your lighting is activated",
                                   "Manage the lighting control hardware"};
    ASSERT_EQ(tabBar()->count(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(tabBar()->tabText(index), titles[index]);
        EXPECT_EQ(
            tabBar()->tabToolTip(index).toStdString(),
            makeActionToolTip(titles[index], QKeySequence(), descriptions[index]).toStdString());
    }
    EXPECT_EQ(tabs()->widget(controlTab)->objectName(), "controlContextWidget");
}

// Marks the tab panel's texts with their translation context.
class TabPanelTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("SelectionContextWidget"))
            return QString();
        return QStringLiteral("SelectionContextWidget:") + QString::fromUtf8(sourceText);
    }
};

TEST_F(ContextPanelTest, ContextPanelTabTextsFollowTheLanguage)
{
    const QString marked = QStringLiteral("SelectionContextWidget:");
    TabPanelTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(tabBar()->tabText(networkTab), marked + "Network");
    EXPECT_EQ(tabBar()->tabToolTip(networkTab).toStdString(),
              makeActionToolTip(marked + "Network", QKeySequence(),
                                marked + "Manage the lighting control hardware")
                  .toStdString());
    EXPECT_EQ(toolBar()->actions().back()->text(), marked + "Upload project...");
    QCoreApplication::removeTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(tabBar()->tabText(homeTab), "Home");
    EXPECT_EQ(tabBar()->tabText(networkTab), "Network");
    EXPECT_EQ(toolBar()->actions().back()->text(), "Upload project...");
}

TEST_F(ContextPanelTest, ContextPanelToolBarHoldsTheSimulationAndOutputActions)
{
    SimulationController* simulation = engine->simulationController();
    LiveOutputManager* live = engine->liveOutputManager();
    ASSERT_NE(simulation, nullptr);
    ASSERT_NE(live, nullptr);
    const QList<QAction*> actions = toolBar()->actions();
    ASSERT_EQ(actions.size(), 11);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1], simulation->actions().action(SimulatorActions::Play));
    EXPECT_EQ(actions[2], simulation->actions().action(SimulatorActions::Pause));
    EXPECT_EQ(actions[3], simulation->actions().action(SimulatorActions::Forward));
    EXPECT_EQ(actions[4], simulation->actions().action(SimulatorActions::Stop));
    EXPECT_FALSE(actions.contains(simulation->actions().action(SimulatorActions::Backward)));
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_EQ(actions[6], live->liveOutputAction());
    EXPECT_TRUE(actions[7]->isSeparator());
    EXPECT_NE(toolBar()->widgetForAction(actions[8]), nullptr);
    EXPECT_EQ(toolBar()->widgetForAction(actions[9])->sizePolicy().horizontalPolicy(),
              QSizePolicy::Expanding);
    EXPECT_EQ(actions[10]->text(), "Upload project...");
    EXPECT_EQ(actions[10]->iconText(), "Upload project...");
    EXPECT_FALSE(actions[10]->isEnabled());

    // The upload button sits at the right end of the tool bar.
    openProject();
    QWidget* upload = toolBar()->widgetForAction(actions[10]);
    ASSERT_NE(upload, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return upload->isVisible(); }));
    const int rightGap = toolBar()->contentsRect().right() - upload->geometry().right();
    EXPECT_LE(rightGap, upload->width());
    EXPECT_GT(upload->geometry().left(),
              toolBar()->widgetForAction(actions[6])->geometry().right());
}

TEST_F(ContextPanelTest, ContextPanelClockAndSeparatorOnlyWhileTheSimulationRuns)
{
    const QList<QAction*> actions = toolBar()->actions();
    ASSERT_EQ(actions.size(), 11);
    QAction* separator = actions[7];
    QAction* clock = actions[8];
    EXPECT_EQ(toolBar()->widgetForAction(clock)->metaObject()->className(),
              QByteArray("SimulatedAbsoluteTimeWidget"));
    // Wide enough for the whole tool bar with the clock's strip.
    panel->resize(1400, 400);
    EXPECT_FALSE(separator->isVisible());
    EXPECT_FALSE(clock->isVisible());
    openProject();
    EXPECT_FALSE(clock->isVisible());
    post<ActivateProjectSimulationEvent>();
    EXPECT_TRUE(separator->isVisible());
    EXPECT_TRUE(clock->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolBar()->widgetForAction(clock)->isVisible(); }));
    post<DeactivateProjectSimulationEvent>();
    EXPECT_FALSE(separator->isVisible());
    EXPECT_FALSE(clock->isVisible());
    // Leaving Arrange for an editor ends the simulation there too; it comes back after.
    post<ActivateProjectSimulationEvent>();
    post<ActivateFixtureOrderEditorEvent>();
    EXPECT_FALSE(clock->isVisible());
    post<ExitCurrentModeEvent>();
    EXPECT_TRUE(clock->isVisible());
}

TEST_F(ContextPanelTest, ContextPanelWithoutLaterServicesKeepsItsPlaces)
{
    // An engine without the time cursor and the node services has no simulation or live-output
    // actions; the rest of the tool bar and the pages stand as before.
    panel.reset();
    engine.reset();
    EngineServiceFactories::clearAll();
    engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    ASSERT_EQ(engine->simulationController(), nullptr);
    ASSERT_EQ(engine->liveOutputManager(), nullptr);
    panel = std::make_unique<ContextWidget>(*engine);
    const QList<QAction*> actions = toolBar()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[5]->text(), "Upload project...");
    EXPECT_FALSE(actions[5]->isEnabled());
    // Without a selection manager the Control tab finds nothing selected.
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    machine().openProject();
    flushQueuedCalls(&machine());
    clickTab(controlTab);
    EXPECT_EQ(engine->contextManager().context(), 4);
}

// A machine without some of the states the panel follows: their pages never show, the rest
// works as before.
TEST_F(ContextPanelTest, ContextPanelUnknownStatesChangeNoPage)
{
    panel.reset();
    for (const char* name : {"Select", "EditFixtureOrder", "ProjectSimulationActive"}) {
        auto* state = machine().findChild<QAbstractState*>(QLatin1String(name));
        ASSERT_NE(state, nullptr) << name;
        state->setObjectName(QLatin1String(name) + QStringLiteral("Renamed"));
    }
    panel = std::make_unique<ContextWidget>(*engine);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    openProject();
    EXPECT_EQ(page(), emptyPage);
    post<ActivateFixtureOrderEditorEvent>();
    EXPECT_EQ(page(), emptyPage);
    post<ExitCurrentModeEvent>();
    EXPECT_EQ(page(), emptyPage);
    post<ActivateProjectSimulationEvent>();
    ASSERT_TRUE(machine().projectSimulationActive()->active());
    EXPECT_FALSE(toolBar()->actions()[8]->isVisible());
    post<DeactivateProjectSimulationEvent>();
    // The fixture array tool's exit still brings the tabs.
    post<ActivateFixturePainterEvent>();
    post<ActivateFixtureArrayPainterEvent>();
    EXPECT_EQ(page(), emptyPage);
    post<CommitAndCompleteFixtureArrayPainterEvent>();
    EXPECT_EQ(page(), tabsPage);
}

TEST_F(ContextPanelTest, ContextPanelPassesProjectAndSelectionCallsWithoutChange)
{
    openProject();
    contexts().setContext(2);
    selection().select(getArrayIdForType<Space>(), Archive::ObjectId(1), SelectionManager::Select);
    panel->onSelectionChanged(IdChangeSet(), IdChangeSet());
    const ArchiveObjectEvent created(QEvent::Type(QEvent::User + 1), 20, Archive::ObjectId(0));
    panel->onObjectCreated(created);
    panel->onProjectClosed();
    EXPECT_EQ(tab(), patchTab);
    EXPECT_EQ(page(), ContextWidget::SelectionPage);
    EXPECT_EQ(contexts().context(), 2);
}

} // namespace context_panel_test
