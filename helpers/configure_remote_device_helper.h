// "Configure %1": changes settings inside the physical device of one remote device of the
// project: its network settings, and for touch stations its display settings. A device
// identified by number is first picked from the online devices of its type and number. The
// project is not changed; Finish ("Close") closes, and each settings page sends its changes
// when committed and returns to the menu. Opened from the remote device's "Configure device...".
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class ConfigureDeviceNetworkPage;
class ConfigureRemoteDeviceHelperModel;
class ConfigureRemoteDeviceMenuPage;
class ConfigureRemoteDeviceStartPage;
class ConfigureStationDisplayPage;
class RemoteDevice;
class SelectRemoteDevicePage;
class TovikAppEngine;
class WaitForPredicatePage;

class ConfigureRemoteDeviceHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        Start = 0,
        SelectDevice = 1,
        Menu = 2,
        WaitForNetwork = 3,
        Display = 4,
        Network = 5
    };
    Q_ENUM(Page)

    ConfigureRemoteDeviceHelper(TovikAppEngine& engine, const RemoteDevice& device,
                                QWidget* parent);
    ~ConfigureRemoteDeviceHelper() override;

    void retranslate() override;
    QString finishButtonText() const override;
    bool start() override;

    ConfigureRemoteDeviceHelperModel& model() const { return *m_model; }
    ConfigureRemoteDeviceStartPage* startPage() const { return m_startPage; }
    SelectRemoteDevicePage* selectPage() const { return m_selectPage; }
    ConfigureRemoteDeviceMenuPage* menuPage() const { return m_menuPage; }
    ConfigureDeviceNetworkPage* networkPage() const { return m_networkPage; }
    WaitForPredicatePage* waitPage() const { return m_waitPage; }
    ConfigureStationDisplayPage* displayPage() const { return m_displayPage; }

    // Waits on the wait page for a beacon newer than now, then returns to the menu.
    void waitForNetworkConfiguration();

private:
    void createPages(TovikAppEngine& engine);
    void onNodeChanged();
    void onPageChanged(HelperPageId id);
    HelperPageId currentId() const;
    HelperPageId firstPage() const;

    std::unique_ptr<ConfigureRemoteDeviceHelperModel> m_model;
    ConfigureRemoteDeviceStartPage* m_startPage = nullptr;
    SelectRemoteDevicePage* m_selectPage = nullptr;
    ConfigureRemoteDeviceMenuPage* m_menuPage = nullptr;
    ConfigureDeviceNetworkPage* m_networkPage = nullptr;
    WaitForPredicatePage* m_waitPage = nullptr;
    ConfigureStationDisplayPage* m_displayPage = nullptr;
};
