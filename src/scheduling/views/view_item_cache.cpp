#include "scheduling/views/view_item_cache.h"

#include "scheduling/event/event_instance.h"
#include "zelkor_core/narrow_cast.h"

#include <algorithm>

namespace Scheduling::Views {

ItemCache::LaneEntry::LaneEntry(Item* item, int orientation)
    : begin(item->positionAlong(orientation)), end(item->endAlong(orientation)),
      start(item->occurrence->start.toMSecsSinceEpoch()), duration(item->duration()),
      eventId(item->eventId), item(item)
{
}

// Stacking order: earlier start, then longer, then smaller event id.
bool ItemCache::LaneEntry::operator<(const LaneEntry& other) const
{
    if (start != other.start)
        return start < other.start;
    if (duration != other.duration)
        return duration > other.duration;
    return eventId < other.eventId;
}

Item::Item(const QPoint& position, int span, const EventInstance* occurrence)
    : position(position), span(span), occurrence(occurrence)
{
    if (occurrence) {
        enabled = occurrence->scheduled;
        eventId = occurrence->eventId;
    }
}

Item::~Item() = default;

QRect Item::cellRect(int orientation) const
{
    if (orientation == 1)
        return QRect(position, QSize(span, 1));
    return QRect(position, QSize(1, span));
}

QDateTime Item::startDateTime() const
{
    return occurrence ? occurrence->start : QDateTime();
}

std::int64_t Item::duration() const
{
    return occurrence ? occurrence->duration : 0;
}

bool Item::intersects(const Item& other, int orientation) const
{
    return cellRect(orientation).intersects(other.cellRect(orientation));
}

bool Item::containsCell(const QPoint& cell, int orientation) const
{
    // QRect::contains, inline: the cache asks this for every candidate of every query.
    const QRect r = cellRect(orientation);
    return r.left() <= cell.x() && cell.x() <= r.right() && r.top() <= cell.y() &&
           cell.y() <= r.bottom();
}

bool Item::startsHere() const
{
    return partKind == Single || partKind == FullSpan || partKind == First;
}

bool Item::endsHere() const
{
    return partKind == Single || partKind == FullSpan || partKind == Last;
}

ItemCache::ItemCache() : overlapRegions{{OverlapRegion{0, 1, 0}}}, m_lanes(1)
{
    items.reserve(50);
}

void ItemCache::reset(const ViewLayout& layout)
{
    items.clear();
    overlapRegions.clear();
    m_lanes.clear();
    m_orientation = layout.orientation;
    if (layout.laneCount <= 0)
        return;
    m_lanes.resize(static_cast<std::size_t>(layout.laneCount));
    m_length = m_orientation == 2 ? layout.logicalSize.height() : layout.logicalSize.width();
    overlapRegions.assign(static_cast<std::size_t>(layout.laneCount),
                          {OverlapRegion{0, m_length, 0}});
}

void ItemCache::clearItems()
{
    items.clear();
    for (auto& lane : overlapRegions)
        lane.assign(1, OverlapRegion{0, m_length, 0});
    for (auto& lane : m_lanes)
        lane = Lane();
}

void ItemCache::addItems(std::vector<std::unique_ptr<Item>> newItems)
{
    // Room for all of them first, so that no lane grows step by step (rejected ones may leave
    // a little unused).
    std::vector<std::size_t> perLane(m_lanes.size(), 0);
    for (const auto& item : newItems) {
        const int lane = item ? laneOf(item->position) : -1;
        if (lane >= 0 && lane < static_cast<int>(perLane.size()))
            ++perLane[static_cast<std::size_t>(lane)];
    }
    for (std::size_t lane = 0; lane < m_lanes.size(); ++lane)
        m_lanes[lane].entries.reserve(m_lanes[lane].entries.size() + perLane[lane]);
    items.reserve(items.size() + newItems.size());
    for (auto& item : newItems)
        addItem(std::move(item));
}

bool ItemCache::accepts(const Item* item) const
{
    if (!item || !item->occurrence || item->span < 0)
        return false;
    const int start = item->positionAlong(m_orientation);
    const int end = item->endAlong(m_orientation);
    const int lane = laneOf(item->position);
    return start >= 0 && start < m_length && end >= 0 && end <= m_length && lane >= 0 &&
           lane < laneCount();
}

void ItemCache::addItem(std::unique_ptr<Item> item)
{
    if (!accepts(item.get()))
        return;
    const int lane = laneOf(item->position);
    const int start = item->positionAlong(m_orientation);
    const int end = item->endAlong(m_orientation);
    int merged = 0;
    const std::size_t index =
        mergeRegions(overlapRegions[static_cast<std::size_t>(lane)], start, end, merged);
    OverlapRegion& region = overlapRegions[static_cast<std::size_t>(lane)][index];

    Lane& laneItems = m_lanes[static_cast<std::size_t>(lane)];
    const LaneEntry entry(item.get(), m_orientation);
    // A model's order mostly puts the new item last: the search is needed only otherwise.
    auto at = laneItems.entries.end();
    if (!laneItems.entries.empty() && entry < laneItems.entries.back())
        at = std::upper_bound(laneItems.entries.begin(), laneItems.entries.end(), entry);
    const bool last = at == laneItems.entries.end();
    if ((at != laneItems.entries.begin() && std::prev(at)->begin > entry.begin) ||
        (!last && at->begin < entry.begin))
        laneItems.ordered = false;
    laneItems.entries.insert(at, entry);
    laneItems.segmentsValid = false;
    laneItems.maxSpan = std::max(laneItems.maxSpan, entry.end - entry.begin);
    region.count = laneItems.ordered && last ? placeLast(laneItems, entry, region, merged)
                                             : restack(laneItems, entry, region);
    items.push_back(std::move(item));
}

namespace {

// The regions of a lane follow each other in order, some of them empty: the last one beginning
// at or before the cell is the only one that can hold it. Null when none holds it.
const OverlapRegion* regionHolding(const std::vector<OverlapRegion>& regions, int cell)
{
    // A view fills the lanes in order: mostly the cell lies in one of the last regions.
    const std::size_t nearEnd = std::min<std::size_t>(regions.size(), 3);
    for (std::size_t i = regions.size(); i > regions.size() - nearEnd; --i) {
        const OverlapRegion& region = regions[i - 1];
        if (region.begin <= cell)
            return cell < region.end ? &region : nullptr;
    }
    const auto after =
        std::upper_bound(regions.begin(), regions.end(), cell,
                         [](int at, const OverlapRegion& region) { return at < region.begin; });
    if (after == regions.begin() || cell >= std::prev(after)->end)
        return nullptr;
    return &*std::prev(after);
}

// The index of the region holding the cell, else of the last region (the end of the lane).
std::size_t holdingRegion(const std::vector<OverlapRegion>& regions, int cell)
{
    const OverlapRegion* region = regionHolding(regions, cell);
    return region ? static_cast<std::size_t>(region - regions.data()) : regions.size() - 1;
}

// The regions that [start, end) touches run from the one holding start to the one holding end.
int largestCount(const std::vector<OverlapRegion>& regions, std::size_t first, std::size_t last)
{
    int count = 0;
    for (std::size_t i = first; i <= last; ++i)
        count = std::max(count, regions[i].count);
    return count;
}

} // namespace

// The lowest index whose cursor the entry has reached; a new index starts at the region's begin.
void ItemCache::placeFirstFit(const LaneEntry& entry, std::vector<int>& cursors, int regionBegin)
{
    std::size_t index = 0;
    while (index < cursors.size() && entry.begin < cursors[index])
        ++index;
    if (index == cursors.size())
        cursors.push_back(regionBegin);
    cursors[index] = entry.end;
    entry.stackIndex = static_cast<int>(index);
    entry.item->stackIndex = entry.stackIndex;
}

// One pass per stack index, each walking the items in stacking order from the region's begin
// and taking every item that starts at or after its cursor, is the same as giving each item in
// order the lowest index whose cursor it has reached (first fit).
int ItemCache::restack(Lane& lane, const LaneEntry& added, const OverlapRegion& region)
{
    std::vector<int>& cursors = m_cursors;
    cursors.clear();
    // In an ordered lane the region's items lie together, and first fit gives the items before
    // the added one the indexes they have: only the items from it on are placed again, against
    // the cursors the earlier items leave (the latest end of each index).
    if (lane.ordered) {
        const auto at = std::find_if(lane.entries.begin(), lane.entries.end(),
                                     [&added](const LaneEntry& e) { return e.item == added.item; });
        for (auto it = at; it != lane.entries.begin();) {
            --it;
            if (it->begin < region.begin)
                break;
            const auto index = static_cast<std::size_t>(it->stackIndex);
            if (index >= cursors.size())
                cursors.resize(index + 1, region.begin);
            cursors[index] = std::max(cursors[index], it->end);
        }
        auto it = at;
        for (; it != lane.entries.end() && it->begin < region.end; ++it)
            placeFirstFit(*it, cursors, region.begin);
        // The cursors are the latest ends of the region's indexes; items before the region
        // ended before it. In a region before the lane's last one the items the next placement
        // meets keep theirs.
        if (it == lane.entries.end()) {
            lane.lastEnds = cursors;
            lane.lastEndsValid = true;
        }
        return static_cast<int>(cursors.size());
    }
    lane.lastEndsValid = false;
    for (const LaneEntry& stored : lane.entries) {
        if (stored.item != added.item &&
            (stored.begin < region.begin || stored.begin >= region.end))
            continue;
        placeFirstFit(stored, cursors, region.begin);
    }
    return static_cast<int>(cursors.size());
}

// First fit gives earlier items the indexes they have, so the new last item takes the lowest
// index that no item still running at its start holds: one whose latest end lies at or before
// that start. The merged regions' items use indexes below their largest count; items before
// the region ended before it began.
int ItemCache::placeLast(Lane& lane, const LaneEntry& added, const OverlapRegion& region,
                         int mergedCount)
{
    std::vector<int>& ends = lane.lastEnds;
    if (!lane.lastEndsValid) {
        ends.assign(static_cast<std::size_t>(mergedCount), region.begin);
        for (auto it = lane.entries.rbegin() + 1;
             it != lane.entries.rend() && it->begin >= region.begin; ++it) {
            const int index = it->stackIndex;
            if (index >= 0 && index < mergedCount)
                ends[static_cast<std::size_t>(index)] =
                    std::max(ends[static_cast<std::size_t>(index)], it->end);
        }
        lane.lastEndsValid = true;
    }
    // Indexes without items yet are free: their latest end is the lane's start.
    if (ends.size() <= static_cast<std::size_t>(mergedCount))
        ends.resize(static_cast<std::size_t>(mergedCount) + 1, 0);
    const int* latest = ends.data();
    int index = 0;
    while (index < mergedCount && latest[index] > added.begin)
        ++index;
    ends[static_cast<std::size_t>(index)] = added.end;
    added.item->stackIndex = index;
    lane.entries.back().stackIndex = index;
    return std::max(mergedCount, index + 1);
}

std::size_t ItemCache::mergeRegion(int outer, int start, int end)
{
    ZELKOR_ASSERT(outer < narrow_cast<int>(overlapRegions.size()));
    int largest = 0;
    return mergeRegions(overlapRegions[static_cast<std::size_t>(outer)], start, end, largest);
}

// The regions from the one holding start to the one holding end become one; a free region
// there keeps its part before start (first) or after end (last) as a free region of its own,
// which may be empty. The merged region keeps the first region's count.
std::size_t ItemCache::mergeRegions(std::vector<OverlapRegion>& regions, int start, int end,
                                    int& largestCount)
{
    // A fill in order mostly starts in the last filled region, which the free rest of the
    // lane follows: that region reaches to the end when the item passes it.
    const std::size_t count = regions.size();
    if (count >= 2 && regions[count - 1].count == 0 && regions[count - 2].count != 0 &&
        regions[count - 2].begin <= start && start < regions[count - 2].end) {
        OverlapRegion& filled = regions[count - 2];
        largestCount = filled.count;
        if (end >= filled.end) {
            filled.end = end;
            regions[count - 1].begin = end;
        }
        return count - 2;
    }
    const std::size_t g = holdingRegion(regions, start);
    const std::size_t f = holdingRegion(regions, end);
    largestCount = Views::largestCount(regions, g, f);
    const OverlapRegion first = regions[g];
    const OverlapRegion last = regions[f];
    const bool freeBefore = first.count == 0;
    const bool freeAfter = last.count == 0;
    // Written in place: an item at the end of the filled part mostly trades the free region
    // after it for a shorter one, and the vector keeps its length.
    const std::size_t kept = 1 + std::size_t(freeBefore) + std::size_t(freeAfter);
    const std::size_t replaced = f - g + 1;
    const auto at = regions.begin() + static_cast<std::ptrdiff_t>(g);
    if (kept > replaced)
        regions.insert(at, kept - replaced, OverlapRegion{});
    else if (kept < replaced)
        regions.erase(at, at + static_cast<std::ptrdiff_t>(replaced - kept));
    std::size_t i = g;
    if (freeBefore)
        regions[i++] = OverlapRegion{first.begin, start, 0};
    const std::size_t merged = i;
    regions[i++] =
        OverlapRegion{freeBefore ? start : first.begin, freeAfter ? end : last.end, first.count};
    if (freeAfter)
        regions[i] = OverlapRegion{end, last.end, 0};
    return merged;
}

const std::vector<OverlapRegion>& ItemCache::regionsOfLane(int lane) const
{
    return overlapRegions.at(static_cast<std::size_t>(lane));
}

int ItemCache::laneOf(const QPoint& cell) const
{
    return m_orientation == 2 ? cell.x() : cell.y();
}

const OverlapRegion* ItemCache::regionAt(const QPoint& cell) const
{
    const int lane = laneOf(cell);
    if (lane < 0 || lane >= laneCount())
        return nullptr;
    const int along = m_orientation == 1 ? cell.x() : cell.y();
    return regionHolding(overlapRegions[static_cast<std::size_t>(lane)], along);
}

// One sweep along the lane in cell order: at each cell where items end or start, the ends
// free their slots before the starts take theirs, and a segment begins there. Regions begin
// and end where items do, so one region holds each segment; they are walked alongside.
void ItemCache::indexSlots(const Lane& lane, const std::vector<OverlapRegion>& regions, int length)
{
    lane.segmentOfCell.assign(static_cast<std::size_t>(std::max(length, 0)), -1);
    lane.segmentOffsets.assign(1, 0);
    lane.segmentSlots.clear();
    std::vector<const LaneEntry*> starts;
    starts.reserve(lane.entries.size());
    for (const LaneEntry& entry : lane.entries) {
        if (entry.end > entry.begin && entry.stackIndex >= 0)
            starts.push_back(&entry);
    }
    std::vector<const LaneEntry*> ends = starts;
    const auto byBegin = [](const LaneEntry* a, const LaneEntry* b) { return a->begin < b->begin; };
    if (!lane.ordered)
        std::stable_sort(starts.begin(), starts.end(), byBegin);
    std::sort(ends.begin(), ends.end(),
              [](const LaneEntry* a, const LaneEntry* b) { return a->end < b->end; });
    std::vector<Item*> held;
    // Every segment holds at most the largest count of the lane's regions.
    int largest = 0;
    for (const OverlapRegion& region : regions)
        largest = std::max(largest, region.count);
    lane.segmentSlots.reserve((2 * starts.size() + 1) * static_cast<std::size_t>(largest));
    lane.segmentOffsets.reserve(2 * starts.size() + 2);
    std::size_t nextStart = 0;
    std::size_t nextEnd = 0;
    std::size_t region = 0;
    while (nextEnd < ends.size()) {
        const int at = nextStart < starts.size()
                           ? std::min(starts[nextStart]->begin, ends[nextEnd]->end)
                           : ends[nextEnd]->end;
        for (; nextEnd < ends.size() && ends[nextEnd]->end == at; ++nextEnd) {
            const auto index = static_cast<std::size_t>(ends[nextEnd]->stackIndex);
            if (index < held.size() && held[index] == ends[nextEnd]->item)
                held[index] = nullptr;
        }
        for (; nextStart < starts.size() && starts[nextStart]->begin == at; ++nextStart) {
            const auto index = static_cast<std::size_t>(starts[nextStart]->stackIndex);
            if (index >= held.size())
                held.resize(index + 1, nullptr);
            held[index] = starts[nextStart]->item;
        }
        while (region + 1 < regions.size() && regions[region].end <= at)
            ++region;
        const OverlapRegion& holding = regions[region];
        const auto count =
            static_cast<std::size_t>(holding.begin <= at && at < holding.end ? holding.count : 0);
        const std::size_t stored = lane.segmentSlots.size();
        lane.segmentSlots.resize(stored + count, nullptr);
        std::copy_n(held.begin(), std::min(count, held.size()),
                    lane.segmentSlots.begin() + static_cast<std::ptrdiff_t>(stored));
        // The segment runs to the next cut, or to the end of the lane.
        const int until = nextEnd < ends.size()
                              ? (nextStart < starts.size()
                                     ? std::min(starts[nextStart]->begin, ends[nextEnd]->end)
                                     : ends[nextEnd]->end)
                              : length;
        const int segment = static_cast<int>(lane.segmentOffsets.size()) - 1;
        for (int cell = std::max(at, 0); cell < std::min(until, length); ++cell)
            lane.segmentOfCell[static_cast<std::size_t>(cell)] = segment;
        lane.segmentOffsets.push_back(lane.segmentSlots.size());
    }
    lane.segmentsValid = true;
}

std::vector<Item*> ItemCache::itemsAt(const QPoint& cell) const
{
    std::vector<Item*> bySlot;
    itemsAt(cell, bySlot);
    return bySlot;
}

void ItemCache::itemsAt(const QPoint& cell, std::vector<Item*>& out) const
{
    const int laneIndex = m_orientation == 2 ? cell.x() : cell.y();
    const int along = m_orientation == 1 ? cell.x() : cell.y();
    if (laneIndex < 0 || laneIndex >= laneCount()) {
        out.clear();
        return;
    }
    const Lane& lane = m_lanes[static_cast<std::size_t>(laneIndex)];
    if (!lane.segmentsValid)
        indexSlots(lane, overlapRegions[static_cast<std::size_t>(laneIndex)], m_length);
    const int segment = along >= 0 && along < static_cast<int>(lane.segmentOfCell.size())
                            ? lane.segmentOfCell[static_cast<std::size_t>(along)]
                            : -1;
    if (segment < 0) {
        out.clear();
        return;
    }
    // Assigned over the previous answer, whose storage the caller kept.
    const auto first = lane.segmentSlots.begin() +
                       static_cast<std::ptrdiff_t>(lane.segmentOffsets[std::size_t(segment)]);
    const auto last = lane.segmentSlots.begin() +
                      static_cast<std::ptrdiff_t>(lane.segmentOffsets[std::size_t(segment) + 1]);
    out.assign(first, last);
}

int ItemCache::overlapCountAt(const QPoint& cell) const
{
    const OverlapRegion* region = regionAt(cell);
    return region ? region->count : 0;
}

std::vector<Item*> ItemCache::itemsContaining(const QPoint& cell) const
{
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (item->containsCell(cell, m_orientation))
            result.push_back(item.get());
    }
    return result;
}

std::vector<int> ItemCache::maxOverlapPerLane() const
{
    std::vector<int> result;
    result.reserve(overlapRegions.size());
    for (const auto& lane : overlapRegions) {
        int most = 0;
        for (const OverlapRegion& region : lane)
            most = std::max(most, region.count);
        result.push_back(most);
    }
    return result;
}

std::vector<std::vector<std::pair<int, int>>> ItemCache::overflowingRegions(int visibleCount) const
{
    std::vector<std::vector<std::pair<int, int>>> result(overlapRegions.size());
    for (std::size_t lane = 0; lane < overlapRegions.size(); ++lane) {
        for (const OverlapRegion& region : overlapRegions[lane]) {
            if (region.count > visibleCount)
                result[lane].emplace_back(region.begin, region.end);
        }
    }
    return result;
}

std::vector<Item*> ItemCache::itemsOfOccurrence(const EventInstance* occurrence) const
{
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (item->occurrence == occurrence)
            result.push_back(item.get());
    }
    return result;
}

std::vector<Item*>
ItemCache::firstItemsOfOccurrences(std::vector<const EventInstance*> occurrences) const
{
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (occurrences.empty())
            break;
        const auto found = std::find(occurrences.begin(), occurrences.end(), item->occurrence);
        if (found == occurrences.end())
            continue;
        result.push_back(item.get());
        occurrences.erase(found);
    }
    return result;
}

std::vector<Item*> ItemCache::itemsStartingAt(const QPoint& cell) const
{
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (item->position == cell)
            result.push_back(item.get());
    }
    return result;
}

std::vector<Item*> ItemCache::itemsEndingAt(const QPoint& cell) const
{
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (endCell(*item) == cell)
            result.push_back(item.get());
    }
    return result;
}

QPoint ItemCache::endCell(const Item& item) const
{
    if (m_orientation == 1)
        return item.position + QPoint(item.span, 0);
    return item.position + QPoint(0, item.span);
}

bool ItemCache::lessInLaneOrder(const QPoint& a, const QPoint& b) const
{
    if (m_orientation == 2)
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

std::pair<QPoint, QPoint> ItemCache::orderedCells(const QPoint& a, const QPoint& b) const
{
    if (lessInLaneOrder(b, a))
        return {b, a};
    return {a, b};
}

bool ItemCache::isBetween(const QPoint& cell, const QPoint& first, const QPoint& last) const
{
    return !lessInLaneOrder(cell, first) && !lessInLaneOrder(last, cell);
}

std::vector<Item*> ItemCache::itemsStartingBetween(const QPoint& a, const QPoint& b) const
{
    const auto [first, last] = orderedCells(a, b);
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (isBetween(item->position, first, last))
            result.push_back(item.get());
    }
    return result;
}

std::vector<Item*> ItemCache::itemsEndingBetween(const QPoint& a, const QPoint& b) const
{
    const auto [first, last] = orderedCells(a, b);
    std::vector<Item*> result;
    for (const auto& item : items) {
        if (isBetween(endCell(*item), first, last))
            result.push_back(item.get());
    }
    return result;
}

} // namespace Scheduling::Views
