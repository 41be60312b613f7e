// "Select an %1": binds a remote device found on the network (or by address) to one remote
// device of the project by its serial number. The list offers the online devices of the
// object's type with device number 0 and a card that leads to finding a device by address;
// Finish ("Commit") makes every edit of its run one undo step. Opened from the remote device's
// "Change device...".
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <cstdint>
#include <memory>

class AssignRemoteDeviceHelperModel;
class AssignRemoteDeviceHelperPage;
class FindDevicePage;
class TovikAppEngine;

class AssignRemoteDeviceHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SelectPage = 0, FindPage = 1 };

    AssignRemoteDeviceHelper(TovikAppEngine& engine, std::uint32_t remoteDeviceId, QWidget* parent);
    ~AssignRemoteDeviceHelper() override;

    void retranslate() override;
    HelperNavigationMask enabledNavigation() const override;
    bool canFinish() override;

    AssignRemoteDeviceHelperModel& model() const { return *m_model; }
    AssignRemoteDeviceHelperPage* selectPage() const { return m_selectPage; }
    FindDevicePage* findPage() const { return m_findPage; }

private:
    void createPages();

    TovikAppEngine& m_engine;
    std::unique_ptr<AssignRemoteDeviceHelperModel> m_model;
    AssignRemoteDeviceHelperPage* m_selectPage = nullptr;
    FindDevicePage* m_findPage = nullptr;
};
