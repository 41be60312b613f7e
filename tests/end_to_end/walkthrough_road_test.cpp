// The walkthroughs of Home -> Walkthroughs in the program as main builds it, at 1600 x 1000: each
// is started from its card in the walkthroughs helper and runs from its first bubble to its
// last. The tour moves on with the bubble's Next alone, clicked where it is drawn; the others
// move on when the user does what the bubble asks, on the widget it highlights. Every bubble's
// target is the widget of the main window it names, and the overlay dims around it.
#include "every_panel_shown.h"
#include "program_road.h"

#include "support/modal_helper_watch.h"
#include "support/mouse_move.h"
#include "support/new_project_fixture_types.h"

#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/help_center_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/schedule_helper.h"
#include "helpers/walkthroughs_helper.h"
#include "helpers/walkthroughs_page.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/card_button.h"
#include "widgets/context_widget.h"
#include "widgets/control_context_widget.h"
#include "widgets/home/home_widget.h"
#include "widgets/home/support_widget.h"
#include "widgets/object_view_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_widget.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tags_view.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_tab_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/walkthrough_overlay.h"
#include "widgets/walkthrough_tool_tip.h"

#include "appengine/help_center.h"
#include "appengine/selection_engine_services.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include "zelkor_core/zelkor_state.h"

#include "model/fixture_instance.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include "commands/create_scene_command.h"
#include "commands/tovik_undo_manager.h"

#include "model/programming/scene.h"
#include "model/tag_set.h"

#include "commands/operations/tag_set_operations.h"

#include "patch/patch_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace EndToEnd;

class WalkthroughRoad;

// One bubble: its instruction, the widget it must highlight and what the user does there.
struct Bubble
{
    QString title;
    std::function<QWidget*(WalkthroughRoad&)> target;
    std::function<void(WalkthroughRoad&)> act;
};

// What a bubble showed, recorded when it came up.
struct Shown
{
    unsigned index = 0;
    QString title;
    QWidget* target = nullptr;
    QWidget* expected = nullptr;
    bool highlighted = false;
    // Whether the target was on the screen, where the user can do what the bubble asks.
    bool targetShown = false;
    // Where the bubble stood, in the overlay, and the overlay's own rectangle, when the user
    // acted on it.
    QRect bubble;
    QRect window;
};

QWidget* named(QWidget* under, const char* name)
{
    return under ? under->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// A mouse event as the window system delivers it: with its position in the window too, which
// the walkthrough overlay reads.
void sendWindowMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                     Qt::MouseButtons held)
{
    const QPointF inWindow = widget->mapTo(widget->window(), at);
    QMouseEvent event(type, at, inWindow, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void clickAt(QWidget* widget, const QPoint& at)
{
    sendWindowMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendWindowMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendWindowMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void clickWidget(QWidget* widget)
{
    if (widget && widget->isVisible())
        clickAt(widget, widget->rect().center());
}

// The first tool button that shows the action.
QWidget* toolButtonOf(QAction* action)
{
    if (!action)
        return nullptr;
    for (QWidget* widget : action->associatedWidgets())
        if (qobject_cast<QToolButton*>(widget))
            return widget;
    return nullptr;
}

class WalkthroughRoad : public ::testing::Test
{
public:
    TovikGui& window() const { return *m_window; }
    TovikAppEngine& engine() const { return m_road->engine(); }
    WalkthroughExecutor& executor() const { return *engineWalkthroughExecutor(engine()); }

    QTabBar* contextTabs() const
    {
        QWidget* tabs = named(m_window, "selectionContextTabWidget");
        return tabs ? tabs->findChild<QTabBar*>() : nullptr;
    }
    QWidget* controlPage() const { return named(m_window, "controlContextWidget"); }
    void clickControlTab() const
    {
        auto* tabs = qobject_cast<TovikTabWidget*>(named(m_window, "selectionContextTabWidget"));
        QTabBar* bar = contextTabs();
        if (tabs && bar)
            clickAt(bar, bar->tabRect(tabs->indexOf(controlPage())).center());
    }
    ControlContextWidget* control() const
    {
        return qobject_cast<ControlContextWidget*>(controlPage());
    }
    QWidget* painterButton(const char* name) const { return named(m_window->painterPanel(), name); }
    QRectF spaceArea() const
    {
        const TovikPlanSpaceItem* item = enginePlanScene(engine())->spaceItem(m_space);
        return item ? item->sceneBoundingRect() : QRectF();
    }
    QPoint inSpace(double across) const
    {
        const QRectF area = spaceArea();
        return m_window->planView()->mapFromScene(
            QPointF(area.left() + area.width() * across, area.top() + area.height() / 4));
    }
    // A press, a few moves and a release on the plan, as a hand drags.
    void dragOnPlan(const QPoint& from, const QPoint& to) const
    {
        QWidget* viewport = m_window->planView()->viewport();
        sendWindowMouse(viewport, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        sendWindowMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step) {
            sendWindowMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8,
                            Qt::NoButton, Qt::LeftButton);
            settle(20);
        }
        sendWindowMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void clickOnPlan(const QPoint& at) const
    {
        QWidget* viewport = m_window->planView()->viewport();
        sendWindowMouse(viewport, QEvent::MouseMove, at + QPoint(-6, 0), Qt::NoButton,
                        Qt::NoButton);
        clickAt(viewport, at);
    }
    // The bubble's Next (Finish on the last), pressed where the overlay draws it: the press
    // reaches the window, whose overlay hands it to the bubble.
    void clickNext() const
    {
        WalkthroughToolTip* tip = m_window->walkthroughOverlay()->toolTip();
        const QPoint at = tip->mapTo(m_window, tip->nextRect().center().toPoint());
        clickAt(m_window, at);
    }

    // A click on the row of the list that shows the walkthrough's title; whether there was one.
    static bool clickWalkthroughRow(QListView* list, const QString& title)
    {
        bool clicked = false;
        for (int row = 0; list && row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(Qt::DisplayRole).toString() != title)
                continue;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(index).center());
            clicked = true;
        }
        return clicked;
    }

    // Home -> Walkthroughs, then a click on the walkthrough's card; the helper closes and the
    // walkthrough starts.
    bool startFromHome(const QString& title)
    {
        clickContextTab(*m_window, QStringLiteral("Home"));
        auto* home = m_window->findChild<HomeWidget*>();
        if (!AppRun::waitUntil([&] { return home && home->isVisible(); }))
            return false;
        bool clicked = false;
        ModalHelperWatch<WalkthroughsHelper> watch([&](WalkthroughsHelper& helper) {
            clicked = clickWalkthroughRow(helper.walkthroughsPage()->listView(), title);
        });
        QTest::mouseClick(home->supportWidget()->walkthroughsButton(), Qt::LeftButton);
        return clicked && AppRun::waitUntil([&] {
                   return executor().isRunning() && executor().sequence()->title() == title;
               });
    }

    // F1, the help centre's "Walkthroughs" card, then a click on the walkthrough's row there;
    // the help centre closes and the walkthrough starts over whatever tab shows.
    bool startFromHelpCenter(const QString& title)
    {
        bool clicked = false;
        ModalHelperWatch<HelpCenterHelper> watch([&](HelpCenterHelper& helper) {
            helper.actions().walkthroughsAction()->trigger();
            // The page laid out, as it shows.
            settle(50);
            clicked = clickWalkthroughRow(helper.walkthroughsPage()->listView(), title);
        });
        // What F1 triggers.
        engine().helpCenter().helpAction()->trigger();
        return clicked && AppRun::waitUntil([&] {
                   return executor().isRunning() && executor().sequence()->title() == title;
               });
    }

    // Runs the walkthrough through its bubbles: a timer that also turns in the helpers' modal
    // loops records each bubble as it comes up and does what it asks. Once the walkthrough has
    // ended, a helper still open is closed.
    std::vector<Shown> runThrough(const std::vector<Bubble>& bubbles)
    {
        std::vector<Shown> shown;
        int acted = -1;
        QPointer<HelperWidget> closing;
        QElapsedTimer sinceClosing;
        QTimer driver;
        driver.setInterval(40);
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // A walkthrough that went wrong is given up here: the road's own wait cannot end
            // while a helper's modal loop runs above it.
            if (clock.elapsed() > 30000 && executor().isRunning()) {
                m_stuck = true;
                executor().finish();
            }
            if (!executor().isRunning()) {
                // The helper the walkthrough ended in is finished, so that what it made stays;
                // one that stays open is cancelled, every few seconds again, and a question on
                // the way is declined.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->reject();
                } else if (auto* helper = shownWidget<HelperWidget>()) {
                    if (helper != closing) {
                        closing = helper;
                        sinceClosing.start();
                        helper->accept();
                    } else if (sinceClosing.elapsed() > 3000) {
                        sinceClosing.start();
                        helper->reject();
                    }
                }
                return;
            }
            const unsigned index = executor().sequence()->stepIndex();
            if (int(index) == acted || index >= bubbles.size())
                return;
            const Bubble& bubble = bubbles[index];
            Shown now;
            now.index = index;
            now.title = executor().text();
            now.target = executor().target();
            now.expected = bubble.target(*this);
            now.targetShown = now.target && now.target->isVisible();
            now.highlighted = !m_window->walkthroughOverlay()->highlight().isNull() &&
                              m_window->walkthroughOverlay()->isVisible();
            shown.push_back(now);
            acted = int(index);
            // Outside this slot, so that a helper's modal loop started by the action lets the
            // timer turn again.
            // A moment later, once what the step showed is laid out.
            // With the driver as context, nothing is left to run once the road has gone on.
            QTimer::singleShot(200, &driver,
                               [this, &shown, at = shown.size() - 1, act = bubble.act] {
                                   WalkthroughOverlay* overlay = m_window->walkthroughOverlay();
                                   shown[at].bubble = overlay->toolTip()->geometry();
                                   shown[at].window = overlay->rect();
                                   act(*this);
                               });
        });
        driver.start();
        m_stuck = false;
        const bool ended = AppRun::waitUntil(
            [&] { return !executor().isRunning() && !shownWidget<HelperWidget>(); }, 40000);
        driver.stop();
        m_stuck = m_stuck || executor().isRunning();
        if (!ended) {
            executor().finish();
            if (auto* helper = shownWidget<HelperWidget>())
                helper->reject();
        }
        return shown;
    }

    // Started from Home -> Walkthroughs, or from the help centre (F1) when the tools panel that
    // holds Home is hidden.
    void expectBubbles(const QString& walkthrough, const std::vector<Bubble>& bubbles)
    {
        if (m_startFromHelpCenter)
            ASSERT_TRUE(startFromHelpCenter(walkthrough)) << walkthrough.toStdString();
        else
            ASSERT_TRUE(startFromHome(walkthrough)) << walkthrough.toStdString();
        const std::vector<Shown> shown = runThrough(bubbles);
        EXPECT_FALSE(m_stuck) << walkthrough.toStdString() << " stuck on "
                              << (shown.empty() ? std::string("its start")
                                                : shown.back().title.toStdString());
        QStringList titles;
        for (const Shown& one : shown)
            titles << one.title;
        ASSERT_EQ(shown.size(), bubbles.size())
            << walkthrough.toStdString() << " showed " << titles.join(" | ").toStdString();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::string where = walkthrough.toStdString() + ", bubble " +
                                      std::to_string(i + 1) + " \"" +
                                      bubbles[i].title.toStdString() + "\"";
            EXPECT_EQ(shown[i].index, i) << where;
            EXPECT_EQ(shown[i].title, bubbles[i].title) << where;
            EXPECT_NE(shown[i].expected, nullptr) << where << ": the widget it names is missing";
            EXPECT_EQ(shown[i].target, shown[i].expected) << where;
            EXPECT_TRUE(shown[i].highlighted) << where << ": nothing is highlighted";
            EXPECT_TRUE(shown[i].targetShown) << where << ": its target is hidden";
        }
    }

    bool m_startFromHelpCenter = false;

protected:
    void SetUp() override
    {
        presetNewProjectFixtureTypes({rgbType()});
        m_run = std::make_unique<AppRun>(QStringList(), AppRun::EditsMarkModified);
        ASSERT_TRUE(m_run->waitForLaunch());
        ASSERT_TRUE(m_run->app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(*m_run); }));
        m_road = std::make_unique<ProgramRoad>(*m_run);
        endWalkthrough(engine());
        m_window = m_run->app->mainWindow();
        m_window->resize(1600, 1000);
        settle();
        m_space = m_road->createSpace();
        ASSERT_NE(m_space, Archive::INVALID_OBJECT);
        m_fixtures = m_road->placeFixtures(m_space, rgbType(), 2);
        ASSERT_EQ(m_fixtures.size(), 2u);
        m_window->planView()->zoomToFitAction()->trigger();
        settle();
        ASSERT_TRUE(AppRun::waitUntil([&] { return engine().stateMachine().select()->active(); }));
    }

    void TearDown() override
    {
        if (m_run && m_run->app) {
            endWalkthrough(engine());
            m_run->app->setProjectModified(false);
            m_run->app->closeCurrentProject();
        }
        m_road.reset();
        m_run.reset();
    }

    std::unique_ptr<AppRun> m_run;
    std::unique_ptr<ProgramRoad> m_road;
    TovikGui* m_window = nullptr;
    bool m_stuck = false;
    std::uint32_t m_space = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_fixtures;
};

QWidget* simulationToolBar(WalkthroughRoad& road)
{
    QWidget* tabs = named(&road.window(), "selectionContextTabWidget");
    return tabs ? tabs->findChild<QToolBar*>() : nullptr;
}

TEST_F(WalkthroughRoad, TheTourRunsToItsEndWithNextAlone)
{
    const auto next = [](WalkthroughRoad& road) { road.clickNext(); };
    expectBubbles(
        QStringLiteral("Tour the UI"),
        {{QStringLiteral("Canvas"),
          [](WalkthroughRoad& r) -> QWidget* { return r.window().planView(); }, next},
         {QStringLiteral("Browser"), [](WalkthroughRoad& r) { return r.window().browser(); }, next},
         {QStringLiteral("Properties"),
          [](WalkthroughRoad& r) -> QWidget* { return r.window().propertiesPanel(); }, next},
         {QStringLiteral("Tools"),
          [](WalkthroughRoad& r) -> QWidget* { return r.window().contextPanel(); }, next},
         {QStringLiteral("Simulation"), &simulationToolBar, next},
         {QStringLiteral("Walkthroughs and help"),
          [](WalkthroughRoad& r) -> QWidget* {
              return r.window().contextPanel()->findChild<HomeWidget*>();
          },
          next}});
}

Bubble openPainterBubble()
{
    return {QStringLiteral("Click to open the library."),
            [](WalkthroughRoad& r) { return named(&r.window(), "painterToolButton"); },
            [](WalkthroughRoad& r) { clickWidget(named(&r.window(), "painterToolButton")); }};
}

Bubble painterCardBubble(const char* title, const char* button)
{
    return {QString::fromUtf8(title),
            [button](WalkthroughRoad& r) { return r.painterButton(button); },
            [button](WalkthroughRoad& r) { clickWidget(r.painterButton(button)); }};
}

Bubble finishBubble()
{
    return {
        QStringLiteral("Click to finish."),
        [](WalkthroughRoad& r) { return named(r.window().stateToolBar(), "finishAction"); },
        [](WalkthroughRoad& r) { clickWidget(named(r.window().stateToolBar(), "finishAction")); }};
}

Bubble controlTabBubble()
{
    return {QStringLiteral("Click Control."),
            [](WalkthroughRoad& r) -> QWidget* { return r.contextTabs(); },
            [](WalkthroughRoad& r) { r.clickControlTab(); }};
}

QWidget* planTarget(WalkthroughRoad& road)
{
    return road.window().planView();
}

TEST_F(WalkthroughRoad, AddASpaceRunsToItsEnd)
{
    expectBubbles(
        QStringLiteral("Add a space"),
        {openPainterBubble(),
         painterCardBubble("Click Space.", "spacePainterButton"),
         {QStringLiteral("Click and drag to add a rectangular space."), &planTarget,
          [](WalkthroughRoad& r) { r.dragOnPlan(r.inSpace(0.1), r.inSpace(0.3) + QPoint(0, 60)); }},
         finishBubble()});
}

TEST_F(WalkthroughRoad, AddASpaceRunsToItsEndOnA1024By768Screen)
{
    // The window at the size of a screen of 1024 by 768, with the browser and the properties
    // panel beside the plan: the project tool bar keeps its add button in the extension menu,
    // so the first bubble points at the extension button, and the add button in that menu
    // opens the painter panel. The panels are shown here: the tour of the first project shows
    // them, but an earlier road in the same process may have hidden them again.
    const EveryPanelShown everyPanel(engine().preferences());
    settle();
    ASSERT_TRUE(window().browser()->isVisible());
    ASSERT_TRUE(window().propertiesPanel()->isVisible());
    window().resize(1024, 768);
    settle();
    ASSERT_EQ(window().width(), 1024);
    auto* toolBar = named(&window(), "projectToolBar");
    QWidget* extension =
        toolBar ? toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                   Qt::FindDirectChildrenOnly)
                : nullptr;
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());
    ASSERT_TRUE(named(&window(), "painterToolButton")->isHidden());

    const auto openFromExtension = [](WalkthroughRoad& r) {
        auto* button = qobject_cast<QToolButton*>(r.executor().target());
        auto* add = qobject_cast<QToolButton*>(named(&r.window(), "painterToolButton"));
        QMenu* menu = button ? button->menu() : nullptr;
        if (!menu || !add)
            return;
        // The menu runs its own loop once opened; its add button is clicked there.
        QTimer::singleShot(200, menu, [menu, action = add->defaultAction()] {
            for (auto* inMenu : menu->findChildren<QToolButton*>())
                if (inMenu->isVisible() && inMenu->defaultAction() == action)
                    clickWidget(inMenu);
            // A menu left open would hold the road in its loop.
            menu->hide();
        });
        clickWidget(button);
    };
    expectBubbles(
        QStringLiteral("Add a space"),
        {{QStringLiteral("Click to open the library."),
          [extension](WalkthroughRoad&) { return extension; }, openFromExtension},
         painterCardBubble("Click Space.", "spacePainterButton"),
         {QStringLiteral("Click and drag to add a rectangular space."), &planTarget,
          [](WalkthroughRoad& r) { r.dragOnPlan(r.inSpace(0.1), r.inSpace(0.3) + QPoint(0, 60)); }},
         finishBubble()});
}

TEST_F(WalkthroughRoad, AddAFixtureRunsToItsEnd)
{
    expectBubbles(QStringLiteral("Add a fixture"),
                  {openPainterBubble(),
                   painterCardBubble("Click Fixtures.", "fixturePainterButton"),
                   {QStringLiteral("Select a fixture type."),
                    [](WalkthroughRoad& r) { return r.painterButton("fixtureLibraryWidget"); },
                    // What a click on the type in the library does.
                    [](WalkthroughRoad& r) {
                        engineFixturePainter(r.engine())->startFromLibrary(rgbType());
                    }},
                   {QStringLiteral("Click on the canvas to add a fixture."), &planTarget,
                    [](WalkthroughRoad& r) { r.clickOnPlan(r.inSpace(0.5)); }},
                   finishBubble()});
}

std::vector<Bubble> scheduleEventBubbles()
{
    return {controlTabBubble(),
            {QStringLiteral("Click Configure Schedule."),
             [](WalkthroughRoad& r) -> QWidget* { return r.control()->scheduleButton(); },
             [](WalkthroughRoad& r) { clickWidget(r.control()->scheduleButton()); }},
            {QStringLiteral("Click Add."),
             [](WalkthroughRoad&) {
                 auto* helper = shownWidget<ScheduleHelper>();
                 return helper ? toolButtonOf(
                                     helper->findChild<QAction*>(QStringLiteral("newEventAction")))
                               : nullptr;
             },
             [](WalkthroughRoad&) {
                 auto* helper = shownWidget<ScheduleHelper>();
                 if (helper)
                     clickWidget(toolButtonOf(
                         helper->findChild<QAction*>(QStringLiteral("newEventAction"))));
             }}};
}

TEST_F(WalkthroughRoad, ScheduleAnEventRunsToItsEnd)
{
    expectBubbles(QStringLiteral("Schedule an event"), scheduleEventBubbles());
}

std::vector<Bubble> addSceneBubbles()
{
    return {openPainterBubble(),
            painterCardBubble("Click Scenes.", "scenePainterButton"),
            {QStringLiteral("Select a scene type."),
             [](WalkthroughRoad& r) { return r.painterButton("sceneLibraryWidget"); },
             [](WalkthroughRoad& r) {
                 // The first scene type of the library, clicked.
                 auto* library =
                     qobject_cast<SceneLibraryWidget*>(r.painterButton("sceneLibraryWidget"));
                 QAbstractItemView* list = library ? library->view() : nullptr;
                 if (list && list->model() && list->model()->rowCount() > 0)
                     clickAt(list->viewport(),
                             list->visualRect(list->model()->index(0, 0)).center());
             }},
            {QStringLiteral("Click on the canvas to add a scene."), &planTarget,
             [](WalkthroughRoad& r) { r.clickOnPlan(r.inSpace(0.5)); }}};
}

TEST_F(WalkthroughRoad, AddASceneRunsToItsEnd)
{
    expectBubbles(QStringLiteral("Add a scene"), addSceneBubbles());
}

ConfigureTagsHelper* tagsHelper()
{
    return shownWidget<ConfigureTagsHelper>();
}

std::vector<Bubble> addTagSetBubbles()
{
    return {controlTabBubble(),
            {QStringLiteral("Click Configure Tags."),
             [](WalkthroughRoad& r) -> QWidget* { return r.control()->configureTagsButton(); },
             [](WalkthroughRoad& r) { clickWidget(r.control()->configureTagsButton()); }},
            {QStringLiteral("Click Add."),
             [](WalkthroughRoad&) -> QWidget* {
                 auto* list =
                     tagsHelper()
                         ? tagsHelper()->findChild<ObjectViewWidget*>(QStringLiteral("tagSetList"))
                         : nullptr;
                 return list ? toolButtonOf(list->action(0)) : nullptr;
             },
             [](WalkthroughRoad&) {
                 auto* list =
                     tagsHelper()
                         ? tagsHelper()->findChild<ObjectViewWidget*>(QStringLiteral("tagSetList"))
                         : nullptr;
                 if (list)
                     clickWidget(toolButtonOf(list->action(0)));
             }},
            {QStringLiteral("Select a behaviour for the tag set."),
             [](WalkthroughRoad&) -> QWidget* {
                 return tagsHelper() ? tagsHelper()->findChild<SelectBehaviourPage*>() : nullptr;
             },
             [](WalkthroughRoad&) {
                 auto* page =
                     tagsHelper() ? tagsHelper()->findChild<SelectBehaviourPage*>() : nullptr;
                 if (!page)
                     return;
                 for (CardButton* card : page->findChildren<CardButton*>())
                     if (card->isVisible() && card->isEnabled()) {
                         clickWidget(card);
                         return;
                     }
             }},
            {QStringLiteral("Configure the tag set."),
             [](WalkthroughRoad&) {
                 return tagsHelper() ? named(tagsHelper(), "helperWidgetContent") : nullptr;
             },
             [](WalkthroughRoad&) {
                 // The button the bubble names ("Press ... to save the changes.").
                 auto* page =
                     tagsHelper() ? tagsHelper()->findChild<ConfigureTagSetPage*>() : nullptr;
                 if (!page)
                     return;
                 for (QPushButton* button : tagsHelper()->findChildren<QPushButton*>())
                     if (button->isVisible() && button->text() == page->finishButtonText()) {
                         clickWidget(button);
                         return;
                     }
             }}};
}

TEST_F(WalkthroughRoad, AddATagSetRunsToItsEnd)
{
    expectBubbles(QStringLiteral("Add a tag set"), addTagSetBubbles());
}

// Over the Control tab already shown, "Click Control." moves on with a click on that tab.
TEST_F(WalkthroughRoad, ScheduleAnEventFromTheHelpCenterOverTheControlTab)
{
    clickControlTab();
    ASSERT_TRUE(AppRun::waitUntil([&] { return currentContextTab(window()) == "Control"; }));
    ASSERT_TRUE(startFromHelpCenter(QStringLiteral("Schedule an event")));
    ASSERT_EQ(executor().text(), QStringLiteral("Click Control."));
    clickControlTab();
    EXPECT_TRUE(AppRun::waitUntil([&] {
        return executor().text() == QStringLiteral("Click Configure Schedule.");
    })) << "still showing \""
        << executor().text().toStdString() << "\"";
    executor().finish();
}

// Closing the project with its shortcut while a bubble shows ends the walkthrough: the landing
// page comes up without the bubble or the veil.
TEST_F(WalkthroughRoad, ClosingTheProjectEndsTheWalkthrough)
{
    ASSERT_TRUE(startFromHome(QStringLiteral("Add a space")));
    ASSERT_TRUE(window().walkthroughOverlay()->isVisible());
    m_run->app->setProjectModified(false);
    ZelkorApp::action(ZelkorApp::CloseAction)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !m_run->hasOpenProject(); }));
    settle();
    EXPECT_FALSE(executor().isRunning());
    EXPECT_FALSE(window().walkthroughOverlay()->isVisible());
}

// At 1280 x 800 the tag sets helper leaves too little room on either side of its behaviour
// page for the bubble beside it; the bubble still shows whole, inside the window.
TEST_F(WalkthroughRoad, AddATagSetKeepsItsBubblesInsideASmallerWindow)
{
    window().resize(1280, 800);
    settle();
    ASSERT_TRUE(startFromHome(QStringLiteral("Add a tag set")));
    const std::vector<Bubble> bubbles = addTagSetBubbles();
    const std::vector<Shown> shown = runThrough(bubbles);
    EXPECT_FALSE(m_stuck);
    ASSERT_EQ(shown.size(), bubbles.size());
    for (const Shown& one : shown) {
        EXPECT_FALSE(one.bubble.isEmpty()) << one.title.toStdString();
        EXPECT_TRUE(one.window.contains(one.bubble))
            << one.title.toStdString() << ": the bubble at " << one.bubble.x() << ", "
            << one.bubble.y() << " (" << one.bubble.width() << " x " << one.bubble.height()
            << ") leaves the window of " << one.window.width() << " x " << one.window.height();
    }
}

// "Patch a fixture": a fixture of the plan pressed and dragged out of the plan (the drag the
// program runs), then dropped on a cell of the patch view.
void runPatchAFixture(WalkthroughRoad& road)
{
    const QRectF area = road.spaceArea();
    TovikPlanView* plan = road.window().planView();
    const QPoint fixture =
        plan->mapFromScene(QPointF(area.left() + area.width() / 3, area.center().y()));
    bool dropNow = false;
    bool dropped = false;
    FixturePainter* painter = engineFixturePainter(road.engine());
    painter->setDragRunner([&](QDrag& drag, Qt::DropActions actions, Qt::DropAction) {
        // The drag goes on until the bubble that asks for the drop has been acted on.
        AppRun::waitUntil([&] { return dropNow; }, 10000);
        PatchView* view = nullptr;
        for (auto* area : road.window().findChildren<QAbstractScrollArea*>())
            if (auto* patch = dynamic_cast<PatchView*>(area); patch && patch->isVisible())
                view = patch;
        if (!view)
            return Qt::IgnoreAction;
        const Qt::DropAction action = dropOnPatchCell(*view, 0, drag.mimeData(), actions);
        dropped = action != Qt::IgnoreAction;
        return action;
    });
    road.expectBubbles(
        QStringLiteral("Patch a fixture"),
        {{QStringLiteral("Click and drag the fixture(s) you want to patch."), &planTarget,
          [fixture](WalkthroughRoad& r) {
              QWidget* viewport = r.window().planView()->viewport();
              clickAt(viewport, fixture);
              // Later than a double click.
              settle(QApplication::doubleClickInterval() + 100);
              sendWindowMouse(viewport, QEvent::MouseButtonPress, fixture, Qt::LeftButton,
                              Qt::LeftButton);
              for (int step = 1; step <= 4; ++step)
                  sendWindowMouse(viewport, QEvent::MouseMove, fixture + QPoint(8 * step, 0),
                                  Qt::NoButton, Qt::LeftButton);
          }},
         {QStringLiteral("Drop the fixture(s) at the desired address."),
          [](WalkthroughRoad& r) -> QWidget* {
              auto* patch = qobject_cast<QAbstractScrollArea*>(named(&r.window(), "patchView"));
              return patch ? patch->viewport() : nullptr;
          },
          [&dropNow](WalkthroughRoad&) { dropNow = true; }}});
    painter->setDragRunner([](QDrag& drag, Qt::DropActions actions, Qt::DropAction fallback) {
        return drag.exec(actions, fallback);
    });
    EXPECT_TRUE(dropped) << "the patch view takes the fixture";
}

TEST_F(WalkthroughRoad, PatchAFixtureRunsToItsEnd)
{
    runPatchAFixture(*this);
}

// "Tag scenes" with a scene and a tag set in the project: the scene picked in the helper's list
// and a tag clicked in its grid.
TEST_F(WalkthroughRoad, TagScenesRunsToItsEnd)
{
    {
        // A custom tag set with its first tag, and a static scene in the space.
        Archive::EditTransaction transaction(m_road->dbId());
        ASSERT_NE(TovikOperations::createTagSet(TagSet::Type::Custom, *engine().flavour()),
                  Archive::INVALID_OBJECT);
        transaction.commit();
    }
    auto scene = std::make_unique<CreateSceneCommand>(
        Scene::Static, SpaceLocation(m_space, spaceArea().center()), false, engine());
    ASSERT_TRUE(m_road->undo().push(scene));
    settle();
    const auto helper = [] { return shownWidget<SceneTaggingHelper>(); };
    expectBubbles(
        QStringLiteral("Tag scenes"),
        {controlTabBubble(),
         {QStringLiteral("Click Tag Scenes."),
          [](WalkthroughRoad& r) -> QWidget* { return r.control()->tagScenesButton(); },
          [](WalkthroughRoad& r) { clickWidget(r.control()->tagScenesButton()); }},
         {QStringLiteral("Select a scene."),
          [helper](WalkthroughRoad&) { return helper() ? named(helper(), "sceneView") : nullptr; },
          [helper](WalkthroughRoad&) {
              auto* list =
                  helper() ? helper()->findChild<QListView*>(QStringLiteral("sceneView")) : nullptr;
              if (list && list->model() && list->model()->rowCount() > 0)
                  clickAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
          }},
         {QStringLiteral("Select a tag for the scene."),
          [helper](WalkthroughRoad&) { return helper() ? named(helper(), "tagsView") : nullptr; },
          [helper](WalkthroughRoad&) {
              auto* grid =
                  helper() ? helper()->findChild<TagsView*>(QStringLiteral("tagsView")) : nullptr;
              const QAbstractItemModel* tags = grid ? grid->model() : nullptr;
              // The first tag of the first tag set.
              if (tags && tags->rowCount() > 0 && tags->rowCount(tags->index(0, 0)) > 0)
                  clickAt(grid->viewport(),
                          grid->visualRect(tags->index(0, 0, tags->index(0, 0))).center());
          }}});
}

// With the tools panel switched off on the tool bar, Home is hidden with it, and the walkthroughs
// are started from the help centre: those that point at the Control tab or at the patch show the
// panel first, so each bubble's target is on the screen and the walkthrough runs to its end.
TEST_F(WalkthroughRoad, WalkthroughsIntoTheHiddenToolsPanelShowItFirst)
{
    const EveryPanelShown everyPanel(engine().preferences());
    m_startFromHelpCenter = true;
    const auto hideTools = [this] {
        engine().preferences().action(TovikPreferences::ToolsVisible)->setChecked(false);
        settle();
        return !window().contextPanel()->isVisible();
    };
    const std::vector<std::pair<QString, std::vector<Bubble>>> table = {
        {QStringLiteral("Add a tag set"), addTagSetBubbles()},
        {QStringLiteral("Schedule an event"), scheduleEventBubbles()},
    };
    for (const auto& [title, bubbles] : table) {
        ASSERT_TRUE(hideTools());
        expectBubbles(title, bubbles);
        EXPECT_TRUE(window().contextPanel()->isVisible()) << title.toStdString();
    }
    ASSERT_TRUE(hideTools());
    runPatchAFixture(*this);
    EXPECT_TRUE(window().contextPanel()->isVisible());
}

} // namespace
