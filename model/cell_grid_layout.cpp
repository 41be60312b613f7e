#include "model/cell_grid_layout.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

std::uint32_t cellGridCount(std::uint64_t value)
{
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

std::uint32_t CellGridLayout::lineLength() const
{
    return linesAreColumns() ? m_rows : m_columns;
}

std::uint32_t CellGridLayout::lineCount() const
{
    return linesAreColumns() ? m_columns : m_rows;
}

std::uint64_t CellGridLayout::trailingGap() const
{
    const std::uint64_t total = std::uint64_t(m_columns) * m_rows;
    const std::uint64_t used = std::uint64_t(m_firstCell) + m_cellCount;
    return total > used ? total - used : 0;
}

std::uint32_t CellGridLayout::clampToLine(std::uint32_t& value) const
{
    const std::uint32_t length = lineLength();
    value = length == 0 ? 0 : std::min(value, length - 1);
    return value;
}

void CellGridLayout::setLineCount(std::uint32_t count)
{
    if (linesAreColumns())
        m_columns = count;
    else
        m_rows = count;
}

void CellGridLayout::resize(std::uint32_t columns, std::uint32_t rows)
{
    const std::uint64_t oldGap = trailingGap();
    m_columns = columns;
    m_rows = rows;
    const std::uint64_t length = lineLength();
    const std::uint64_t total = std::uint64_t(columns) * rows;
    if (length < total) {
        // length >= 1 here, and total >= 2 * length, so the count stays positive.
        m_firstCell = static_cast<std::uint32_t>(std::min<std::uint64_t>(length - 1, m_firstCell));
        m_cellCount = cellGridCount(total - m_firstCell - std::min(length - 1, oldGap));
    } else {
        m_firstCell = 0;
        m_cellCount = cellGridCount(total);
    }
}

void CellGridLayout::setColumns(std::uint32_t columns)
{
    resize(columns, m_rows);
}

void CellGridLayout::setRows(std::uint32_t rows)
{
    resize(m_columns, rows);
}

void CellGridLayout::setSize(std::uint32_t columns, std::uint32_t rows)
{
    resize(columns, rows);
}

std::uint32_t CellGridLayout::fitLines()
{
    const std::uint64_t length = lineLength();
    if (length == 0) {
        // Without a line length there is nowhere to put a cell.
        m_firstCell = 0;
        m_cellCount = 0;
        setLineCount(0);
        return 0;
    }
    const std::uint64_t used = std::uint64_t(m_firstCell) + m_cellCount;
    const std::uint32_t lines = cellGridCount((used + length - 1) / length);
    setLineCount(lines);
    return lines;
}

void CellGridLayout::setCellCount(std::uint32_t count)
{
    m_cellCount = count;
    fitLines();
}

void CellGridLayout::setFirstCell(std::uint32_t first)
{
    m_firstCell = first;
    clampToLine(m_firstCell);
    fitLines();
}

void CellGridLayout::setLineLength(std::uint32_t length)
{
    if (length == lineLength())
        return;
    if (linesAreColumns())
        m_rows = length;
    else
        m_columns = length;
    clampToLine(m_firstCell);
    fitLines();
}

void CellGridLayout::setOrder(std::uint32_t order)
{
    m_order = order;
    clampToLine(m_firstCell);
}

bool CellGridLayout::operator==(const CellGridLayout& other) const
{
    return m_columns == other.m_columns && m_rows == other.m_rows &&
           m_firstCell == other.m_firstCell && m_cellCount == other.m_cellCount &&
           m_startCorner == other.m_startCorner && m_order == other.m_order;
}

CellGridLayout::Iterator::Iterator(const CellGridLayout& layout)
    : m_index(layout.firstCell()), m_end(std::uint64_t(layout.firstCell()) + layout.cellCount()),
      m_lineLength(layout.lineLength()), m_lineCount(layout.lineCount()),
      m_linesAreColumns(layout.linesAreColumns()),
      m_snake(layout.order() == RowsSnake || layout.order() == ColumnsSnake)
{
    const std::uint8_t corner = layout.startCorner();
    m_reverseInLine = corner == LastColumnFirstRow || corner == LastColumnLastRow;
    m_reverseLines = corner == FirstColumnLastRow || corner == LastColumnLastRow;
    if (m_linesAreColumns)
        std::swap(m_reverseInLine, m_reverseLines);
}

bool CellGridLayout::Iterator::next()
{
    if (m_lineLength == 0 || m_index >= m_end)
        return false;
    const std::uint64_t index = m_index++;
    std::uint64_t position = index % m_lineLength;
    std::uint64_t line = index / m_lineLength;
    // A cell past the last line lies outside the grid.
    if (line >= m_lineCount) {
        m_index = m_end;
        return false;
    }
    const bool oddSnakeLine = (line % 2 == 1) && m_snake;
    if (oddSnakeLine != m_reverseInLine)
        position = m_lineLength - 1 - position;
    if (m_reverseLines)
        line = m_lineCount - 1 - line;
    if (m_linesAreColumns) {
        m_column = static_cast<std::uint32_t>(line);
        m_row = static_cast<std::uint32_t>(position);
    } else {
        m_column = static_cast<std::uint32_t>(position);
        m_row = static_cast<std::uint32_t>(line);
    }
    return true;
}
