// "Reload Firmware" for the project's controller: installs the controller image the
// application carries ("firmware:gnl.app"), logging in first where needed, and waits for the
// controller to come back from its reboot before it shows the result. Retry sends the image
// again. The controller's "Reload firmware..." runs it on the stack.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

#include <QString>

class NodeLoginPage;
class NodeWatcher;
class ReloadControllerFirmwareFinishPage;
class ReloadControllerFirmwareStartPage;
class ReloadFirmwarePage;
class TovikAppEngine;
class WaitForPredicatePage;

class ReloadControllerFirmwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        UploadPage = 2,
        WaitPage = 3,
        FinishPage = 4
    };

    ReloadControllerFirmwareHelper(TovikAppEngine& engine, const QString& serial, QWidget* parent);
    ~ReloadControllerFirmwareHelper() override;

    // "firmware:" and the controller image's name.
    static QString firmwarePath();

    void retranslate() override;
    void onNext(HelperPageId current) override;

    NodeWatcher& watcher() const { return *m_watcher; }
    const NodeKey& nodeKey() const { return m_key; }
    ReloadControllerFirmwareStartPage* startPage() const { return m_startPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    ReloadFirmwarePage* uploadPage() const { return m_uploadPage; }
    WaitForPredicatePage* waitPage() const { return m_waitPage; }
    ReloadControllerFirmwareFinishPage* finishPage() const { return m_finishPage; }

private:
    void onFirmwareSent();
    // Waits for a discovery beacon newer than now: the rebooted controller's.
    void waitForReboot();

    NodeKey m_key;
    NodeWatcher* m_watcher;
    ReloadControllerFirmwareStartPage* m_startPage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    ReloadFirmwarePage* m_uploadPage = nullptr;
    WaitForPredicatePage* m_waitPage = nullptr;
    ReloadControllerFirmwareFinishPage* m_finishPage = nullptr;
};
