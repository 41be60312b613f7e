// Owns and joins the models of a touch station's schedule page: the view state's range becomes
// occurrence requests, delivered occurrences become the day items of the grid, a selected
// occurrence has its details fetched and shown, and the page's edit commands go out on the
// schedule channel. Without a channel requests and edits are dropped.
#pragma once

#include "touch/models/schedule_edit_interface.h"

#include "touch/models/event_display_data_cache.h"

#include "touch/base/schedule_records.h"
#include "touch/base/touch_ids.h"

#include "scheduling/event/event_instance.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Scheduling {
namespace Views {
class Item;
class ItemCache;
} // namespace Views
} // namespace Scheduling

namespace Touch {

class EventDetailsCache;
class EventDetailsModel;
class EventEditModel;
class EventInstanceDataCache;
class EventInstanceModel;
class EventPropertyModelInterface;
class ObjectPropertyLookup;
class ScheduleCommsInterface;
class ScheduleViewItemCache;
class ScheduleViewState;

class ScheduleViewCoordinator : public QObject, public ScheduleEditInterface
{
    Q_OBJECT

public:
    // Neither lookup is owned; both may be null. today gives the view's and a new event's day
    // (QDate::currentDate when empty).
    ScheduleViewCoordinator(const EventDisplayDataCache* displayData,
                            const ObjectPropertyLookup* objectLookup, QObject* parent = nullptr,
                            std::function<QDate()> today = {});
    ~ScheduleViewCoordinator() override;

    void setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms);
    // An empty date format stands for "dd/MM/yyyy".
    void setDateTimeFormat(const QString& dateFormat, const QString& timeFormat);
    // Sizes the filters to the project's spaces and tag sets, shows all and loads the range.
    void initialiseFilters();
    void clear();

    EventDetailsModel* eventDetailsModel() const { return m_detailsModel.get(); }
    EventPropertyModelInterface* eventPropertyModel() const;
    EventEditModel* eventEditModel() const { return m_editModel.get(); }
    ScheduleViewState* viewState() const { return m_viewState.get(); }
    ScheduleViewItemCache* viewItemCache() const { return m_itemCache.get(); }
    ScheduleEditInterface* editInterface() { return this; }
    EventDetailsCache* detailsCache() const { return m_detailsCache.get(); }
    EventInstanceModel* eventInstanceModel() const { return m_instanceModel.get(); }
    EventInstanceDataCache* instanceDataCache() const { return m_instanceData.get(); }
    const Scheduling::Views::ItemCache& layoutCache() const { return *m_layout; }

    void startAddNewEvent() override;
    void startEditSeries() override;
    void startEditInstance() override;
    void cancel() override;
    void commit() override;
    void deleteSeries() override;
    void deleteInstance() override;

private:
    void showOccurrence(EventId eventId, const QDate& date);
    void showSelection();
    void onSelectionChanged(EventId eventId, const QDate& date);
    void onSeriesDetails(const EventSeriesDetails& details);
    void onInstanceDetails(const EventInstanceDetails& details);
    void onInvalidEvent();
    void reloadRange();
    // What one rebuild collects before the layout and the day lists take it.
    struct RebuildItems
    {
        struct DayItem
        {
            const Scheduling::Views::Item* item;
            const EventDisplayDataCache::DisplayData* display;
            QDate day;
        };
        std::vector<std::unique_ptr<Scheduling::Views::Item>> layoutItems;
        std::vector<DayItem> dayItems;
        // Each event's display data, looked up once per rebuild.
        std::unordered_map<std::int32_t, EventDisplayDataCache::DisplayData> displayOfEvent;
    };
    void rebuild();
    const EventDisplayDataCache::DisplayData& displayOf(std::int32_t eventId,
                                                        RebuildItems& items) const;
    void addOccurrence(const Scheduling::EventInstance& occurrence, int columns,
                       RebuildItems& items) const;

    std::unique_ptr<EventDetailsCache> m_detailsCache;
    std::unique_ptr<EventDetailsModel> m_detailsModel;
    std::unique_ptr<EventEditModel> m_editModel;
    std::shared_ptr<EventInstanceDataCache> m_instanceData;
    std::unique_ptr<EventInstanceModel> m_instanceModel;
    std::unique_ptr<ScheduleViewItemCache> m_itemCache;
    std::shared_ptr<Scheduling::Views::ItemCache> m_layout;
    std::shared_ptr<ScheduleViewState> m_viewState;
    std::shared_ptr<ScheduleCommsInterface> m_comms;
    const EventDisplayDataCache* m_displayData;
    const ObjectPropertyLookup* m_objectLookup;
    // The occurrences the laid-out items show, copied at each rebuild: the model drops its own
    // as soon as the range or the filters change, while the grid still shows the old items.
    std::vector<Scheduling::EventInstance> m_shownOccurrences;
};

} // namespace Touch
