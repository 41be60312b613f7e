// The base scene of every canvas. It replaces the standard mouse handling by its own
// interaction states (rubber band, lasso, middle-button zoom rectangle, moving and duplicating
// within bounds, arrow-key nudging, deletion, a click counter) and asks its subclasses through
// virtual operations what each step means for their kind of canvas. It paints the background
// layers and a line or dot grid, snaps offsets to the grid and to other items, caches the
// rectangle around the selection and shows a scene-wide cursor on the view under the pointer.
// A PlanView shows it and sends it the enter, leave and auto-scroll events.
#pragma once

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QGraphicsScene>
#include <QLineF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ImageLayer;
class LayerCompositor;
class QGraphicsPolygonItem;
class QGraphicsRectItem;

class PlanScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum GridStyle { NoGrid = 0, LineGrid = 1, DotGrid = 2 };
    // Interaction states; 128 and above belong to subclasses.
    enum State {
        Idle = 0,
        BandPressed = 1,
        BandDragging = 2,
        LassoPressed = 3,
        LassoDragging = 4,
        ZoomPressed = 5,
        ZoomDragging = 6,
        Moving = 7,
        Duplicating = 8,
        FirstCustomState = 128
    };
    // Edges of a rectangle for snapping.
    enum SnapEdge { TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8, AllEdges = 15 };

    explicit PlanScene(QObject* parent = nullptr);
    // ~QGraphicsScene clears the scene and reports the selection change: by then this is no
    // longer a PlanScene to call.
    ~PlanScene() override;

    // The rectangle that Zoom To Fit shows; the scene rectangle by default.
    virtual QRectF contentRect() const;
    // The union of the selected items' scene bounding rectangles, recomputed only after a
    // selection change.
    virtual QRectF selectionRect();
    // The view's Select All; nothing by default.
    virtual void selectAll();
    virtual bool isAutoScrollAllowed(const QPointF& viewPosition);
    virtual void finish();
    virtual const QRectF& movingRect() const;
    virtual void drawUnderGrid(QPainter* painter, const QRectF& exposed);
    virtual void drawOverGrid(QPainter* painter, const QRectF& exposed);
    // Ends a move as a release of its button does, or leaves a custom state.
    virtual void finishInteraction();

protected:
    virtual void interactionStateChanged(int oldState, int newState);
    virtual void windowActivated();
    virtual void mousePress(QGraphicsSceneMouseEvent* event, int clickCount);
    virtual void mouseMove(QGraphicsSceneMouseEvent* event);
    virtual void mouseRelease(QGraphicsSceneMouseEvent* event);
    virtual bool contextMenu(QGraphicsSceneContextMenuEvent* event);
    virtual void emptyContextMenu(QGraphicsSceneContextMenuEvent* event);
    // Phase 0 while dragging, 1 at the release, 2 when cancelled.
    virtual void rubberBandSelect(const QPointF& from, const QPointF& to,
                                  Qt::KeyboardModifiers modifiers, int phase);
    virtual void lassoSelect(const QPolygonF& polygon, Qt::KeyboardModifiers modifiers, int phase);
    virtual void selectItems(const QList<QGraphicsItem*>& items, Qt::KeyboardModifiers modifiers);
    virtual bool nudgeSelection(const QPointF& offset);
    virtual double nudgeStep(Qt::KeyboardModifiers modifiers);
    virtual void deleteSelection(Qt::KeyboardModifiers modifiers);
    virtual bool canDuplicate(Qt::KeyboardModifiers modifiers);
    // An empty rectangle keeps a move from starting.
    virtual QRectF movingItemsRect();
    // True asks for a timed commit.
    virtual bool dragMoveBy(const QPointF& delta, Qt::KeyboardModifiers modifiers);
    // A rectangle of zero width and height means no limit.
    virtual QRectF moveBounds();
    virtual bool commitMove(const QPointF& offset, int moveId, bool final);
    virtual void moveFinished();

public:
    int interactionState() const { return m_interactionState; }
    // Changes only between 0 and the custom states (128 and above).
    void setInteractionState(int state);
    // Changes to any state and always notifies.
    void forceInteractionState(int state);

    // For a subclass's mousePress: starts a move from the event's position.
    void beginMove(QGraphicsSceneMouseEvent* event);
    void cancelMove();
    bool cancelInteraction(bool notify);
    // For a subclass's dragMoveBy: reduces delta so that the moving rectangle stays inside the
    // bounds and returns the clamped total offset.
    QPointF constrainDragDelta(QPointF& delta);
    // Clamps offset so that rect shifted by it stays inside the bounds; returns what it removed.
    QPointF clampOffsetToBounds(QPointF& offset, const QRectF& rect);
    bool nudgeByKey(int key, Qt::KeyboardModifiers modifiers);
    bool duplicateBy(const QPointF& offset, Qt::KeyboardModifiers modifiers);
    void applyRubberBandSelection(Qt::KeyboardModifiers modifiers, int phase);
    void applyLassoSelection(Qt::KeyboardModifiers modifiers, int phase);
    void startMoveCommitTimer();
    // 1, 2, 4, 6, 8 and one less for flat drags; 0 unless a band is dragged.
    int rubberBandDirection() const;

    int clickCount() const { return m_clickCount; }
    int axisLock() const { return m_axisLock; }
    bool isMoveStarted() const { return m_moveStarted; }
    QPointF pressPosition() const { return m_pressPosition; }
    QPointF lastMovePosition() const { return m_lastMovePosition; }
    QPointF dragPosition() const { return m_dragPosition; }
    QRectF bandRect() const { return m_bandRect; }
    QPolygonF lassoPolygon() const { return m_lassoPolygon; }
    QGraphicsRectItem* bandItem() const { return m_bandItem.get(); }
    QGraphicsPolygonItem* lassoItem() const { return m_lassoItem.get(); }

    bool nudgeOnGrid() const { return m_nudgeOnGrid; }
    void setNudgeOnGrid(bool on) { m_nudgeOnGrid = on; }
    bool invertNudgeModifier() const { return m_invertNudgeModifier; }
    void setInvertNudgeModifier(bool on) { m_invertNudgeModifier = on; }
    Qt::KeyboardModifiers nudgeModifier() const { return m_nudgeModifier; }
    void setNudgeModifier(Qt::KeyboardModifiers modifier) { m_nudgeModifier = modifier; }
    Qt::KeyboardModifiers axisLockModifier() const { return m_axisLockModifier; }
    void setAxisLockModifier(Qt::KeyboardModifiers modifier) { m_axisLockModifier = modifier; }
    bool rubberBandEnabled() const { return m_rubberBandEnabled; }
    void setRubberBandEnabled(bool on) { m_rubberBandEnabled = on; }
    int selectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode) { m_selectionMode = mode; }
    bool liveSelection() const { return m_liveSelection; }
    void setLiveSelection(bool on) { m_liveSelection = on; }
    int moveCommitInterval() const { return m_moveCommitInterval; }
    void setMoveCommitInterval(int milliseconds) { m_moveCommitInterval = milliseconds; }
    int moveId() const { return m_moveId; }
    void setMoveId(int id) { m_moveId = id; }

    bool isMouseInView() const { return m_mouseInView; }
    QWidget* viewWidget() const { return m_viewWidget; }
    void setViewWidget(QWidget* widget);
    void setCursor(const QCursor& cursor);
    void unsetCursor();
    QCursor cursor() const { return m_cursor; }
    bool hasCursor() const { return m_cursorSet; }

    void setSelectionColour(const QColor& colour);
    void setSelectionStyle(const QPen& pen, const QBrush& brush);
    bool hasVisibleView() const;

    // Grid and background.
    int gridStyle() const { return m_gridStyle; }
    void setGridStyle(int style);
    uint gridSpacing() const { return m_gridSpacing; }
    void setGridSpacing(uint spacing);
    uint gridSubdivisions() const { return m_gridSubdivisions; }
    void setGridSubdivisions(uint subdivisions);
    bool gridClipped() const { return m_gridClipped; }
    void setGridClipped(bool clipped);
    QColor gridColour() const { return m_gridColour; }
    void setGridColour(const QColor& colour);
    double gridScale() const { return m_gridScale; }
    void setGridScale(double scale);
    int minorLineAlpha() const { return m_minorLineAlpha; }
    unsigned minimumGridPixels() const { return m_minimumGridPixels; }
    QColor backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(const QColor& colour);
    QBrush outsideBrush() const { return m_outsideBrush; }
    void setOutsideBrush(const QBrush& brush);
    std::shared_ptr<LayerCompositor> layerCompositor() const { return m_layerCompositor; }
    void setLayerCompositor(std::shared_ptr<LayerCompositor> compositor);
    void setBackgroundImage(const QString& imageName);
    void setBackgroundImageMultiply(bool on);
    void setBackgroundImageRect(const QRect& rect);
    void setBackgroundImageFitMode(int mode);
    // The size of the scene's own background image at (0, 0); -1 x -1 without one.
    QRectF backgroundImageRect() const;
    // The horizontal scale of the scene's only view; 1 with none or several.
    double viewScale() const;

    void drawLayers(QPainter* painter, const QRectF& rect);
    void drawGrid(QPainter* painter, const QRectF& exposed);

    // The lines of the line grid for an exposed rectangle at the current view scale: major lines
    // (in the faint colour when the minor ones are too dense to show) and minor lines.
    struct GridLines
    {
        QVector<QLineF> major;
        QVector<QLineF> minor;
        bool minorShown = false;
    };
    GridLines lineGrid(const QRectF& exposed) const;
    // Visits the dot grid's points in batches of at most 65,536. Dots closer than one device
    // pixel at devicePixelsPerUnit are thinned to one per pixel.
    void forEachDotBatch(const QRectF& exposed, double devicePixelsPerUnit,
                         const std::function<void(const QVector<QPointF>&)>& visit) const;

    // Snapping.
    bool snapToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool on) { m_snapToGrid = on; }
    unsigned snapLimit() const { return m_snapLimit; }
    void setSnapLimit(unsigned pixels) { m_snapLimit = pixels; }
    void snapOffset(const QPointF& origin, QPointF& offset, double step = 0) const;
    void snapEdges(const QRectF& moving, int edges, const QRectF& target, const QPointF& baseOffset,
                   QPointF& result, double tolerance, bool& snappedX, bool& snappedY) const;
    double snapToRect(const QRectF& moving, int edges, const QRectF& target, QPointF& offset,
                      bool& snappedX, bool& snappedY) const;
    void snapToItems(const QRectF& moving, QPointF& offset, bool& snappedX, bool& snappedY,
                     const std::function<bool(QGraphicsItem*)>& filter = {}) const;

signals:
    void gridSpacingChanged(uint spacing);
    void gridSubdivisionsChanged(uint subdivisions);

public slots:
    void invalidateSelectionRect();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    void handlePress(QGraphicsSceneMouseEvent* event);
    void countClick(QGraphicsSceneMouseEvent* event);
    void dragMoveStep(QGraphicsSceneMouseEvent* event);
    void applyMove(bool final);
    void endMove();
    void clearMoveData();
    void stopMoveCommitTimer();
    void showBand(const QPointF& at);
    void hideOverlay(QGraphicsItem* item);
    QList<QGraphicsItem*> withoutOverlays(QList<QGraphicsItem*> items) const;
    void invalidateGrid();
    void ensureBackgroundImageLayer();
    QRectF backgroundImagePaintRect() const;

    int m_minorLineAlpha = 128;
    unsigned m_minimumGridPixels = 5;
    bool m_nudgeOnGrid = false;
    bool m_invertNudgeModifier = false;
    Qt::KeyboardModifiers m_nudgeModifier = Qt::ShiftModifier;
    Qt::KeyboardModifiers m_axisLockModifier = Qt::AltModifier;
    int m_interactionState = Idle;
    QBrush m_outsideBrush;
    QColor m_backgroundColour;
    std::shared_ptr<LayerCompositor> m_layerCompositor;
    std::shared_ptr<ImageLayer> m_backgroundImageLayer;
    double m_gridScale = 1.0;
    int m_gridStyle = NoGrid;
    uint m_gridSpacing = 10;
    uint m_gridSubdivisions = 1;
    bool m_gridClipped = true;
    QColor m_gridColour = Qt::black;
    bool m_snapToGrid = false;
    unsigned m_snapLimit = 0;
    bool m_rubberBandEnabled = true;
    int m_selectionMode = 0;
    bool m_selectionRectDirty = false;
    QRectF m_selectionRect;
    QRectF m_bandRect;
    QPointF m_dragPosition;
    std::unique_ptr<QGraphicsRectItem> m_bandItem;
    bool m_liveSelection = false;
    Qt::KeyboardModifiers m_pressModifiers;
    QPolygonF m_lassoPolygon;
    std::unique_ptr<QGraphicsPolygonItem> m_lassoItem;
    QPoint m_lastPressScreenPos;
    int m_lastPressButton = 0;
    int m_clickCount = 0;
    int64_t m_lastPressTime = 0;
    int m_pressedButton = 0;
    int m_moveButton = 0;
    bool m_moveStarted = false;
    int m_axisLock = 0;
    QPointF m_pressPosition;
    QPointF m_lastMovePosition;
    QRectF m_movingRect;
    int m_moveTimerId = 0;
    int m_moveCommitInterval = 250;
    int m_moveId = 0;
    bool m_mouseInView = false;
    QPointer<QWidget> m_viewWidget;
    QCursor m_cursor;
    bool m_cursorSet = false;
};
