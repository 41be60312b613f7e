// The periods of the project's opening-times tag set as occurrences on one fixed reference week
// (the week of 1 January of year 1, UTC), for the opening-times editor's week grid. The engine
// keeps one (member 43): rebuilt at activation, emptied at deactivation and told every change of
// the tag-set array.
#pragma once

#include "scheduling/event/event_instance.h"

#include "model/opening_times_tag_set.h"
#include "model/tag_set.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <QObject>

#include <cstdint>
#include <vector>

class OpeningTimesModel : public QObject
{
    Q_OBJECT

public:
    // Weekdays: 0 Sunday ... 6 Saturday; 7 none.
    static QDate referenceDate();
    static QDateTime dateTimeOn(int weekday, const QTime& time);

    void reload();
    void clear();
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& change);
    void rebuild();

    const std::vector<Scheduling::EventInstance>& items() const { return m_items; }
    const Scheduling::EventInstance* findItem(int eventId) const;

signals:
    void itemsChanged();

private:
    bool updateTagSet(const Archive::ArrayChange<TagSet>& change);
    void appendPeriods();

    std::vector<Scheduling::EventInstance> m_items;
    Archive::ConstObjectPtr<OpeningTimesTagSet> m_tagSet;
};
