// The wizard opened by "Configure Schedule...": the calendar page is its home, and the event
// summary, the select-object page, the time page and the delete question are visited for one
// event at a time and lead back to it. The helper creates new events, routes the pages' requests,
// pushes the data-object and delete commands, and folds everything kept into one undo step
// "Configure schedule".
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "scheduling/event/event_summary_model.h"

#include "archive/object_base.h"

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <memory>

class CalendarPage;
class DeleteRecurringEventPage;
class EditEventTimePage;
class EventSummaryPage;
class SelectEventObjectPage;
class TovikAppEngine;

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class ScheduleHelper : public HelperWidget
{
    Q_OBJECT
public:
    enum class Mode : std::int32_t { None = 0, Adding = 1, Editing = 2 };
    enum PageIds {
        CalendarPageId = 0,
        SummaryPageId = 1,
        SelectObjectPageId = 2,
        TimePageId = 3,
        DeleteRecurringPageId = 4
    };

    ScheduleHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ScheduleHelper() override;

    void retranslate() override;
    void onNext(HelperPageId current) override;
    bool canFinish() override;
    bool canCancel() override;

    Mode mode() const { return m_mode; }
    Archive::ObjectId eventId() const { return m_eventId; }
    HelperPageId currentPageId() const;
    CalendarPage* calendarPage() const { return m_calendarPage; }
    EventSummaryPage* summaryPage() const { return m_summaryPage; }
    SelectEventObjectPage* selectObjectPage() const { return m_selectPage; }
    EditEventTimePage* timePage() const { return m_timePage; }
    DeleteRecurringEventPage* deletePage() const { return m_deletePage; }

    // The new event's id, or -1 when it could not be made (reported as "Create new schedule
    // event"). An invalid start is the calendar's date at noon; a duration of 0 is an hour.
    Archive::ObjectId createEvent(const QDateTime& start, std::chrono::seconds duration);

private:
    void createPages();
    void addNewEvent(const QDateTime& start, std::chrono::seconds duration);
    void editEvent(Archive::ObjectId eventId,
                   std::optional<Scheduling::EventSummaryProperty> property = std::nullopt);
    void editEventInstance(Archive::ObjectId eventId, const QDate& date);
    void setEvent(Archive::ObjectId eventId, const QDate& instanceDate);
    void setMode(Mode mode);
    void showProperty(Scheduling::EventSummaryProperty property);
    void onSummaryActivated(const QVariant& value);
    void setEventDataObject();
    void deleteRecurringEvent(Archive::ObjectId eventId, const QDate& date);
    void onDeleteOptionChosen(const QVariant& value);
    void onScheduleArrayChanged(const Archive::ArrayChangeSignal& change);
    void updateFinishText();
    void returnHome();
    bool atEventLimit() const;

    TovikAppEngine& m_engine;
    Mode m_mode = Mode::None;
    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
    CalendarPage* m_calendarPage = nullptr;
    EventSummaryPage* m_summaryPage = nullptr;
    SelectEventObjectPage* m_selectPage = nullptr;
    DeleteRecurringEventPage* m_deletePage = nullptr;
    EditEventTimePage* m_timePage = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> m_watcher;
};
