// The item of a widget in a DragBoxLayout. It remembers the rectangle the layout assigned and
// the virtual displacement of the dragged widget from it, and the range along the layout's axis
// within which the widget may be dragged.
#pragma once

#include <QLayoutItem>

#include <climits>

class DraggableWidgetItem : public QWidgetItem
{
public:
    explicit DraggableWidgetItem(QWidget* widget);

    // Keeps base geometry plus offset where it was when the base moves.
    void setGeometry(const QRect& rect) override;
    QRect geometry() const override;

    QPoint offset() const { return m_offset; }
    void setOffset(const QPoint& offset);

    int lowerBound() const { return m_lowerBound; }
    int upperBound() const { return m_upperBound; }
    void setBounds(int lower, int upper);

private:
    QRect m_baseGeometry;
    QPoint m_offset;
    int m_lowerBound = INT_MIN;
    int m_upperBound = INT_MAX;
};
