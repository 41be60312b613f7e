// The two dimension labels of a rectangular array on the plan: the first corner's position in
// the canvas unit beside that corner, and the column and row counts ("4×3") beside the opposite
// corner, each placed on the side away from the grid for the array's angle.
#pragma once

#include "commands/fixture_array.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>

class ArrayCreationToolModelAccess;
class PlanScene;
class PlanToolTip;
class QGraphicsView;
class QPainter;
class TovikAppEngine;

class ArrayCreationToolLabels
{
public:
    ArrayCreationToolLabels(TovikAppEngine& engine, PlanScene& scene,
                            ArrayCreationToolModelAccess* model);
    ~ArrayCreationToolLabels();
    ArrayCreationToolLabels(const ArrayCreationToolLabels&) = delete;
    ArrayCreationToolLabels& operator=(const ArrayCreationToolLabels&) = delete;

    PlanToolTip& positionLabel() const { return *m_position; }
    PlanToolTip& sizeLabel() const { return *m_size; }

    void onPropertyValueChanged(int key, const QVariant& value);
    // Anchors the labels at the corners of the unrotated grid, turned with the array. A label
    // whose corner lies at or beyond the edge of the canvas view moves in along that edge, so
    // that it is read whole.
    void placeAround(const QRectF& gridRect);
    void setSidesForAngle(int angle);
    // Places the labels again when the view was scrolled or zoomed since they were placed, so
    // that one moved in along an edge stays whole there.
    void followView();
    // Draws again, with the painter of the canvas foreground, the labels that keepInView moved
    // in over the grid.
    void paintMovedIn(QPainter& painter) const;
    void setVisible(bool visible);
    bool isVisible() const;
    QRectF sceneBoundingRect() const;

    // "x, y" of the first corner in the canvas unit, with the unit's suffix after each.
    QString positionText(const QPointF& localPosition) const;
    static QString sizeText(int columns, int rows);

private:
    QVariant value(int key) const;
    // Puts each label at its anchor, moved into the first shown view of the scene where it
    // would cross the view's edge.
    void keepInView();
    QGraphicsView* shownView() const;

    TovikAppEngine& m_engine;
    PlanScene& m_scene;
    ArrayCreationToolModelAccess* m_model;
    std::unique_ptr<PlanToolTip> m_position;
    std::unique_ptr<PlanToolTip> m_size;
    // The corners the labels are anchored at, in scene coordinates.
    QPointF m_positionAnchor;
    QPointF m_sizeAnchor;
    bool m_positionMovedIn = false;
    bool m_sizeMovedIn = false;
    // The view's transform when the labels were last placed.
    QTransform m_placedFor;
};
