// The application's schedule model over the scheduled events of typed array 52: events target
// a tag (47) or a scene (48). An event without an explicit end lasts until the next competing
// event (one of the same tag set, or of the same space) and at most its tag set's timeout; such
// an event that began on an earlier day is brought in while it may still run. Between the tag
// events of day/night and opening-times sets that show their default tag on the schedule, the
// model puts default-tag instances: event id 1001 + tag-set id, no series date.
//
// Which tag set a tag belongs to is the subclass's answer (the calendar's or the playback's).
#pragma once

#include "components/lx_engine/playback/archive_model.h"

#include "archive/object_change_signal.h"

#include <cstdint>

class TovikSchedulingModel : public Scheduling::ArchiveModel
{
    Q_OBJECT

public:
    // Ids above this one stand for default-tag instances, 1001 + tag-set id.
    static constexpr std::int32_t lastEventId = 1000;
    static constexpr std::int32_t defaultTagEventBase = 1001;

    explicit TovikSchedulingModel(Scheduling::AstronomicalTimeSource* calculator,
                                  QObject* parent = nullptr);
    ~TovikSchedulingModel() override;

    // A change of the project's location reloads the range.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& change);

    // The tag set of the tag; -1 when it has none.
    virtual std::int32_t tagSetOfTag(std::uint32_t tagId) = 0;
    // For a tag event the timeout of its tag's set in seconds, else 0.
    std::int64_t tagSetTimeout(const Scheduling::Event& event);
    // Both events exist and compete: tags of one tag set, or scenes of one space.
    bool conflicts(std::int32_t eventA, std::int32_t eventB);

    // The typed array of the event's target (47 tag, 48 scene); 0 for an event without one.
    static std::uint32_t targetKindOf(const Scheduling::Event& event);

protected:
    // Events whose ids would read as default-tag instances are left out.
    bool acceptsEvent(const Scheduling::Event& event) override;
    Scheduling::EventInstance makeInstance(const QDateTime& start, std::int64_t duration,
                                           const Scheduling::Event& event,
                                           const QDate& seriesDate) override;
    std::int64_t autoEndDuration(const Scheduling::EventInstance& instance) override;
    bool hasAutoEnd(const Scheduling::EventInstance& instance) override;
    std::optional<QList<QDate>> extraOccurrenceDates(const Scheduling::Event& event,
                                                     const QDate& date) override;
    void afterChanges() override;
    void afterLoad() override;
    virtual void decorateInstance(Scheduling::EventInstance& instance,
                                  const Scheduling::Event& event);

private:
    // What an event competes over: its target kind and its tag set or space; group -1 for
    // nothing.
    struct Competition
    {
        std::uint32_t kind = 0;
        std::int64_t group = -1;
        bool operator==(const Competition& other) const
        {
            return kind == other.kind && group == other.group;
        }
    };
    Competition competitionOf(std::int32_t eventId);
    void addDefaultTagInstances();
};

// Occurrences above the last event id stand for a tag set's default tag.
inline bool isTagSetOccurrenceId(std::int32_t eventId)
{
    return eventId > TovikSchedulingModel::lastEventId;
}

// The tag set of a default-tag occurrence; -1 for the ids of ordinary events.
inline std::int32_t tagSetIdOfOccurrence(std::int32_t eventId)
{
    return isTagSetOccurrenceId(eventId) ? eventId - TovikSchedulingModel::defaultTagEventBase : -1;
}
