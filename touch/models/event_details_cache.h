// The last few series and occurrence descriptions a touch station received, and the one shared
// EventDetails object that every lookup fills from them. Entries keep their place in memory
// while they stay, because the details refer to them; an entry the details refer to is never
// dropped to make room. The schedule view coordinator owns it and clears it on new project
// data.
#pragma once

#include "touch/base/schedule_records.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QDate>

#include <cstdint>
#include <memory>

namespace Touch {

class EventDetails;

class EventDetailsCache
{
public:
    static constexpr unsigned defaultSeriesCapacity = 5;
    static constexpr unsigned defaultInstanceCapacity = 10;

    EventDetailsCache();
    ~EventDetailsCache();
    EventDetailsCache(const EventDetailsCache&) = delete;
    EventDetailsCache& operator=(const EventDetailsCache&) = delete;

    // A capacity of 0 counts as 1; the oldest entries go until the count fits.
    void setCapacities(unsigned series, unsigned instances);
    void setSeriesCapacity(unsigned capacity);
    void setInstanceCapacity(unsigned capacity);
    unsigned seriesCapacity() const { return m_seriesCapacity; }
    unsigned instanceCapacity() const { return m_instanceCapacity; }
    std::size_t seriesCount() const { return m_series.size(); }
    std::size_t instanceCount() const { return m_instances.size(); }
    // Whether the event's series is cached; leaves the shared details as they are.
    bool hasSeries(std::int32_t eventId) const { return findSeries(eventId) != nullptr; }

    // Ignored for event -1, a null base extent or an invalid pattern. A known event's entry is
    // replaced in place, and the details announce it when they show it.
    void storeSeries(const EventSeriesDetails& details);
    // Ignored for event -1 or a null extent. The entry of the same event and start date is
    // replaced in place, and the details announce it when they show it.
    void storeInstance(const EventInstanceDetails& details);

    // The details of the event's occurrence that starts on date (with its series when cached);
    // cleared when that occurrence is not cached.
    std::shared_ptr<EventDetails> lookup(std::int32_t eventId, const QDate& date);
    // The details of the event's series, without a date; cleared when it is not cached.
    std::shared_ptr<EventDetails> lookupSeries(std::int32_t eventId);
    std::shared_ptr<EventDetails> details() const { return m_current; }

    // Drops every entry; the details object stays, emptied first so that it refers to nothing.
    void clear();

private:
    struct ByEvent
    {
    };
    template <class T, class EventIndex>
    using Entries = boost::multi_index_container<
        T, boost::multi_index::indexed_by<boost::multi_index::sequenced<>, EventIndex>>;
    template <class T> using EventKey = boost::multi_index::member<T, std::int32_t, &T::eventId>;
    // One series per event; several occurrences per event, one per start date.
    using SeriesEntries =
        Entries<EventSeriesDetails,
                boost::multi_index::ordered_unique<boost::multi_index::tag<ByEvent>,
                                                   EventKey<EventSeriesDetails>>>;
    using InstanceEntries =
        Entries<EventInstanceDetails,
                boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByEvent>,
                                                       EventKey<EventInstanceDetails>>>;

    bool isShown(const EventSeriesDetails& entry) const;
    bool isShown(const EventInstanceDetails& entry) const;
    template <class C> void dropOldest(C& entries, std::size_t count);
    const EventSeriesDetails* findSeries(std::int32_t eventId) const;
    using InstanceIterator = InstanceEntries::index<ByEvent>::type::iterator;
    InstanceIterator findInstance(std::int32_t eventId, const QDate& startDate) const;

    SeriesEntries m_series;
    unsigned m_seriesCapacity = defaultSeriesCapacity;
    InstanceEntries m_instances;
    unsigned m_instanceCapacity = defaultInstanceCapacity;
    std::shared_ptr<EventDetails> m_current;
};

} // namespace Touch
