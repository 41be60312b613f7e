// The layout grid of a station screen class: how many cells across and down, and each cell's
// size in pixels. Page switchers span whole rows or columns of it.
#pragma once

struct InterfaceGridMetrics
{
    int gridColumns = 0;
    int gridRows = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    bool operator==(const InterfaceGridMetrics& other) const
    {
        return gridColumns == other.gridColumns && gridRows == other.gridRows &&
               cellWidth == other.cellWidth && cellHeight == other.cellHeight;
    }
};
