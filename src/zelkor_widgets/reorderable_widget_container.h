// A scroll area holding a vertical or horizontal stack of widgets that the user reorders by
// dragging them with the mouse. The reorder runs in the container's event filter without Qt's
// drag and drop: the widget is lifted out of the layout, follows the pointer along the axis, and
// a gap of its size marks where it lands. Subclasses may accept external drags and turn the
// dropped data into a new widget.
#pragma once

#include <QPoint>
#include <QScrollArea>

class QBoxLayout;
class QMimeData;
class QSpacerItem;
class ReorderableWidget;

class ReorderableWidgetContainer : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReorderableWidgetContainer(QWidget* parent = nullptr);
    ~ReorderableWidgetContainer() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    void addWidget(QWidget* widget);
    // An index beyond the end appends after the last widget.
    void insertWidget(QWidget* widget, int index);
    int count() const;
    QWidget* widgetAt(int index) const;
    int indexOf(QWidget* widget) const;
    // Every widget leaves the layout and is deleted later.
    void clear();

    bool canAccept(const QMimeData* data) const;
    bool canAcceptAnyFormat(const QStringList& formats) const;
    // Moves the drop indicator as a drag over the container does.
    void setDropIndex(int index);
    void clearDropIndicator();

    bool isReorderActive() const { return m_reorderActive; }
    bool isBeingDestroyed() const { return m_beingDestroyed; }
    QWidget* innerWidget() const { return m_inner; }

    virtual bool acceptsFormat(const QString& mimeType) const;
    virtual bool acceptsMimeData(const QMimeData* data) const;
    // The widget to insert for a drop; null refuses it.
    virtual QWidget* createWidgetForMimeData(const QMimeData* data);

signals:
    void widgetReordered(int oldIndex, int newIndex);
    void widgetDropped(int index);
    void widgetRemoved(int index, const ReorderableWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class ReorderableWidget;

    QSpacerItem* createSpacer(int length) const;
    void rebuildEndSpacer();
    int targetIndexAt(const QPoint& position) const;
    void moveSpacerTo(QSpacerItem* spacer, int index);
    void handleMove(ReorderableWidget* widget, const QPoint& position);
    void handleRelease(ReorderableWidget* widget);
    // A widget leaving the container (deleted, moved or removed): ends its drag when it is the
    // dragged one and returns the index it had.
    int forgetWidget(ReorderableWidget* widget);

    QWidget* m_inner;
    QBoxLayout* m_layout;
    QPoint m_pressPosition;
    bool m_reorderActive = false;
    int m_dragIndex = -1;
    int m_targetIndex = -1;
    ReorderableWidget* m_dragWidget = nullptr;
    QSpacerItem* m_gapItem = nullptr;
    QSpacerItem* m_endSpacer = nullptr;
    Qt::Orientation m_orientation = Qt::Vertical;
    bool m_beingDestroyed = false;
};
