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
    const int merged = mergedCount(lane, start, end);
    const std::size_t index = mergeRegion(lane, start, end);
    OverlapRegion& region = overlapRegions[static_cast<std::size_t>(lane)][index];

    Lane& laneItems = m_lanes[static_cast<std::size_t>(lane)];
    const LaneEntry entry(item.get(), m_orientation);
    const auto at = std::upper_bound(laneItems.entries.begin(), laneItems.entries.end(), entry);
    const bool last = at == laneItems.entries.end();
    if ((at != laneItems.entries.begin() && std::prev(at)->begin > entry.begin) ||
        (!last && at->begin < entry.begin))
        laneItems.ordered = false;
    laneItems.entries.insert(at, entry);
    laneItems.maxSpan = std::max(laneItems.maxSpan, entry.end - entry.begin);
    region.count = laneItems.ordered && last ? placeLast(laneItems, entry, region, merged)
                                             : restack(laneItems, entry, region);
    items.push_back(std::move(item));
}

int ItemCache::mergedCount(int lane, int start, int end) const
{
    int count = 0;
    for (const OverlapRegion& region : overlapRegions[static_cast<std::size_t>(lane)]) {
        if (region.end > start && region.begin <= end)
            count = std::max(count, region.count);
    }
    return count;
}

// One pass per stack index, each walking the items in stacking order from the region's begin
// and taking every item that starts at or after its cursor, is the same as giving each item in
// order the lowest index whose cursor it has reached (first fit).
int ItemCache::restack(const Lane& lane, const LaneEntry& added, const OverlapRegion& region)
{
    std::vector<int>& cursors = m_cursors;
    cursors.clear();
    for (const LaneEntry& stored : lane.entries) {
        if (stored.item != added.item &&
            (stored.begin < region.begin || stored.begin >= region.end))
            continue;
        std::size_t index = 0;
        while (index < cursors.size() && stored.begin < cursors[index])
            ++index;
        if (index == cursors.size())
            cursors.push_back(region.begin);
        cursors[index] = stored.end;
        stored.stackIndex = static_cast<int>(index);
        stored.item->stackIndex = stored.stackIndex;
    }
    return static_cast<int>(cursors.size());
}

// First fit gives earlier items the indexes they have, so the new last item takes the lowest
// index that no item still running at its start holds. Only items starting within the
// longest span before it can still run; the merged regions' items use indexes below their
// largest count.
int ItemCache::placeLast(const Lane& lane, const LaneEntry& added, const OverlapRegion& region,
                         int mergedCount)
{
    std::vector<int>& taken = m_cursors;
    taken.assign(static_cast<std::size_t>(mergedCount), 0);
    for (auto it = lane.entries.rbegin() + 1; it != lane.entries.rend(); ++it) {
        if (it->begin < region.begin || it->begin + lane.maxSpan <= added.begin)
            break;
        const int index = it->stackIndex;
        if (it->end > added.begin && index >= 0 && index < mergedCount)
            taken[static_cast<std::size_t>(index)] = 1;
    }
    const int index = static_cast<int>(std::find(taken.begin(), taken.end(), 0) - taken.begin());
    added.item->stackIndex = index;
    lane.entries.back().stackIndex = index;
    return std::max(mergedCount, index + 1);
}

std::size_t ItemCache::mergeRegion(int outer, int start, int end)
{
    ZELKOR_ASSERT(outer < narrow_cast<int>(overlapRegions.size()));
    std::vector<OverlapRegion>& regions = overlapRegions[static_cast<std::size_t>(outer)];
    const auto holding = [&regions](int cell) {
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (regions[i].begin <= cell && cell < regions[i].end)
                return i;
        }
        return regions.size() - 1;
    };
    std::size_t g = holding(start);
    std::size_t f = holding(end);
    if (regions[g].count == 0) {
        regions.insert(regions.begin() + static_cast<std::ptrdiff_t>(g),
                       OverlapRegion{regions[g].begin, start, 0});
        ++g;
        ++f;
        regions[g].begin = start;
    }
    if (regions[f].count != 0) {
        regions[g].end = regions[f].end;
    } else {
        regions.insert(regions.begin() + static_cast<std::ptrdiff_t>(f) + 1,
                       OverlapRegion{end, regions[f].end, 0});
        regions[g].end = end;
    }
    if (f > g)
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(g) + 1,
                      regions.begin() + static_cast<std::ptrdiff_t>(f) + 1);
    return g;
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
    // The regions of a lane follow each other in order: the last one beginning at or before
    // the cell is the only one that can hold it.
    const std::vector<OverlapRegion>& regions = overlapRegions[static_cast<std::size_t>(lane)];
    auto it =
        std::upper_bound(regions.begin(), regions.end(), along,
                         [](int cellAlong, const OverlapRegion& r) { return cellAlong < r.begin; });
    if (it == regions.begin())
        return nullptr;
    --it;
    return along < it->end ? &*it : nullptr;
}

std::vector<Item*> ItemCache::itemsAt(const QPoint& cell) const
{
    const OverlapRegion* region = regionAt(cell);
    if (!region || region->count == 0)
        return {};
    std::vector<Item*> bySlot(static_cast<std::size_t>(region->count), nullptr);
    const int along = m_orientation == 1 ? cell.x() : cell.y();
    const Lane& lane = m_lanes[static_cast<std::size_t>(laneOf(cell))];
    // Every entry taken lies in the cell's lane and covers the cell along it as filed.
    const auto take = [&](const LaneEntry& entry) {
        if (entry.stackIndex >= 0 && entry.stackIndex < region->count)
            bySlot[static_cast<std::size_t>(entry.stackIndex)] = entry.item;
    };
    // Only items that start in the region up to the cell can cover it; in an ordered lane they
    // lie just before the first item starting after the cell, within the longest span.
    if (lane.ordered) {
        auto it =
            std::upper_bound(lane.entries.begin(), lane.entries.end(), along,
                             [](int cellAlong, const LaneEntry& e) { return cellAlong < e.begin; });
        while (it != lane.entries.begin()) {
            --it;
            if (it->begin < region->begin || it->begin + lane.maxSpan <= along)
                break;
            if (it->end > along)
                take(*it);
        }
        return bySlot;
    }
    for (const LaneEntry& entry : lane.entries) {
        if (entry.begin >= region->begin && entry.begin <= along && entry.end > along)
            take(entry);
    }
    return bySlot;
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
