#include "plan/order_pattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr int lowestPatternNumber = 1;
constexpr int highestPatternNumber = 2000;
constexpr std::size_t patternFixtureCapacity = 2000;

const char* const orderPatternNames[orderPatternCount] = {
    QT_TRANSLATE_NOOP("QObject", "Left to Right"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Raster Upward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Raster Downward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Snake Upward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Snake Downward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Raster Upward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Raster Downward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Snake Upward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Snake Downward"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Raster Left"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Raster Right"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Snake Left"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Snake Right"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Raster Left"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Raster Right"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Snake Left"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Snake Right"),
};

// The sort key of an item: items go in ascending order of (first, second).
using PatternKey = std::pair<double, double>;
using PatternKeyFunction = PatternKey (*)(const OrderGrid& grid, const OrderItem& item);

double rowOf(const OrderGrid& grid, const OrderItem& item)
{
    return double(grid.rowIndex(item));
}

double columnOf(const OrderGrid& grid, const OrderItem& item)
{
    return double(grid.columnIndex(item));
}

bool isOdd(double index)
{
    return std::size_t(index) % 2 == 1;
}

// Lines counted from the far side: rowCount - row (1 is the bottom row), columnCount - column.
double rowFromBottom(const OrderGrid& grid, const OrderItem& item)
{
    return double(grid.rowCount()) - rowOf(grid, item);
}

double columnFromRight(const OrderGrid& grid, const OrderItem& item)
{
    return double(grid.columnCount()) - columnOf(grid, item);
}

// One key function per pattern, indexed by its value. A snake's first line runs the way its
// name says and each following line turns.
const PatternKeyFunction patternKeys[orderPatternCount] = {
    [](const OrderGrid&, const OrderItem& i) { return PatternKey(i.position.x(), 0); },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(-rowOf(g, i), columnOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(rowOf(g, i), columnOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = rowFromBottom(g, i);
        return PatternKey(line, isOdd(line) ? columnOf(g, i) : -columnOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = rowOf(g, i);
        return PatternKey(line, isOdd(line) ? -columnOf(g, i) : columnOf(g, i));
    },
    [](const OrderGrid&, const OrderItem& i) { return PatternKey(-i.position.x(), 0); },
    [](const OrderGrid& g, const OrderItem& i) {
        return PatternKey(-rowOf(g, i), -columnOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(rowOf(g, i), -columnOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = rowFromBottom(g, i);
        return PatternKey(line, isOdd(line) ? -columnOf(g, i) : columnOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = rowOf(g, i);
        return PatternKey(line, isOdd(line) ? columnOf(g, i) : -columnOf(g, i));
    },
    [](const OrderGrid&, const OrderItem& i) { return PatternKey(i.position.y(), 0); },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(-columnOf(g, i), rowOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(columnOf(g, i), rowOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = columnFromRight(g, i);
        return PatternKey(line, isOdd(line) ? rowOf(g, i) : -rowOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = columnOf(g, i);
        return PatternKey(line, isOdd(line) ? -rowOf(g, i) : rowOf(g, i));
    },
    [](const OrderGrid&, const OrderItem& i) { return PatternKey(-i.position.y(), 0); },
    [](const OrderGrid& g, const OrderItem& i) {
        return PatternKey(-columnOf(g, i), -rowOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) { return PatternKey(columnOf(g, i), -rowOf(g, i)); },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = columnFromRight(g, i);
        return PatternKey(line, isOdd(line) ? -rowOf(g, i) : rowOf(g, i));
    },
    [](const OrderGrid& g, const OrderItem& i) {
        const double line = columnOf(g, i);
        return PatternKey(line, isOdd(line) ? rowOf(g, i) : -rowOf(g, i));
    },
};

bool isPattern(OrderPattern pattern)
{
    return int(pattern) >= 0 && int(pattern) < orderPatternCount;
}

} // namespace

int registerScanOrderMetaType()
{
    return qRegisterMetaType<ScanOrder>("ScanOrder");
}

QString orderPatternName(OrderPattern pattern)
{
    if (!isPattern(pattern))
        return QString();
    return QCoreApplication::translate("QObject", orderPatternNames[int(pattern)]);
}

std::optional<OrderPattern> patternFor(Zelkor::Edge corner, ScanOrder scanOrder)
{
    // Rows: corners 3 top left, 6 bottom left, 9 top right, 12 bottom right; columns: scan
    // orders 0 to 3.
    static const int table[4][4] = {{4, 14, 2, 12}, {3, 19, 1, 17}, {9, 13, 7, 11}, {8, 18, 6, 16}};
    int row = -1;
    switch (std::uint32_t(corner)) {
    case 3:
        row = 0;
        break;
    case 6:
        row = 1;
        break;
    case 9:
        row = 2;
        break;
    case 12:
        row = 3;
        break;
    default:
        return std::nullopt;
    }
    if (int(scanOrder) < 0 || int(scanOrder) > 3)
        return std::nullopt;
    return OrderPattern(table[row][int(scanOrder)]);
}

bool orderPatternLess(const OrderGrid& grid, OrderPattern pattern, const OrderItem& a,
                      const OrderItem& b)
{
    if (!isPattern(pattern))
        return false;
    const PatternKeyFunction key = patternKeys[int(pattern)];
    return key(grid, a) < key(grid, b);
}

void sortByPattern(std::vector<OrderItem>& items, OrderPattern pattern)
{
    if (!isPattern(pattern))
        return;
    // A coordinate that is not finite has no place in an ordering: such items go last.
    const auto finiteEnd = std::stable_partition(items.begin(), items.end(), OrderGrid::isFinite);
    const OrderGrid grid(items);
    std::sort(items.begin(), finiteEnd, [&grid, pattern](const OrderItem& a, const OrderItem& b) {
        return orderPatternLess(grid, pattern, a, b);
    });
}

OrderNumbering numberByPattern(std::vector<OrderItem> items, OrderPattern pattern, int firstNumber)
{
    OrderNumbering numbering;
    numbering.fixtures.resize(patternFixtureCapacity);
    if (!isPattern(pattern))
        return numbering;
    sortByPattern(items, pattern);
    int number = std::clamp(firstNumber, lowestPatternNumber, highestPatternNumber);
    for (const OrderItem& item : items) {
        if (!OrderGrid::isFinite(item) || item.fixtureId >= patternFixtureCapacity ||
            numbering.fixtures.test(item.fixtureId))
            continue;
        numbering.numbers.emplace(item.fixtureId, number);
        numbering.fixtures.set(item.fixtureId);
        number = std::min(number + 1, highestPatternNumber);
    }
    return numbering;
}
