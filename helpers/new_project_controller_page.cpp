#include "helpers/new_project_controller_page.h"

#include "models/discovered_devices_model.h"

NewProjectControllerPage::NewProjectControllerPage(QWidget* helper, TovikAppEngine& engine)
    : DiscoveredControllerHelperPage(helper, engine)
{
    updateContent();
}

void NewProjectControllerPage::enter()
{
    setDeviceNumber(0);
    const NodeKey checked = checkedDevice();
    if (checked.deviceType == 0 && checked.serial.isEmpty())
        selectSoleController();
}

void NewProjectControllerPage::selectSoleController()
{
    if (deviceCount() != 1)
        return;
    const QModelIndex row = deviceIndex(0);
    for (const int role : {int(DiscoveredDevicesModel::SecurityInitialisedRole),
                           int(DiscoveredDevicesModel::ConfiguredRole),
                           int(DiscoveredDevicesModel::FirmwareInOrderRole)}) {
        if (!row.data(role).toBool())
            return;
    }
    setCheckedDevice(NodeKey::fromVariant(row.data(Qt::EditRole)));
}

void NewProjectControllerPage::updateContent()
{
    m_description =
        deviceCount() > 0 ? tr("Other devices can be added to the project later.") : QString();
    setDescription(m_description);
}
