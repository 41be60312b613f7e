#include "widgets/tag_simulation_widget.h"

#include "widgets/tag_simulation_delegate.h"
#include "widgets/tags_view.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

TagSimulationWidget::TagSimulationWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_view(new TagsView)
{
    m_view->setObjectName(QStringLiteral("tagSimulationView"));
    m_view->setFrameStyle(0);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setTagSetLayout(TagsView::Beside);
    m_view->setMouseTracking(true);
    if (EngineService* service = engine.service(simulationModelMember))
        m_view->setModel(qobject_cast<QAbstractItemModel*>(service->object()));
    m_view->setTagDelegate(new TagSimulationDelegate(m_view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
}
