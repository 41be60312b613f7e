// A scroll area that scrolls its one widget along one axis only; across the other axis the widget
// always takes the viewport's size. It can scroll by itself while something is dragged near its
// ends, and keeps the view still when the content shrinks under the user.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

class SemiScrollArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit SemiScrollArea(Qt::Orientation orientation, QWidget* parent = nullptr);

    QWidget* widget() const { return m_widget; }
    // The old widget is deleted; the new one moves into the viewport.
    void setWidget(QWidget* widget);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    bool fillViewport() const { return m_fillViewport; }
    // The widget is then at least as long as the viewport.
    void setFillViewport(bool fill);

    // Sizes the widget for the viewport and updates the scroll range.
    void relayout();
    // Updates the scroll range and moves the widget to the scroll position.
    void updateWidgetPosition();
    // Scrolls so that position lies at least extent pixels inside the viewport.
    void ensureVisible(int position, int extent);
    void ensureWidgetVisible(QWidget* child, int margin);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Room kept free around the viewport, set by the owner of the area.
    using QAbstractScrollArea::setViewportMargins;
    using QAbstractScrollArea::viewportMargins;

    // Owners switch these directly after construction.
    bool autoScroll = false;
    int autoScrollMargin = 16;
    int autoScrollStep = 20;
    bool wheelScrolling = true;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isUnfocusedField(QObject* object) const;
    QScrollBar* axisScrollBar() const;
    int viewportLength() const;
    int widgetLength() const;
    void updateScrollRange();
    void moveWidgetTo(int value);
    void checkAutoScroll(const QPoint& positionInWidget);
    void startAutoScroll(bool forward);
    void stopAutoScroll();

    // Cleared when the owner deletes the widget itself.
    QPointer<QWidget> m_widget;
    Qt::Orientation m_orientation;
    bool m_fillViewport = false;
    bool m_overscrolled = false;
    int m_autoScrollTimer = -1;
    bool m_autoScrollForward = true;
};
