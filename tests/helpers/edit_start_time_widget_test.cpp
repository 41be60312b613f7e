// The start panel of the event editor on a real project: the capability bits per generator
// kind, a user event switched between a time and a sun event (the held values of each mode),
// an occurrence's date change carrying its instance date, the day-type event's update-time row
// loaded from its tag set, a season's first day, refreshes that push nothing, and an event that
// no longer exists.
#include "schedule_event_editor_test.h"

#include "helpers/astro_time_edit.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "helpers/edit_start_time_widget.h"

#include "widgets/tovik_segmented_control.h"

#include "model/annual_event_tag.h"
#include "model/daily_update_tag_set.h"

#include "zelkor_widgets/input/day_in_month_spin_box.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {

using ScheduleEditorTest::ScheduleEventEditorTest;

const QDate startEditorMonday(2024, 3, 4);

class EditStartTimeWidgetTest : public ScheduleEventEditorTest
{
protected:
    void SetUp() override
    {
        ScheduleEventEditorTest::SetUp();
        panel = std::make_unique<EditStartTimeWidget>(*engine);
        panel->resize(400, 500);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        ScheduleEventEditorTest::TearDown();
    }
    // The page refreshes its panels after every change.
    void reload()
    {
        settle();
        panel->refresh(panel->eventId());
    }
    std::unique_ptr<EditStartTimeWidget> panel;
};

TEST(StartEditorFlagsTest, CapabilitiesPerGeneratorKind)
{
    const std::pair<std::uint8_t, std::uint32_t> expected[] = {
        {1, 28}, {2, 28}, {3, 32}, {4, 16}, {6, 34}, {255, 29}, {5, 29}, {0, 29}};
    for (const auto& [kind, flags] : expected)
        EXPECT_EQ(startEditorFlags(kind), flags) << int(kind);
}

TEST_F(EditStartTimeWidgetTest, SwitchingModesPushesTheHeldValueOfEach)
{
    const auto id = addUserEvent(QDateTime(startEditorMonday, QTime(10, 15), Qt::UTC), 60);
    panel->setEvent(id, kindOf(id), QDate());
    EXPECT_EQ(kindOf(id), 255);
    const int before = undoCount();
    EXPECT_EQ(panel->startTimeEdit()->time(), QTime(10, 15));
    EXPECT_EQ(panel->startDateEdit()->date(), startEditorMonday);
    EXPECT_TRUE(panel->segments()->isVisible());
    EXPECT_FALSE(panel->generatedNote()->isVisible());
    EXPECT_FALSE(panel->updateTimeEdit()->isVisible());
    EXPECT_EQ(undoCount(), before);

    QTest::mouseClick(panel->segments(), Qt::LeftButton, {},
                      QPoint(panel->segments()->width() * 3 / 4, panel->segments()->height() / 2));
    EXPECT_EQ(panel->segments()->currentIndex(), 1);
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoText(), "Set event start astronomical time");
    reload();
    EXPECT_EQ(event(id)->extent().getStartAstroTime(),
              Scheduling::AstroTime(Scheduling::AstroType::Sunrise, 0));
    EXPECT_EQ(panel->startAstroEdit()->time(),
              Scheduling::AstroTime(Scheduling::AstroType::Sunrise, 0));

    panel->segments()->clickSegment(0);
    EXPECT_EQ(lastUndoText(), "Set event start time");
    reload();
    EXPECT_EQ(event(id)->extent().getStartTimeType(), Scheduling::TimeType::Time);
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(10, 15));

    // A typed time is one command on the series.
    panel->startTimeEdit()->setFocus();
    QTest::keyClick(panel->startTimeEdit(), Qt::Key_Home);
    QTest::keyClick(panel->startTimeEdit(), Qt::Key_Up);
    reload();
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(11, 15));
    const int edited = undoCount();
    panel->refresh(id);
    panel->refresh(id);
    EXPECT_EQ(undoCount(), edited);
}

TEST_F(EditStartTimeWidgetTest, AnOccurrencesDateChangeCarriesItsInstanceDate)
{
    const auto id = addUserEvent(QDateTime(startEditorMonday, QTime(9, 0), Qt::UTC), 30, 5);
    const QDate third = startEditorMonday.addDays(2);
    panel->setEvent(id, 255, third);
    EXPECT_EQ(panel->startDateEdit()->date(), third);
    panel->startDateEdit()->setFocus();
    QTest::keyClick(panel->startDateEdit(), Qt::Key_Home);
    QTest::keyClick(panel->startDateEdit(), Qt::Key_Up);
    EXPECT_EQ(lastUndoText(), "Set event start date");
    settle();
    EXPECT_EQ(event(id)->instanceStartDate(third), third.addDays(1));
    EXPECT_EQ(event(id)->extent().getStartDate(), startEditorMonday);
}

TEST_F(EditStartTimeWidgetTest, ADayTypeEventShowsOnlyTheUpdateTimeOfItsSet)
{
    const auto setId = addTagSet(TagSet::Type::TypeOfDay);
    edit([&] {
        auto set = Archive::ObjectPtr<TagSet>::edit(setId);
        dynamic_cast<DailyUpdateTagSet&>(*set).setUpdateTime(QTime(3, 30));
    });
    const auto id = generatedEvent(setId, 0);
    ASSERT_NE(id, Archive::INVALID_OBJECT);
    ASSERT_EQ(kindOf(id), 3);
    panel->setEvent(id, 3, QDate());
    EXPECT_TRUE(panel->updateTimeEdit()->isVisible());
    EXPECT_EQ(panel->updateTimeEdit()->time(), QTime(3, 30));
    EXPECT_FALSE(panel->startTimeEdit()->isVisible());
    EXPECT_FALSE(panel->startDateEdit()->isVisible());
    EXPECT_FALSE(panel->segments()->isVisible());
    EXPECT_TRUE(panel->generatedNote()->isVisible());
    EXPECT_EQ(panel->generatedNote()->text(),
              "This event has been generated from the tag settings. It will always be present "
              "on the schedule.");

    panel->updateTimeEdit()->setFocus();
    QTest::keyClick(panel->updateTimeEdit(), Qt::Key_Home);
    QTest::keyClick(panel->updateTimeEdit(), Qt::Key_Up);
    EXPECT_EQ(lastUndoText(), "Set tag set update time");
    settle();
    EXPECT_EQ(dynamic_cast<const DailyUpdateTagSet&>(*tagSet(setId)).updateTime(), QTime(4, 30));
}

TEST_F(EditStartTimeWidgetTest, ASeasonsStartEditsTheTagsFirstDay)
{
    const auto setId = addTagSet(TagSet::Type::Season);
    const auto id = generatedEvent(setId, 0);
    ASSERT_EQ(kindOf(id), 6);
    panel->setEvent(id, 6, QDate());
    const QDate start = event(id)->extent().getStartDate();
    EXPECT_TRUE(panel->seasonEdit()->isVisible());
    EXPECT_FALSE(panel->startDateEdit()->isVisible());
    EXPECT_TRUE(panel->updateTimeEdit()->isVisible());
    EXPECT_EQ(panel->seasonEdit()->day(), start.day());
    EXPECT_EQ(int(panel->seasonEdit()->month()), start.month() - 1);

    const int day = start.day() == 1 ? 2 : 1;
    panel->seasonEdit()->dayBox()->spinBox()->setValue(day);
    EXPECT_EQ(lastUndoText(), "Set annual event");
    settle();
    const auto tag = Archive::ConstObjectPtr<Tag>::find(tagSet(setId)->tagIds().at(0));
    const auto* annual = dynamic_cast<const AnnualEventTag*>(tag.get());
    ASSERT_NE(annual, nullptr);
    EXPECT_EQ(annual->day(), day);
}

TEST_F(EditStartTimeWidgetTest, ADayRhythmStartEditsItsTag)
{
    const auto setId = addTagSet(TagSet::Type::TwentyFourHourRhythm);
    const auto id = generatedEvent(setId, 0);
    ASSERT_EQ(kindOf(id), 2);
    panel->setEvent(id, 2, QDate());
    EXPECT_TRUE(panel->segments()->isVisible());
    EXPECT_FALSE(panel->startDateEdit()->isVisible());
    panel->startTimeEdit()->setFocus();
    QTest::keyClick(panel->startTimeEdit(), Qt::Key_Home);
    QTest::keyClick(panel->startTimeEdit(), Qt::Key_Up);
    EXPECT_EQ(lastUndoText(), "Set actual time of tag");
}

TEST_F(EditStartTimeWidgetTest, AGoneEventShowsAndPushesNothing)
{
    panel->setEvent(777, 255, QDate());
    EXPECT_FALSE(panel->currentExtent().has_value());
    const int before = undoCount();
    panel->segments()->clickSegment(1);
    panel->startTimeEdit()->setTime(QTime(8, 0));
    EXPECT_EQ(undoCount(), before);
    panel->setExceptionErrorVisible(true);
    EXPECT_TRUE(panel->exceptionError()->isVisible());
}

} // namespace
