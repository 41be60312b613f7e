#include "zelkor_widgets/plan_minimap.h"

#include "zelkor_widgets/input/zelkor_slider.h"
#include "zelkor_widgets/plan_minimap_view.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

PlanMinimap::PlanMinimap(QWidget* parent)
    : QFrame(parent), m_leftButton(new QToolButton), m_rightButton(new QToolButton),
      m_slider(new ZelkorSlider(Qt::Horizontal)), m_view(new PlanMinimapView)
{
    m_slider->setDefaultValue(100);
    m_slider->setValue(100);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leftButton);
    row->addWidget(m_slider, 1);
    row->addWidget(m_rightButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_view, 1, Qt::AlignHCenter);
    column->addLayout(row);
    column->setSizeConstraint(QLayout::SetFixedSize);
    retranslate();
}

void PlanMinimap::retranslate()
{
    m_slider->setToolTip(tr("Zoom level"));
}

void PlanMinimap::setFlags(int flags, bool on)
{
    m_flags = on ? (m_flags | flags) : (m_flags & ~flags);
}

void PlanMinimap::setScene(QGraphicsScene* scene)
{
    m_view->setScene(scene);
}

void PlanMinimap::setVisibleRect(const QRectF& rect)
{
    m_view->setVisibleRect(rect);
}

void PlanMinimap::setTransformController(PlanTransformController* controller)
{
    if (controller == m_controller)
        return;
    if (m_controller) {
        disconnect(m_slider, nullptr, this, nullptr);
        disconnect(m_controller, nullptr, this, nullptr);
        m_leftButton->setDefaultAction(nullptr);
        m_rightButton->setDefaultAction(nullptr);
    }
    m_controller = controller;
    m_view->setTransformController(controller);
    const QSignalBlocker blocker(m_slider);
    if (!controller) {
        m_slider->setRange(0, 0);
        return;
    }
    m_leftButton->setDefaultAction(controller->zoomOutAction());
    m_rightButton->setDefaultAction(controller->zoomInAction());
    m_slider->setRange(int(controller->minimum()), int(controller->maximum()));
    m_slider->setValue(int(controller->zoomLevel()));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_controller)
            m_controller->setZoomLevel(value);
    });
    connect(controller, &PlanTransformController::zoomLevelChanged, this, [this](double level) {
        const QSignalBlocker sliderBlocker(m_slider);
        m_slider->setValue(int(level));
    });
}
