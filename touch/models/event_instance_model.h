// The occurrences of the touch schedule page's shown days: the view state's range becomes a
// request to the occurrence cache, and what arrives becomes schedule instances, kept when they
// overlap the range and their space or tag set is shown. Announces each delivery with
// scheduleChanged, upon which the schedule view coordinator rebuilds the day items.
#pragma once

#include "scheduling/abstract_model.h"

#include "touch/base/schedule_records.h"
#include "touch/base/time_since_epoch.h"

#include <memory>

namespace Touch {

class AbstractEventInstanceDataCache;
class EventDisplayDataCache;
class ScheduleViewState;

class EventInstanceModel : public Scheduling::AbstractModel
{
    Q_OBJECT

public:
    // The raw data and the view state are required; the display data is not owned and may be
    // null (then no event is shown).
    EventInstanceModel(std::shared_ptr<AbstractEventInstanceDataCache> rawData,
                       std::shared_ptr<ScheduleViewState> viewState,
                       const EventDisplayDataCache* displayData, QObject* parent = nullptr);
    ~EventInstanceModel() override;

    bool isEventVisible(std::uint32_t eventId) const;
    bool overlapsRange(const EventInstanceData& record) const;
    static bool isValidRecord(const EventInstanceData& record);
    static Scheduling::EventInstance makeInstance(const EventInstanceData& record);

protected:
    // Requests the days from the UTC midnight of first to that of end: the station reads the
    // seconds as UTC, as the range is held.
    void loadRange(const QDate& first, const QDate& end) override;

private:
    void onInstanceDataReady(TimeSinceEpoch from, TimeSinceEpoch to);

    std::shared_ptr<ScheduleViewState> m_viewState;
    std::shared_ptr<AbstractEventInstanceDataCache> m_rawData;
    const EventDisplayDataCache* m_displayData;
};

} // namespace Touch
