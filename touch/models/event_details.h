// What a touch station knows about the event being shown or edited: the occurrence's or the
// series' extent, the series details and the date of the occurrence. One object is shared by
// the details cache that fills it and the models that show it; it refers to the cache's
// entries and copies none of them.
#pragma once

#include "touch/base/schedule_records.h"

#include <QDate>
#include <QObject>

#include <cstdint>

namespace Touch {

class EventDetailsCache;

class EventDetails : public QObject
{
    Q_OBJECT

public:
    explicit EventDetails(QObject* parent = nullptr);

    // The records that stand for "no extent" and "no series details"; never changed.
    static const Scheduling::Extent& nullExtent();
    static const EventSeriesDetails& emptySeriesDetails();

    // Back to the empty state; validityChanged(false) when it described an event with an
    // extent. The valid flag stays as it is.
    void clear();
    bool isValid() const { return m_valid; }
    void setValid(bool valid);

    std::int32_t eventId() const { return m_eventId; }
    const Scheduling::Extent* extent() const { return m_extent; }
    // A null pointer stands for no extent (no series details below).
    void setExtent(const Scheduling::Extent* extent);
    const EventSeriesDetails* seriesDetails() const { return m_seriesDetails; }
    void setSeriesDetails(const EventSeriesDetails* details);
    QDate date() const { return m_date; }

    bool isEmpty() const;
    bool hasExtent() const { return m_extent != &nullExtent(); }
    bool hasSeriesDetails() const { return m_seriesDetails != &emptySeriesDetails(); }
    bool hasEvent() const { return m_valid && m_eventId != -1 && hasExtent(); }
    // Whether the details name a dated occurrence rather than a series alone.
    bool isOccurrence() const;

signals:
    void validityChanged(bool isValid);
    void detailsChanged();

private:
    // The cache writes the event id before the extent, and the date right after it.
    friend class EventDetailsCache;
    void resetFields();

    bool m_valid = true;
    std::int32_t m_eventId = -1;
    const Scheduling::Extent* m_extent;
    const EventSeriesDetails* m_seriesDetails;
    QDate m_date;
};

} // namespace Touch
