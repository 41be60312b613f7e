#include "helpers/assign_remote_device_helper_page.h"

#include "helpers/assign_remote_device_helper_model.h"

#include "network/node_watcher.h"

AssignRemoteDeviceHelperPage::AssignRemoteDeviceHelperPage(QWidget* helper, TovikAppEngine& engine,
                                                           AssignRemoteDeviceHelperModel& model)
    : DiscoveredDeviceHelperPage(helper, engine)
{
    setDeviceTypes({model.deviceType()});
    setDeviceNumber(0);
    setCheckedDevice(model.watcher().nodeKey());
    connect(&model.watcher(), &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
    connect(this, &DiscoveredDeviceHelperPage::deviceChanged, &model,
            &AssignRemoteDeviceHelperModel::setNodeKey);
    updateTitle();
}

AssignRemoteDeviceHelperPage::~AssignRemoteDeviceHelperPage() = default;

void AssignRemoteDeviceHelperPage::updateTitle()
{
    m_title = deviceCount() > 0 ? tr("Assign device") : tr("No devices online");
    setTitle(m_title);
}
