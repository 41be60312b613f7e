// The schedule's event time page in the main window at 1600 x 1000, as main builds it: choosing
// how the event recurs never moves the editors sideways, and a daily event's editors fit without
// a scroll bar.
#include "program_road.h"

#include "support/helper_overlays.h"

#include "commands/operations/schedule_operations.h"

#include "operations/schedule_event_removal.h"

#include "helpers/calendar_page.h"
#include "helpers/edit_end_time_widget.h"
#include "helpers/edit_event_time_page.h"
#include "helpers/edit_recurrences_widget.h"
#include "helpers/edit_start_time_widget.h"
#include "helpers/schedule_helper.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include "appengine/tovik_app_engine.h"

#include "scheduling/event/event_summary_model.h"
#include "scheduling/scheduling_event.h"

#include "archive/edit_transaction.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// On the event time page of the event: the start editor's place for "Once" and each other
// recurrence, and whether the editors then need a scroll bar.
void walkTheRecurrences(ScheduleHelper& helper, std::uint32_t eventId)
{
    // A double click on the event's start in the calendar.
    emit helper.calendarPage()->editEventProperty(eventId, Scheduling::EventSummaryProperty::Start);
    settle();
    ASSERT_EQ(helper.currentPageId(), 3);
    EditEventTimePage* page = helper.timePage();
    auto* area = page->findChild<SemiScrollArea*>();
    ASSERT_NE(area, nullptr);
    auto* kinds = page->recurrencesEditor()->findChild<QComboBox*>(QStringLiteral("typeEdit"));
    ASSERT_NE(kinds, nullptr);

    const auto place = [&] {
        const QWidget* editor = page->startEditor();
        return QRect(editor->mapTo(page, QPoint()), editor->size());
    };
    ASSERT_EQ(kinds->currentText(), QStringLiteral("Once"));
    const QRect once = place();
    ASSERT_GT(once.width(), 0);

    struct Case
    {
        QString kind;
        bool fits; // whether the editors fit without a scroll bar at this window size
    };
    const Case cases[] = {{QStringLiteral("Daily"), true},
                          {QStringLiteral("Weekly"), false},
                          {QStringLiteral("Monthly (by day)"), false},
                          {QStringLiteral("Monthly (by date)"), true},
                          {QStringLiteral("Yearly"), true},
                          {QStringLiteral("Once"), true}};
    for (const Case& c : cases) {
        const int index = kinds->findText(c.kind);
        ASSERT_GE(index, 0) << c.kind.toStdString();
        kinds->setCurrentIndex(index);
        settle();
        EXPECT_EQ(place().x(), once.x()) << c.kind.toStdString();
        EXPECT_EQ(place().width(), once.width()) << c.kind.toStdString();
        if (c.fits)
            EXPECT_FALSE(area->verticalScrollBar()->isVisible())
                << c.kind.toStdString() << ": content " << area->widget()->sizeHint().height()
                << " px in a viewport of " << area->viewport()->height() << " px";
    }
}

TEST(EventFormLayout, ChoosingARecurrenceKeepsTheEditorsInPlace)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(*run.app->engine());
    TovikGui* window = run.app->mainWindow();
    window->resize(1600, 1000);
    settle();

    // One event of an hour that happens once.
    std::uint32_t eventId = 0;
    {
        Archive::EditTransaction transaction(0);
        auto event = TovikOperations::createSchedule();
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2026, 3, 2));
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        event->setExtent(extent);
        PendaxOperations::registerScheduleEvent(*event);
        eventId = event->id;
        transaction.commit();
    }

    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    auto* tabs = window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(control);
    settle();
    // The helper runs modally: its page is walked from a timer once it shows, then cancelled.
    bool walked = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* helper = shownWidget<ScheduleHelper>();
        if (!helper || walked)
            return;
        walked = true;
        poll.stop();
        walkTheRecurrences(*helper, eventId);
        helper_overlays::OverlayAnswer discard;
        discard.click = QStringLiteral("Discard");
        helper_overlays::answerOverlay(discard);
        for (int step = 0; step < 4 && helper->isVisible(); ++step) {
            helper->reject();
            settle(50);
        }
    });
    poll.start();
    EndToEnd::GiveUpAfter<ScheduleHelper> giveUp(60000);
    QTest::mouseClick(control->scheduleButton(), Qt::LeftButton);
    EXPECT_TRUE(AppRun::waitUntil([&] { return walked && !shownWidget<ScheduleHelper>(); }, 60000))
        << "the schedule helper did not show or did not close";
    giveUp.stop();

    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}
} // namespace
