#include "touch/models/schedule_view_coordinator.h"

#include "touch/models/event_details.h"
#include "touch/models/event_details_cache.h"
#include "touch/models/event_details_model.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/event_edit_model.h"
#include "touch/models/event_instance_data_cache.h"
#include "touch/models/event_instance_model.h"
#include "touch/models/schedule_view_item_cache.h"
#include "touch/models/schedule_view_state.h"

#include "touch/base/object_property_lookup.h"
#include "touch/base/schedule_comms_interface.h"

#include "scheduling/views/view_item_cache.h"

#include "zelkor_core/debug_print.h"

#include <algorithm>
#include <utility>

namespace Touch {

namespace {

constexpr int minutesPerDay = 1440;

} // namespace

ScheduleViewCoordinator::ScheduleViewCoordinator(const EventDisplayDataCache* displayData,
                                                 const ObjectPropertyLookup* objectLookup,
                                                 QObject* parent, std::function<QDate()> today)
    : QObject(parent), m_displayData(displayData), m_objectLookup(objectLookup)
{
    m_instanceData = std::make_shared<EventInstanceDataCache>();
    m_viewState = std::make_shared<ScheduleViewState>(nullptr, today);
    m_instanceModel =
        std::make_unique<EventInstanceModel>(m_instanceData, m_viewState, displayData);
    m_layout = std::make_shared<Scheduling::Views::ItemCache>();
    m_itemCache = std::make_unique<ScheduleViewItemCache>(m_layout);
    m_detailsCache = std::make_unique<EventDetailsCache>();
    m_detailsModel = std::make_unique<EventDetailsModel>(displayData);
    m_editModel = std::make_unique<EventEditModel>(nullptr, today);
    connect(m_viewState.get(), &ScheduleViewState::instanceSelectionChanged, this,
            &ScheduleViewCoordinator::onSelectionChanged);
    connect(m_instanceModel.get(), &EventInstanceModel::scheduleChanged, this,
            &ScheduleViewCoordinator::rebuild);
}

ScheduleViewCoordinator::~ScheduleViewCoordinator()
{
    // The day items refer to the layout's items, which refer to the copied occurrences.
    m_itemCache->clear();
    m_layout->clearItems();
}

EventPropertyModelInterface* ScheduleViewCoordinator::eventPropertyModel() const
{
    return m_editModel.get();
}

void ScheduleViewCoordinator::setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms)
{
    if (m_comms)
        disconnect(m_comms->scheduleSignals(), nullptr, this, nullptr);
    m_comms = std::move(comms);
    if (m_comms) {
        ScheduleCommsSignals* answers = m_comms->scheduleSignals();
        connect(answers, &ScheduleCommsSignals::eventSeriesDetailsReceived, this,
                &ScheduleViewCoordinator::onSeriesDetails);
        connect(answers, &ScheduleCommsSignals::eventInstanceDetailsReceived, this,
                &ScheduleViewCoordinator::onInstanceDetails);
        connect(answers, &ScheduleCommsSignals::invalidEventRequested, this,
                &ScheduleViewCoordinator::onInvalidEvent);
    }
    m_instanceData->setCommsInterface(m_comms);
}

void ScheduleViewCoordinator::setDateTimeFormat(const QString& dateFormat,
                                                const QString& timeFormat)
{
    m_detailsModel->setDateFormat(dateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : dateFormat);
    m_detailsModel->setTimeFormat(timeFormat);
}

void ScheduleViewCoordinator::initialiseFilters()
{
    if (m_objectLookup) {
        m_viewState->setSpaceFilterSize(m_objectLookup->highestSpaceId());
        m_viewState->showAllSpaces();
        m_viewState->setTagSetFilterSize(m_objectLookup->highestTagSetId());
        m_viewState->showAllTagSets();
    }
    reloadRange();
}

void ScheduleViewCoordinator::clear()
{
    m_detailsModel->clear();
    m_detailsCache->clear();
    m_editModel->clear();
    m_instanceModel->reset();
    m_instanceData->clear();
    m_viewState->reset();
    m_itemCache->clear();
    m_layout->clearItems();
    m_shownOccurrences.clear();
}

void ScheduleViewCoordinator::reloadRange()
{
    m_instanceModel->setDateRange(m_viewState->viewStart(), m_viewState->viewEnd());
}

// --- details -------------------------------------------------------------------------------

void ScheduleViewCoordinator::showOccurrence(EventId eventId, const QDate& date)
{
    const auto id = std::int32_t(eventId);
    const std::shared_ptr<EventDetails> details = m_detailsCache->lookup(id, date);
    if (details->isEmpty()) {
        // With the series at hand only the occurrence is missing.
        if (!m_comms)
            return;
        if (m_detailsCache->hasSeries(id))
            m_comms->requestInstanceDetails(id, date);
        else
            m_comms->requestEventDetails(id, date);
    } else if (!details->hasExtent()) {
        if (m_comms)
            m_comms->requestInstanceDetails(id, date);
    } else if (details->hasSeriesDetails()) {
        m_detailsModel->setDetails(details);
    } else if (m_comms) {
        m_comms->requestEventDetails(id, QDate());
    }
}

void ScheduleViewCoordinator::showSelection()
{
    if (m_viewState->hasSelection())
        showOccurrence(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
}

void ScheduleViewCoordinator::onSelectionChanged(EventId eventId, const QDate& date)
{
    if (eventId != noId && date.isValid()) {
        showOccurrence(eventId, date);
        return;
    }
    m_detailsModel->clear();
    m_editModel->clear();
}

void ScheduleViewCoordinator::onSeriesDetails(const EventSeriesDetails& details)
{
    m_detailsCache->storeSeries(details);
    if (!m_viewState->hasSelection())
        return;
    const auto found = m_detailsCache->lookup(std::int32_t(m_viewState->selectedEventId()),
                                              m_viewState->selectedInstanceDate());
    if (found->hasExtent())
        m_detailsModel->setDetails(found);
}

void ScheduleViewCoordinator::onInstanceDetails(const EventInstanceDetails& details)
{
    m_detailsCache->storeInstance(details);
    if (!m_viewState->hasSelection())
        return;
    const auto found = m_detailsCache->lookup(std::int32_t(m_viewState->selectedEventId()),
                                              m_viewState->selectedInstanceDate());
    if (found->hasSeriesDetails())
        m_detailsModel->setDetails(found);
}

void ScheduleViewCoordinator::onInvalidEvent()
{
    m_instanceModel->reset();
    m_instanceData->clear();
    reloadRange();
}

// --- edits ---------------------------------------------------------------------------------

void ScheduleViewCoordinator::startAddNewEvent()
{
    m_editModel->startNew();
}

void ScheduleViewCoordinator::startEditSeries()
{
    const EventId id = m_viewState->selectedEventId();
    if (id == noId)
        return;
    const auto details = m_detailsCache->lookupSeries(std::int32_t(id));
    if (details->isEmpty()) {
        _gDebugPrint("INVALID STATE: series details missing on edit request\n");
        return;
    }
    m_editModel->startEdit(details);
}

void ScheduleViewCoordinator::startEditInstance()
{
    const EventId id = m_viewState->selectedEventId();
    const QDate date = m_viewState->selectedInstanceDate();
    if (id == noId || !date.isValid())
        return;
    const auto details = m_detailsCache->lookup(std::int32_t(id), date);
    if (!details->hasExtent()) {
        _gDebugPrint("INVALID STATE: instance details missing on edit request\n");
        return;
    }
    m_editModel->startEdit(details);
}

void ScheduleViewCoordinator::cancel()
{
    if (m_editModel->isEditingInstance() || m_editModel->isEditingSeries())
        showSelection();
    m_editModel->clear();
}

void ScheduleViewCoordinator::commit()
{
    if (m_comms) {
        if (m_editModel->isNew())
            m_comms->addEvent(m_editModel->newEventRecord());
        else if (m_editModel->isEditingInstance())
            m_comms->updateEventInstance(m_editModel->instanceChangeRecord());
        else if (m_editModel->isEditingSeries())
            m_comms->updateEventSeries(m_editModel->seriesChangeRecord());
    }
    m_editModel->clear();
    showSelection();
}

void ScheduleViewCoordinator::deleteSeries()
{
    const EventId id = m_viewState->selectedEventId();
    if (id != noId && m_comms)
        m_comms->deleteEventSeries(std::int32_t(id));
}

void ScheduleViewCoordinator::deleteInstance()
{
    const auto details = m_detailsModel->details();
    if (details && details->isOccurrence() && details->eventId() != -1 && m_comms)
        m_comms->deleteEventInstance(details->eventId(), details->date());
}

// --- day items -----------------------------------------------------------------------------

void ScheduleViewCoordinator::rebuild()
{
    m_itemCache->clear();
    m_layout->clearItems();
    const QDate first = m_viewState->viewStart();
    const QDate end = m_viewState->viewEnd();
    const int columns = int(std::max<qint64>(first.daysTo(end), 0));
    m_layout->reset({QSize(columns, minutesPerDay), 2, columns});
    m_itemCache->setRange(first, end);
    // Copied whole before any item refers to them, so that the copies never move.
    const auto& instances = m_instanceModel->instances();
    m_shownOccurrences.assign(instances.begin(), instances.end());
    RebuildItems items;
    items.layoutItems.reserve(m_shownOccurrences.size());
    items.dayItems.reserve(m_shownOccurrences.size());
    for (const Scheduling::EventInstance& occurrence : m_shownOccurrences)
        addOccurrence(occurrence, columns, items);
    // In one batch, so that the layout sizes each column once.
    m_layout->addItems(std::move(items.layoutItems));
    for (const auto& dayItem : items.dayItems)
        m_itemCache->addItem(ScheduleViewItem(dayItem.item, *dayItem.display), dayItem.day);
    m_itemCache->notifyItemsChanged();
}

const EventDisplayDataCache::DisplayData&
ScheduleViewCoordinator::displayOf(std::int32_t eventId, RebuildItems& items) const
{
    auto found = items.displayOfEvent.find(eventId);
    if (found == items.displayOfEvent.end()) {
        found =
            items.displayOfEvent
                .emplace(eventId, m_displayData ? m_displayData->displayData(std::uint32_t(eventId))
                                                : EventDisplayDataCache::DisplayData())
                .first;
    }
    return found->second;
}

void ScheduleViewCoordinator::addOccurrence(const Scheduling::EventInstance& occurrence,
                                            int columns, RebuildItems& items) const
{
    const QDate first = m_viewState->viewStart();
    const QDate viewEnd = m_viewState->viewEnd();
    const QDateTime start = occurrence.start;
    const QDateTime end = occurrence.getEndDateTime();
    const QDate startDate = start.date();
    const QDate endDate = end.date();
    if (!(startDate < viewEnd) || endDate < first)
        return;
    const int extraDays = occurrence.getExtraDays();
    const EventDisplayDataCache::DisplayData& display = displayOf(occurrence.eventId, items);
    const int startMinute = Scheduling::minutesOfDay(start.time());
    const int endMinute = Scheduling::minutesOfDay(end.time());

    auto place = [&](const QDate& day, int from, int length, int kind) {
        const qint64 column = first.daysTo(day);
        if (column < 0 || column >= columns)
            return;
        auto item = std::make_unique<Scheduling::Views::Item>(QPoint(int(column), from), length,
                                                              &occurrence);
        item->partKind = kind;
        item->eventId = occurrence.eventId;
        if (!m_layout->accepts(item.get()))
            return;
        items.dayItems.push_back({item.get(), &display, day});
        items.layoutItems.push_back(std::move(item));
    };

    using Scheduling::Views::PartKind;
    if (extraDays == 0) {
        const int stop = endMinute <= startMinute ? minutesPerDay : endMinute;
        const bool allDay = startMinute == 0 && endMinute == 0;
        place(startDate, startMinute, stop - startMinute,
              allDay ? PartKind::FullSpan : PartKind::Single);
        return;
    }
    const QDate firstShown = std::max(startDate, first);
    const QDate lastShown = std::min(startDate.addDays(extraDays), viewEnd);
    for (QDate day = firstShown; day <= lastShown; day = day.addDays(1)) {
        if (day == startDate)
            place(day, startMinute, minutesPerDay - startMinute, PartKind::First);
        else if (day == endDate)
            place(day, 0, endMinute, PartKind::Last);
        else
            place(day, 0, minutesPerDay, PartKind::Middle);
    }
}

} // namespace Touch
