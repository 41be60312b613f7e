// The recurrence panel on a real project: hidden for an occurrence, only the rule for a series
// that does not recur, the until-date defaulting to the start date, the count's bounds, a
// pattern change that keeps the series' end, exceptions added through the list, a day-type
// event's day changes on its tag, and a season's fixed yearly recurrence.
#include "schedule_event_editor_test.h"

#include "helpers/edit_recurrences_widget.h"
#include "helpers/exception_date_range_list_edit.h"
#include "helpers/flag_check_boxes.h"
#include "helpers/recurrence_edit.h"

#include "widgets/tovik_segmented_control.h"

#include "model/days_of_week_tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace {

using ScheduleEditorTest::ScheduleEventEditorTest;

const QDate recurrenceMonday(2024, 3, 4);

class EditRecurrencesWidgetTest : public ScheduleEventEditorTest
{
protected:
    void SetUp() override
    {
        ScheduleEventEditorTest::SetUp();
        panel = std::make_unique<EditRecurrencesWidget>(*engine);
        panel->resize(400, 700);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        ScheduleEventEditorTest::TearDown();
    }
    void reload()
    {
        settle();
        panel->refresh(panel->eventId());
    }
    std::unique_ptr<EditRecurrencesWidget> panel;
};

TEST(RecurrenceEditorFlagsTest, CapabilitiesPerGeneratorKind)
{
    const std::pair<std::uint8_t, std::uint32_t> expected[] = {
        {1, 256}, {2, 0}, {3, 128}, {4, 256}, {6, 0}, {255, 448}, {7, 448}};
    for (const auto& [kind, flags] : expected)
        EXPECT_EQ(recurrenceEditorFlags(kind), flags) << int(kind);
}

TEST_F(EditRecurrencesWidgetTest, AnOccurrenceHidesThePanelAndASingleEventShowsOnlyTheRule)
{
    const auto series = addUserEvent(QDateTime(recurrenceMonday, QTime(9, 0), Qt::UTC), 30, 5);
    panel->setEvent(series, 255, recurrenceMonday.addDays(1));
    EXPECT_FALSE(panel->isVisible());

    const auto single = addUserEvent(QDateTime(recurrenceMonday, QTime(9, 0), Qt::UTC), 30);
    panel->setEvent(single, 255, QDate());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->ruleEdit()->isVisible());
    EXPECT_FALSE(panel->endSegments()->isVisible());
    EXPECT_FALSE(panel->exceptionsEdit()->isVisible());
    EXPECT_FALSE(panel->dailyNote()->isVisible());
}

TEST_F(EditRecurrencesWidgetTest, TheEndChoicesPushTheHeldValues)
{
    const auto id = addUserEvent(QDateTime(recurrenceMonday, QTime(9, 0), Qt::UTC), 30, 5);
    panel->setEvent(id, 255, QDate());
    EXPECT_TRUE(panel->endSegments()->isVisible());
    EXPECT_EQ(panel->endSegments()->currentIndex(), 1);
    EXPECT_EQ(panel->countEdit()->value(), 5);
    EXPECT_EQ(panel->countEdit()->minimum(), 2);
    EXPECT_EQ(panel->countEdit()->maximum(), 1000);

    panel->endSegments()->clickSegment(0);
    EXPECT_EQ(lastUndoText(), "Set event recurrence end date");
    reload();
    EXPECT_EQ(event(id)->recurrenceEnd().getEndDate(), recurrenceMonday);

    panel->endSegments()->clickSegment(2);
    EXPECT_EQ(lastUndoText(), "Set event recurrence end type to forever");
    reload();
    panel->endSegments()->clickSegment(1);
    EXPECT_EQ(lastUndoText(), "Set event number of occurrences");
    reload();
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 5);

    panel->countEdit()->setFocus();
    QTest::keyClick(panel->countEdit(), Qt::Key_Up);
    reload();
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 6);
}

TEST_F(EditRecurrencesWidgetTest, TabGoesFromTheEndChoiceToItsFieldBeforeTheExceptions)
{
    const auto id = addUserEvent(QDateTime(recurrenceMonday, QTime(9, 0), Qt::UTC), 30, 5);
    panel->setEvent(id, 255, QDate());
    QApplication::setActiveWindow(panel.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // Each end choice with a field: the field below the choice comes next, then the exceptions.
    for (const auto& [segment, field] : {std::pair<int, QWidget*>{1, panel->countEdit()},
                                         std::pair<int, QWidget*>{0, panel->untilDateEdit()}}) {
        panel->endSegments()->clickSegment(segment);
        reload();
        panel->endSegments()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel->endSegments(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), field) << segment;
        QWidget* after = QApplication::focusWidget();
        // The date edit's own sections take Tab before the focus moves on.
        for (int i = 0; i < 3 && after && after == field; ++i) {
            QTest::keyClick(after, Qt::Key_Tab);
            after = QApplication::focusWidget();
        }
        EXPECT_TRUE(after == panel->exceptionsEdit() ||
                    panel->exceptionsEdit()->isAncestorOf(after))
            << segment << " " << (after ? after->metaObject()->className() : "no focus");
    }
}

TEST_F(EditRecurrencesWidgetTest, APatternChangeKeepsTheEndAndExceptionsAreAdded)
{
    const auto id = addUserEvent(QDateTime(recurrenceMonday, QTime(9, 0), Qt::UTC), 30, 5);
    panel->setEvent(id, 255, QDate());
    auto* type = panel->ruleEdit()->findChild<QComboBox*>("typeEdit");
    type->setCurrentIndex(type->findData(int(Scheduling::RecurrenceType::Weekly)));
    EXPECT_EQ(lastUndoText(), "Set event weekly recurrence");
    reload();
    EXPECT_EQ(event(id)->recurrencePattern().type(), Scheduling::RecurrenceType::Weekly);
    EXPECT_EQ(event(id)->recurrencePattern().getWeeklyDays(), 1u);
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 5);

    panel->exceptionsEdit()->addRange({recurrenceMonday.addDays(7), recurrenceMonday.addDays(7)});
    EXPECT_EQ(lastUndoText(), "Add schedule exception");
    reload();
    EXPECT_TRUE(event(id)->isExceptionDate(recurrenceMonday.addDays(7)));
    EXPECT_EQ(panel->exceptionsEdit()->ranges().size(), 1u);
}

TEST_F(EditRecurrencesWidgetTest, ADayTypeEventSetsTheDaysOfItsTag)
{
    const auto setId = addTagSet(TagSet::Type::TypeOfDay);
    const auto id = generatedEvent(setId, 0);
    ASSERT_EQ(kindOf(id), 3);
    panel->setEvent(id, 3, QDate());
    EXPECT_TRUE(panel->ruleEdit()->isVisible());
    EXPECT_FALSE(panel->ruleEdit()->findChild<QComboBox*>("typeEdit")->isVisible());
    EXPECT_FALSE(panel->endSegments()->isVisible());
    EXPECT_TRUE(panel->exceptionsEdit()->isReadOnly());

    auto* days = panel->ruleEdit()->findChild<FlagCheckBoxes*>("weeklyPicker");
    const std::uint8_t before = event(id)->recurrencePattern().getWeeklyDays();
    const quint64 flag = before & 1 ? 2 : 1;
    days->checkBox(flag)->click();
    EXPECT_EQ(lastUndoText(), "Set day");
    settle();
    EXPECT_NE(event(id)->recurrencePattern().getWeeklyDays() & flag, 0u);
}

TEST_F(EditRecurrencesWidgetTest, ASeasonRecursYearlyWithReadOnlyExceptions)
{
    const auto setId = addTagSet(TagSet::Type::Season);
    const auto id = generatedEvent(setId, 0);
    ASSERT_EQ(kindOf(id), 6);
    panel->setEvent(id, 6, QDate());
    EXPECT_FALSE(panel->ruleEdit()->isVisible());
    EXPECT_TRUE(panel->yearlyNote()->isVisible());
    EXPECT_EQ(panel->yearlyNote()->text(), "This event will recur yearly forever.");
    EXPECT_FALSE(panel->foreverLabel()->isVisible());
    EXPECT_TRUE(panel->exceptionsEdit()->isReadOnly());
    EXPECT_EQ(panel->exceptionsEdit()->toolTip(), "Cannot add an exception to this series");
    EXPECT_EQ(panel->exceptionsEdit()->addAction()->toolTip(),
              "Cannot add an exception to this series");
    const int before = undoCount();
    panel->refresh(id);
    EXPECT_EQ(undoCount(), before);
}

} // namespace
