// A box layout whose widgets the user reorders by pressing on one and dragging it along the
// layout's axis. The dragged widget keeps its slot; whenever the pointer has carried it past the
// middle of a neighbour it moves to that neighbour's index at once, so the list rearranges
// itself live under the pointer. Widgets receive a DragBoxLayoutChangeEvent when picked up and
// when released.
#pragma once

#include <QBoxLayout>
#include <QPoint>
#include <QPointer>

#include <map>

class DraggableWidgetItem;

class DragBoxLayout : public QBoxLayout
{
    Q_OBJECT
public:
    enum Flag { RaisePressedWidget = 1 };

    explicit DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    void insertWidget(int index, QWidget* widget);
    void setFlag(int flag, bool on);
    Qt::Orientation orientation() const;

    QLayoutItem* takeAt(int index) override;
    void setGeometry(const QRect& rect) override;

    // Feeds the current pointer position to a running drag, after the content scrolled under a
    // still pointer.
    void refreshDrag();
    bool isDragging() const { return m_dragging; }

signals:
    void dragStarted();
    void itemDropped(QWidget* widget);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressStep(QWidget* widget, const QPoint& position);
    void moveStep(const QPoint& position);
    void releaseStep();
    int axis(const QPoint& point) const;
    void moveDragItemTo(int index);

    int m_flags = RaisePressedWidget;
    std::map<int, int> m_stops;
    DraggableWidgetItem* m_dragItem = nullptr;
    QPointer<QWidget> m_dragWidget;
    bool m_dragging = false;
    QPoint m_pressPosition;
    QPoint m_pressPositionInParent;
    QPoint m_lastPosition;
};
