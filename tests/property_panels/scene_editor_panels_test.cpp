#include "property_models/panels/scene_editor_context_widget.h"
#include "property_models/panels/scene_editor_properties_widget.h"
#include "property_models/panels/scene_transition_property_widget.h"

#include "recording_property_model.h"
#include "scene_editor/preset_library_project.h"

#include "property_models/scene_property_model.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"
#include "widgets/scene/preset/tovik_preset_template_element_editor.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include "widgets/rebuild_progress_action.h"

#include "output/live_output_manager.h"

#include "appengine/engine_service_doubles.h"
#include "appengine/engine_service_factories.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/semi_scroll_area.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <chrono>

using namespace SceneEditorTest;

namespace SceneEditorPanelsTests {

using SP = ScenePropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

class SceneEditorPanelsTest : public PresetLibraryProjectTest
{
protected:
    void registerServices() override
    {
        PresetLibraryProjectTest::registerServices();
        registerTimelineEngineServices();
        EngineServiceFactories::set(80, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(4);
            scenes = &service->model;
            scenes->ids = {SP::Name, SP::Length};
            return std::unique_ptr<EngineService>(std::move(service));
        });
        // The node and patch members the live-output manager is built from.
        EngineServiceFactories::set(28, [this](TovikAppEngine&) {
            return std::make_unique<NodeControllerRecorder>(28, log);
        });
        EngineServiceFactories::set(
            61, [this](TovikAppEngine&) { return std::make_unique<PatchModelRecorder>(61, log); });
    }
    void SetUp() override
    {
        PresetLibraryProjectTest::SetUp();
        addElements({{0, 4000}, {5000, 9000}});
        settle();
    }
    void leaveScene()
    {
        engine->stateMachine().postEvent(new ExitCurrentModeEvent);
        settle();
        ASSERT_EQ(sceneEditor().currentSceneId(), -1);
    }
    TovikTimelineElEditor& elements() { return sceneEditor().elementEditor(); }
    QAction* liveOutput() { return engine->liveOutputManager()->liveOutputAction(); }

    EngineCallLog log;
    RecordingPropertyModel* scenes = nullptr;
};

using SceneEditorContextTest = SceneEditorPanelsTest;

TEST_F(SceneEditorContextTest, NoSceneShowsTheEmptyPageUnderAnEmptyToolBar)
{
    SceneEditorContextWidget panel(*engine);
    ASSERT_EQ(panel.pages()->count(), 3);
    EXPECT_EQ(panel.pages()->widget(0), panel.emptyPage());
    EXPECT_EQ(panel.pages()->widget(1), panel.staticPage());
    EXPECT_EQ(panel.pages()->widget(2), panel.timelinePage());
    EXPECT_EQ(panel.pages()->currentWidget(), panel.emptyPage());
    EXPECT_TRUE(panel.toolBar()->actions().isEmpty());
}

TEST_F(SceneEditorContextTest, StaticAndDynamicScenesShowTheStripWithLiveOutputOnly)
{
    SceneEditorContextWidget panel(*engine);
    for (Archive::ObjectId scene : {staticScene, dynamicScene}) {
        open(scene);
        EXPECT_EQ(panel.pages()->currentWidget(), panel.staticPage()) << scene;
        EXPECT_EQ(panel.toolBar()->actions(), QList<QAction*>{liveOutput()}) << scene;
        leaveScene();
        EXPECT_EQ(panel.pages()->currentWidget(), panel.emptyPage());
        EXPECT_TRUE(panel.toolBar()->actions().isEmpty());
    }
}

TEST_F(SceneEditorContextTest, ATimelineShowsItsPageWithFocusAndTheTwelveEntries)
{
    SceneEditorContextWidget panel(*engine);
    panel.resize(1000, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    open(timelineScene);
    EXPECT_EQ(panel.pages()->currentWidget(), panel.timelinePage());
    EXPECT_TRUE(panel.timelinePage()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == panel.timelinePage());

    const QList<QAction*> actions = panel.toolBar()->actions();
    ASSERT_EQ(actions.size(), 12);
    SimulatorActions& transport = engine->simulationController()->actions();
    for (int kind = SimulatorActions::Play; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_EQ(actions[kind], transport.action(kind)) << kind;
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_EQ(actions[6], liveOutput());
    EXPECT_TRUE(actions[7]->isSeparator());
    EXPECT_EQ(actions[8], elements().snapAction());
    auto* spacer = qobject_cast<QWidgetAction*>(actions[9]);
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->defaultWidget()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(spacer->defaultWidget()->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(actions[10], engineTimelineElementPainter(*engine)->addPresetAction());
    EXPECT_EQ(actions[11], elements().deleteAction());

    // Another scene replaces the entries instead of adding to them, and drops the spacer.
    QPointer<QWidget> spacerWidget = spacer->defaultWidget();
    open(staticScene);
    EXPECT_EQ(panel.pages()->currentWidget(), panel.staticPage());
    EXPECT_EQ(panel.toolBar()->actions(), QList<QAction*>{liveOutput()});
    EXPECT_TRUE(spacerWidget.isNull());
}

TEST_F(SceneEditorContextTest, EachEditStartsWithTheStripAtItsLeftEnd)
{
    SceneEditorContextWidget panel(*engine);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    open(staticScene);
    // A row wider than the panel, as a project with many functions gives.
    panel.staticPage()->scrollArea()->widget()->setMinimumWidth(3000);
    QCoreApplication::processEvents();
    QScrollBar* bar = panel.staticPage()->scrollArea()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    leaveScene();
    ASSERT_EQ(bar->value(), bar->maximum());
    open(dynamicScene);
    EXPECT_EQ(bar->value(), 0);
}

// A panel lower than the page scrolls; the next scene opens with its page from the top (the
// timeline's rows and ruler in view), not where the last edit left the scroll.
TEST_F(SceneEditorContextTest, EachSceneOpensWithItsPageScrolledToTheTop)
{
    SceneEditorContextWidget panel(*engine);
    panel.resize(1000, 120);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    open(staticScene);
    QCoreApplication::processEvents();
    QScrollBar* bar = panel.pageScrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    leaveScene();
    open(timelineScene);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.pages()->currentWidget(), panel.timelinePage());
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(bar->maximum());
    open(staticScene);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0) << "another scene opened while editing";
}

// The pages show the panel's background, yet keep the window colour their own widgets fill with:
// the ruler's box under the cursor's time hides the ruler label it lies over.
TEST_F(SceneEditorContextTest, ThePagesKeepAnOpaqueWindowColour)
{
    SceneEditorContextWidget panel(*engine);
    panel.resize(1000, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    open(timelineScene);
    auto* ruler = panel.timelinePage()->findChild<TimescaleWidget*>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->palette().color(QPalette::Window).alpha(), 255);
    EXPECT_EQ(ruler->palette().color(QPalette::Window), panel.palette().color(QPalette::Window));
    EXPECT_EQ(panel.staticPage()->palette().color(QPalette::Window).alpha(), 255);
    EXPECT_FALSE(panel.pages()->autoFillBackground());
    EXPECT_FALSE(panel.pageScrollArea()->viewport()->autoFillBackground());
}

using SceneEditorPropertiesTest = SceneEditorPanelsTest;

TEST_F(SceneEditorPropertiesTest, CommitAndCancelLeadAndThePresetActionsTrail)
{
    SceneEditorPropertiesWidget widget(*engine);
    EXPECT_EQ(widget.leadingActions(),
              (std::vector<QAction*>{sceneEditor().commitAction(), sceneEditor().cancelAction()}));
    PresetTemplates::AbstractEditor& preset = elements().getElementEditor();
    EXPECT_EQ(widget.trailingActions(),
              (std::vector<QAction*>{preset.resetAction(), preset.randomiseAction(),
                                     sceneEditor().rebuildProgressAction()}));
    EXPECT_EQ(widget.cropButton()->defaultAction(), scenes->action(SP::CropToContent));
    EXPECT_EQ(widget.createHeaderWidget(), nullptr);
}

TEST_F(SceneEditorPropertiesTest, TimelinesHideTheTransitionRowAndCaptionsLineUp)
{
    SceneEditorPropertiesWidget widget(*engine);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    settle();
    open(dynamicScene);
    EXPECT_TRUE(widget.transitionWidget()->isVisible());
    const int nameRight = widget.nameCaption()->geometry().right();
    const QLabel* fade = widget.transitionWidget()->fadeCaption();
    EXPECT_EQ(fade->mapTo(&widget, QPoint(fade->width() - 1, 0)).x(), nameRight);
    EXPECT_EQ(widget.lengthCaption()->geometry().right(), nameRight);
    EXPECT_EQ(widget.nameEdit()->geometry().left(),
              widget.transitionWidget()->fadeEdit()->mapTo(&widget, QPoint(0, 0)).x());
    open(timelineScene);
    EXPECT_FALSE(widget.transitionWidget()->isVisible());
}

TEST_F(SceneEditorPropertiesTest, TheSelectedElementsShowThePresetCard)
{
    SceneEditorPropertiesWidget widget(*engine);
    open(timelineScene);
    EXPECT_EQ(widget.pages()->currentWidget(), widget.emptyPage());
    TovikPresetLibrarySortFilterModel& chooser =
        *widget.presetEditor()->libraryWidget()->libraryModel();
    EXPECT_EQ(chooser.visibleKinds(), 7);
    EXPECT_EQ(chooser.spaceFilter(), 1);

    elements().select(0, TimelineElEditor::Select | TimelineElEditor::Clear);
    settle();
    EXPECT_EQ(widget.pages()->currentWidget(), widget.presetEditor());
    // The element plays on space 1's row.
    EXPECT_EQ(chooser.targetSpace(), CommonValue<int>(1));
    elements().select(0, TimelineElEditor::Deselect);
    settle();
    EXPECT_EQ(widget.pages()->currentWidget(), widget.emptyPage());
    EXPECT_TRUE(chooser.targetSpace().isUnset());

    // A static scene never shows the card; a dynamic scene offers no scenes in it.
    open(staticScene);
    EXPECT_EQ(widget.pages()->currentWidget(), widget.emptyPage());
    EXPECT_EQ(chooser.visibleKinds(), 5);
}

TEST_F(SceneEditorPropertiesTest, ElementsOnDifferentRowsOfferNoScenes)
{
    // A third element on the rows of spaces 1 and 2 belongs to no single space.
    edit([] {
        auto timeline = Archive::ObjectPtr<Timeline>::edit(elementsTimeline);
        Timeline::Operations ops;
        TimelineEl el;
        for (Archive::ObjectId space : {1u, 2u})
            el.linkedRows.insert(FixOrGroupKey::fromValue(
                TimelineRowModel::rowKey(TimelineRowModel::spaceRowKind, space)));
        timeline->addElement(el, 9500, 9900, 0, 0, Timeline::noElement, Archive::INVALID_OBJECT,
                             ops);
    });
    SceneEditorPropertiesWidget widget(*engine);
    open(timelineScene);
    const TovikPresetLibrarySortFilterModel& chooser =
        *widget.presetEditor()->libraryWidget()->libraryModel();
    elements().select(2, TimelineElEditor::Select | TimelineElEditor::Clear);
    settle();
    EXPECT_EQ(chooser.targetSpace(), CommonValue<int>(-1));
    elements().select(0, TimelineElEditor::Select);
    settle();
    EXPECT_TRUE(chooser.targetSpace().isMixed());
    EXPECT_EQ(widget.pages()->currentWidget(), widget.presetEditor());
}

TEST_F(SceneEditorPropertiesTest, LeavingTheEditEmptiesThePage)
{
    SceneEditorPropertiesWidget widget(*engine);
    open(timelineScene);
    elements().select(0, TimelineElEditor::Select | TimelineElEditor::Clear);
    settle();
    ASSERT_EQ(widget.pages()->currentWidget(), widget.presetEditor());
    leaveScene();
    EXPECT_EQ(widget.pages()->currentWidget(), widget.emptyPage());
    EXPECT_EQ(widget.presetEditor()->libraryWidget()->libraryModel()->spaceFilter(), -1);
}

TEST_F(SceneEditorPropertiesTest, NameAndLengthFollowTheModel)
{
    SceneEditorPropertiesWidget widget(*engine);
    scenes->put(SP::Name, QStringLiteral("Evening"));
    EXPECT_EQ(widget.nameEdit()->text(), "Evening");
    scenes->flagsById[SP::Name] = AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible |
                                  AbstractPropertyModel::Placeholder;
    scenes->put(SP::Name, QStringLiteral("Scene 4"));
    EXPECT_TRUE(widget.nameEdit()->text().isEmpty());
    EXPECT_EQ(widget.nameEdit()->placeholderText(), "Scene 4");

    scenes->put(SP::Length, QVariant::fromValue(std::chrono::milliseconds(12000)));
    EXPECT_EQ(widget.lengthEdit()->time(), 12000);
    scenes->put(SP::Length, QVariant());
    EXPECT_EQ(widget.lengthEdit()->time(), 0);
    // Bad values clear the edit.
    scenes->put(SP::Length, QVariant::fromValue(std::chrono::milliseconds(-5)));
    EXPECT_EQ(widget.lengthEdit()->time(), NaturalTimeEditWidget::noTime);
    scenes->put(SP::Length, QStringLiteral("long"));
    EXPECT_EQ(widget.lengthEdit()->time(), NaturalTimeEditWidget::noTime);
    EXPECT_TRUE(scenes->sets.empty());

    scenes->putFlags(SP::Length, AbstractPropertyModel::Visible);
    EXPECT_FALSE(widget.lengthEdit()->isEnabled());
    scenes->putFlags(SP::Length, AbstractPropertyModel::Enabled);
    EXPECT_TRUE(widget.lengthEdit()->isHidden());
    EXPECT_TRUE(widget.lengthCaption()->isHidden());
}

TEST_F(SceneEditorPropertiesTest, EditsGoToTheModelAndARefusedLengthComesBack)
{
    scenes->values[SP::Length] = QVariant::fromValue(std::chrono::milliseconds(10000));
    SceneEditorPropertiesWidget widget(*engine);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.lengthEdit()->time(), 10000);

    widget.nameEdit()->setFocus();
    QTest::keyClicks(widget.nameEdit(), QStringLiteral("Dusk"));
    QTest::keyClick(widget.nameEdit(), Qt::Key_Return);
    ASSERT_FALSE(scenes->sets.empty());
    EXPECT_EQ(scenes->sets.back().first, int(SP::Name));
    EXPECT_EQ(scenes->sets.back().second.toString(), "Dusk");

    scenes->refused.insert(SP::Length);
    widget.lengthEdit()->setFocus();
    widget.lengthEdit()->selectAll();
    QTest::keyClicks(widget.lengthEdit(), QStringLiteral("20s"));
    QTest::keyClick(widget.lengthEdit(), Qt::Key_Return);
    ASSERT_EQ(scenes->sets.back().first, int(SP::Length));
    EXPECT_EQ(scenes->sets.back().second.value<std::chrono::milliseconds>().count(), 20000);
    EXPECT_EQ(widget.lengthEdit()->time(), 10000);
}

} // namespace SceneEditorPanelsTests
