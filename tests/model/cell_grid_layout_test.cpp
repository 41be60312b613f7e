// Cell grid layouts: the filling order for every corner and order, resizing with the leading
// and trailing gaps kept, and a line length of 0, which has no lines and no cells.
#include "model/cell_grid_layout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Cells cellsOf(const CellGridLayout& layout)
{
    Cells cells;
    CellGridLayout::Iterator it(layout);
    // A layout never has more cells than its grid; the bound stops a faulty iterator.
    for (int guard = 0; guard < 1000 && it.next(); ++guard)
        cells.emplace_back(it.column(), it.row());
    return cells;
}

CellGridLayout gridLayout(std::uint32_t columns, std::uint32_t rows, std::uint8_t corner,
                          std::uint32_t order)
{
    CellGridLayout grid;
    grid.setSize(columns, rows);
    grid.setStartCorner(corner);
    grid.setOrder(order);
    return grid;
}

} // namespace

TEST(CellGridLayoutTest, FillingOrderOfEveryCornerAndOrder)
{
    struct Case
    {
        std::uint8_t corner;
        std::uint32_t order;
        Cells cells;
    };
    const Case cases[] = {
        {0, 0, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {1, 0, {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {2, 0, {{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {3, 0, {{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {0, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}}},
        {3, 1, {{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {0, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {3, 2, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {0, 3, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {1, 3, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {2, 3, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << int(c.corner) << " order " << c.order);
        const CellGridLayout grid = gridLayout(3, 2, c.corner, c.order);
        EXPECT_EQ(grid.firstCell(), 0u);
        EXPECT_EQ(grid.cellCount(), 6u);
        EXPECT_EQ(cellsOf(grid), c.cells);
    }
}

TEST(CellGridLayoutTest, SkippedCellsAreLeftOutOfTheOrder)
{
    CellGridLayout grid = gridLayout(3, 2, 0, 2);
    grid.setFirstCell(1);
    grid.setCellCount(2);
    EXPECT_EQ(grid.rows(), 1u);
    EXPECT_EQ(cellsOf(grid), (Cells{{1, 0}, {2, 0}}));
}

TEST(CellGridLayoutTest, ResizingKeepsTheGapsWithinOneLine)
{
    CellGridLayout grid = gridLayout(4, 3, 0, 0);
    grid.setFirstCell(1);
    grid.setCellCount(9);
    EXPECT_EQ(grid.trailingGap(), 2u);
    grid.setSize(5, 3);
    EXPECT_EQ(grid.lineLength(), 5u);
    EXPECT_EQ(grid.firstCell(), 1u);
    EXPECT_EQ(grid.cellCount(), 12u);
    EXPECT_EQ(grid.trailingGap(), 2u);

    // Narrower lines limit both gaps to less than a line.
    CellGridLayout narrow = gridLayout(10, 3, 0, 0);
    narrow.setFirstCell(7);
    narrow.setCellCount(15); // trailing gap 8
    narrow.setColumns(4);
    EXPECT_EQ(narrow.firstCell(), 3u);
    EXPECT_EQ(narrow.cellCount(), 12u - 3u - 3u);

    grid.setSize(12, 1);
    EXPECT_EQ(grid.firstCell(), 0u);
    EXPECT_EQ(grid.cellCount(), 12u);
    grid.setRows(2);
    EXPECT_EQ(grid.cellCount(), 24u);
}

TEST(CellGridLayoutTest, LinesFollowTheCellsAndTheFirstCellStaysInTheFirstLine)
{
    CellGridLayout grid = gridLayout(4, 1, 0, 0);
    grid.setCellCount(9);
    EXPECT_EQ(grid.rows(), 3u);
    EXPECT_EQ(grid.fitLines(), 3u);
    grid.setFirstCell(10);
    EXPECT_EQ(grid.firstCell(), 3u);
    EXPECT_EQ(grid.rows(), 3u);

    std::uint32_t value = 9;
    EXPECT_EQ(grid.clampToLine(value), 3u);
    EXPECT_EQ(value, 3u);

    // Columns are the lines of order 1: the line length is the row count.
    grid.setOrder(1);
    EXPECT_EQ(grid.lineLength(), 3u);
    EXPECT_EQ(grid.firstCell(), 2u);
    grid.setLineLength(2);
    EXPECT_EQ(grid.rows(), 2u);
    EXPECT_EQ(grid.firstCell(), 1u);
    EXPECT_EQ(grid.columns(), 5u); // ceil((1 + 9) / 2)
}

TEST(CellGridLayoutTest, LineLengthZeroHasNoLinesAndNoCells)
{
    CellGridLayout grid;
    EXPECT_EQ(grid.lineLength(), 0u);
    std::uint32_t value = 5;
    EXPECT_EQ(grid.clampToLine(value), 0u);

    grid.setCellCount(5);
    EXPECT_EQ(grid.fitLines(), 0u);
    EXPECT_EQ(grid.cellCount(), 0u);
    EXPECT_EQ(grid.rows(), 0u);
    grid.setFirstCell(3);
    EXPECT_EQ(grid.firstCell(), 0u);
    EXPECT_TRUE(cellsOf(grid).empty());

    CellGridLayout sized = gridLayout(3, 2, 0, 0);
    sized.setFirstCell(2);
    sized.setColumns(0);
    EXPECT_EQ(sized.firstCell(), 0u);
    EXPECT_EQ(sized.cellCount(), 0u);
    EXPECT_TRUE(cellsOf(sized).empty());

    sized = gridLayout(3, 2, 0, 0);
    sized.setLineLength(0);
    EXPECT_EQ(sized.rows(), 0u);
    EXPECT_EQ(sized.cellCount(), 0u);
    EXPECT_TRUE(cellsOf(sized).empty());
}
