// The items of a schedule view and, per lane, the regions in which they overlap. An added item
// gets a stack index, its slot across the lane, so that overlapping occurrences stand side by
// side in a day column or one above the other in a week row. Renderers, the selection handler,
// the mouse handling and item geometry read items and regions through the queries below.
//
// Cells are QPoints. Orientation 2: x is the day column (the lane), y the minute of the day;
// orientation 1: x is the weekday column, y the week row (the lane).
#pragma once

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Scheduling {

struct EventInstance;

namespace Views {

class Item;

struct ViewLayout
{
    QSize logicalSize;
    int orientation = 2;
    int laneCount = 0;
};

enum PartKind : int { Single = 0, FullSpan = 1, First = 2, Middle = 3, Last = 4 };

// Whether an item of the kind continues before (Middle, Last) or after (First, Middle) itself;
// each pair is made for one orientation (For) and answers false for any other.
template <int For> bool continuesBefore(int partKind, int orientation)
{
    return orientation == For && (partKind == Middle || partKind == Last);
}
template <int For> bool continuesAfter(int partKind, int orientation)
{
    return orientation == For && (partKind == First || partKind == Middle);
}

struct OverlapRegion
{
    int begin = 0;
    int end = 0;   // exclusive
    int count = 0; // 0 = free
};

class Item
{
public:
    Item() = default;
    Item(const QPoint& position, int span, const EventInstance* occurrence);
    virtual ~Item();

    // The covered cells: span cells along the orientation from the position, one across.
    virtual QRect cellRect(int orientation) const;

    int positionAlong(int orientation) const
    {
        return orientation == 1 ? position.x() : position.y();
    }
    int endAlong(int orientation) const { return positionAlong(orientation) + span; }
    QDateTime startDateTime() const;
    std::int64_t duration() const;
    bool hasLinkedItems() const { return !linkedItems.empty(); }
    void linkItem(Item* item) { linkedItems.push_back(item); }
    bool intersects(const Item& other, int orientation) const;
    bool containsCell(const QPoint& cell, int orientation) const;
    bool startsHere() const;
    bool endsHere() const;

    QPoint position;
    int span = 0;
    const EventInstance* occurrence = nullptr;
    std::vector<Item*> linkedItems;
    bool enabled = true;
    bool active = true;
    bool selected = false;
    bool hovered = false;
    int stackIndex = 0;
    int partKind = Single;
    int eventId = -1;
};

class ItemCache
{
public:
    ItemCache();
    ItemCache(ItemCache&&) = default;
    ItemCache& operator=(ItemCache&&) = default;

    void reset(const ViewLayout& layout);
    void clearItems();
    bool isEmpty() const { return items.empty(); }
    void addItems(std::vector<std::unique_ptr<Item>> newItems);
    // Rejected items (null, no occurrence, outside the lanes) are destroyed.
    void addItem(std::unique_ptr<Item> item);
    bool accepts(const Item* item) const;

    int orientation() const { return m_orientation; }
    int length() const { return m_length; }
    int laneCount() const { return static_cast<int>(overlapRegions.size()); }
    const std::vector<std::unique_ptr<Item>>& allItems() const { return items; }
    const std::vector<OverlapRegion>& regionsOfLane(int lane) const;

    int laneOf(const QPoint& cell) const;
    int stackingOrientation() const { return m_orientation == 2 ? 1 : 2; }
    std::vector<Item*> itemsAt(const QPoint& cell) const;
    // The same into the caller's vector, which keeps its storage from query to query.
    void itemsAt(const QPoint& cell, std::vector<Item*>& out) const;
    int overlapCountAt(const QPoint& cell) const;
    std::vector<Item*> itemsContaining(const QPoint& cell) const;
    std::vector<int> maxOverlapPerLane() const;
    // Per lane, the begin and end of every region holding more than visibleCount slots.
    std::vector<std::vector<std::pair<int, int>>> overflowingRegions(int visibleCount) const;
    std::vector<Item*> itemsOfOccurrence(const EventInstance* occurrence) const;
    std::vector<Item*> firstItemsOfOccurrences(std::vector<const EventInstance*> occurrences) const;
    std::vector<Item*> itemsStartingAt(const QPoint& cell) const;
    std::vector<Item*> itemsEndingAt(const QPoint& cell) const;
    QPoint endCell(const Item& item) const;
    std::pair<QPoint, QPoint> orderedCells(const QPoint& a, const QPoint& b) const;
    bool isBetween(const QPoint& cell, const QPoint& first, const QPoint& last) const;
    std::vector<Item*> itemsStartingBetween(const QPoint& a, const QPoint& b) const;
    std::vector<Item*> itemsEndingBetween(const QPoint& a, const QPoint& b) const;

    // Merges the regions of lane outer that [start, end) touches into one region and returns
    // its index; a lane outside the cache ends the program (addItem never passes one).
    std::size_t mergeRegion(int outer, int start, int end);

private:
    const OverlapRegion* regionAt(const QPoint& cell) const;
    bool lessInLaneOrder(const QPoint& a, const QPoint& b) const;

    std::vector<std::vector<OverlapRegion>> overlapRegions;
    int m_orientation = 2;
    int m_length = 1;
    std::vector<std::unique_ptr<Item>> items;
    // The items of each lane in stacking order (equal keys in insertion order), so that a new
    // item restacks only the items of its region, without sorting them again.
    struct LaneEntry
    {
        LaneEntry(Item* item, int orientation);
        bool operator<(const LaneEntry& other) const;

        // The cells along the lane as filed.
        int begin;
        int end;
        qint64 start;
        std::int64_t duration;
        int eventId;
        Item* item;
        // The item's stack index, kept beside the entry so that walks along the lane need not
        // reach into the items.
        mutable int stackIndex = 0;
    };
    struct Lane
    {
        std::vector<LaneEntry> entries;
        // The starts never decrease along the entries (the order a model fills a view in).
        bool ordered = true;
        // The longest span filed.
        int maxSpan = 0;
        // Per stack index, the latest end of its items, for placing the next item at the end
        // of an ordered lane without walking back over the items still running. A restack
        // moves indexes about: the ends are then gathered again from the last region.
        std::vector<int> lastEnds;
        bool lastEndsValid = true;
        // The slot query's index, made at the first query after a change: the lane is cut
        // where the covering items change, and each cut's segment keeps the item of every
        // stack index of its region (null where none). The slots of segment i are
        // segmentSlots[segmentOffsets[i], segmentOffsets[i + 1]); segmentOfCell is the segment
        // of each cell along the lane, -1 before the first.
        mutable bool segmentsValid = false;
        mutable std::vector<int> segmentOfCell;
        mutable std::vector<std::size_t> segmentOffsets;
        mutable std::vector<Item*> segmentSlots;
    };
    // The stack indexes of the region's items after added joined it; the number of indexes.
    int restack(Lane& lane, const LaneEntry& added, const OverlapRegion& region);
    // The same when the lane is ordered and added came last: the others keep their indexes.
    int placeLast(Lane& lane, const LaneEntry& added, const OverlapRegion& region, int mergedCount);
    static void placeFirstFit(const LaneEntry& entry, std::vector<int>& cursors, int regionBegin);
    // Makes the lane's slot query index over the lane's regions and length.
    static void indexSlots(const Lane& lane, const std::vector<OverlapRegion>& regions, int length);
    // mergeRegion on a lane's regions; largestCount gets the largest count of those merged.
    static std::size_t mergeRegions(std::vector<OverlapRegion>& regions, int start, int end,
                                    int& largestCount);

    std::vector<Lane> m_lanes;
    // Scratch of addItem: the cursor, or whether it is taken, of each stack index.
    std::vector<int> m_cursors;
};

} // namespace Views
} // namespace Scheduling
