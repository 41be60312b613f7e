// The layout of month views and day lists: the shown days as a grid of day cells, one row per
// week, with the weekday header along the top in the month layout. An occurrence becomes one
// item per row it crosses.
#pragma once

#include "scheduling/views/abstract_view.h"

namespace Scheduling {

class AbstractGridView : public AbstractView
{
    Q_OBJECT

public:
    explicit AbstractGridView(QWidget* parent = nullptr);

    QSize logicalSize() const override;
    QSize stepSize() const override;
    Views::ViewLayout layout() const override;
    void datesChanged() override;
    std::vector<std::unique_ptr<Views::Item>> createItems(const EventInstance& occurrence) override;

    // The text of a day's cell: the day of the month.
    virtual QString dayLabel(const QDate& date) const;
    QDateTime dateTimeAt(const QPoint& cell) const override;
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override;
    QPointF pointAt(const QDateTime& dateTime) const override;

    // Each value below 2 becomes 1.
    void setGridSize(const QSize& size);
    void setColumnCount(int columns);
    void setRowCount(int rows);
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    // A week-aligned month of 7 by 5 cells with the weekday header.
    void useMonthLayout();
    QPoint cellAtIndex(int index) const;
    // A label for every shown day, in its cell.
    std::vector<ViewLabel> dayLabels(int alignment) const;

private:
    int m_columns = 1;
    int m_rows = 1;
};

} // namespace Scheduling
