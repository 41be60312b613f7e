// What the schedule page of a touch station looks at: the selected day, the days shown (up to
// a maximum, widened a step at a time), the selected occurrence and which spaces and tag sets
// have their events shown. Holds no schedule data; the event instance model reloads when the
// range or the filters change.
#pragma once

#include "touch/base/touch_ids.h"

#include <boost/dynamic_bitset.hpp>

#include <QDate>
#include <QObject>

#include <cstdint>
#include <functional>

namespace Touch {

class ScheduleViewState : public QObject
{
    Q_OBJECT

public:
    enum Direction : int { Forward = 0, Backward = 1 };
    using Filter = boost::dynamic_bitset<>;

    // today gives the day selected on reset; QDate::currentDate when empty.
    explicit ScheduleViewState(QObject* parent = nullptr, std::function<QDate()> today = {});
    ~ScheduleViewState() override;

    // Today selected, filters emptied, selection cleared; no date signals.
    void reset();

    QDate selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDate& date);
    QDate viewStart() const { return m_viewStart; }
    QDate viewEnd() const { return m_viewEnd; }
    int viewLengthInDays() const { return int(m_viewStart.daysTo(m_viewEnd)); }
    int viewLength() const { return m_viewLength; }
    int maximumLength() const { return m_maximumLength; }
    void expandDateRange(int direction);
    void setViewLength(int days);
    void setMaximumLength(int days);
    void setExpansionStep(int days) { m_expansionStep = days; }
    void resetViewRange();
    bool clampViewEnd();
    bool clampViewStart();
    void notifyViewDateRange();

    EventId selectedEventId() const { return m_selectedEventId; }
    QDate selectedInstanceDate() const { return m_selectedInstanceDate; }
    void selectInstance(EventId eventId, const QDate& date);
    void clearSelection();
    bool hasSelection() const;

    // The sizing operations ignore 0xFFFFFFFF; the per-id operations ignore ids beyond the size.
    void setSpaceFilterSize(SpaceId highestId);
    void setTagSetFilterSize(TagSetId highestId);
    void showAllSpaces();
    void showAllTagSets();
    void hideAllSpaces();
    void hideAllTagSets();
    bool isSpaceVisible(SpaceId id) const;
    bool isTagSetVisible(TagSetId id) const;
    void setEventsForSpaceVisible(SpaceId id, bool visible);
    void setEventsForTagSetVisible(TagSetId id, bool visible);
    void setEventsForSpacesVisible(const Filter& ids, bool visible);
    void setEventsForTagSetsVisible(const Filter& ids, bool visible);
    const Filter& visibleSpaces() const { return m_visibleSpaces; }
    const Filter& visibleTagSets() const { return m_visibleTagSets; }

signals:
    void selectedDateChanged(QDate date);
    void viewDateRangeChanged(QDate start, QDate end);
    void instanceSelectionChanged(Touch::EventId id, QDate date);
    void eventFiltersChanged();

private:
    static void resizeFilter(Filter& filter, std::uint32_t highestId);
    void showAll(Filter& filter);
    void hideAll(Filter& filter);
    void setVisible(Filter& filter, std::uint32_t id, bool visible);
    void setManyVisible(Filter& filter, const Filter& ids, bool visible);

    int m_expansionStep = 7;
    int m_viewLength = 7;
    int m_maximumLength = 30;
    QDate m_selectedDate;
    QDate m_viewStart;
    QDate m_viewEnd;
    EventId m_selectedEventId = noId;
    QDate m_selectedInstanceDate;
    Filter m_visibleSpaces;
    Filter m_visibleTagSets;
    std::function<QDate()> m_today;
};

} // namespace Touch
