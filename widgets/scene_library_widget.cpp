#include "widgets/scene_library_widget.h"

#include "widgets/scene_library_delegate.h"
#include "widgets/scene_library_proxy_model.h"
#include "widgets/scene_library_view.h"

#include "appengine/tovik_app_engine.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

SceneLibraryWidget::SceneLibraryWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    m_model = new QStandardItemModel(this);
    for (int type = 0; type < 3; ++type) {
        m_items[type] = new QStandardItem;
        m_items[type]->setData(type, SceneLibraryProxyModel::sceneTypeRole);
        m_items[type]->setEditable(false);
        m_model->appendRow(m_items[type]);
    }
    m_proxy = new SceneLibraryProxyModel(engine.guiFeaturesManager(), this);
    m_proxy->setSourceModel(m_model);
    m_view = new SceneLibraryView(engine, this);
    m_delegate = new SceneLibraryDelegate(m_view->painter(), m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_proxy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    retranslate();
}

SceneLibraryWidget::~SceneLibraryWidget() = default;

void SceneLibraryWidget::retranslate()
{
    m_items[0]->setData(tr("Static Scene"), Qt::DisplayRole);
    m_items[1]->setData(tr("Dynamic Scene"), Qt::DisplayRole);
    m_items[2]->setData(tr("Timeline"), Qt::DisplayRole);
}
