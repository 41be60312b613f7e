#include "preset_library_project.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/preset_template_library_popup.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/preset/preset_template_property_editor_widget.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include "programming/presets/tag_model.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "model/space.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace TimelineContextPanelTests {

// Ten more dependent spaces inside space 1: with spaces 1 and 2 the timeline scene has 12 rows.
constexpr Archive::ObjectId firstExtraSpace = 4;
constexpr int extraSpaces = 10;

class TimelinePanelTest : public PresetLibraryProjectTest
{
protected:
    void registerServices() override
    {
        PresetLibraryProjectTest::registerServices();
        registerTimelineEngineServices();
    }
    void addProjectObjects() override
    {
        PresetLibraryProjectTest::addProjectObjects();
        for (int i = 0; i < extraSpaces; ++i)
            addSpace(firstExtraSpace + Archive::ObjectId(i), 1, QPointF(10 + 10 * i, 200),
                     QRectF(0, 0, 8, 8), 0xFF808080);
    }
    void SetUp() override
    {
        PresetLibraryProjectTest::SetUp();
        addElements({{0, 4000}, {5000, 9000}});
        open(timelineScene);
    }
    TimelineElementPainter& painter() { return *engineTimelineElementPainter(*engine); }
    // Replaces the edit's text by typing and ends it with Return.
    void type(NaturalTimeEditWidget* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }
    // Leaves the scene editor the way its Exit does.
    void leaveScene()
    {
        engine->stateMachine().postEvent(new ExitCurrentModeEvent);
        settle();
        ASSERT_EQ(sceneEditor().currentSceneId(), -1);
    }
    TimeCursor& cursor() { return *engineTimeCursor(*engine); }
    TovikTimelineElEditor& elements() { return sceneEditor().elementEditor(); }
    std::int32_t fadeOf(std::uint32_t element)
    {
        return Archive::ConstObjectPtr<Timeline>::find(elementsTimeline)->getElementFadeIn(element);
    }
};

TEST_F(TimelinePanelTest, TheScrollBarCoversTheRowsThatDoNotFit)
{
    ASSERT_EQ(sceneEditor().rowModel().rows().size(), 12u);
    TimelineContextWidget panel(*engine);
    const int header = panel.timescaleWidget()->sizeHint().height();
    panel.resize(1000, 300 + header);
    panel.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel.rowsWidget()->height(), 300);
    EXPECT_EQ(panel.scrollBar()->maximum(), 72);
    EXPECT_EQ(panel.scrollBar()->pageStep(), 300);
    EXPECT_EQ(panel.scrollBar()->singleStep(), 31);
    EXPECT_TRUE(panel.scrollBar()->isVisible());
    panel.scrollBar()->setValue(40);
    EXPECT_EQ(panel.rowsWidget()->scrollOffset(), 40);
    EXPECT_EQ(panel.timelineWidget()->scrollOffset(), 40);

    panel.resize(1000, 400 + header);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.scrollBar()->maximum(), 0);
    EXPECT_FALSE(panel.scrollBar()->isVisible());
    EXPECT_EQ(panel.timeWidget()->width(), 300);
    EXPECT_EQ(panel.focusProxy(), panel.timelineWidget());
}

TEST_F(TimelinePanelTest, ASidewaysWheelScrollsTimeAndLeavingTheSceneClearsTheCursor)
{
    TimelineContextWidget panel(*engine);
    panel.resize(1000, 400);
    panel.show();
    QCoreApplication::processEvents();
    TimescaleModel& timescale = sceneEditor().timescaleModel();
    timescale.setVisibleRange(0, 4000);
    const std::int64_t start = timescale.visibleStart();
    const std::int64_t span = timescale.visibleEnd() - start;
    QWheelEvent wheel(QPointF(5, 5), panel.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(60, 10),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    EXPECT_EQ(timescale.visibleStart(), start + 60 * span / 120);

    cursor().setTime(1000, TimeCursor::TimeType::Playback);
    cursor().setTime(2000, TimeCursor::TimeType::Marker);
    leaveScene();
    EXPECT_FALSE(cursor().time().has_value());
}

TEST_F(TimelinePanelTest, TheTimeColumnEditsTheSelectionOneUndoStepPerValue)
{
    TimelineContextWidget panel(*engine);
    panel.resize(1000, 400);
    panel.show();
    QCoreApplication::processEvents();
    TimelineElementTimeWidget& times = *panel.timeWidget();
    const QStringList labels = {"Start",   "End",       "Length",        "Fade",
                                "Release", "Skew type", "Skew direction"};
    for (int key = 0; key < 7; ++key)
        EXPECT_EQ(times.label(key)->text(), labels[key]);
    EXPECT_FALSE(times.timeEdit(3)->isVisible()) << "nothing selected";
    EXPECT_FALSE(times.skewTypeCombo()->isVisible());

    // A click on the first element of space 1's row.
    const auto& rows = sceneEditor().rowModel().rows();
    const auto row = std::find(rows.begin(), rows.end(),
                               TimelineRowModel::rowKey(TimelineRowModel::spaceRowKind, 1));
    ASSERT_NE(row, rows.end());
    const int y = int(row - rows.begin()) * 31 + 15;
    TimelineWidget& view = *panel.timelineWidget();
    const int x = view.timePositionMapper().timeToPos(2000);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, y));
    QCoreApplication::processEvents();
    ASSERT_TRUE(times.timeEdit(3)->isVisible());
    EXPECT_FALSE(times.skewTypeCombo()->isVisible());
    EXPECT_FALSE(times.skewDirectionCombo()->isVisible());

    QUndoStack& stack = sceneEditor().undoStack();
    const int before = stack.count();
    NaturalTimeEditWidget* fade = times.timeEdit(3);
    type(fade, QStringLiteral("5s"));
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_EQ(fadeOf(0), 5000);
    EXPECT_EQ(fade->time(), 5000);

    // A refused end (at the element's start) is put back from the model.
    NaturalTimeEditWidget* end = times.timeEdit(1);
    type(end, QStringLiteral("0"));
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_EQ(end->time(), 4000);

    // An emptied edit writes nothing.
    fade->clear();
    emit fade->editingFinished();
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_EQ(fadeOf(0), 5000);

    // Different fades over the selection leave the edit empty.
    elements().selectAll();
    settle();
    EXPECT_EQ(fade->time(), NaturalTimeEditWidget::noTime);

    // Retranslating keeps the skew values.
    const QVariant value = times.skewTypeCombo()->itemData(3);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&times, &change);
    EXPECT_EQ(times.skewTypeCombo()->itemData(3), value);
    EXPECT_EQ(times.skewTypeCombo()->count(), 7);
    EXPECT_EQ(times.skewDirectionCombo()->count(), 5);
}

TEST_F(TimelinePanelTest, ThePainterPageOffersScenesOfTheSpaceAndFollowsThePaintersTemplate)
{
    TimelineElementPainterWidget page(*engine);
    ASSERT_EQ(page.trailingActions().size(), 2u);
    EXPECT_EQ(page.trailingActions()[0], painter().parameters().resetAction());
    EXPECT_EQ(page.trailingActions()[1], painter().parameters().randomiseAction());
    PresetTemplateLibraryWidget& chooser = *page.presetEditor()->libraryWidget();
    EXPECT_EQ(chooser.libraryModel()->visibleKinds(), 7);
    EXPECT_EQ(chooser.libraryModel()->spaceFilter(), 1);
    EXPECT_EQ(chooser.currentData(PresetTemplates::LibraryModel::IdRole).toInt(),
              int(painter().parameters().presetTemplateId()));

    // Filter..., a tag, Back and a preset through the popup make it the painter's template.
    chooser.showPopup();
    chooser.popup()->filterAction()->trigger();
    PresetTemplates::TagModel& tags = *chooser.popup()->tagModel();
    tags.setData(tags.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    chooser.popup()->backAction()->trigger();
    QListView* presets = chooser.popup()->listOfPage(0);
    ASSERT_GT(presets->model()->rowCount(), 0);
    presets->setCurrentIndex(presets->model()->index(0, 0));
    const QString chosen = presets->currentIndex().data().toString();
    QTest::keyClick(presets, Qt::Key_Return);
    EXPECT_EQ(painter().parameters().presetTemplateId(), templateNamed(chosen));
    EXPECT_GT(page.presetEditor()->propertyEditor()->grid()->count(), 0);

    // The painter's own change shows in the chooser without coming back as a choice.
    QSignalSpy activated(&chooser, &PresetTemplateLibraryWidget::presetActivated);
    painter().parameters().setPresetTemplateId(templateNamed("Chase"));
    EXPECT_EQ(chooser.currentText(), "Chase");
    EXPECT_EQ(activated.count(), 0);

    leaveScene();
    EXPECT_EQ(chooser.libraryModel()->spaceFilter(), -1);
}

} // namespace TimelineContextPanelTests
