#include "property_models/panels/network_context_widget.h"

#include "property_models/panels/network_item_view.h"

#include "models/item_model_engine_services.h"
#include "models/network_model.h"
#include "models/network_selection_model_bridge.h"
#include "models/space_child_sort_model.h"

#include "widgets/device_item_delegate.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_core/app/id_change_set.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

constexpr Archive::ArrayId networkDeviceArray = 20;

} // namespace

NetworkContextWidget::NetworkContextWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine)
{
    m_sort = new SpaceChildSortModel(this);
    m_sort->setPrimaryRole(NetworkModel::SpaceOrderRole);
    m_sort->setSecondaryRole(NetworkModel::HardwareTypeRole);
    m_sort->setTertiaryRole(NetworkModel::DeviceNumberRole);
    m_sort->setDynamicSortFilter(true);
    if (NetworkModel* network = engineNetworkModel(engine))
        m_sort->setSourceModel(network);
    m_sort->sort(0, Qt::AscendingOrder);

    m_view = new NetworkItemView(engine, this);
    m_view->setModel(m_sort);
    if (QItemSelectionModel* own = m_view->selectionModel())
        own->deleteLater();
    m_selectionBridge = new NetworkSelectionModelBridge(engine, m_sort, m_view);
    m_view->setSelectionModel(m_selectionBridge);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_delegate = new DeviceItemDelegate(m_view);
    m_view->setItemDelegate(m_delegate);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    m_delegate->refillImages();
}

NetworkContextWidget::~NetworkContextWidget() = default;

bool NetworkContextWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_delegate->refillImages();
    return QWidget::event(event);
}

void NetworkContextWidget::forwardSelectionChange(const IdChangeSet& deselected,
                                                  const IdChangeSet& selected)
{
    m_selectionBridge->onSelectionChanged(deselected, selected);
}

void NetworkContextWidget::scrollToSelection(Archive::ArrayId arrayId, const bitvector& ids)
{
    if (arrayId != networkDeviceArray)
        return;
    const std::size_t lowest = ids.find_first();
    if (lowest == bitvector::npos)
        return;
    for (int row = 0; row < m_sort->rowCount(); ++row) {
        const QModelIndex index = m_sort->index(row, 0);
        if (index.data(NetworkModel::ArrayIdRole).toInt() == int(networkDeviceArray) &&
            index.data(NetworkModel::ObjectIdRole).toUInt() == lowest) {
            m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void NetworkContextWidget::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    forwardSelectionChange(deselected, selected);
    selected.forArray(networkDeviceArray,
                      [this](const bitvector& ids) { scrollToSelection(networkDeviceArray, ids); });
}

void NetworkContextWidget::onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId)
{
    if (arrayId != networkDeviceArray || objectId == Archive::INVALID_OBJECT)
        return;
    bitvector ids(std::size_t(objectId) + 1);
    ids.set(objectId);
    scrollToSelection(arrayId, ids);
}
