// The five simulation actions (texts, icons, shortcuts, visibility) and how the timeline and
// project controls show, enable and wire them for each state.
#include "appengine/simulation/project_simulation_controls.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/simulator_strategy.h"
#include "appengine/simulation/timeline_simulation_controls.h"
#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using A = SimulatorActions;

class CountingStrategy : public SimulatorStrategy
{
public:
    void start(bool restoring) override { log << QStringLiteral("start %1").arg(restoring); }
    void resume() override { log << QStringLiteral("resume"); }
    void pause() override { log << QStringLiteral("pause"); }
    void stop(bool reset) override { log << QStringLiteral("stop %1").arg(reset); }
    void refresh() override { log << QStringLiteral("refresh"); }
    void jump(std::int64_t ms) override { log << QStringLiteral("jump %1").arg(ms); }
    void setTime(std::int64_t ms) override { log << QStringLiteral("setTime %1").arg(ms); }
    std::int64_t time() override { return 0; }

    QStringList log;
};

// "vv-" per kind: visible, enabled ('v'/'-' each), Play first.
QString shape(const SimulatorActions& actions)
{
    QStringList parts;
    for (int kind = 0; kind < A::KindCount; ++kind) {
        const QAction* action = actions.action(kind);
        parts << QString(action->isVisible() ? "v" : "-") + (action->isEnabled() ? "e" : "-");
    }
    return parts.join(' ');
}

TEST(SimulatorActionsTest, StartDisabledWithPauseHiddenAndSharedShortcut)
{
    SimulatorActions actions;
    EXPECT_EQ(shape(actions), "v- -- v- v- v-");
    const QKeySequence toggle(QStringLiteral("Shift+Space"));
    EXPECT_EQ(actions.action(A::Play)->shortcut(), toggle);
    EXPECT_EQ(actions.action(A::Pause)->shortcut(), toggle);
    for (int kind : {A::Backward, A::Forward, A::Stop})
        EXPECT_TRUE(actions.action(kind)->shortcut().isEmpty()) << kind;
    EXPECT_EQ(actions.action(-1), nullptr);
    EXPECT_EQ(actions.action(5), nullptr);
    EXPECT_EQ(actions.action(A::Play)->parent(), nullptr);
}

TEST(SimulatorActionsTest, TextsTipsAndIcons)
{
    QStringList icons;
    ThemeIconHook::install([&](const QString& name, const ThemeIconHook::Variants& variants) {
        icons << name + QStringLiteral(" %1").arg(variants.size());
        return QIcon();
    });
    QStringList tips;
    StyleHooks::installActionText([&](QAction*, const QString& text, const QString& description) {
        tips << text + QStringLiteral(" / ") + description;
    });
    SimulatorActions actions;
    actions.retranslate();
    actions.updateIcons();
    ThemeIconHook::install({});
    StyleHooks::installActionText({});

    const QStringList expectedTips = {
        "Play / Start simulation",         "Pause / Pause simulation",
        "Backward / Jump back 10 seconds", "Forward / Jump forward 10 seconds",
        "Stop / Stop simulation",
    };
    EXPECT_EQ(tips, expectedTips);
    const QStringList expectedIcons = {"media_play 1", "media_pause 1", "media_fast_backward 2",
                                       "media_fast_forward 2", "media_stop 2"};
    EXPECT_EQ(icons, expectedIcons);
    // Without a style the texts and descriptions are set plainly.
    actions.retranslate();
    EXPECT_EQ(actions.action(A::Forward)->text(), "Forward");
    EXPECT_EQ(actions.action(A::Forward)->toolTip(), "Jump forward 10 seconds");
}

TEST(SimulatorActionsTest, PlayAndPauseHideEachOtherAndOtherKindsAreIgnored)
{
    SimulatorActions actions;
    actions.setVisible(A::Pause, true);
    EXPECT_FALSE(actions.action(A::Play)->isVisible());
    actions.setVisible(A::Play, true);
    EXPECT_FALSE(actions.action(A::Pause)->isVisible());
    actions.setVisible(A::Stop, false);
    EXPECT_FALSE(actions.action(A::Stop)->isVisible());
    actions.setVisible(7, true);
    actions.setEnabled(-2, true);
    actions.addTo(9, nullptr);
    EXPECT_EQ(actions.toolBarWidget(8, nullptr), nullptr);
    actions.setEnabled(A::Stop, true);
    actions.disableAll();
    EXPECT_FALSE(actions.action(A::Stop)->isEnabled());
}

TEST(SimulatorActionsTest, ToolBarWidgetFindsTheButton)
{
    SimulatorActions actions;
    QToolBar bar;
    bar.addAction(actions.action(A::Play));
    EXPECT_NE(actions.toolBarWidget(A::Play, &bar), nullptr);
    EXPECT_EQ(actions.toolBarWidget(A::Stop, &bar), nullptr);
}

TEST(SimulationControlsTest, ShapesByState)
{
    struct Case
    {
        bool project;
        std::uint8_t state;
        QString shape;
    };
    // Backward keeps whatever it had under the project controls: hidden and disabled here.
    const Case cases[] = {
        {false, SimulatorStateMachine::Stopped, "ve -- v- v- v-"},
        {false, SimulatorStateMachine::Paused, "ve -- ve ve ve"},
        {false, SimulatorStateMachine::Playing, "-- ve ve ve ve"},
        {true, SimulatorStateMachine::Stopped, "ve -- -- v- v-"},
        {true, SimulatorStateMachine::Paused, "ve -- -- ve ve"},
        {true, SimulatorStateMachine::Playing, "-- ve -- ve ve"},
    };
    for (const Case& c : cases) {
        SimulatorActions actions;
        TimelineSimulationControls timeline;
        ProjectSimulationControls project;
        SimulatorControls& controls =
            c.project ? static_cast<SimulatorControls&>(project) : timeline;
        actions.setVisible(A::Backward, !c.project);
        controls.showActions(actions);
        controls.updateActions(actions, c.state);
        EXPECT_EQ(shape(actions), c.shape) << c.project << " " << int(c.state);
    }
}

TEST(SimulationControlsTest, AttachingProjectControlsWhileStopped)
{
    SimulatorActions actions;
    SimulatorStateMachine machine(actions);
    ProjectSimulationControls controls;
    machine.setControls(&controls);
    EXPECT_EQ(shape(actions), "ve -- -- v- v-");
}

TEST(SimulationControlsTest, ProjectControlsLeaveBackwardUnconnected)
{
    struct Case
    {
        bool project;
        int kind;
        QString expected;
    };
    const Case cases[] = {
        {false, A::Play, "start 0"},       {false, A::Backward, "jump -10000"},
        {false, A::Forward, "jump 10000"}, {false, A::Stop, "stop 1"},
        {true, A::Play, "start 0"},        {true, A::Backward, ""},
        {true, A::Forward, "jump 10000"},  {true, A::Stop, "stop 1"},
    };
    for (const Case& c : cases) {
        SimulatorActions actions;
        SimulatorStateMachine machine(actions);
        CountingStrategy strategy;
        TimelineSimulationControls timeline;
        ProjectSimulationControls project;
        machine.setStrategy(&strategy);
        machine.setControls(c.project ? static_cast<SimulatorControls*>(&project) : &timeline);
        // A disabled action does not trigger: enable it first.
        actions.action(c.kind)->setEnabled(true);
        actions.action(c.kind)->trigger();
        EXPECT_EQ(strategy.log.join(','), c.expected) << c.project << " " << c.kind;
    }
}

TEST(SimulationControlsTest, ShiftSpaceTogglesPlayAndPause)
{
    SimulatorActions actions;
    SimulatorStateMachine machine(actions);
    CountingStrategy strategy;
    TimelineSimulationControls controls;
    machine.setStrategy(&strategy);
    machine.setControls(&controls);
    QWidget window;
    actions.addTo(A::Play, &window);
    actions.addTo(A::Pause, &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Playing);
    QTest::keyClick(&window, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Paused);
    QTest::keyClick(&window, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Playing);
    EXPECT_EQ(strategy.log.join(','), "start 0,pause,resume");
}

} // namespace
