// The twenty patterns along which the fixture order editor numbers the fixtures of a space from
// their positions (plain sweeps, rasters and snakes in four directions), the table that turns a
// start corner and a scan order into a pattern, and the numbering itself. Pure computation over
// order items; the editor supplies the items and makes the result an undoable change.
#pragma once

#include "plan/order_grid.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/corner.h"

#include <QMetaType>
#include <QString>

#include <map>
#include <optional>
#include <vector>

enum class OrderPattern : int {
    LeftToRight = 0,
    LeftToRightRasterUpward = 1,
    LeftToRightRasterDownward = 2,
    LeftToRightSnakeUpward = 3,
    LeftToRightSnakeDownward = 4,
    RightToLeft = 5,
    RightToLeftRasterUpward = 6,
    RightToLeftRasterDownward = 7,
    RightToLeftSnakeUpward = 8,
    RightToLeftSnakeDownward = 9,
    TopToBottom = 10,
    TopToBottomRasterLeft = 11,
    TopToBottomRasterRight = 12,
    TopToBottomSnakeLeft = 13,
    TopToBottomSnakeRight = 14,
    BottomToTop = 15,
    BottomToTopRasterLeft = 16,
    BottomToTopRasterRight = 17,
    BottomToTopSnakeLeft = 18,
    BottomToTopSnakeRight = 19,
};

constexpr int orderPatternCount = 20;

// The scan order chosen in the user interface (meta type "ScanOrder").
enum ScanOrder : int {
    SnakeAlongRows = 0,
    SnakeAlongColumns = 1,
    RasterAlongRows = 2,
    RasterAlongColumns = 3,
};

// Registers the meta type under its name; safe to call more than once.
int registerScanOrderMetaType();

// The translated display name (QObject context); empty for a value outside 0 to 19.
QString orderPatternName(OrderPattern pattern);
// The pattern of a start corner (3, 6, 9 or 12) and a scan order (0 to 3); none otherwise.
std::optional<OrderPattern> patternFor(Zelkor::Edge corner, ScanOrder scanOrder);

// The pattern's comparison over the grid of all items being sorted: whether a goes before b.
// A strict weak ordering over items with finite positions; false for a pattern outside 0 to 19.
bool orderPatternLess(const OrderGrid& grid, OrderPattern pattern, const OrderItem& a,
                      const OrderItem& b);

// Sorts the items along the pattern; items that compare equal end in no defined order. Items
// with a position that is not finite go last, in their old order; a pattern outside the table
// leaves the items as they are.
void sortByPattern(std::vector<OrderItem>& items, OrderPattern pattern);

struct OrderNumbering
{
    // Fixture id -> number, one entry per distinct fixture.
    std::map<std::uint32_t, int> numbers;
    // The fixtures that received a number (2000 bits; larger ids are not numbered).
    bitvector fixtures;
};

// Numbers the fixtures along the pattern from the first number (below 1 counts as 1, above
// 2000 as 2000), each by its
// first instance in pattern order, never beyond 2000. Items with a position that is not finite
// are passed over.
OrderNumbering numberByPattern(std::vector<OrderItem> items, OrderPattern pattern, int firstNumber);

Q_DECLARE_METATYPE(ScanOrder)
