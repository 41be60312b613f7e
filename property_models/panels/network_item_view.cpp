#include "property_models/panels/network_item_view.h"

#include "models/network_model.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "archive/object_base.h"

#include <QEvent>

namespace {

constexpr int controllerRowArray = 19;
constexpr int deviceRowArray = 20;

} // namespace

NetworkItemView::NetworkItemView(TovikAppEngine& engine, QWidget* parent)
    : QListView(parent), m_engine(engine)
{
    setFlow(QListView::LeftToRight);
    setFrameStyle(0);
    setAttribute(Qt::WA_MouseTracking);
    connect(this, &QAbstractItemView::entered, this, &NetworkItemView::onEntered);
    connect(this, &QAbstractItemView::viewportEntered, this, &NetworkItemView::onViewportEntered);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &NetworkItemView::onContextMenuRequested);
}

void NetworkItemView::onEntered(const QModelIndex& index) const
{
    ItemUnderMouse* under = engineItemUnderMouse(m_engine);
    if (!under)
        return;
    if (index.data(NetworkModel::ArrayIdRole).toInt() != deviceRowArray) {
        under->clear();
        return;
    }
    bool ok = false;
    const std::uint32_t station = index.data(NetworkModel::StationIdRole).toUInt(&ok);
    if (ok && station != Archive::INVALID_OBJECT)
        under->setStation(int(station));
    else
        under->clear();
}

void NetworkItemView::onViewportEntered() const
{
    if (ItemUnderMouse* under = engineItemUnderMouse(m_engine))
        under->clear();
}

bool NetworkItemView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        onViewportEntered();
    return QListView::viewportEvent(event);
}

void NetworkItemView::onContextMenuRequested(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    EngineContextMenuHost host(m_engine);
    const QPoint globalPos = viewport()->mapToGlobal(pos);
    switch (index.data(NetworkModel::ArrayIdRole).toInt()) {
    case controllerRowArray:
        showControllerContextMenu(host, globalPos);
        break;
    case deviceRowArray:
        showItemContextMenu(host, globalPos);
        break;
    default:
        break;
    }
}
