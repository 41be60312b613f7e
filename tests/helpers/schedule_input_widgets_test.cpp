// The small inputs of the schedule editors: date stepping by day, week and month (months clamp
// the day), the event action popovers with a generated event's disabled buttons, sun-event
// times in minutes, durations in days and hours, and flag check boxes that stay quiet when
// nothing changes.
#include "helpers/astro_time_edit.h"
#include "helpers/date_move_actions.h"
#include "helpers/delete_event_widget.h"
#include "helpers/duration_edit.h"
#include "helpers/edit_event_widget.h"
#include "helpers/flag_check_boxes.h"

#include "widgets/card_button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using Scheduling::AstroTime;
using Scheduling::AstroType;

TEST(DateMoveActionsTest, MonthStepsClampTheDayAndComeBackShort)
{
    DateMoveActions actions;
    actions.setDate(QDate(2024, 1, 31));
    actions.setUnit(DateMoveActions::Unit::Month);
    QSignalSpy selected(&actions, &DateMoveActions::dateSelected);

    actions.action(DateMoveActions::ActionKind::Next)->trigger();
    EXPECT_EQ(actions.date(), QDate(2024, 2, 29));
    actions.action(DateMoveActions::ActionKind::Previous)->trigger();
    EXPECT_EQ(actions.date(), QDate(2024, 1, 29));
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(1).at(0).toDate(), QDate(2024, 1, 29));
}

TEST(DateMoveActionsTest, DayAndWeekSteps)
{
    DateMoveActions actions;
    actions.setDate(QDate(2024, 3, 4));
    actions.move(-1);
    EXPECT_EQ(actions.date(), QDate(2024, 3, 3));
    actions.setUnit(DateMoveActions::Unit::Week);
    actions.move(2);
    EXPECT_EQ(actions.date(), QDate(2024, 3, 17));
}

TEST(DateMoveActionsTest, TodayOnTodayEmitsNothing)
{
    DateMoveActions actions;
    QSignalSpy selected(&actions, &DateMoveActions::dateSelected);
    actions.action(DateMoveActions::ActionKind::Today)->trigger();
    EXPECT_EQ(selected.count(), 0);

    actions.setDate(QDate(2000, 1, 1));
    actions.action(DateMoveActions::ActionKind::Today)->trigger();
    EXPECT_EQ(actions.date(), QDate::currentDate());
    EXPECT_EQ(selected.count(), 2);
}

TEST(DateMoveActionsTest, UnitChangesOnlyTheTexts)
{
    DateMoveActions actions;
    actions.retranslate();
    actions.setDate(QDate(2024, 5, 10));
    QSignalSpy selected(&actions, &DateMoveActions::dateSelected);
    QAction* next = actions.action(DateMoveActions::ActionKind::Next);
    QAction* previous = actions.action(DateMoveActions::ActionKind::Previous);
    EXPECT_EQ(next->text(), "Next");
    EXPECT_TRUE(next->toolTip().contains("Go to next day"));
    EXPECT_TRUE(
        actions.action(DateMoveActions::ActionKind::Today)->toolTip().contains("Go to today"));

    const std::pair<DateMoveActions::Unit, const char*> units[] = {
        {DateMoveActions::Unit::Week, "week"},
        {DateMoveActions::Unit::Month, "month"},
        {DateMoveActions::Unit::Day, "day"}};
    for (const auto& [unit, name] : units) {
        actions.setUnit(unit);
        EXPECT_TRUE(next->toolTip().contains(QString("Go to next %1").arg(name))) << name;
        EXPECT_TRUE(previous->toolTip().contains(QString("Go to previous %1").arg(name))) << name;
    }
    EXPECT_EQ(actions.date(), QDate(2024, 5, 10));
    EXPECT_EQ(selected.count(), 0);
}

TEST(DateMoveActionsTest, ActionsAreAddedByKind)
{
    DateMoveActions actions;
    QWidget bar;
    actions.addActionTo(DateMoveActions::ActionKind::Previous, &bar);
    actions.addActionTo(DateMoveActions::ActionKind::Next, &bar);
    actions.addActionTo(static_cast<DateMoveActions::ActionKind>(9), &bar);
    actions.addActionTo(DateMoveActions::ActionKind::Today, nullptr);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions().at(0), actions.action(DateMoveActions::ActionKind::Previous));
}

bool toolTipConsumed(QWidget* button)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    return button->parentWidget()->eventFilter(button, &event);
}

TEST(DeleteEventWidgetTest, GeneratedEventOffersOnlyThisOccurrence)
{
    DeleteEventWidget widget;
    widget.ensurePolished();
    EXPECT_EQ(widget.deleteAllAction()->text(), "Delete all events in this series");
    EXPECT_EQ(widget.deleteThisAction()->text(), "Delete this event only");
    EXPECT_EQ(widget.deleteFutureAction()->text(), "Delete this and all future events");
    const auto buttons = widget.findChildren<CardButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (CardButton* button : buttons)
        EXPECT_TRUE(toolTipConsumed(button));

    widget.setGeneratedFromTagRules(true);
    EXPECT_FALSE(widget.deleteAllAction()->isEnabled());
    EXPECT_TRUE(widget.deleteThisAction()->isEnabled());
    EXPECT_FALSE(widget.deleteFutureAction()->isEnabled());
    for (QAction* action : {widget.deleteAllAction(), widget.deleteFutureAction()})
        EXPECT_EQ(action->toolTip(), "Cannot delete schedule generated from tag rules");
    for (CardButton* button : buttons)
        EXPECT_EQ(toolTipConsumed(button), button->defaultAction() == widget.deleteThisAction());

    widget.setGeneratedFromTagRules(false);
    EXPECT_TRUE(widget.deleteAllAction()->isEnabled());
    EXPECT_TRUE(widget.deleteAllAction()->toolTip().isEmpty() ||
                widget.deleteAllAction()->toolTip() == widget.deleteAllAction()->text());
}

TEST(EditEventWidgetTest, TwoCardsWithoutToolTips)
{
    EditEventWidget widget;
    widget.ensurePolished();
    EXPECT_EQ(widget.editAllAction()->text(), "Edit all events in this series");
    EXPECT_EQ(widget.editThisAction()->text(), "Edit this event only");
    const auto buttons = widget.findChildren<CardButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(toolTipConsumed(buttons.at(0)));
}

TEST(AstroTimeEditTest, OffsetsShowInWholeMinutes)
{
    AstroTimeEdit edit;
    edit.ensurePolished();
    QSignalSpy changed(&edit, &AstroTimeEdit::timeChanged);
    QSignalSpy finished(&edit, &AstroTimeEdit::editingFinished);
    edit.setTime({AstroType::Sunset, -90});
    EXPECT_EQ(edit.offsetBox()->value(), -1);
    EXPECT_EQ(edit.time(), AstroTime(AstroType::Sunset, -60));
    EXPECT_EQ(edit.eventBox()->currentText(), "Sunset");
    EXPECT_EQ(edit.offsetBox()->suffix(), " min");
    EXPECT_EQ(edit.offsetBox()->maximum(), 1440);
    EXPECT_EQ(edit.offsetBox()->minimum(), -1440);

    edit.setTime({AstroType::NoEvent, 0});
    EXPECT_EQ(edit.eventBox()->currentIndex(), -1);
    EXPECT_EQ(edit.time().event, AstroType::NauticalDawn);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finished.count(), 0);

    edit.offsetBox()->setValue(15);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<AstroTime>().offset, 900);
}

TEST(DurationEditTest, DaysAndTimeOfSeconds)
{
    DurationEdit edit;
    edit.ensurePolished();
    QSignalSpy changed(&edit, &DurationEdit::valueChanged);
    QSignalSpy finished(&edit, &DurationEdit::editingFinished);
    edit.setValue(std::chrono::seconds(90060));
    EXPECT_EQ(edit.daysBox()->value(), 1);
    EXPECT_EQ(edit.timeBox()->time(), QTime(1, 1));
    EXPECT_EQ(edit.value(), std::chrono::seconds(90060));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(edit.daysBox()->suffix(), " days");

    edit.daysBox()->setValue(edit.daysBox()->maximum());
    edit.timeBox()->setTime(QTime(23, 59));
    EXPECT_EQ(edit.value(), std::chrono::seconds(366 * 86400 + 23 * 3600 + 59 * 60));
    EXPECT_EQ(changed.count(), 2);
}

TEST(FlagCheckBoxesTest, SetFlagsReportsEachChangedBoxOnce)
{
    FlagCheckBoxes boxes({{1, "One"}, {2, "Two"}, {4, "Four"}}, Qt::Vertical);
    QSignalSpy changed(&boxes, &FlagCheckBoxes::flagsChanged);
    boxes.setFlags(0);
    EXPECT_EQ(changed.count(), 0);

    boxes.setFlags(5);
    EXPECT_TRUE(boxes.checkBox(1)->isChecked());
    EXPECT_FALSE(boxes.checkBox(2)->isChecked());
    EXPECT_TRUE(boxes.checkBox(4)->isChecked());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toULongLong(), 5u);
    boxes.setFlags(5);
    EXPECT_EQ(changed.count(), 2);

    boxes.checkBox(1)->click();
    EXPECT_EQ(boxes.flags(), 4u);
    EXPECT_EQ(changed.last().at(0).toULongLong(), 4u);

    boxes.setFlags(4 | 64);
    EXPECT_EQ(boxes.flags(), 68u);
    EXPECT_EQ(boxes.checkBox(64), nullptr);
    boxes.setFlagText(2, "Deux");
    boxes.setFlagText(64, "ignored");
    EXPECT_EQ(boxes.checkBox(2)->text(), "Deux");
}

} // namespace
