// The calendar's scheduling model: the project's schedule events over the shown date range,
// reduced to the tag sets and spaces the user shows. Scene events follow their space, tag events
// their tag set (enabled and shown; the default tag only when the set shows it on the schedule);
// other events always show. Rule-generated tag events are never editable in the calendar. The
// engine keeps one (member 63); each simulated touch station has its own showing everything.
#pragma once

#include "components/lx_engine/playback/tovik_scheduling_model.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/array_change.h"
#include "archive/object_change_signal.h"

class TagSet;

class ScheduleTagSetModel : public TovikSchedulingModel
{
    Q_OBJECT

public:
    explicit ScheduleTagSetModel(Scheduling::AstronomicalTimeSource* calculator,
                                 QObject* parent = nullptr);
    ~ScheduleTagSetModel() override;

    // Both sets from the project's schedule view state (when it has one), then today's range.
    void restoreFromViewState();
    void onViewStateChanged(const Archive::ObjectChangeSignal& signal);
    // Ids of deleted tag sets stay in the shown set.
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& change);

    void setVisibleTagSets(const bitvector& tagSets);
    void setVisibleSpaces(const bitvector& spaces);
    void setTagSetVisible(Archive::ObjectId id, bool visible);
    void setSpaceVisible(Archive::ObjectId id, bool visible);
    const bitvector& visibleTagSets() const { return m_visibleTagSets; }
    const bitvector& visibleSpaces() const { return m_visibleSpaces; }

    std::int32_t tagSetOfTag(std::uint32_t tagId) override;

protected:
    bool acceptsEvent(const Scheduling::Event& event) override;
    bool targetChanged(const Scheduling::Event& oldEvent,
                       const Scheduling::Event& newEvent) override;
    void decorateInstance(Scheduling::EventInstance& instance,
                          const Scheduling::Event& event) override;
    // The calendar's first day shows what still runs from before it (the night that began the
    // evening before).
    bool reachesBeforeRange() const override { return true; }

private:
    // Copies the set when it differs (bit count or words); answers whether it did.
    static bool replace(bitvector& current, const bitvector& next);
    static bool switchBit(bitvector& bits, Archive::ObjectId id, bool on);

    bitvector m_visibleTagSets;
    bitvector m_visibleSpaces;
};
