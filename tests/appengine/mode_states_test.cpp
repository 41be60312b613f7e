// The mode states: texts and buttons, what the buttons post or signal, the selection filters
// they install while active, the help topic of the scene editor, and the stack, text and
// context-manager pieces they rely on.
#include "recording_mode_state_host.h"

#include "appengine/committable_state.h"
#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_order_state.h"
#include "appengine/fixture_painter_selection_filter.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/freeform_space_painter_state.h"
#include "appengine/move_fixtures_state.h"
#include "appengine/move_scenes_state.h"
#include "appengine/move_stations_state.h"
#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_selection_filter.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/single_array_selection_filter.h"
#include "appengine/space_painter_state.h"
#include "appengine/station_painter_selection_filter.h"
#include "appengine/station_painter_state.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"

#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class ModeStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.start();
        flushQueuedCalls(&machine);
        post(new OpenProjectEvent);
    }

    void post(QEvent* event)
    {
        machine.postEvent(event);
        flushQueuedCalls(&machine);
    }

    RecordingModeStateHost host;
    TovikStateMachine machine{host};
};

struct ActionText
{
    const char* text;
    const char* toolTip;
};

void expectActions(const TovikState* state, std::vector<ActionText> expected)
{
    ASSERT_EQ(state->actions().size(), expected.size()) << state->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(state->actions()[i]->text(), QString::fromUtf8(expected[i].text));
        // Without a tool tip of its own, Qt shows the text.
        const QString toolTip = QString::fromUtf8(expected[i].toolTip);
        EXPECT_EQ(state->actions()[i]->toolTip(),
                  toolTip.isEmpty() ? QString::fromUtf8(expected[i].text) : toolTip);
    }
}

TEST_F(ModeStatesTest, ButtonTexts)
{
    expectActions(machine.fixturePainter(), {{"Finish", "Exit painter mode"}});
    expectActions(machine.fixtureArrayPainter(),
                  {{"Commit", "Commit the array"}, {"Cancel", "Discard the array"}});
    expectActions(machine.editFixtureOrder(), {{"Commit", "Save the effect order changes"},
                                               {"Cancel", "Discard the effect order changes"}});
    for (const TovikState* sampler : {static_cast<TovikState*>(machine.editSceneFixtureSampler()),
                                      static_cast<TovikState*>(machine.editSpaceFixtureSampler())})
        expectActions(sampler, {{"Commit", "Save the changes"}, {"Cancel", "Discard the changes"}});
    expectActions(machine.sceneEditor(),
                  {{"Commit", "Save the scene edits"}, {"Cancel", "Discard the scene edits"}});
    expectActions(machine.freeformSpacePainter(), {{"Cancel", "Discard painting"}});
    expectActions(machine.scenePainter(), {{"Finish", ""}});
    expectActions(machine.spacePainter(), {{"Finish", "Exit painter mode"}});
    expectActions(machine.stationPainter(), {{"Finish", ""}});
    expectActions(machine.timelineElementPainter(), {{"Finish", ""}});
    expectActions(machine.projectSimulationActive(), {{"End project simulation", ""}});
    expectActions(machine.moveFixtures(), {});
    expectActions(machine.moveScenes(), {});
    expectActions(machine.moveStations(), {});
    EXPECT_EQ(machine.fixturePainter()->finishAction()->objectName(),
              QStringLiteral("finishAction"));
    EXPECT_TRUE(machine.freeformSpacePainter()->cancelAction()->objectName().isEmpty());
}

TEST_F(ModeStatesTest, OwnTitlesAndTips)
{
    struct Row
    {
        TovikState* state;
        const char* title;
        const char* tip;
    };
    const Row rows[] = {
        {machine.freeformSpacePainter(), "Painting freeform space...",
         "Click to add vertices. Click the start vertex again to finish. Press Escape to cancel."},
        {machine.spacePainter(), "Painting spaces...",
         "Click to start a freeform space. Click and drag to create a rectangular space. Press "
         "Escape to finish."},
        {machine.timelineElementPainter(), "Painting timeline elements...",
         "Click and drag to create a timeline elements. Press Escape to finish."},
        {machine.projectSimulationActive(), "Simulating project", "Press stop or Escape to exit."},
        {machine.moveScenes(), "Move scenes",
         "Hold Option to create a copy. Press Escape to cancel."},
        {machine.moveStations(), "Move stations",
         "Hold Option to create a copy. Press Escape to cancel."},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.state->stateText(), nullptr);
        EXPECT_EQ(row.state->stateText()->title(), QString::fromUtf8(row.title));
        EXPECT_EQ(row.state->stateText()->tip(), QString::fromUtf8(row.tip));
    }
}

TEST_F(ModeStatesTest, ToolTextsComeFromTheRunningComponent)
{
    TovikState* borrowing[] = {machine.fixturePainter(),   machine.fixtureArrayPainter(),
                               machine.editFixtureOrder(), machine.editSceneFixtureSampler(),
                               machine.sceneEditor(),      machine.scenePainter(),
                               machine.stationPainter(),   machine.moveFixtures()};
    for (TovikState* state : borrowing) {
        ASSERT_NE(state->stateText(), nullptr);
        EXPECT_TRUE(state->stateText()->title().isEmpty());
    }
    TovikStateText painterText;
    painterText.setTitleText(QStringLiteral("Placing fixtures"));
    machine.fixturePainter()->setToolStateText(&painterText);
    machine.moveFixtures()->setToolStateText(&painterText);
    EXPECT_EQ(machine.moveFixtures()->stateText(), &painterText);
    EXPECT_EQ(machine.fixturePainter()->stateText()->title(), QStringLiteral("Placing fixtures"));
}

TEST_F(ModeStatesTest, ToolTextGoneMeansAnEmptyText)
{
    const TovikStateText* const empty = machine.fixtureArrayPainter()->stateText();
    auto text = std::make_unique<TovikStateText>();
    text->setTitleText(QStringLiteral("Array tool"));
    machine.fixtureArrayPainter()->setToolStateText(text.get());
    ASSERT_EQ(machine.fixtureArrayPainter()->stateText(), text.get());
    // The component that ran the mode is gone; the tool bar may still ask for the texts.
    text.reset();
    EXPECT_EQ(machine.fixtureArrayPainter()->stateText(), empty);
    EXPECT_TRUE(empty->title().isEmpty());
}

TEST_F(ModeStatesTest, RetranslateKeepsTheTexts)
{
    machine.projectSimulationActive()->finishAction()->setText(QStringLiteral("x"));
    machine.retranslate();
    EXPECT_EQ(machine.projectSimulationActive()->finishAction()->text(),
              QStringLiteral("End project simulation"));
    EXPECT_EQ(machine.spacePainter()->stateText()->title(), QStringLiteral("Painting spaces..."));
}

TEST_F(ModeStatesTest, FinishButtonsPostTheirEvents)
{
    post(new ActivateSpacePainterEvent);
    machine.spacePainter()->finishAction()->trigger();
    flushQueuedCalls(&machine);
    EXPECT_TRUE(machine.select()->active());

    post(new ActivateSpacePainterEvent);
    post(new ActivateFreeformSpacePainterEvent);
    machine.freeformSpacePainter()->cancelAction()->trigger();
    flushQueuedCalls(&machine);
    EXPECT_TRUE(machine.spacePainterIdle()->active());
    post(new ExitPainterEvent);

    post(new ActivateProjectSimulationEvent);
    machine.projectSimulationActive()->finishAction()->trigger();
    flushQueuedCalls(&machine);
    EXPECT_FALSE(machine.projectSimulationActive()->active());

    for (FinishableState* painter : {static_cast<FinishableState*>(machine.fixturePainter()),
                                     static_cast<FinishableState*>(machine.scenePainter()),
                                     static_cast<FinishableState*>(machine.stationPainter())}) {
        if (painter == machine.fixturePainter())
            post(new ActivateFixturePainterEvent);
        else if (painter == machine.scenePainter())
            post(new ActivateScenePainterEvent);
        else
            post(new ActivateStationPainterEvent);
        ASSERT_TRUE(painter->active());
        painter->finishAction()->trigger();
        flushQueuedCalls(&machine);
        EXPECT_TRUE(machine.select()->active()) << painter->objectName().toStdString();
    }

    post(new ActivateSceneEditorEvent);
    post(new ActivateTimelineElementPainterEvent);
    machine.timelineElementPainter()->finishAction()->trigger();
    flushQueuedCalls(&machine);
    EXPECT_TRUE(machine.editScene()->active());
}

TEST_F(ModeStatesTest, CommitAndCancelOnlySignal)
{
    for (CommittableState* state :
         {static_cast<CommittableState*>(machine.fixtureArrayPainter()),
          static_cast<CommittableState*>(machine.editFixtureOrder()),
          static_cast<CommittableState*>(machine.editSpaceFixtureSampler()),
          static_cast<CommittableState*>(machine.sceneEditor())}) {
        QSignalSpy committed(state, &CommittableState::committed);
        QSignalSpy cancelled(state, &CommittableState::cancelled);
        state->commitAction()->trigger();
        state->cancelAction()->trigger();
        state->cancelAction()->trigger();
        flushQueuedCalls(&machine);
        EXPECT_EQ(committed.count(), 1);
        EXPECT_EQ(cancelled.count(), 2);
    }
    EXPECT_TRUE(machine.select()->active());
}

TEST_F(ModeStatesTest, ToolBarWidgetsCarryTheActionNames)
{
    QToolBar toolBar;
    machine.scenePainter()->addActionsToToolBar(&toolBar);
    machine.sceneEditor()->addActionsToToolBar(&toolBar);
    ASSERT_EQ(toolBar.actions().size(), 3);
    EXPECT_EQ(toolBar.widgetForAction(toolBar.actions().at(0))->objectName(),
              QStringLiteral("finishAction"));
    EXPECT_EQ(toolBar.actions().at(1), machine.sceneEditor()->commitAction());
}

TEST_F(ModeStatesTest, IconsComeFromTheInstalledHook)
{
    QStringList requests;
    ThemeIconHook::install([&requests](const QString& name, const ThemeIconHook::Variants& v) {
        requests << name + QLatin1Char('/') + QString::number(v.size());
        return QIcon();
    });
    machine.updateIcons();
    ThemeIconHook::install({});
    EXPECT_EQ(requests.count(QStringLiteral("commit/2")), 5);
    EXPECT_EQ(requests.count(QStringLiteral("cancel/1")), 6);
    EXPECT_EQ(requests.count(QStringLiteral("finish/1")), 6);
    EXPECT_EQ(requests.size(), 17);
}

// Which kinds a painter's filter lets through, for both forms.
struct FilterCase
{
    const char* painter;
    std::vector<Archive::ArrayId> allowed;
};

class PainterFilterTest : public ModeStatesTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(PainterFilterTest, InstalledWhileActiveOnly)
{
    const FilterCase c = GetParam();
    const QString painter = QString::fromUtf8(c.painter);
    const auto open = [&] {
        if (painter == QLatin1String("FixturePainter"))
            post(new ActivateFixturePainterEvent);
        else if (painter == QLatin1String("ScenePainter"))
            post(new ActivateScenePainterEvent);
        else if (painter == QLatin1String("SpacePainter"))
            post(new ActivateSpacePainterEvent);
        else
            post(new ActivateStationPainterEvent);
    };
    EXPECT_EQ(host.filter, nullptr);
    open();
    ASSERT_NE(host.filter, nullptr);
    const bitvector ids = Zelkor::makeBitvector(8, 3);
    for (Archive::ArrayId kind = 0; kind <= 60; ++kind) {
        const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), kind) != c.allowed.end();
        EXPECT_EQ(host.filter->allowsExclusive(kind, Archive::ObjectId(7)), allowed) << kind;
        EXPECT_EQ(host.filter->allowsExclusive(kind, ids), allowed) << kind;
    }
    post(new ExitPainterEvent);
    EXPECT_EQ(host.filter, nullptr);
    EXPECT_EQ(host.log, (QStringList{"install", "remove"}));

    // Left by closing the project: removed just the same.
    open();
    EXPECT_NE(host.filter, nullptr);
    machine.closeProject();
    EXPECT_EQ(host.filter, nullptr);
    EXPECT_EQ(host.log.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Painters, PainterFilterTest,
                         ::testing::Values(FilterCase{"FixturePainter", {2, 4, 30}},
                                           FilterCase{"ScenePainter", {48}},
                                           FilterCase{"SpacePainter", {45}},
                                           FilterCase{"StationPainter", {19, 20, 50}}));

TEST_F(ModeStatesTest, SceneEditorPushesItsHelpTopicAndFilter)
{
    post(new ActivateSceneEditorEvent);
    EXPECT_EQ(host.topics, QStringList{"scene_editor"});
    EXPECT_NE(dynamic_cast<SceneEditorSelectionFilter*>(host.filter.get()), nullptr);
    post(new ActivateTimelineElementPainterEvent);
    post(new ActivateFixtureSamplerEditorEvent); // not from the timeline painter
    post(new DeactivateTimelineElementPainterEvent);
    EXPECT_EQ(host.topics, QStringList{"scene_editor"});
    post(new DeactivateSceneEditorEvent);
    EXPECT_TRUE(host.topics.isEmpty());
    EXPECT_EQ(host.filter, nullptr);
    EXPECT_EQ(host.log, (QStringList{"push scene_editor", "install", "remove", "pop"}));
    post(new ActivateSceneEditorEvent);
    post(new CloseProjectEvent);
    EXPECT_TRUE(host.topics.isEmpty());
    EXPECT_EQ(host.filter, nullptr);
}

struct SceneFilterCase
{
    const char* label;
    std::optional<int> sceneType;
    Archive::ArrayId kind;
    std::vector<std::size_t> ids; // one id: the single form; more: the set form
    bool expected;
};

class SceneEditorFilterTest : public ::testing::TestWithParam<SceneFilterCase>
{
};

TEST_P(SceneEditorFilterTest, AnswersFromTheEditedScene)
{
    const SceneFilterCase c = GetParam();
    RecordingModeStateHost host;
    host.editor.sceneType = c.sceneType;
    host.editor.fixtures = bitvector(10);
    host.editor.fixtures.set(1).set(4).set(9);
    host.editor.elements = bitvector(5);
    host.editor.elements.set(2);
    const SceneEditorSelectionFilter filter(host);
    if (c.ids.size() == 1) {
        EXPECT_EQ(filter.allowsExclusive(c.kind, Archive::ObjectId(c.ids[0])), c.expected);
    } else {
        bitvector ids(64);
        for (const std::size_t id : c.ids)
            ids.set(id);
        EXPECT_EQ(filter.allowsExclusive(c.kind, ids), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneEditorFilterTest,
                         ::testing::Values(SceneFilterCase{"StaticFixtureIn", 0, 2, {4}, true},
                                           SceneFilterCase{"DynamicFixtureIn", 1, 2, {9}, true},
                                           SceneFilterCase{"FixtureOut", 0, 2, {3}, false},
                                           SceneFilterCase{"FixturePastTheEnd", 0, 2, {10}, false},
                                           SceneFilterCase{"FarPastTheEnd", 0, 2, {40000}, false},
                                           SceneFilterCase{"TimelineScene", 2, 2, {4}, false},
                                           SceneFilterCase{"OffScene", 3, 2, {4}, false},
                                           SceneFilterCase{"NoScene", std::nullopt, 2, {4}, false},
                                           SceneFilterCase{"SetAllIn", 0, 2, {1, 4, 9}, true},
                                           SceneFilterCase{"SetOneOut", 0, 2, {1, 4, 5}, false},
                                           SceneFilterCase{"SetPastTheEnd", 0, 2, {1, 12}, false},
                                           SceneFilterCase{"SetTimeline", 2, 2, {1, 4}, false},
                                           SceneFilterCase{"ElementIn", 0, 3, {2}, true},
                                           SceneFilterCase{"ElementOut", 1, 3, {4}, false},
                                           SceneFilterCase{"ElementSetOut", 0, 3, {2, 7}, false},
                                           SceneFilterCase{"OtherKind", 0, 45, {4}, false},
                                           SceneFilterCase{"OtherKindSet", 0, 4, {1, 4}, false}),
                         [](const ::testing::TestParamInfo<SceneFilterCase>& info) {
                             return info.param.label;
                         });

TEST(SceneEditorFilterNoEditorTest, AnswersFalse)
{
    RecordingModeStateHost host;
    host.hasSceneEditor = false;
    const SceneEditorSelectionFilter filter(host);
    EXPECT_FALSE(filter.allowsExclusive(2, Archive::ObjectId(1)));
    EXPECT_FALSE(filter.allowsExclusive(2, Zelkor::makeBitvector(4, 1)));
}

TEST(TovikStateStackTest, RemoveSignalsEvenWhenAbsent)
{
    TovikStateStack stack;
    QSignalSpy spy(&stack, &TovikStateStack::stateChanged);
    QState parent;
    RecordingModeStateHost host;
    MoveScenesState a(&stack, QStringLiteral("a"), &parent);
    MoveStationsState b(&stack, QStringLiteral("b"), &parent);
    stack.push(&a);
    stack.push(&b);
    stack.push(&a);
    EXPECT_EQ(stack.top(), &a);
    stack.remove(&a);
    EXPECT_EQ(stack.states(), std::vector<TovikState*>{&b});
    stack.remove(&a);
    EXPECT_EQ(spy.count(), 5);
    stack.remove(&b);
    EXPECT_EQ(stack.top(), nullptr);
}

TEST(TovikStateTextTest, SignalsOnlyRealChanges)
{
    TovikStateText text;
    QSignalSpy titles(&text, &TovikStateText::titleTextChanged);
    QSignalSpy tips(&text, &TovikStateText::tipTextChanged);
    text.setTitleText(QString());
    text.setTitleText(QStringLiteral("A"));
    text.setTitleText(QStringLiteral("A"));
    text.setTipText(QStringLiteral("B"));
    text.setTipText(QStringLiteral("B"));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(tips.count(), 1);
}

TEST(TovikStateChangeEventTest, EachClassHasItsOwnRegisteredType)
{
    EXPECT_NE(ExitPainterEvent::type(), ExitCurrentModeEvent::type());
    EXPECT_EQ(ExitPainterEvent::type(), ExitPainterEvent().type());
    EXPECT_GE(int(SwitchContextEvent::type()), int(QEvent::User));
    EXPECT_STREQ(SwitchContextEvent::name(), "SwitchContext");
}

TEST_F(ModeStatesTest, ContextSwitchClosesThePainterOnlyOnAChange)
{
    TovikContextManager contexts(machine);
    QSignalSpy spy(&contexts, &TovikContextManager::contextChanged);
    post(new ActivateScenePainterEvent);
    contexts.setContext(0);
    flushQueuedCalls(&machine);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(machine.scenePainter()->active());
    contexts.setContext(4);
    flushQueuedCalls(&machine);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<TovikContext>(), 4);
    EXPECT_EQ(contexts.context(), 4);
    EXPECT_TRUE(machine.select()->active());
    contexts.setContext(4);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
