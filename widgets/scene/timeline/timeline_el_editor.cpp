#include "widgets/scene/timeline/timeline_el_editor.h"

#include "widgets/scene/timeline/timescale_model.h"

#include "model/programming/timeline_el.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// ---- Drag operations ----

TimelineElEditor::AbstractDragOperation::AbstractDragOperation(TimelineElEditor* owner,
                                                               std::int64_t anchorTime,
                                                               std::int64_t lowest,
                                                               std::int64_t highest)
    : editor(owner), anchor(anchorTime), minDelta(lowest), maxDelta(highest)
{
}

TimelineElEditor::AbstractDragOperation::~AbstractDragOperation() = default;

class TimelineElEditor::MoveOperation : public AbstractDragOperation
{
public:
    using AbstractDragOperation::AbstractDragOperation;
    TimelineElSpan apply(std::uint32_t id, const TimelineElEditor& owner,
                         std::int64_t offset) const override
    {
        return {id, owner.getStartTime(id) + offset, owner.getEndTime(id) + offset};
    }
};

class TimelineElEditor::SetStartOperation : public AbstractDragOperation
{
public:
    using AbstractDragOperation::AbstractDragOperation;
    TimelineElSpan apply(std::uint32_t id, const TimelineElEditor& owner,
                         std::int64_t offset) const override
    {
        return {id, owner.getStartTime(id) + offset, owner.getEndTime(id)};
    }
};

class TimelineElEditor::SetEndOperation : public AbstractDragOperation
{
public:
    using AbstractDragOperation::AbstractDragOperation;
    TimelineElSpan apply(std::uint32_t id, const TimelineElEditor& owner,
                         std::int64_t offset) const override
    {
        return {id, owner.getStartTime(id), owner.getEndTime(id) + offset};
    }
};

// ---- Editor ----

TimelineElEditor::TimelineElEditor(TimelineRowModel* rowModel, QObject* parent)
    : QObject(parent), m_rowModel(rowModel)
{
    connect(m_rowModel, &TimelineRowModel::timelineChanged, this, [this] {
        if (m_selection.any()) {
            m_selection.clear();
            announceSelection();
        }
        onTimelineChanged();
    });
}

TimelineElEditor::~TimelineElEditor() = default;

void TimelineElEditor::announceSelection()
{
    emit selectionChanged();
    onSelectionChanged();
}

void TimelineElEditor::select(std::uint32_t elementId, int flags)
{
    if (flags & Clear)
        m_selection.reset();
    if (flags & Select) {
        if (m_selection.size() <= elementId)
            m_selection.resize(std::size_t(elementId) + 1);
        m_selection.set(elementId);
    } else if ((flags & Deselect) && elementId < m_selection.size()) {
        m_selection.reset(elementId);
    }
    announceSelection();
}

void TimelineElEditor::setSelection(const bitvector& selection)
{
    m_selection = selection;
    announceSelection();
}

void TimelineElEditor::selectAll()
{
    m_selection = m_rowModel->getUsedElementIds();
    announceSelection();
}

void TimelineElEditor::deselect(const bitvector& ids)
{
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
        if (id < m_selection.size())
            m_selection.reset(id);
    announceSelection();
}

void TimelineElEditor::clearSelection()
{
    m_selection.reset();
    announceSelection();
}

bool TimelineElEditor::isSelected(std::uint32_t elementId) const
{
    return elementId < m_selection.size() && m_selection.test(elementId);
}

std::vector<std::uint32_t> TimelineElEditor::selectedIds() const
{
    std::vector<std::uint32_t> ids;
    for (auto id = m_selection.find_first(); id != bitvector::npos; id = m_selection.find_next(id))
        ids.push_back(std::uint32_t(id));
    return ids;
}

std::uint32_t TimelineElEditor::getEarliestSelectedElement() const
{
    const std::vector<std::uint32_t> ids = selectedIds();
    std::uint32_t best = ids.front();
    for (const std::uint32_t id : ids)
        if (getStartTime(id) < getStartTime(best))
            best = id;
    return best;
}

std::uint32_t TimelineElEditor::getLatestSelectedElement() const
{
    const std::vector<std::uint32_t> ids = selectedIds();
    std::uint32_t best = ids.front();
    for (const std::uint32_t id : ids)
        if (getEndTime(id) > getEndTime(best))
            best = id;
    return best;
}

std::int64_t TimelineElEditor::getShortestSelectedLength() const
{
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (const std::uint32_t id : selectedIds())
        shortest = std::min(shortest, getEndTime(id) - getStartTime(id));
    return shortest;
}

TimelineRowModel::RowKey TimelineElEditor::firstRow(std::uint32_t id) const
{
    const TimelineEl& element = getElement(id);
    return element.linkedRows.empty() ? 0 : element.linkedRows.begin()->value();
}

std::int64_t TimelineElEditor::getFreeSpaceBefore() const
{
    std::int64_t free = std::numeric_limits<std::int64_t>::max();
    for (const std::uint32_t id : selectedIds()) {
        const std::int64_t start = getStartTime(id);
        free = std::min(free, start - m_rowModel->previousBoundary(firstRow(id), start));
    }
    return free;
}

std::int64_t TimelineElEditor::getFreeSpaceAfter() const
{
    std::int64_t free = std::numeric_limits<std::int64_t>::max();
    for (const std::uint32_t id : selectedIds()) {
        const std::int64_t end = getEndTime(id);
        free = std::min(free, m_rowModel->nextBoundary(firstRow(id), end) - end);
    }
    return free;
}

void TimelineElEditor::beginDrag(const TimelineElHit& hit)
{
    const auto id = std::uint32_t(hit.elementId);
    if (!isSelected(id))
        select(id, Clear | Select);
    const std::int64_t length = m_rowModel->getTimelineLength();
    switch (hit.part) {
    case TimelineElHit::StartEdge:
        m_dragOperation =
            std::make_unique<SetStartOperation>(this, getStartTime(id), -getFreeSpaceBefore(),
                                                getShortestSelectedLength() - minimumLength);
        break;
    case TimelineElHit::Body:
        m_dragOperation = std::make_unique<MoveOperation>(
            this, getStartTime(id), -getStartTime(getEarliestSelectedElement()),
            length - getEndTime(getLatestSelectedElement()));
        break;
    case TimelineElHit::EndEdge:
        m_dragOperation = std::make_unique<SetEndOperation>(
            this, getEndTime(id), minimumLength - getShortestSelectedLength(), getFreeSpaceAfter());
        break;
    default:
        return;
    }
    m_dragKind = int(hit.part);
}

std::pair<std::int64_t, bool> TimelineElEditor::snapToPresets(std::int64_t time,
                                                              double pixelsPerMs) const
{
    if (!isSnapToPresetsEnabled())
        return {0, false};
    const std::int64_t candidate = m_rowModel->nearestBoundary(time, 0, false, false);
    return TimelineRowModel::snapIfClose(time, candidate, pixelsPerMs);
}

std::int64_t TimelineElEditor::snapTime(std::int64_t time, double pixelsPerMs) const
{
    const auto [snapped, close] = snapToPresets(time, pixelsPerMs);
    if (close)
        return snapped;
    return roundToTimeGrid(m_rowModel->clampToTimeline(time), pixelsPerMs);
}

std::int64_t TimelineElEditor::updateDrag(std::int64_t offset, double pixelsPerMs)
{
    AbstractDragOperation& drag = *m_dragOperation;
    const std::int64_t target = drag.anchor + offset;
    const std::int64_t snapped = snapTime(target, pixelsPerMs);
    const std::int64_t wanted = offset + (snapped - target);
    drag.delta = std::max(std::min(wanted, drag.maxDelta), drag.minDelta);
    return drag.anchor + drag.delta;
}

TimelineElSpan TimelineElEditor::getDragSpan(std::uint32_t elementId) const
{
    if (!m_dragOperation)
        return {elementId, getStartTime(elementId), getEndTime(elementId)};
    return m_dragOperation->apply(elementId, *this, m_dragOperation->delta);
}

void TimelineElEditor::endDrag()
{
    const std::unique_ptr<AbstractDragOperation> drag = std::move(m_dragOperation);
    std::vector<TimelineElSpan> spans;
    for (const std::uint32_t id : selectedIds())
        spans.push_back(drag->apply(id, *this, drag->delta));
    switch (std::exchange(m_dragKind, -1)) {
    case TimelineElHit::Body:
        commitMove(spans);
        break;
    case TimelineElHit::StartEdge:
        commitStartTimes(spans);
        break;
    case TimelineElHit::EndEdge:
        commitEndTimes(spans);
        break;
    default:
        break;
    }
}

void TimelineElEditor::cancelDrag()
{
    m_dragOperation.reset();
    m_dragKind = -1;
}

bool TimelineElEditor::isSnapToPresetsEnabled() const
{
    return false;
}

void TimelineElEditor::modifyElements(const QString&, Modifier, int) {}

bool TimelineElEditor::setStartTime(int)
{
    return false;
}

bool TimelineElEditor::setEndTime(int)
{
    return false;
}

bool TimelineElEditor::setLength(int)
{
    return false;
}

bool TimelineElEditor::setFadeTime(int)
{
    return false;
}

bool TimelineElEditor::setReleaseTime(int)
{
    return false;
}

void TimelineElEditor::onTimelineChanged() {}

void TimelineElEditor::onSelectionChanged() {}

bool TimelineElEditor::commitMove(const std::vector<TimelineElSpan>&)
{
    return false;
}

bool TimelineElEditor::commitStartTimes(const std::vector<TimelineElSpan>&)
{
    return false;
}

bool TimelineElEditor::commitEndTimes(const std::vector<TimelineElSpan>&)
{
    return false;
}
