// The end panel of the event editor on a real project with fixed sun times: the capability bits
// per generator kind, a negative held duration pushed as 0, the segments a scene event and a day
// rhythm may not use, the defaults after an Auto event, the sun event after a fixed end, and a
// day rhythm's end editing the next tag.
#include "schedule_event_editor_test.h"

#include "support/fixed_sun_times.h"

#include "helpers/astro_time_edit.h"
#include "helpers/duration_edit.h"
#include "helpers/edit_end_time_widget.h"

#include "commands/operations/schedule_builder.h"

#include "widgets/tovik_segmented_control.h"

#include "model/astro_or_actual_time_tag.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

namespace {

using ScheduleEditorTest::ScheduleEventEditorTest;
using Scheduling::AstroTime;
using Scheduling::AstroType;

const QDate endEditorMonday(2024, 3, 4);

class EditEndTimeWidgetTest : public ScheduleEventEditorTest
{
protected:
    void SetUp() override
    {
        ScheduleEventEditorTest::SetUp();
        panel = std::make_unique<EditEndTimeWidget>(*engine);
        panel->setSunTimes(&sun);
        panel->resize(400, 500);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        ScheduleEventEditorTest::TearDown();
    }
    template <class F> void editEvent(Archive::ObjectId id, F&& change)
    {
        edit([&] { change(Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(id)->extent()); });
    }
    FixedSunTimes sun;
    std::unique_ptr<EditEndTimeWidget> panel;
};

TEST(EndEditorFlagsTest, CapabilitiesPerGeneratorKind)
{
    const std::pair<std::uint8_t, std::uint32_t> expected[] = {{1, 24}, {2, 24},   {3, 0}, {4, 16},
                                                               {6, 2},  {255, 29}, {9, 29}};
    for (const auto& [kind, flags] : expected)
        EXPECT_EQ(endEditorFlags(kind), flags) << int(kind);
}

TEST_F(EditEndTimeWidgetTest, AFixedEndShowsTheNextSunEventAndANegativeDurationPushesZero)
{
    const auto id = addUserEvent(QDateTime(endEditorMonday, QTime(10, 0), Qt::UTC), 60);
    editEvent(id, [](Scheduling::Extent& extent) {
        extent.setEndDateTime(QDateTime(endEditorMonday, QTime(9, 0), Qt::UTC));
    });
    panel->setEvent(id, 255, QDate());
    EXPECT_EQ(panel->segments()->currentIndex(), 1);
    EXPECT_FALSE(panel->segments()->isItemEnabled(3)); // a scene event has no Auto end
    EXPECT_TRUE(panel->segments()->isItemEnabled(0));
    EXPECT_EQ(panel->endTimeEdit()->time(), QTime(9, 0));
    EXPECT_EQ(panel->astroEndEdit()->time(), AstroTime(AstroType::Sunset, 0));
    EXPECT_EQ(panel->astroEndDateEdit()->date(), endEditorMonday);

    panel->segments()->clickSegment(0);
    EXPECT_EQ(lastUndoText(), "Set event duration");
    settle();
    EXPECT_EQ(event(id)->extent().getEndType(), Scheduling::EventEndType::Duration);
    EXPECT_EQ(event(id)->extent().getDuration(), 0);
}

TEST_F(EditEndTimeWidgetTest, AfterAnAutoEventTheOtherPagesShowTheDefaults)
{
    const auto id = addUserEvent(QDateTime(endEditorMonday, QTime(10, 0), Qt::UTC), 60, 3);
    editEvent(id, [](Scheduling::Extent& extent) { extent.setAutoEnd(); });
    panel->setEvent(id, 255, QDate());
    EXPECT_EQ(panel->segments()->currentIndex(), 3);
    EXPECT_EQ(panel->durationEdit()->value(), std::chrono::seconds(3600));
    EXPECT_EQ(panel->endDateEdit()->date(), QDate::currentDate());
    EXPECT_EQ(panel->endTimeEdit()->time(), QTime(13, 0));
    EXPECT_EQ(panel->astroEndEdit()->time(), AstroTime(AstroType::Sunset, 0));
    EXPECT_TRUE(panel->autoLabel()->text().contains("active scene"));

    panel->segments()->clickSegment(1);
    EXPECT_EQ(lastUndoText(), "Set event end date and time");
    settle();
    EXPECT_EQ(event(id)->extent().getEndTime(), QTime(13, 0));
    panel->endError()->setText(panel->endError()->text());
    panel->setEndErrorVisible(true);
    EXPECT_EQ(panel->endError()->text(), "The event's end must be later than its start");
}

TEST_F(EditEndTimeWidgetTest, ADayRhythmsEndTimeIsTheNextTagsTime)
{
    const auto setId = addTagSet(TagSet::Type::TwentyFourHourRhythm);
    const auto& tags = tagSet(setId)->tagIds();
    ASSERT_GE(tags.size(), 2u);
    const auto id = generatedEvent(setId, 0);
    ASSERT_EQ(kindOf(id), 2);
    panel->setEvent(id, 2, QDate());
    EXPECT_FALSE(panel->segments()->isItemEnabled(0));
    EXPECT_TRUE(panel->segments()->isItemEnabled(3));
    EXPECT_FALSE(panel->endDateEdit()->isVisible());

    const std::uint32_t next =
        TovikOperations::ScheduleBuilder().nextTagByTime(*tagSet(setId), tags.at(0));
    ASSERT_NE(next, tags.at(0));
    panel->segments()->clickSegment(1);
    panel->endTimeEdit()->setFocus();
    QTest::keyClick(panel->endTimeEdit(), Qt::Key_Home);
    QTest::keyClick(panel->endTimeEdit(), Qt::Key_Up);
    EXPECT_EQ(lastUndoText(), "Set actual time of tag");
    settle();
    const auto tag = Archive::ConstObjectPtr<Tag>::find(next);
    const auto* timed = dynamic_cast<const AstroOrActualTimeTag*>(tag.get());
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->actualTime(), panel->endTimeEdit()->time());
}

TEST_F(EditEndTimeWidgetTest, AGoneEventPushesNothing)
{
    panel->setEvent(4242, 255, QDate());
    const int before = undoCount();
    panel->segments()->clickSegment(0);
    panel->segments()->clickSegment(3);
    EXPECT_EQ(undoCount(), before);
    EXPECT_TRUE(panel->autoLabel()->text().isEmpty());
}

} // namespace
