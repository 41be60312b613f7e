// The open-period page on a real opening-times tag set with the application's schedule builder:
// creation answers the new period's own event, the editor's two end forms (same day, or a
// closing weekday), a start-day change moving a same-day period whole, titles and finish texts,
// cancelling after an edit, and bad input that pushes nothing. A week view built with the mapper
// and mouse handler creates a period from a double click whose "Closes on same day" box is then
// clicked.
#include "../models/item_model_engine_test.h"

#include "helpers/configure_tags/configure_open_period_page.h"
#include "helpers/configure_tags/configure_open_period_widget.h"
#include "helpers/configure_tags/date_agnostic_week_date_mapper.h"
#include "helpers/configure_tags/day_select.h"
#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "support/helper_overlays.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/operations/schedule_builder_service.h"
#include "commands/operations/tag_set_operations.h"

#include "models/opening_times_model.h"

#include "scheduling/views/abstract_column_view.h"
#include "scheduling/views/view_decorations.h"

#include "operations/schedule_builder_access.h"

#include "model/opening_times_tag_set.h"

#include "zelkor_widgets/archive_command.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// The week's days as the page numbers them.
namespace Weekday {
constexpr std::uint8_t sunday = 0, monday = 1, tuesday = 2, wednesday = 3, thursday = 4, friday = 5,
                       saturday = 6;
} // namespace Weekday

class OpenPeriodPageTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        ItemModelEngineTest::SetUp();
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(46, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onTagSetsChanged(signal);
        };
        transponders.push_back(std::move(transponder));
        ScheduleBuilderAccess::setInstance(&builder);
        edit(
            [&] { tagSetId = TovikOperations::createTagSet(TagSet::Type::OpeningTimes, flavour); });
        ASSERT_NE(tagSetId, Archive::INVALID_OBJECT);
        helper = std::make_unique<QWidget>();
        helper->resize(640, 480);
        page = new ConfigureOpenPeriodPage(helper.get(), *engine);
        page->resize(640, 480);
        page->setTagSetId(int(tagSetId));
    }
    void TearDown() override
    {
        helper.reset();
        ScheduleBuilderAccess::setInstance(nullptr);
        ItemModelEngineTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // Adds the period through the page and lets the engine see the commit.
    int create(std::uint8_t startDay, QTime start, std::uint8_t endDay, QTime end)
    {
        const int id = page->createOpenPeriod(TimeRangeInWeek(startDay, start, endDay, end));
        settle();
        return id;
    }
    void settle()
    {
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }
    Archive::ConstObjectPtr<OpeningTimesTagSet> tagSet() const
    {
        return Archive::ConstObjectPtr<OpeningTimesTagSet>::find(tagSetId);
    }
    OpenPeriodTimes timesOf(int eventId) const
    {
        const auto set = tagSet();
        const OpenPeriod* period = set->findEntry(std::uint32_t(eventId));
        return period ? OpenPeriodTimes(*period) : OpenPeriodTimes();
    }
    // Shows the period on the page as the helper does: the scope begins, then the period.
    void show(int eventId, bool creating = false)
    {
        page->setCreating(creating);
        page->enterStep();
        page->setOpenPeriod(Archive::ObjectId(eventId));
    }
    ConfigureOpenPeriodWidget* widget() const { return page->widget(); }
    template <class T> T* child(const char* name) const
    {
        return widget()->findChild<T*>(QString::fromLatin1(name));
    }
    // The caption shown beside the end choice.
    QString endCaption() const
    {
        auto* stack = qobject_cast<QStackedWidget*>(child<DaySelect>("endDay")->parentWidget());
        EXPECT_NE(stack, nullptr);
        for (auto* other : widget()->findChildren<QStackedWidget*>())
            if (other != stack)
                return qobject_cast<QLabel*>(other->currentWidget())->text();
        return {};
    }
    bool endDayShown() const
    {
        auto* endDay = child<DaySelect>("endDay");
        return qobject_cast<QStackedWidget*>(endDay->parentWidget())->currentWidget() == endDay;
    }

    TovikOperations::ScheduleBuilderService builder;
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    std::unique_ptr<QWidget> helper;
    ConfigureOpenPeriodPage* page = nullptr;
};

TEST_F(OpenPeriodPageTest, CreationAnswersTheNewPeriodsOwnEvent)
{
    // A new opening-times set comes with periods of its own.
    const std::size_t initial = tagSet()->openPeriods().size();
    const int first = create(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    ASSERT_GE(first, 0);
    // The build also rewrites the first period's event; the answer is the new one's.
    const int second = create(Weekday::tuesday, QTime(10, 0), Weekday::tuesday, QTime(12, 0));
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    ASSERT_EQ(tagSet()->openPeriods().size(), initial + 2);
    EXPECT_EQ(tagSet()->openPeriods().back().id, std::uint32_t(second));
    EXPECT_EQ(timesOf(second),
              TimeRangeInWeek(Weekday::tuesday, QTime(10, 0), Weekday::tuesday, QTime(12, 0)));
    EXPECT_NE(engineOpeningTimesModel(*engine)->findItem(second), nullptr);
}

TEST_F(OpenPeriodPageTest, UnusableRangesAndTagSetsCreateNothing)
{
    const std::size_t initial = tagSet()->openPeriods().size();
    QStringList reported;
    const auto archiveHandler = ArchiveCommand::archiveErrorHandler;
    ArchiveCommand::archiveErrorHandler =
        [&](const QString& what, const Archive::archive_exception&) { reported << what; };
    const TimeRangeInWeek bad[] = {
        {Weekday::monday, QTime(), Weekday::monday, QTime(17, 0)},
        {Weekday::monday, QTime(9, 0), Weekday::monday, QTime(25, 0)},
        {7, QTime(9, 0), Weekday::monday, QTime(17, 0)},
        {Weekday::monday, QTime(9, 0), 9, QTime(17, 0)},
    };
    for (const TimeRangeInWeek& range : bad)
        EXPECT_EQ(page->createOpenPeriod(range), -1);
    const TimeRangeInWeek good(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    page->setTagSetId(-1);
    EXPECT_EQ(page->createOpenPeriod(good), -1);
    EXPECT_TRUE(reported.isEmpty());
    // A tag set the project does not hold: the edit fails, is reported and rolls back.
    page->setTagSetId(35);
    EXPECT_EQ(page->createOpenPeriod(good), -1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Create open period helper page")});
    ArchiveCommand::archiveErrorHandler = archiveHandler;
    EXPECT_EQ(tagSet()->openPeriods().size(), initial);
}

TEST_F(OpenPeriodPageTest, DayPeriodOpensInTheSameDayFormAndMovesWhole)
{
    const int id = create(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    show(id);
    page->enter();
    EXPECT_TRUE(widget()->closesOnSameDay());
    EXPECT_TRUE(child<QCheckBox>("sameDay")->isChecked());
    EXPECT_FALSE(endDayShown());
    EXPECT_EQ(endCaption(), QStringLiteral("Closes on same day"));
    EXPECT_EQ(child<DaySelect>("startDay")->weekday(), Weekday::monday);
    EXPECT_EQ(child<QTimeEdit>("startTime")->time(), QTime(9, 0));
    EXPECT_EQ(child<QTimeEdit>("endTime")->time(), QTime(17, 0));

    child<DaySelect>("startDay")->setCurrentIndex(1);
    settle();
    EXPECT_EQ(lastUndoText(), QStringLiteral("Shift open period"));
    EXPECT_EQ(timesOf(id),
              TimeRangeInWeek(Weekday::tuesday, QTime(9, 0), Weekday::tuesday, QTime(17, 0)));
    EXPECT_EQ(child<DaySelect>("endDay")->weekday(), Weekday::tuesday)
        << "refreshed from the model";
    EXPECT_EQ(child<DaySelect>("startDay")->weekday(), Weekday::tuesday);
}

TEST_F(OpenPeriodPageTest, EndFormsFollowThePeriod)
{
    struct Case
    {
        TimeRangeInWeek range;
        bool sameDay;
        int endDay;
    };
    const Case cases[] = {
        {{Weekday::friday, QTime(22, 0), Weekday::saturday, QTime(2, 0)}, false, Weekday::saturday},
        // A whole day up to midnight closes on the day it opens.
        {{Weekday::wednesday, QTime(0, 0), Weekday::thursday, QTime(0, 0)},
         true,
         Weekday::thursday},
        {{Weekday::saturday, QTime(18, 0), Weekday::sunday, QTime(0, 0)}, true, Weekday::sunday},
        {{Weekday::sunday, QTime(20, 0), Weekday::tuesday, QTime(4, 0)}, false, Weekday::tuesday},
    };
    for (const Case& c : cases) {
        const int id = create(c.range.startDay, c.range.startTime, c.range.endDay, c.range.endTime);
        ASSERT_GE(id, 0);
        widget()->setOpenPeriod(Archive::ObjectId(id));
        EXPECT_EQ(widget()->closesOnSameDay(), c.sameDay) << int(c.range.startDay);
        EXPECT_EQ(endDayShown(), !c.sameDay) << int(c.range.startDay);
        EXPECT_EQ(endCaption(),
                  c.sameDay ? QStringLiteral("Closes on same day") : QStringLiteral("Closes"));
        EXPECT_EQ(child<DaySelect>("endDay")->weekday(), c.endDay);
        EXPECT_EQ(child<QTimeEdit>("endTime")->time(), c.range.endTime);
    }
}

TEST_F(OpenPeriodPageTest, TitlesAndFinishTexts)
{
    const int id = create(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    page->enter();
    EXPECT_TRUE(page->title().isEmpty()) << "no period shown yet";
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Commit"));
    show(id, true);
    page->enter();
    EXPECT_EQ(page->title(), QStringLiteral("Create open period"));
    EXPECT_EQ(page->undoManager()->text(), QStringLiteral("Create open period"));
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Create"));
    page->setCreating(false);
    page->retranslate();
    EXPECT_EQ(page->title(), QStringLiteral("Edit open period"));
    EXPECT_EQ(page->undoManager()->text(), QStringLiteral("Edit open period"));
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Commit"));
}

TEST_F(OpenPeriodPageTest, CancelAfterAnEditAsksAndNoKeepsThePage)
{
    // The question shows over the helper's window.
    helper->show();
    const int id = create(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    show(id);
    page->enter();
    child<QTimeEdit>("endTime")->setTime(QTime(18, 0));
    settle();
    ASSERT_EQ(timesOf(id).endTime, QTime(18, 0));
    ASSERT_TRUE(page->undoManager()->canUndo());

    helper_overlays::OverlayAnswer kept;
    kept.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(kept);
    EXPECT_FALSE(page->leaveStep(HelperLeaveReason::Cancel));
    EXPECT_TRUE(kept.shown);
    EXPECT_TRUE(kept.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_EQ(page->tagSetId(), int(tagSetId));
    EXPECT_EQ(timesOf(id).endTime, QTime(18, 0));

    helper_overlays::OverlayAnswer discarded;
    discarded.click = QStringLiteral("Discard");
    helper_overlays::answerOverlay(discarded);
    EXPECT_TRUE(page->leaveStep(HelperLeaveReason::Cancel));
    settle();
    EXPECT_TRUE(discarded.shown);
    EXPECT_EQ(timesOf(id).endTime, QTime(17, 0));
    EXPECT_EQ(page->tagSetId(), -1);
    EXPECT_EQ(widget()->currentEventInstance(), nullptr);
}

TEST_F(OpenPeriodPageTest, UnknownPeriodsShowNothingAndPushNothing)
{
    const int id = create(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0));
    show(id);
    page->enter();
    const int steps = undoCount();
    for (const Archive::ObjectId unknown :
         {Archive::ObjectId(9999), Archive::INVALID_OBJECT, Archive::ObjectId(0x80000000u)}) {
        widget()->setOpenPeriod(unknown);
        EXPECT_EQ(widget()->currentEventInstance(), nullptr);
        child<DaySelect>("startDay")->setCurrentIndex(4);
        child<QTimeEdit>("endTime")->setTime(QTime(20, 0));
        EXPECT_EQ(undoCount(), steps);
    }
    // The period again, but without a tag set: the editors push nothing.
    widget()->setOpenPeriod(Archive::ObjectId(id));
    widget()->setTagSetId(-1);
    child<QTimeEdit>("startTime")->setTime(QTime(8, 0));
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(timesOf(id),
              TimeRangeInWeek(Weekday::monday, QTime(9, 0), Weekday::monday, QTime(17, 0)));
}

class OpenPeriodWeekView : public Scheduling::AbstractColumnView
{
public:
    using AbstractColumnView::AbstractColumnView;
    void rebuildDecorations(Scheduling::ViewDecorations&) override {}
};

TEST_F(OpenPeriodPageTest, DoubleClickedPeriodOpensWithItsSameDayBox)
{
    OpenPeriodWeekView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setDateMapper(std::make_unique<DateAgnosticWeekDateMapper>());
    auto owned = std::make_unique<OpeningTimesMouseHandler>(*engine, int(tagSetId));
    OpeningTimesMouseHandler* handler = owned.get();
    view.setMouseHandler(std::move(owned));
    view.resize(800, 720);
    view.show();
    QApplication::processEvents();
    int created = -1;
    QObject::connect(handler, &OpeningTimesMouseHandler::addNewPeriod,
                     [&](const TimeRangeInWeek& range) {
                         created = page->createOpenPeriod(range);
                         settle();
                     });

    // Wednesday (the third column of a Monday-first week) at 10:00.
    view.verticalScrollBar()->setValue(0);
    const int left = view.viewTransform()->headerExtents.width();
    const QSizeF cell = view.pixelsPerCell();
    const QPoint point(left + int(2 * cell.width() + cell.width() / 2),
                       int(10 * 60 * cell.height() + 0.5));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point, 20);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
    ASSERT_GE(created, 0);
    const OpenPeriodTimes times = timesOf(created);
    EXPECT_EQ(times.startDay, Weekday::wednesday);
    EXPECT_EQ(times.endDay, Weekday::wednesday);
    EXPECT_EQ(times.endTime, times.startTime.addSecs(3600));

    helper->show();
    show(created, true);
    page->enter();
    QApplication::processEvents();
    auto* box = child<QCheckBox>("sameDay");
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(box->isChecked());
    const int steps = undoCount();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(endDayShown());
    EXPECT_TRUE(child<DaySelect>("endDay")->isVisible());
    EXPECT_EQ(endCaption(), QStringLiteral("Closes"));
    EXPECT_EQ(undoCount(), steps) << "the form changes, the period does not";
    EXPECT_EQ(child<DaySelect>("endDay")->weekday(), Weekday::wednesday);
}

} // namespace
