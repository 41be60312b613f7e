// The schedule helper's home page: the project's scheduled events in a day, week or month view
// beside a small month calendar and the tag-set and space filter, with date moves, zoom and the
// Add, Edit and Delete actions. Whole events and occurrences are deleted here through undo
// commands; adding, editing and the delete question for a series by key go to the helper through
// the signals. The view type, date, zoom, scroll positions and filter live in the project's
// schedule view state, written in a transaction of its own at every change.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "scheduling/event/event_summary_model.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_base.h"

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <memory>

class DateMoveActions;
class DeleteEventWidget;
class EditEventWidget;
class EventFilterWidget;
class PlanTransformController;
class PopoverWidgetAction;
class QAction;
class QKeyEvent;
class QStackedWidget;
class ScheduleColourScheme;
class ScheduleViewState;
class TovikAppEngine;
class TovikScheduleColumnView;
class TovikScheduleGridView;
class TovikScheduleMouseHandling;
class TovikSegmentedControl;

namespace Scheduling {
class AbstractView;
class CalendarWidget;
class ModelViewHelper;
} // namespace Scheduling

class CalendarPage : public HelperPage
{
    Q_OBJECT
public:
    enum ViewType { Day = 0, Week = 1, Month = 2 };

    CalendarPage(QWidget* helper, TovikAppEngine& engine);
    ~CalendarPage() override;

    // One day (or seven days) under a time axis, shown on today; without header or renderer.
    static std::unique_ptr<TovikScheduleColumnView> createDayColumnView();
    static std::unique_ptr<TovikScheduleColumnView> createWeekColumnView();
    // The zoom keys of the schedule pages (the standard zoom sequences and Ctrl+=): accepts
    // their shortcut override so that they reach the page, and triggers the zoom action while
    // it is enabled. Both answer whether the event was a zoom key.
    static bool acceptZoomShortcut(QEvent* event);
    static bool triggerZoomKey(QKeyEvent* event, PlanTransformController* zoom);

    QDate currentDate() const;
    // Shows what the event activates and moves to its start when nothing of it is in range.
    void revealEvent(Archive::ObjectId eventId);
    void removeSelectedEvent();

    void retranslate() override;
    void updateStyle() override;

    QAction* newEventAction() const { return m_newEventAction; }
    QAction* editAction() const { return m_editAction; }
    QAction* deleteAction() const { return m_deleteAction; }
    PopoverWidgetAction* editPopoverAction() const { return m_editPopoverAction; }
    PopoverWidgetAction* deletePopoverAction() const { return m_deletePopoverAction; }
    QAction* deleteKeyAction() const { return m_deleteKeyAction; }
    DeleteEventWidget* deleteWidget() const { return m_deleteWidget.get(); }
    EditEventWidget* editWidget() const { return m_editWidget.get(); }
    DateMoveActions* dateMoveActions() const { return m_dateMoveActions.get(); }
    PlanTransformController* zoomController() const { return m_zoom; }
    Scheduling::ModelViewHelper* viewHelper() const { return m_viewHelper.get(); }
    TovikScheduleColumnView* dayView() const { return m_dayView; }
    TovikScheduleColumnView* weekView() const { return m_weekView; }
    TovikScheduleGridView* monthView() const { return m_monthView; }
    TovikScheduleGridView* monthDayList() const { return m_monthDayList; }
    QStackedWidget* viewStack() const { return m_viewStack; }
    Scheduling::CalendarWidget* calendar() const { return m_calendar; }
    EventFilterWidget* filterPanel() const { return m_filter; }
    TovikSegmentedControl* viewTypeControl() const { return m_viewTypeControl; }
    const bitvector& selectedEvents() const { return m_selectedEvents; }

signals:
    void addNewEvent(const QDateTime& start = QDateTime(),
                     std::chrono::seconds duration = std::chrono::seconds(0));
    void editEvent(Archive::ObjectId eventId);
    void editEventProperty(Archive::ObjectId eventId, Scheduling::EventSummaryProperty focus);
    void editEventInstance(Archive::ObjectId eventId, const QDate& startDate);
    void deleteRecurringEventShortcutActivated(Archive::ObjectId eventId, const QDate& startDate);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createActions();
    void createViews();
    void setUpColumnView(TovikScheduleColumnView* view);
    void setUpView(Scheduling::AbstractView* view);
    TovikScheduleMouseHandling* installMouseHandling(Scheduling::AbstractView* view);
    void createCalendarAndFilter();
    void buildLayout();

    void updateActions();
    void setSelectedEvents(const bitvector& selection);
    void handOverSelection(Scheduling::AbstractView* view);
    // The lowest selected id, or -1.
    Archive::ObjectId firstSelectedEvent() const;
    // The event id and start date of the first selected occurrence; -1 and a null date without.
    std::pair<Archive::ObjectId, QDate> selectedOccurrence() const;
    void editSelectedEvent();
    void deleteSelectedByShortcut();
    void editSelectedInstance();
    void deleteSelectedInstance();
    void deleteSelectedAndFuture();

    void showDate(const QDate& date);
    void refreshDateWidgets(const QDate& date);
    void setViewType(int type);
    void applyViewType(int type);
    void storeZoomLevel(double percent);
    void storeScrollPositions();
    void storeHorizontalScroll(int value);
    void storeVerticalScroll(int value);
    void setTagSetVisible(Archive::ObjectId tagSetId, bool visible);
    void setSpaceVisible(Archive::ObjectId spaceId, bool visible);
    void showInstanceChangeRefused(Archive::ObjectId eventId, const QDate& rejectedDate);
    void restoreViewState();
    // Runs edit on the view state in a transaction of its own.
    void writeViewState(const std::function<void(ScheduleViewState&)>& edit);

    TovikAppEngine& m_engine;
    bitvector m_selectedEvents;
    std::unique_ptr<ScheduleColourScheme> m_colours;
    std::unique_ptr<DeleteEventWidget> m_deleteWidget;
    std::unique_ptr<EditEventWidget> m_editWidget;
    std::unique_ptr<DateMoveActions> m_dateMoveActions;
    std::unique_ptr<Scheduling::ModelViewHelper> m_viewHelper;
    QAction* m_newEventAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    PopoverWidgetAction* m_editPopoverAction = nullptr;
    PopoverWidgetAction* m_deletePopoverAction = nullptr;
    QAction* m_deleteKeyAction = nullptr;
    PlanTransformController* m_zoom = nullptr;
    TovikScheduleColumnView* m_dayView = nullptr;
    TovikScheduleColumnView* m_weekView = nullptr;
    TovikScheduleGridView* m_monthView = nullptr;
    TovikScheduleGridView* m_monthDayList = nullptr;
    QWidget* m_monthPage = nullptr;
    QStackedWidget* m_viewStack = nullptr;
    TovikSegmentedControl* m_viewTypeControl = nullptr;
    Scheduling::CalendarWidget* m_calendar = nullptr;
    EventFilterWidget* m_filter = nullptr;
};
