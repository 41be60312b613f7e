// Small subclasses of the column and grid layouts with grid-line decorations, and a mouse
// handler that records what the finished gestures report.
#pragma once

#include "scheduling/event/event_instance.h"
#include "scheduling/views/abstract_column_view.h"
#include "scheduling/views/abstract_grid_view.h"
#include "scheduling/views/null_mouse_handler.h"

#include <QStringList>

class TestColumnView : public Scheduling::AbstractColumnView
{
public:
    using AbstractColumnView::AbstractColumnView;
    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override
    {
        for (int hour = 1; hour < 24; ++hour)
            decorations.horizontalLines.push_back(hour * 60);
        for (int column = 1; column < columnCount(); ++column)
            decorations.verticalLines.push_back(column);
    }
};

class TestGridView : public Scheduling::AbstractGridView
{
public:
    using AbstractGridView::AbstractGridView;
    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override
    {
        for (int row = 1; row < rowCount(); ++row)
            decorations.horizontalLines.push_back(row);
        for (int column = 1; column < columnCount(); ++column)
            decorations.verticalLines.push_back(column);
        decorations.labels = dayLabels(Qt::AlignRight | Qt::AlignTop);
    }
};

class RecordingMouseHandler : public Scheduling::NullMouseHandler
{
public:
    void addNewRange(const QDateTime& start, const QDateTime& end) override
    {
        reports << "range " + start.toString("MM-dd hh:mm") + " " + end.toString("MM-dd hh:mm");
    }
    void moveInstance(const Scheduling::EventInstance&, const QDateTime& start) override
    {
        reports << "move " + start.toString("MM-dd hh:mm");
    }

    QStringList reports;
};
