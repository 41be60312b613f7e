// Paints one row of the timeline view: each element between two of the row's boundaries as a box
// with its name or icon, boxes cut by the left edge of the view with their content at half
// opacity, and the elements being dragged at their dragged span, half transparent, on top.
#pragma once

#include "widgets/scene/timeline/timeline_row_model.h"

#include <QRect>

#include <cstdint>

class QPainter;
class TimePositionMapper;
class TimelineElEditor;

class TimelineRowRenderer
{
public:
    TimelineRowRenderer(TimelineRowModel& rowModel, const TimePositionMapper& mapper,
                        const TimelineElEditor& elementEditor, int top, int rowHeight);

    void paintRow(QPainter& painter, const TimelineRowModel::Boundaries& boundaries);

private:
    void paintElement(QPainter& painter, const QRect& rect, std::uint32_t elementId,
                      bool clippedLeft);
    void paintDraggedElements(QPainter& painter, const bitvector& elementIds);

    TimelineRowModel& m_rowModel;
    const TimePositionMapper& m_mapper;
    const TimelineElEditor& m_elementEditor;
    int m_top;
    int m_rowHeight;
};
