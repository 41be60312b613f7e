#include "plan/plan_scene.h"

#include "zelkor_widgets/kit_utilities.h"

#include <QGraphicsItem>

PlanScene::PlanScene(QObject* parent) : QGraphicsScene(parent)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &PlanScene::invalidateSelectionRect);
}

PlanScene::~PlanScene()
{
    disconnectDescendants(this);
}

QRectF PlanScene::contentRect() const
{
    return sceneRect();
}

QRectF PlanScene::selectionRect()
{
    if (m_selectionRectDirty) {
        m_selectionRect = QRectF();
        for (const QGraphicsItem* item : selectedItems())
            m_selectionRect |= item->sceneBoundingRect();
        m_selectionRectDirty = false;
    }
    return m_selectionRect;
}

void PlanScene::selectAll() {}

void PlanScene::drawUnderGrid(QPainter*, const QRectF&) {}

void PlanScene::drawOverGrid(QPainter*, const QRectF&) {}

void PlanScene::setGridSpacing(uint spacing)
{
    if (spacing == m_gridSpacing)
        return;
    m_gridSpacing = spacing;
    emit gridSpacingChanged(spacing);
}

void PlanScene::setGridSubdivisions(uint subdivisions)
{
    if (subdivisions == m_gridSubdivisions)
        return;
    m_gridSubdivisions = subdivisions;
    emit gridSubdivisionsChanged(subdivisions);
}

void PlanScene::invalidateSelectionRect()
{
    m_selectionRectDirty = true;
}
