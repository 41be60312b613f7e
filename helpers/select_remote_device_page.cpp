#include "helpers/select_remote_device_page.h"

#include "helpers/remote_device_item_delegate.h"

#include "models/discovered_devices_filter_model.h"
#include "models/discovered_devices_model.h"
#include "models/item_model_engine_services.h"

#include "appengine/node_controller_access.h"
#include "appengine/tovik_app_engine.h"
#include "helpers/no_node_controller.h"

SelectRemoteDevicePage::SelectRemoteDevicePage(QWidget* helper, TovikAppEngine& engine,
                                               std::array<std::uint8_t, 2> remoteDevice)
    : HelperListPage(helper), m_delegate(new RemoteDeviceItemDelegate(this))
{
    NodeControllerAccess* nodes = engineNodeControllerAccess(engine);
    if (!nodes)
        nodes = new NoNodeController(this);
    m_model = new DiscoveredDevicesFilterModel(*nodes, this);
    m_model->setDeviceTypes({remoteDevice[0]});
    m_model->setDialFilter(remoteDevice[1]);
    if (DiscoveredDevicesModel* devices = engineDiscoveredDevicesModel(engine))
        m_model->setSourceModel(devices);
    dataRole = Qt::EditRole;
    setModel(m_model);
    setItemDelegate(m_delegate);
    setModelColumn(0);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &SelectRemoteDevicePage::updateTitle);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SelectRemoteDevicePage::updateTitle);
}

SelectRemoteDevicePage::~SelectRemoteDevicePage() = default;

void SelectRemoteDevicePage::retranslate()
{
    updateTitle();
}

void SelectRemoteDevicePage::updateTitle()
{
    m_title = m_model->rowCount() > 0 ? tr("Select device") : tr("No matching devices online");
    setTitle(m_title);
}
