// The view state of the timeline view: the open timeline tabs, the visible range of each
// timeline and two stored lists. Fixed id 8 of typed array 35.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"
#include "model/programming/timeline_transform_data.h"

#include <cstdint>
#include <map>
#include <vector>

class TimelineViewState : public AbstractTabBarState
{
public:
    using TimelineTransforms = std::map<std::uint32_t, TimelineTransformData>;

    static int staticTypeCode() { return 267; }
    static constexpr Archive::ObjectId singletonId = 8;

    const TimelineTransforms& timelineTransforms() const { return m_timelineTransforms; }
    bool timelineTransform(std::uint32_t id, TimelineTransformData* transform) const;
    void setTimelineTransform(std::uint32_t id, const TimelineTransformData& transform);
    void eraseTimelineTransform(std::uint32_t id);

    // After a timeline's length became length: a visible end beyond it moves to it, keeping the
    // width where the start allows (never below 0). A missing entry becomes {0, length}.
    void clampTimelineTransform(std::uint32_t id, std::int32_t length);

    const std::vector<std::uint16_t>& kinds() const { return m_kinds; }
    // The kinds zero-extended; setting keeps the low 16 bits of each value.
    std::vector<std::int32_t> kindList() const;
    void setKindList(const std::vector<std::int32_t>& kinds);
    const std::vector<std::uint32_t>& idList() const { return m_idList; }
    void setIdList(const std::vector<std::uint32_t>& ids) { m_idList = ids; }

    // Tab bar, transforms, kinds (from archive version 106), ids (from archive version 180).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TimelineViewState* clone() const override;

private:
    TimelineTransforms m_timelineTransforms;
    std::vector<std::uint16_t> m_kinds;
    std::vector<std::uint32_t> m_idList;
};

template <> inline Archive::ArrayId getArrayIdForType<TimelineViewState>()
{
    return 35;
}
