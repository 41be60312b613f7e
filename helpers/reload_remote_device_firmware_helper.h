// "Reload Firmware" for one remote device of the project: installs the image the application
// carries for the device's type on the device. A device identified by its rotary number is
// first picked from the discovered devices of its type and number; there is no login and no
// wait for the reboot. Retry sends the image again. The remote device's "Reload firmware..."
// runs it on the stack for one selected device.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

#include <QString>

#include <cstdint>

class NodeWatcher;
class ReloadFirmwarePage;
class ReloadRemoteDeviceFirmwareStartPage;
class RemoteDevice;
class SelectRemoteDevicePage;
class TovikAppEngine;
class UploadFinishedPage;

class ReloadRemoteDeviceFirmwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SelectPage = 0, StartPage = 1, UploadPage = 2, FinishPage = 3 };

    ReloadRemoteDeviceFirmwareHelper(TovikAppEngine& engine, const RemoteDevice& device,
                                     QWidget* parent);
    ~ReloadRemoteDeviceFirmwareHelper() override;

    // The image of the type: "gnv.app" for 111 and 112, "muvg4.app" for 114, "muvd4.app" for
    // 115, none for any other type.
    static QString firmwareFileName(std::uint8_t deviceType);
    // "firmware:" and the type's image name ("firmware:" alone, never a file, without one).
    static QString firmwarePath(std::uint8_t deviceType);

    bool start() override;
    void retranslate() override;

    bool isAssignedBySerial() const { return m_assignedBySerial; }
    NodeWatcher& watcher() const { return *m_watcher; }
    SelectRemoteDevicePage* selectPage() const { return m_selectPage; }
    ReloadRemoteDeviceFirmwareStartPage* startPage() const { return m_startPage; }
    ReloadFirmwarePage* uploadPage() const { return m_uploadPage; }
    UploadFinishedPage* finishPage() const { return m_finishPage; }

private:
    void setNodeKey(const NodeKey& key);

    bool m_assignedBySerial;
    NodeWatcher* m_watcher;
    SelectRemoteDevicePage* m_selectPage = nullptr;
    ReloadRemoteDeviceFirmwareStartPage* m_startPage = nullptr;
    ReloadFirmwarePage* m_uploadPage = nullptr;
    UploadFinishedPage* m_finishPage = nullptr;
};
