// The assign-remote-device helper's device list: online devices of the remote device's one
// type whose number wheel shows 0, the bound one checked; checking another one chooses it. The
// title reads "Assign device", or "No devices online" while the list is empty.
#pragma once

#include "helpers/discovered_device_helper_page.h"

class AssignRemoteDeviceHelperModel;

class AssignRemoteDeviceHelperPage : public DiscoveredDeviceHelperPage
{
    Q_OBJECT

public:
    AssignRemoteDeviceHelperPage(QWidget* helper, TovikAppEngine& engine,
                                 AssignRemoteDeviceHelperModel& model);
    ~AssignRemoteDeviceHelperPage() override;

    void updateTitle() override;
    const QString& titleText() const { return m_title; }

private:
    QString m_title;
};
