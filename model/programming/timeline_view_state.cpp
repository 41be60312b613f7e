#include "model/programming/timeline_view_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    timelineViewStateRegistrar(TimelineViewState::staticTypeCode(),
                               &Archive::newInstance<TimelineViewState, Archive::ObjectBase>);

constexpr quint16 firstVersionWithTimelineKinds = 106;
constexpr quint16 firstVersionWithTimelineIdList = 180;

} // namespace

bool TimelineViewState::timelineTransform(std::uint32_t id, TimelineTransformData* transform) const
{
    const auto found = m_timelineTransforms.find(id);
    if (found == m_timelineTransforms.end())
        return false;
    if (transform)
        *transform = found->second;
    return true;
}

void TimelineViewState::setTimelineTransform(std::uint32_t id,
                                             const TimelineTransformData& transform)
{
    m_timelineTransforms[id] = transform;
}

void TimelineViewState::eraseTimelineTransform(std::uint32_t id)
{
    m_timelineTransforms.erase(id);
}

void TimelineViewState::clampTimelineTransform(std::uint32_t id, std::int32_t length)
{
    TimelineTransformData transform;
    timelineTransform(id, &transform);
    if (transform.viewEnd <= length)
        return;
    // In 64 bits: an unset start gives length - 2147483647, which must not wrap.
    const std::int64_t width = std::int64_t(transform.viewEnd) - transform.viewStart;
    std::int64_t start = transform.viewStart == TimelineTransformData::unset
                             ? std::int64_t(length) - TimelineTransformData::unset
                             : std::int64_t(length) - width;
    if (start <= 0)
        start = 0;
    transform.viewEnd = length;
    transform.viewStart = static_cast<std::int32_t>(start);
    m_timelineTransforms[id] = transform;
}

std::vector<std::int32_t> TimelineViewState::kindList() const
{
    return std::vector<std::int32_t>(m_kinds.begin(), m_kinds.end());
}

void TimelineViewState::setKindList(const std::vector<std::int32_t>& kinds)
{
    m_kinds.clear();
    for (const std::int32_t kind : kinds)
        m_kinds.push_back(static_cast<std::uint16_t>(kind & 0xFFFF));
}

void TimelineViewState::streamIn(InStream& in)
{
    streamInTabBar(in);
    Archive::readValue(in, m_timelineTransforms);
    if (in.version >= firstVersionWithTimelineKinds)
        Archive::readValue(in, m_kinds);
    else
        m_kinds.clear();
    if (in.version >= firstVersionWithTimelineIdList)
        Archive::readValue(in, m_idList);
    else
        m_idList.clear();
}

void TimelineViewState::streamOut(OutStream& out) const
{
    streamOutTabBar(out);
    Archive::writeValue(out, m_timelineTransforms);
    Archive::writeValue(out, m_kinds);
    Archive::writeValue(out, m_idList);
}

TimelineViewState* TimelineViewState::clone() const
{
    auto* copy = new TimelineViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
