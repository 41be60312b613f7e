#include "helpers/schedule_helper.h"

#include "helpers/calendar_page.h"
#include "helpers/delete_recurring_event_page.h"
#include "helpers/edit_event_time_page.h"
#include "helpers/event_summary_page.h"
#include "helpers/select_event_object_page.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/operations/schedule_operations.h"
#include "commands/schedule_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/capacity_checks.h"
#include "operations/schedule_generator_kind.h"

#include "scheduling/scheduling_event.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/array_change_signal.h"
#include "archive/array_object_change.h"
#include "archive/array_transponder.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

namespace {

constexpr Archive::ArrayId scheduleEventArray = 52;
constexpr int scheduleDatabase = 0;
const QTime defaultNewEventStart(12, 0);
constexpr std::int64_t defaultNewEventSeconds = 3600;

HelperNavigationMask navigationOf(int bits)
{
    return HelperNavigationMask(QFlag(bits));
}

// The option in the delete page's value; none when the value is no option at all.
std::optional<int> deleteOptionOf(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<DeleteRecurringEventPage::Option>())
        return int(value.value<DeleteRecurringEventPage::Option>());
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

ScheduleHelper::ScheduleHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine)
{
    qRegisterMetaType<Scheduling::EventSummaryProperty>("Scheduling::EventSummaryProperty");
    qRegisterMetaType<DeleteRecurringEventPage::Option>("DeleteRecurringEventPage::Option");
    setContentWidthRatio(1.0);
    createPages();
    showPage(CalendarPageId);
    m_watcher = std::make_unique<Archive::ArrayTransponder>(scheduleEventArray, scheduleDatabase);
    m_watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
        onScheduleArrayChanged(change);
    };
    retranslate();
}

ScheduleHelper::~ScheduleHelper()
{
    m_watcher.reset();
}

void ScheduleHelper::createPages()
{
    m_calendarPage = new CalendarPage(this, m_engine);
    m_calendarPage->setButtonMask(navigationOf(12));
    addPage(CalendarPageId, m_calendarPage);
    m_summaryPage = new EventSummaryPage(this, m_engine);
    m_summaryPage->setButtonMask(navigationOf(12));
    addPage(SummaryPageId, m_summaryPage);
    m_selectPage = new SelectEventObjectPage(this, m_engine);
    addPage(SelectObjectPageId, m_selectPage);
    m_deletePage = new DeleteRecurringEventPage(this);
    m_deletePage->setButtonMask(navigationOf(8));
    addPage(DeleteRecurringPageId, m_deletePage);
    m_timePage = new EditEventTimePage(this, m_engine);
    addPage(TimePageId, m_timePage);
    setMode(Mode::None);

    connect(m_calendarPage, &CalendarPage::addNewEvent, this, &ScheduleHelper::addNewEvent);
    connect(m_calendarPage, &CalendarPage::editEvent, this,
            [this](Archive::ObjectId id) { editEvent(id); });
    connect(m_calendarPage, &CalendarPage::editEventProperty, this,
            [this](Archive::ObjectId id, Scheduling::EventSummaryProperty property) {
                editEvent(id, property);
            });
    connect(m_calendarPage, &CalendarPage::editEventInstance, this,
            &ScheduleHelper::editEventInstance);
    connect(m_calendarPage, &CalendarPage::deleteRecurringEventShortcutActivated, this,
            &ScheduleHelper::deleteRecurringEvent);
    connect(m_summaryPage, &EventSummaryPage::activated, this, &ScheduleHelper::onSummaryActivated);
    connect(m_deletePage, &DeleteRecurringEventPage::activated, this,
            &ScheduleHelper::onDeleteOptionChosen);
}

HelperPageId ScheduleHelper::currentPageId() const
{
    const std::optional<HelperPageId> id = pageId(getCurrentPage());
    return id ? *id : CalendarPageId;
}

bool ScheduleHelper::atEventLimit() const
{
    return !PendaxOperations::hasCapacity(scheduleEventArray, 1);
}

void ScheduleHelper::setMode(Mode mode)
{
    m_mode = mode;
    const bool adding = mode == Mode::Adding;
    m_selectPage->setButtonMask(navigationOf(adding ? 10 : 12));
    m_timePage->setButtonMask(navigationOf(adding ? 13 : 12));
}

void ScheduleHelper::returnHome()
{
    goBackToPage(CalendarPageId);
    m_mode = Mode::None;
    updateFinishText();
}

void ScheduleHelper::addNewEvent(const QDateTime& start, std::chrono::seconds duration)
{
    if (atEventLimit())
        return;
    showPage(SummaryPageId);
    const Archive::ObjectId id = createEvent(start, duration);
    if (id == Archive::INVALID_OBJECT) {
        returnHome();
        return;
    }
    setMode(Mode::Adding);
    updateFinishText();
    setEvent(id, QDate());
    retranslate();
    m_summaryPage->setUndoPaused(true);
    showPage(SelectObjectPageId);
}

Archive::ObjectId ScheduleHelper::createEvent(const QDateTime& start, std::chrono::seconds duration)
{
    const QString title = tr("Create new schedule event");
    try {
        Archive::EditTransaction transaction(scheduleDatabase);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        {
            auto event = TovikOperations::createSchedule(scheduleDatabase);
            const QDateTime begin = start.isValid() ? start
                                                    : QDateTime(m_calendarPage->currentDate(),
                                                                defaultNewEventStart, Qt::UTC);
            Scheduling::Extent& extent = event->extent();
            extent.setStartDate(begin.date());
            extent.setStartTime(begin.time());
            extent.setDuration(duration.count() > 0 ? std::int64_t(duration.count())
                                                    : defaultNewEventSeconds);
            id = event->id;
        }
        transaction.commit();
        if (!transaction.isCommitted())
            throw Archive::archive_exception(Archive::ErrorCode::CommitFailure, id,
                                             scheduleEventArray);
        return id;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(title, error);
    } catch (const std::exception&) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(title);
    }
    return Archive::INVALID_OBJECT;
}

void ScheduleHelper::setEvent(Archive::ObjectId eventId, const QDate& instanceDate)
{
    m_eventId = eventId;
    std::uint8_t kind = userEventKind;
    if (m_mode != Mode::Adding) {
        if (const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId))
            kind = generatorKindOf(*event);
    }
    m_summaryPage->setEvent(eventId, instanceDate);
    m_summaryPage->setGeneratorKind(kind);
    m_selectPage->setEvent(eventId);
    m_timePage->setEvent(eventId, kind, instanceDate);
}

void ScheduleHelper::editEvent(Archive::ObjectId eventId,
                               std::optional<Scheduling::EventSummaryProperty> property)
{
    // A trigger with nothing selected names no event: there is nothing to open.
    if (eventId == Archive::INVALID_OBJECT)
        return;
    setMode(Mode::Editing);
    updateFinishText();
    setEvent(eventId, QDate());
    retranslate();
    if (m_summaryPage->isCurrent())
        return;
    showPage(SummaryPageId);
    if (property)
        showProperty(*property);
}

void ScheduleHelper::editEventInstance(Archive::ObjectId eventId, const QDate& date)
{
    if (atEventLimit() || eventId == Archive::INVALID_OBJECT)
        return;
    setMode(Mode::Editing);
    updateFinishText();
    setEvent(eventId, date);
    retranslate();
    if (currentPageId() != SummaryPageId)
        showPage(SummaryPageId);
}

void ScheduleHelper::showProperty(Scheduling::EventSummaryProperty property)
{
    using Property = Scheduling::EventSummaryProperty;
    if (property == Property::Task) {
        m_summaryPage->setUndoPaused(true);
        showPage(SelectObjectPageId);
        return;
    }
    if (property != Property::Start && property != Property::End &&
        property != Property::Recurrence)
        return;
    m_summaryPage->setUndoPaused(true);
    showPage(TimePageId);
    m_timePage->focusEditor(int(property) - 1);
}

void ScheduleHelper::onSummaryActivated(const QVariant& value)
{
    const auto property = value.value<Scheduling::EventSummaryProperty>();
    if (m_summaryPage->isPropertyEnabled(property))
        showProperty(property);
}

void ScheduleHelper::setEventDataObject()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<SetEventDataObjectCommand>(m_eventId, m_selectPage->kind,
                                                               m_selectPage->objectId);
    undo->push(command);
}

void ScheduleHelper::onNext(HelperPageId current)
{
    if (current != SelectObjectPageId || m_mode != Mode::Adding)
        return;
    setEventDataObject();
    if (showPage(TimePageId))
        m_timePage->focusEditor(0);
}

bool ScheduleHelper::canFinish()
{
    switch (currentPageId()) {
    case CalendarPageId:
        return true;
    case SummaryPageId:
        m_calendarPage->revealEvent(m_eventId);
        returnHome();
        return false;
    case SelectObjectPageId:
        if (m_mode == Mode::Editing) {
            setEventDataObject();
            goBackToPage(SummaryPageId);
        }
        return false;
    case TimePageId:
        if (goBackToPage(SummaryPageId) && m_mode != Mode::Editing) {
            m_summaryPage->setUndoPaused(false);
            m_calendarPage->revealEvent(m_eventId);
            returnHome();
        }
        return false;
    default:
        return false;
    }
}

bool ScheduleHelper::canCancel()
{
    switch (currentPageId()) {
    case CalendarPageId:
        return !undoManager()->canUndo() || confirmDiscardChanges(this);
    case SummaryPageId:
    case DeleteRecurringPageId:
        returnHome();
        return false;
    case SelectObjectPageId:
    case TimePageId:
        if (m_mode == Mode::Editing) {
            goBackToPage(SummaryPageId);
        } else if (m_mode == Mode::Adding) {
            goBackToPage(SummaryPageId);
            m_summaryPage->setUndoPaused(false);
            returnHome();
        }
        return false;
    default:
        return false;
    }
}

void ScheduleHelper::deleteRecurringEvent(Archive::ObjectId eventId, const QDate& date)
{
    m_deletePage->eventId = eventId;
    m_deletePage->instanceDate = date;
    showPage(DeleteRecurringPageId);
}

void ScheduleHelper::onDeleteOptionChosen(const QVariant& value)
{
    const Archive::ObjectId eventId = m_deletePage->eventId;
    const QDate date = m_deletePage->instanceDate;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    const std::optional<int> option = deleteOptionOf(value);
    if (undo && option) {
        if (*option == DeleteRecurringEventPage::AllEvents) {
            auto command = std::make_unique<RemoveScheduledEventCommand>(eventId);
            undo->push(command);
        } else if (*option == DeleteRecurringEventPage::ThisEventOnly) {
            if (auto command = createDeleteEventInstanceCommand(eventId, date))
                undo->push(command.release());
        } else if (*option == DeleteRecurringEventPage::ThisAndFutureEvents) {
            if (auto command = createDeleteFutureInstancesCommand(eventId, date))
                undo->push(command.release());
        }
    }
    returnHome();
}

void ScheduleHelper::onScheduleArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (m_calendarPage->isCurrent() || !change.changes)
        return;
    Archive::ArrayObjectChange probe;
    probe.objectId = m_eventId;
    if (change.changes->count(probe))
        m_timePage->refreshEditors();
}

void ScheduleHelper::updateFinishText()
{
    m_timePage->setFinishButtonText(m_mode == Mode::Adding ? tr("Add Event") : tr("Commit"));
}

void ScheduleHelper::retranslate()
{
    setTitle(tr("Configure Schedule"));
    undoManager()->setText(tr("Configure schedule"));
    updateFinishText();
    HelperWidget::retranslate();
}
