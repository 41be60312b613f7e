// The page on which the user picks which discovered device is one project remote device: the
// devices of its type whose number wheel shows its number. A click reports the device's key
// through `activated`.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include <array>
#include <cstdint>

class DiscoveredDevicesFilterModel;
class RemoteDeviceItemDelegate;
class TovikAppEngine;

class SelectRemoteDevicePage : public HelperListPage
{
    Q_OBJECT

public:
    // The remote device's key: its device type and its device number.
    SelectRemoteDevicePage(QWidget* helper, TovikAppEngine& engine,
                           std::array<std::uint8_t, 2> remoteDevice);
    ~SelectRemoteDevicePage() override;

    void retranslate() override;

    DiscoveredDevicesFilterModel* deviceModel() const { return m_model; }
    const QString& titleText() const { return m_title; }

private:
    void updateTitle();

    DiscoveredDevicesFilterModel* m_model;
    RemoteDeviceItemDelegate* m_delegate;
    QString m_title;
};
