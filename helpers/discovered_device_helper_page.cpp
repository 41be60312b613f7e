#include "helpers/discovered_device_helper_page.h"

#include "helpers/checked_device_item_delegate.h"

#include "network/node_beacon.h"
#include "network/node_beacon_service.h"

#include "models/checkable_device_model.h"
#include "models/discovered_devices_model.h"
#include "models/item_model_engine_services.h"

#include "widgets/card_button.h"

#include "appengine/node_controller_access.h"
#include "appengine/tovik_app_engine.h"
#include "helpers/no_node_controller.h"

#include <QListView>

namespace {

NodeBeacon* engineBeacon(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<NodeBeaconService>(NodeBeaconService::member);
    return service ? &service->beacon() : nullptr;
}

} // namespace

DiscoveredDeviceHelperPage::DiscoveredDeviceHelperPage(QWidget* helper, TovikAppEngine& engine)
    : HelperListPage(helper), m_engine(engine), m_beacon(engineBeacon(engine))
{
    NodeControllerAccess* nodes = engineNodeControllerAccess(engine);
    if (!nodes)
        nodes = new NoNodeController(this);
    m_model = new CheckableDeviceModel(*nodes, this);
    if (DiscoveredDevicesModel* devices = engineDiscoveredDevicesModel(engine))
        m_model->setSourceModel(devices);
    m_delegate = new CheckedDeviceItemDelegate(m_beacon, this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setModelColumn(0);

    connect(m_delegate, &CheckedDeviceItemDelegate::configurationRequested, this,
            &DiscoveredDeviceHelperPage::deviceConfigurationRequested);
    if (m_beacon)
        connect(m_beacon, &NodeBeacon::nodeBeaconChanged, this, [this] {
            const int rows = m_model->rowCount();
            if (rows > 0)
                emit m_model->dataChanged(m_model->index(0, 0),
                                          m_model->index(rows - 1, m_model->columnCount() - 1));
        });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &DiscoveredDeviceHelperPage::onListChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            &DiscoveredDeviceHelperPage::onListChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &DiscoveredDeviceHelperPage::onListChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this] { emit deviceChanged(m_model->checkedDevice()); });
    connect(m_model, &CheckableDeviceModel::deviceChanged, this,
            [this] { emit deviceChanged(m_model->checkedDevice()); });
}

DiscoveredDeviceHelperPage::~DiscoveredDeviceHelperPage() = default;

void DiscoveredDeviceHelperPage::onListChanged()
{
    updateTitle();
    updateContent();
}

void DiscoveredDeviceHelperPage::setDeviceTypes(const std::vector<std::uint8_t>& types)
{
    m_model->setDeviceTypes(types);
}

void DiscoveredDeviceHelperPage::setDeviceNumber(int number)
{
    m_model->setDialFilter(unsigned(number));
}

void DiscoveredDeviceHelperPage::setShowDirectConnections(bool show)
{
    m_model->setIncludeFlaggedNodes(show);
}

void DiscoveredDeviceHelperPage::setCheckedDevice(const NodeKey& key)
{
    m_model->setCheckedDevice(key);
}

NodeKey DiscoveredDeviceHelperPage::checkedDevice() const
{
    return m_model->checkedDevice();
}

int DiscoveredDeviceHelperPage::deviceCount() const
{
    return m_model->rowCount();
}

QModelIndex DiscoveredDeviceHelperPage::deviceIndex(int row) const
{
    return m_model->index(row, 0);
}

NodeKey DiscoveredDeviceHelperPage::deviceKeyAt(int row) const
{
    const QModelIndex index = deviceIndex(row);
    return index.isValid() ? NodeKey::fromVariant(index.data(Qt::EditRole)) : NodeKey();
}

void DiscoveredDeviceHelperPage::enableFindDevice()
{
    if (m_findDevice)
        return;
    m_findDevice = new CardButton(this);
    m_findDevice->setObjectName(QStringLiteral("findDeviceCard"));
    m_findDevice->cardStyle().options |= CardStyle::ShowArrow;
    connect(m_findDevice, &CardButton::clicked, this,
            &DiscoveredDeviceHelperPage::findDeviceRequested);
    insertWidget(3, m_findDevice);
    updateFindDeviceTexts();
}

void DiscoveredDeviceHelperPage::updateFindDeviceTexts()
{
    if (!m_findDevice)
        return;
    const QString word = deviceTypeName();
    m_findDevice->setText(tr("Find %1 using IP address or hostname").arg(word));
    CardStyle& card = m_findDevice->cardStyle();
    card.detail =
        tr("If your %1 is not discovered on the local network but you know its IP address or "
           "hostname")
            .arg(word);
    card.options |= CardStyle::ShowDetailedText;
    m_findDevice->updateGeometry();
    m_findDevice->update();
}

QString DiscoveredDeviceHelperPage::deviceTypeName() const
{
    return tr("device");
}

void DiscoveredDeviceHelperPage::updateTitle() {}

void DiscoveredDeviceHelperPage::updateContent() {}

void DiscoveredDeviceHelperPage::retranslate()
{
    updateTitle();
    updateContent();
    updateFindDeviceTexts();
}

void DiscoveredDeviceHelperPage::updateStyle()
{
    m_delegate->updateIcons();
    view()->viewport()->update();
}

void DiscoveredDeviceHelperPage::switchOffBeacon()
{
    if (m_beacon)
        m_beacon->clear();
}

void DiscoveredDeviceHelperPage::showEvent(QShowEvent* event)
{
    switchOffBeacon();
    HelperListPage::showEvent(event);
}

void DiscoveredDeviceHelperPage::hideEvent(QHideEvent* event)
{
    switchOffBeacon();
    HelperListPage::hideEvent(event);
}
