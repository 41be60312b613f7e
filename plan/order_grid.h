// The rows and columns of a set of order items, for numbering fixtures along a pattern: an
// item's row is the number of distinct floored y values above it (0 is the top row), its column
// the number of distinct floored x values to its left. Positions are binned to whole units of
// the edited space's coordinates, so y 10.2 and 10.9 share a row while 10.9 and 11.1 do not.
#pragma once

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <vector>

// One fixture instance to be numbered: the fixture that owns it and its position in the edited
// space (y grows downwards).
struct OrderItem
{
    std::uint32_t fixtureId = 0;
    QPointF position;
};

class OrderGrid
{
public:
    static constexpr double rowSpacing = 1.0;
    static constexpr double columnSpacing = 1.0;

    OrderGrid() = default;
    // Items with a coordinate that is not finite are left out.
    explicit OrderGrid(const std::vector<OrderItem>& items);

    void insert(const OrderItem& item);

    std::size_t rowIndex(const OrderItem& item) const;
    std::size_t columnIndex(const OrderItem& item) const;
    std::size_t rowCount() const { return m_rows.size(); }
    std::size_t columnCount() const { return m_columns.size(); }

    static bool isFinite(const OrderItem& item);

private:
    // The floored keys, ascending and distinct; an index is a count of smaller keys.
    std::vector<double> m_rows;
    std::vector<double> m_columns;
};
