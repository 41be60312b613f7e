#include "helpers/reload_remote_device_firmware_start_page.h"

#include "helpers/reload_controller_firmware_start_page.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

ReloadRemoteDeviceFirmwareStartPage::ReloadRemoteDeviceFirmwareStartPage(
    QWidget* helper, NodeWatcher& watcher, const QString& firmwarePath)
    : HelperPage(helper), m_watcher(watcher),
      m_chain(DeviceReadinessChain::ReloadRemoteDeviceFirmware),
      m_fileFound(ReloadControllerFirmwareStartPage::isFirmwareImage(firmwarePath)),
      m_header(new TovikHeaderLabel(this))
{
    m_chain.setFirmwareFilePresent(m_fileFound);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
}

ReloadRemoteDeviceFirmwareStartPage::~ReloadRemoteDeviceFirmwareStartPage() = default;

bool ReloadRemoteDeviceFirmwareStartPage::isValid() const
{
    return m_chain.isValid(m_watcher);
}

void ReloadRemoteDeviceFirmwareStartPage::retranslate()
{
    updateStatus();
    setNextButtonText(m_chain.nextButtonText(m_watcher));
}

void ReloadRemoteDeviceFirmwareStartPage::updateStatus()
{
    m_chain.updateStatus(m_watcher, *m_header);
}
