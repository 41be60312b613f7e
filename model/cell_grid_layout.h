// How a run of items fills a rectangular grid of cells: the grid's columns and rows, the cells
// skipped before the first item, the cells used, the corner where filling starts and the order
// (whether lines are rows or columns, and whether every other line runs backwards). The array
// creation tool lays fixture arrays out with it, fixture templates keep one, and the fixture
// library places a template's elements by it.
//
// A grid whose line length is 0 has no lines and no cells.
#pragma once

#include <cstdint>

class CellGridLayout
{
public:
    enum StartCorner : std::uint8_t {
        FirstColumnFirstRow = 0,
        LastColumnFirstRow = 1,
        FirstColumnLastRow = 2,
        LastColumnLastRow = 3
    };
    enum Order : std::uint32_t {
        RowsSnake = 0,
        ColumnsSnake = 1,
        RowsParallel = 2,
        ColumnsParallel = 3
    };

    // Walks the used cells in filling order.
    class Iterator
    {
    public:
        explicit Iterator(const CellGridLayout& layout);

        // Moves to the next used cell; false once every used cell was produced.
        bool next();
        std::uint32_t column() const { return m_column; }
        std::uint32_t row() const { return m_row; }

    private:
        std::uint64_t m_index;
        std::uint64_t m_end;
        std::uint32_t m_lineLength;
        std::uint32_t m_lineCount;
        bool m_linesAreColumns;
        bool m_snake;
        bool m_reverseInLine = false;
        bool m_reverseLines = false;
        std::uint32_t m_column = 0;
        std::uint32_t m_row = 0;
    };

    std::uint32_t columns() const { return m_columns; }
    std::uint32_t rows() const { return m_rows; }
    std::uint32_t firstCell() const { return m_firstCell; }
    std::uint32_t cellCount() const { return m_cellCount; }
    std::uint8_t startCorner() const { return m_startCorner; }
    std::uint32_t order() const { return m_order; }
    void setStartCorner(std::uint8_t corner) { m_startCorner = corner; }

    // Cells per line: rows where lines are columns (orders 1 and 3), columns otherwise.
    std::uint32_t lineLength() const;
    // The other dimension.
    std::uint32_t lineCount() const;
    // Cells left unused after the used ones (0 when the counts exceed the grid).
    std::uint64_t trailingGap() const;

    // value = min(value, line length - 1), 0 when the line length is 0; answers it.
    std::uint32_t clampToLine(std::uint32_t& value) const;

    // Resizing keeps the leading and the trailing gap, each limited to less than one line, and
    // the used cells fill the rest; a grid of a single line uses all of it.
    void setColumns(std::uint32_t columns);
    void setRows(std::uint32_t rows);
    void setSize(std::uint32_t columns, std::uint32_t rows);

    void setCellCount(std::uint32_t count);
    void setFirstCell(std::uint32_t first);
    void setLineLength(std::uint32_t length);
    // Number of lines = ceil((first cell + cell count) / line length); answers it.
    std::uint32_t fitLines();
    void setOrder(std::uint32_t order);

    bool operator==(const CellGridLayout& other) const;
    bool operator!=(const CellGridLayout& other) const { return !(*this == other); }

private:
    bool linesAreColumns() const { return m_order == ColumnsSnake || m_order == ColumnsParallel; }
    void setLineCount(std::uint32_t count);
    void resize(std::uint32_t columns, std::uint32_t rows);

    std::uint32_t m_columns = 0;
    std::uint32_t m_rows = 0;
    std::uint32_t m_firstCell = 0;
    std::uint32_t m_cellCount = 0;
    std::uint8_t m_startCorner = FirstColumnFirstRow;
    std::uint32_t m_order = RowsSnake;
};
