// The base scene of every canvas: the grid's spacing and subdivision, and the cached rectangle
// around the selected items, recomputed only after the selection changed. Canvases override the
// drawing and content hooks they need.
#pragma once

#include <QGraphicsScene>
#include <QRectF>

class PlanScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit PlanScene(QObject* parent = nullptr);
    // ~QGraphicsScene clears the scene and reports the selection change: by then this is no
    // longer a PlanScene to call.
    ~PlanScene() override;

    // The rectangle that Zoom To Fit shows; the scene rectangle by default.
    virtual QRectF contentRect() const;
    // The union of the selected items' scene bounding rectangles.
    virtual QRectF selectionRect();
    // The view's Select All; nothing by default.
    virtual void selectAll();
    virtual void drawUnderGrid(QPainter* painter, const QRectF& exposed);
    virtual void drawOverGrid(QPainter* painter, const QRectF& exposed);

    uint gridSpacing() const { return m_gridSpacing; }
    uint gridSubdivisions() const { return m_gridSubdivisions; }
    void setGridSpacing(uint spacing);
    void setGridSubdivisions(uint subdivisions);

signals:
    void gridSpacingChanged(uint spacing);
    void gridSubdivisionsChanged(uint subdivisions);

public slots:
    void invalidateSelectionRect();

private:
    uint m_gridSpacing = 10;
    uint m_gridSubdivisions = 1;
    bool m_selectionRectDirty = false;
    QRectF m_selectionRect;
};
