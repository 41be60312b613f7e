#include "helpers/rdm_discovered_devices_page.h"

#include "helpers/rdm_discovered_device_item_delegate.h"
#include "helpers/rdm_discovery_helper_model.h"

#include "network/node_watcher.h"

#include "models/rdm_device_model.h"

#include "output/universe_display_texts.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"

#include <QAction>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace {

constexpr int devicesPageDeviceColumn = 1;
constexpr int devicesPageStartColumn = 8;

} // namespace

RdmDiscoveredDevicesPage::RdmDiscoveredDevicesPage(QWidget* helper, RdmDiscoveryHelperModel& model)
    : HelperPage(helper), m_model(model), m_header(new TovikHeaderLabel(this)),
      m_proxy(new QSortFilterProxyModel(this)), m_view(new QListView(this)),
      m_delegate(new RdmDiscoveredDeviceItemDelegate(this)), m_discover(new CardButton(this))
{
    m_proxy->setDynamicSortFilter(false);
    // Start addresses sort as numbers, not as their texts.
    m_proxy->setSortRole(RdmDeviceModel::SortRole);
    m_proxy->setSourceModel(m_model.rdmDeviceModel());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    // The cards are measured at the view's width (long type lines wrap), so a new width lays
    // them out again.
    m_view->setResizeMode(QListView::Adjust);
    m_view->setModel(m_proxy);
    m_view->setModelColumn(devicesPageDeviceColumn);
    m_view->setItemDelegate(m_delegate);
    m_discover->setDefaultAction(m_model.discoverAction());
    m_discover->cardStyle().options |= CardStyle::ShowArrow;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_discover);
    setFocusProxy(m_view);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_proxy, signal, this, &RdmDiscoveredDevicesPage::updateCount);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &RdmDiscoveredDevicesPage::updateCount);
    connect(&m_model, &RdmDiscoveryHelperModel::controllerChanged, this,
            &RdmDiscoveredDevicesPage::updateTitle);
    connect(&m_model.nodeWatcher(), &NodeWatcher::nodeChanged, this, [this] {
        updateCount();
        updateDiscoverCard();
    });
}

RdmDiscoveredDevicesPage::~RdmDiscoveredDevicesPage() = default;

bool RdmDiscoveredDevicesPage::isValid() const
{
    return m_proxy->rowCount() > 0;
}

void RdmDiscoveredDevicesPage::retranslate()
{
    updateTitle();
    updateCount();
    updateDiscoverCard();
}

void RdmDiscoveredDevicesPage::updateStyle()
{
    m_delegate->loadIcons();
    m_view->viewport()->update();
}

void RdmDiscoveredDevicesPage::enter()
{
    m_proxy->sort(devicesPageStartColumn, Qt::AscendingOrder);
    updateCount();
}

void RdmDiscoveredDevicesPage::updateTitle()
{
    m_header->setTitle(tr("Devices discovered on %1 of %2")
                           .arg(universeDescription(m_model.universeAddress(), false, 6),
                                m_model.nodeWatcher().displayNameWithSerial()));
}

void RdmDiscoveredDevicesPage::updateCount()
{
    const int n = m_proxy->rowCount();
    QString text =
        n == 0 ? tr("No devices discovered.") : tr("%n device(s) discovered.", nullptr, n);
    const NodeWatcher& watcher = m_model.nodeWatcher();
    // Without the controller Discover is grey until it is back; a run that ended on the watchdog
    // may have missed devices, and the user can search again.
    if (!watcher.isLocal())
        text +=
            QLatin1Char('\n') + tr("%1 is offline. Press Discover to search again when it is back.")
                                    .arg(watcher.displayNameWithSerial());
    else if (m_model.discoveryTimedOut())
        text += QLatin1Char('\n') + tr("%1 did not answer in time. Press Discover to search again.")
                                        .arg(watcher.displayNameWithSerial());
    m_header->setDescription(text);
    emit validityChanged();
}

void RdmDiscoveredDevicesPage::updateDiscoverCard()
{
    const NodeWatcher& watcher = m_model.nodeWatcher();
    const QString text = watcher.isLocal() ? tr("Restart discovery")
                                           : tr("%1 is offline").arg(watcher.nodeKey().serial);
    m_discover->cardStyle().detail = text;
    if (text.isEmpty())
        m_discover->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        m_discover->cardStyle().options |= CardStyle::ShowDetailedText;
    m_discover->updateGeometry();
    m_discover->update();
}
