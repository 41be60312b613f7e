// The zoom level (in percent, within a range) and centre of a canvas view, with the Zoom In,
// Zoom Out, Zoom Actual and Scroll Drag actions. Zoom steps multiply by a fixed factor or move
// through an ordered list of preset levels; each change is reported with the operation that
// caused it. A PlanView applies the level and centre, a PlanMinimap shows and drives them; the
// controller knows nothing of the view.
#pragma once

#include <QObject>
#include <QPointF>

#include <set>

class QAction;

class PlanTransformController : public QObject
{
    Q_OBJECT

public:
    enum ZoomOperation {
        SetZoom = 0,
        StepZoom = 1,
        PresetZoomIn = 2,
        PresetZoomOut = 3,
        ActualSize = 4
    };
    Q_ENUM(ZoomOperation)

    explicit PlanTransformController(QObject* parent = nullptr);

    void retranslate();

    double zoomLevel() const { return m_zoomLevel; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    QPointF center() const { return m_center; }
    QAction* zoomInAction() const { return m_zoomInAction; }
    QAction* zoomOutAction() const { return m_zoomOutAction; }
    QAction* zoomActualAction() const { return m_zoomActualAction; }
    QAction* scrollDragAction() const { return m_scrollDragAction; }

    void setZoomRange(double minimum, double maximum);
    void setZoomLevel(double percent);
    void setZoomLevel(double percent, ZoomOperation operation);
    // Fractional and negative steps allowed.
    void zoomBySteps(double steps);
    void zoomIn();
    void zoomOut();
    void zoomActual();
    void setCenter(const QPointF& center);

    // Percent added per step: one step multiplies the level by (100 + zoomStep) / 100.
    double zoomStep = 5.0;
    // When not empty, Zoom In and Zoom Out move between these levels.
    std::set<double> presetLevels;

signals:
    void zoomLevelChanged(double percent, PlanTransformController::ZoomOperation operation);
    void centerChanged(QPointF center);

private:
    double clamped(double level) const;
    double stepFactor() const { return (100 + zoomStep) / 100; }
    void refreshEnabled();

    double m_zoomLevel = 100.0;
    double m_minimum = 20.0;
    double m_maximum = 400.0;
    QPointF m_center;
    QAction* m_zoomInAction;
    QAction* m_zoomOutAction;
    QAction* m_zoomActualAction;
    QAction* m_scrollDragAction;
};
