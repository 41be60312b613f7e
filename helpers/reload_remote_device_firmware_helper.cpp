#include "helpers/reload_remote_device_firmware_helper.h"

#include "helpers/reload_firmware_page.h"
#include "helpers/reload_remote_device_firmware_start_page.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/upload_finished_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "widgets/util/product_constants.h"

#include "model/remote_device.h"

namespace {

HelperNavigationMask remoteFirmwareButtons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

ReloadRemoteDeviceFirmwareHelper::ReloadRemoteDeviceFirmwareHelper(TovikAppEngine& engine,
                                                                   const RemoteDevice& device,
                                                                   QWidget* parent)
    : HelperWidget(parent), m_assignedBySerial(device.usesSerialNumberAddressing()),
      m_watcher(new NodeWatcher(engineNodeController(engine)))
{
    m_watcher->setParent(this);
    NodeController* nodes = engineNodeController(engine);
    const std::uint8_t type = device.deviceType();
    const QString path = firmwarePath(type);

    m_selectPage =
        new SelectRemoteDevicePage(this, engine, {device.deviceType(), device.deviceNumber()});
    m_selectPage->setButtonMask(remoteFirmwareButtons(8));
    connect(m_selectPage, &HelperListPage::activated, this, [this](const QVariant& value) {
        setNodeKey(NodeKey::fromVariant(value));
        showPage(StartPage);
    });
    addPage(SelectPage, m_selectPage);

    m_startPage = new ReloadRemoteDeviceFirmwareStartPage(this, *m_watcher, path);
    m_startPage->setButtonMask(remoteFirmwareButtons(10));
    m_startPage->setNextHandler([this] {
        if (m_uploadPage)
            showPage(UploadPage);
    });
    addPage(StartPage, m_startPage);

    if (nodes) {
        m_uploadPage = new ReloadFirmwarePage(this, *nodes, path);
        m_uploadPage->setButtonMask(remoteFirmwareButtons(8));
        addPage(UploadPage, m_uploadPage);
    }

    m_finishPage = new UploadFinishedPage(this, *m_watcher);
    m_finishPage->setButtonMask(remoteFirmwareButtons(4));
    m_finishPage->setNextHandler([this] { goBackToPage(UploadPage); });
    addPage(FinishPage, m_finishPage);
    if (m_uploadPage) {
        connect(m_uploadPage, &AbstractHelperProgressPage::complete, this, [this] {
            m_finishPage->setResult(m_uploadPage->result());
            showPage(FinishPage);
        });
    }

    if (m_assignedBySerial)
        setNodeKey(NodeKey(type, device.serialNumber(0)));
    retranslate();
}

ReloadRemoteDeviceFirmwareHelper::~ReloadRemoteDeviceFirmwareHelper() = default;

QString ReloadRemoteDeviceFirmwareHelper::firmwareFileName(std::uint8_t deviceType)
{
    switch (deviceType) {
    case 111:
    case 112:
        return ProductConstants::firmwareImageNames[3];
    case 114:
        return ProductConstants::firmwareImageNames[1];
    case 115:
        return ProductConstants::firmwareImageNames[0];
    default:
        return QString();
    }
}

QString ReloadRemoteDeviceFirmwareHelper::firmwarePath(std::uint8_t deviceType)
{
    return QStringLiteral("firmware:") + firmwareFileName(deviceType);
}

void ReloadRemoteDeviceFirmwareHelper::setNodeKey(const NodeKey& key)
{
    m_watcher->setNodeKey(key);
    if (m_uploadPage)
        m_uploadPage->setNodeKey(key);
}

bool ReloadRemoteDeviceFirmwareHelper::start()
{
    showPage(m_assignedBySerial ? StartPage : SelectPage);
    return true;
}

void ReloadRemoteDeviceFirmwareHelper::retranslate()
{
    setTitle(tr("Reload Firmware"));
    HelperWidget::retranslate();
}
