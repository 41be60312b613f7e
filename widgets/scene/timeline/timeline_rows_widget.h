// The column left of the timeline view: one header card per row naming the space or group the
// row plays on, indented by its depth in the space tree and marked with the colour stripes of
// the space and its ancestors. The headers are drawn once into a pixmap, which scrolling only
// moves; a reset of the rows, a style change or a new width redraws it.
#pragma once

#include <QPixmap>
#include <QWidget>

class SpaceGroupCache;
class SpaceMetaData;
class TimelineRowModel;

class TimelineRowsWidget : public QWidget
{
    Q_OBJECT
public:
    TimelineRowsWidget(TimelineRowModel& rowModel, const SpaceMetaData& spaces,
                       const SpaceGroupCache& groups, int rowHeight, QWidget* parent = nullptr);
    ~TimelineRowsWidget() override;

    void setScrollOffset(int y);
    int scrollOffset() const { return m_scrollOffset; }
    // Null until the next paint after a change.
    const QPixmap& headers() const { return m_headers; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildHeaders();

    TimelineRowModel& m_rowModel;
    const SpaceMetaData& m_spaces;
    const SpaceGroupCache& m_groups;
    int m_rowHeight;
    int m_scrollOffset = 0;
    QPixmap m_headers;
};
