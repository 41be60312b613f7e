#include "zelkor_widgets/plan_transform_controller.h"

#include "zelkor_widgets/action_shortcut.h"

#include <QAction>

#include <cmath>

PlanTransformController::PlanTransformController(QObject* parent)
    : QObject(parent), m_zoomInAction(new QAction(this)), m_zoomOutAction(new QAction(this)),
      m_zoomActualAction(new QAction(this)), m_scrollDragAction(new QAction(this))
{
    qRegisterMetaType<PlanTransformController::ZoomOperation>();
    m_zoomInAction->setShortcuts(
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL + Qt::Key_Equal)});
    m_zoomOutAction->setShortcuts(QKeySequence::ZoomOut);
    m_zoomActualAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_0));
    for (QAction* action : {m_zoomInAction, m_zoomOutAction, m_zoomActualAction})
        action->setShortcutContext(Qt::WindowShortcut);
    m_scrollDragAction->setCheckable(true);
    connect(m_zoomInAction, &QAction::triggered, this, &PlanTransformController::zoomIn);
    connect(m_zoomOutAction, &QAction::triggered, this, &PlanTransformController::zoomOut);
    connect(m_zoomActualAction, &QAction::triggered, this, &PlanTransformController::zoomActual);
    refreshEnabled();
    retranslate();
}

void PlanTransformController::retranslate()
{
    m_zoomInAction->setText(tr("Zoom In"));
    m_zoomOutAction->setText(tr("Zoom Out"));
    m_zoomActualAction->setText(tr("Zoom Actual"));
    for (QAction* action : {m_zoomInAction, m_zoomOutAction, m_zoomActualAction})
        setActionShortcut(action, QKeySequence(), action->text());
    m_scrollDragAction->setText(tr("Scroll Drag"));
}

double PlanTransformController::clamped(double level) const
{
    return qBound(m_minimum, level, m_maximum);
}

void PlanTransformController::refreshEnabled()
{
    m_zoomInAction->setEnabled(m_zoomLevel < m_maximum);
    m_zoomOutAction->setEnabled(m_zoomLevel > m_minimum);
}

void PlanTransformController::setZoomRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    const double level = clamped(m_zoomLevel);
    if (level != m_zoomLevel) {
        m_zoomLevel = level;
        refreshEnabled();
        emit zoomLevelChanged(level, SetZoom);
    }
    refreshEnabled();
}

void PlanTransformController::setZoomLevel(double percent)
{
    setZoomLevel(percent, SetZoom);
}

void PlanTransformController::setZoomLevel(double percent, ZoomOperation operation)
{
    // A level that is no number would never compare equal and would spread through the view.
    if (std::isnan(percent))
        return;
    const double level = clamped(percent);
    if (level == m_zoomLevel)
        return;
    m_zoomLevel = level;
    refreshEnabled();
    emit zoomLevelChanged(level, operation);
}

void PlanTransformController::zoomBySteps(double steps)
{
    setZoomLevel(m_zoomLevel * std::pow(stepFactor(), steps), StepZoom);
}

void PlanTransformController::zoomIn()
{
    if (presetLevels.empty()) {
        setZoomLevel(m_zoomLevel * stepFactor(), StepZoom);
        return;
    }
    const auto above = presetLevels.upper_bound(m_zoomLevel);
    if (above != presetLevels.end())
        setZoomLevel(*above, PresetZoomIn);
}

void PlanTransformController::zoomOut()
{
    if (presetLevels.empty()) {
        setZoomLevel(m_zoomLevel / stepFactor(), StepZoom);
        return;
    }
    auto below = presetLevels.lower_bound(m_zoomLevel);
    if (below != presetLevels.begin())
        setZoomLevel(*--below, PresetZoomOut);
}

void PlanTransformController::zoomActual()
{
    setZoomLevel(100, ActualSize);
}

void PlanTransformController::setCenter(const QPointF& center)
{
    if (center == m_center)
        return;
    m_center = center;
    emit centerChanged(center);
}
