#include "widgets/scene/timeline/timeline_row_model.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

std::int32_t elementOrNone(std::uint32_t id)
{
    return id == 0xFFFFFFFFu ? -1 : std::int32_t(id);
}

} // namespace

TimelineRowModel::TimelineRowModel(QObject* parent) : QObject(parent) {}

TimelineRowModel::~TimelineRowModel() = default;

TimelineRowModel::RowKey TimelineRowModel::rowKey(std::uint8_t kind, std::uint32_t id)
{
    return RowKey(kind) | (RowKey((id >> 8) & 0xFF) << 8) | (RowKey(id & 0xFF) << 16);
}

// ---- The shown timeline ----

void TimelineRowModel::rebuildRows()
{
    m_rowBoundaries.clear();
    m_rows = buildRows();
    for (const RowKey row : m_rows)
        m_rowBoundaries.emplace(row, std::nullopt);
}

void TimelineRowModel::setTimeline(Archive::ObjectId timelineId)
{
    m_rows.clear();
    m_rowBoundaries.clear();
    m_timeline = Archive::ConstObjectPtr<Timeline>::find(timelineId);
    rebuildRows();
    m_elementLabels.clear();
    emit timelineChanged();
    emit modelReset();
}

void TimelineRowModel::clearTimeline()
{
    m_rows.clear();
    m_rowBoundaries.clear();
    m_timeline = {};
    emit timelineChanged();
    emit modelReset();
}

void TimelineRowModel::refresh()
{
    if (m_editing || !m_timeline)
        return;
    m_timeline = Archive::ConstObjectPtr<Timeline>::find(m_timeline.id());
    rebuildRows();
    emit modelReset();
}

// ---- Queries ----

std::int32_t TimelineRowModel::getTimelineId() const
{
    return m_timeline ? std::int32_t(m_timeline.id()) : -1;
}

std::int64_t TimelineRowModel::getTimelineLength() const
{
    return m_timeline ? std::int64_t(m_timeline->getLength()) : 0;
}

std::int64_t TimelineRowModel::clampToTimeline(std::int64_t time) const
{
    const std::int64_t limited = std::min(time, getTimelineLength());
    return limited > 0 ? limited : 0;
}

std::uint32_t TimelineRowModel::getElementCount() const
{
    return m_timeline ? m_timeline->getElementCount() : 0;
}

bitvector TimelineRowModel::getUsedElementIds() const
{
    return m_timeline ? m_timeline->getElementIdMask() : bitvector(elementIdBits);
}

const TimelineEl& TimelineRowModel::getElement(std::uint32_t id) const
{
    if (!m_timeline)
        throw std::runtime_error("element doesn't exist");
    return m_timeline->getElement(id);
}

std::int64_t TimelineRowModel::getStartTime(std::uint32_t id) const
{
    if (!m_timeline)
        throw std::runtime_error("element doesn't exist");
    return m_timeline->getElementSpan(id).first;
}

std::int64_t TimelineRowModel::getEndTime(std::uint32_t id) const
{
    if (!m_timeline)
        throw std::runtime_error("element doesn't exist");
    return m_timeline->getElementSpan(id).second;
}

std::pair<int, bool> TimelineRowModel::getRowIndex(RowKey row) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] == row)
            return {int(i), true};
    return {-1, false};
}

std::optional<TimelineRowModel::RowKey> TimelineRowModel::getRowKey(int index) const
{
    if (index < 0 || std::size_t(index) >= m_rows.size())
        return std::nullopt;
    return m_rows[std::size_t(index)];
}

const TimelineRowModel::Boundaries* TimelineRowModel::getRowBoundaries(RowKey row) const
{
    const auto found = m_rowBoundaries.find(row);
    if (found == m_rowBoundaries.end())
        return nullptr;
    if (!found->second) {
        Boundaries boundaries;
        if (m_timeline)
            for (const auto& [time, ids] : m_timeline->getTargetTransitions(row))
                boundaries.emplace(
                    time, std::make_pair(elementOrNone(ids.first), elementOrNone(ids.second)));
        found->second = std::move(boundaries);
    }
    return &*found->second;
}

const TimelineRowModel::Boundaries* TimelineRowModel::getRowBoundariesAt(int index) const
{
    const auto row = getRowKey(index);
    return row ? getRowBoundaries(*row) : nullptr;
}

std::int64_t TimelineRowModel::previousBoundary(RowKey row, std::int64_t time) const
{
    const Boundaries* boundaries = getRowBoundaries(row);
    if (!boundaries || boundaries->empty())
        return 0;
    const auto at = boundaries->lower_bound(std::int32_t(time));
    if (at == boundaries->begin())
        return 0;
    if (at != boundaries->end() && at->first == time && at->second.second != -1)
        return time;
    return std::prev(at)->first;
}

std::int64_t TimelineRowModel::nextBoundary(RowKey row, std::int64_t time) const
{
    const Boundaries* boundaries = getRowBoundaries(row);
    if (!boundaries || boundaries->empty())
        return getTimelineLength();
    auto at = boundaries->lower_bound(std::int32_t(time));
    if (at == boundaries->end())
        return getTimelineLength();
    if (at->second.first != -1)
        return at->first;
    ++at;
    return at == boundaries->end() ? getTimelineLength() : at->first;
}

std::int64_t TimelineRowModel::nearestBoundary(std::int64_t time, std::int64_t excludedTime,
                                               bool useExcluded, bool skipTimelineEnd) const
{
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::int64_t result = 0;
    const auto offer = [&](std::int64_t candidate, bool mayExclude) {
        if (mayExclude && useExcluded && candidate == excludedTime)
            return;
        const std::int64_t distance = std::llabs(candidate - time);
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    };
    const std::int64_t length = getTimelineLength();
    for (const RowKey row : m_rows) {
        if (m_rowBoundaries.find(row) == m_rowBoundaries.end())
            continue;
        const Boundaries& boundaries = *getRowBoundaries(row);
        if (boundaries.empty()) {
            offer(0, false);
            if (!skipTimelineEnd)
                offer(length, false);
            continue;
        }
        const auto above = boundaries.lower_bound(std::int32_t(time));
        offer(above == boundaries.begin() ? 0 : std::prev(above)->first, true);
        if (above != boundaries.end())
            offer(above->first, true);
        else if (!skipTimelineEnd)
            offer(length, false);
    }
    return result;
}

std::optional<TimelineElHit> TimelineRowModel::hitTest(RowKey row, std::int64_t time,
                                                       double pixelsPerMs) const
{
    const Boundaries* boundaries = getRowBoundaries(row);
    if (!boundaries || boundaries->empty())
        return std::nullopt;
    const auto next = boundaries->lower_bound(std::int32_t(time));
    const bool hasNext = next != boundaries->end();
    const bool hasPrev = next != boundaries->begin();
    const std::int64_t prevTime = hasPrev ? std::prev(next)->first : 0;
    std::int32_t atPrev = -1;
    if (hasPrev) {
        const auto& ids = std::prev(next)->second;
        atPrev = ids.first != -1 ? ids.first : ids.second;
    }
    std::int32_t atNext = -1;
    if (hasNext)
        atNext = next->second.second != -1 ? next->second.second : next->second.first;
    const auto close = [&](std::int64_t edge) {
        return double(std::llabs(edge - time)) * pixelsPerMs < snapPixels;
    };
    const bool nextClose = hasNext && close(next->first);
    const bool prevClose = close(prevTime);
    if (atPrev != -1 && atPrev == atNext) {
        if (nextClose)
            return TimelineElHit{atNext, next->first, TimelineElHit::EndEdge};
        if (prevClose)
            return TimelineElHit{atPrev, prevTime, TimelineElHit::StartEdge};
        return TimelineElHit{atPrev, time, TimelineElHit::Body};
    }
    // In a gap the end edge on the left wins over the start edge on the right.
    if (atPrev != -1 && prevClose)
        return TimelineElHit{atPrev, prevTime, TimelineElHit::EndEdge};
    if (atNext != -1 && nextClose)
        return TimelineElHit{atNext, next->first, TimelineElHit::StartEdge};
    return std::nullopt;
}

std::int32_t TimelineRowModel::elementAt(RowKey row, std::int64_t time) const
{
    const Boundaries* boundaries = getRowBoundaries(row);
    if (!boundaries)
        return -1;
    const auto at = boundaries->lower_bound(std::int32_t(time));
    return at == boundaries->end() ? -1 : at->second.second;
}

bool TimelineRowModel::isOccupied(RowKey row, std::int64_t from, std::int64_t to) const
{
    const Boundaries* boundaries = getRowBoundaries(row);
    if (!boundaries || boundaries->empty())
        return false;
    const auto after = boundaries->upper_bound(std::int32_t(from));
    if (after != boundaries->end() && after->first < to)
        return true;
    if (after != boundaries->begin() && std::prev(after)->second.first != -1)
        return true;
    return after != boundaries->end() && after->second.second != -1;
}

QIcon TimelineRowModel::getElementIcon(std::uint32_t id)
{
    auto& label = m_elementLabels[id];
    if (label.first.isNull())
        label.first = makeElementIcon(id);
    return label.first;
}

QString TimelineRowModel::getElementName(std::uint32_t id)
{
    auto& label = m_elementLabels[id];
    if (label.second.isEmpty())
        label.second = makeElementName(id);
    return label.second;
}

bool TimelineRowModel::isWithinSnapDistance(std::int64_t a, std::int64_t b, double pixelsPerMs)
{
    return double(std::llabs(a - b)) * pixelsPerMs < snapPixels;
}

std::pair<std::int64_t, bool> TimelineRowModel::snapIfClose(std::int64_t a, std::int64_t b,
                                                            double pixelsPerMs)
{
    if (isWithinSnapDistance(a, b, pixelsPerMs))
        return {b, true};
    return {0, false};
}

QIcon TimelineRowModel::makeElementIcon(std::uint32_t)
{
    return {};
}

QString TimelineRowModel::makeElementName(std::uint32_t)
{
    return {};
}

void TimelineRowModel::selectElements(const bitvector&) {}

// ---- Change reports ----

template <class Ids> bitvector TimelineRowModel::collect(const Ids& ids) const
{
    bitvector set(elementIdBits);
    for (const auto& entry : ids) {
        std::uint32_t id = 0;
        if constexpr (std::is_same_v<typename Ids::value_type, std::uint32_t>)
            id = entry;
        else
            id = entry.first;
        if (id < elementIdBits)
            set.set(id);
    }
    return set;
}

void TimelineRowModel::invalidateRows(const bitvector& ids)
{
    if (!m_timeline)
        return;
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id)) {
        if (!m_timeline->elementExists(std::uint32_t(id)))
            continue;
        for (const FixOrGroupKey& row : m_timeline->getElement(std::uint32_t(id)).linkedRows)
            if (auto found = m_rowBoundaries.find(row.value()); found != m_rowBoundaries.end())
                found->second.reset();
    }
}

void TimelineRowModel::retake(Archive::ObjectId timelineId)
{
    m_timeline = Archive::ConstObjectPtr<Timeline>::find(timelineId);
}

void TimelineRowModel::reportChanged(Archive::ObjectId timelineId, const bitvector& ids)
{
    retake(timelineId);
    invalidateRows(ids);
    emit elementsChanged(ids);
}

void TimelineRowModel::startTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed)
{
    reportChanged(timeline, collect(changed));
}

void TimelineRowModel::elementsMoved(Archive::ObjectId timeline, const ElementTimes& moved,
                                     std::int32_t, std::int32_t)
{
    reportChanged(timeline, collect(moved));
}

void TimelineRowModel::endTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed)
{
    reportChanged(timeline, collect(changed));
}

void TimelineRowModel::fadeOrReleaseTimesChanged(Archive::ObjectId timeline,
                                                 const ElementSet& changed)
{
    reportChanged(timeline, collect(changed));
}

void TimelineRowModel::elementsModified(Archive::ObjectId timeline, const ElementSet& elements)
{
    const bitvector ids = collect(elements);
    reportChanged(timeline, ids);
    for (const std::uint32_t id : elements)
        m_elementLabels.erase(id);
}

void TimelineRowModel::elementsAdded(Archive::ObjectId timeline, const ElementList& elements,
                                     bool keepSelection)
{
    const bitvector ids = collect(elements);
    retake(timeline);
    invalidateRows(ids);
    emit elementsAdded(ids);
    if (!keepSelection)
        selectElements(ids);
}

void TimelineRowModel::elementsDeleted(Archive::ObjectId timeline, const ElementList& elements)
{
    const bitvector ids = collect(elements);
    // The deleted elements' rows are known only from the version held before the deletion.
    invalidateRows(ids);
    retake(timeline);
    for (const std::uint32_t id : elements)
        m_elementLabels.erase(id);
    emit elementsDeleted(ids);
}
