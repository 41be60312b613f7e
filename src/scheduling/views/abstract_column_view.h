// The layout of day and week views: one column per shown day, the 1440 minutes of the day
// running down, a time-of-day header along the left. An occurrence becomes one item per shown
// day it touches.
#pragma once

#include "scheduling/views/abstract_view.h"

namespace Scheduling {

class AbstractColumnView : public AbstractView
{
    Q_OBJECT

public:
    explicit AbstractColumnView(QWidget* parent = nullptr);

    void setDateMapper(std::unique_ptr<DateMapper> mapper) override;
    QSize logicalSize() const override;
    QSize stepSize() const override;
    Views::ViewLayout layout() const override;
    std::vector<std::unique_ptr<Views::Item>> createItems(const EventInstance& occurrence) override;

    QDateTime dateTimeAt(const QPoint& cell) const override;
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override;
    QPointF pointAt(const QDateTime& dateTime) const override;

    // Values below 2 become 1.
    void setColumnCount(int columns);
    int columnCount() const { return m_columns; }

private:
    int m_columns = 1;
};

} // namespace Scheduling
