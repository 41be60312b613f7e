#include "helpers/reload_controller_firmware_start_page.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include "project/firmware_versions.h"

#include <QFileInfo>
#include <QVBoxLayout>

ReloadControllerFirmwareStartPage::ReloadControllerFirmwareStartPage(QWidget* helper,
                                                                     NodeWatcher& watcher,
                                                                     const QString& firmwarePath)
    : HelperPage(helper), m_watcher(watcher),
      m_chain(DeviceReadinessChain::ReloadControllerFirmware),
      m_fileFound(isFirmwareImage(firmwarePath)), m_header(new TovikHeaderLabel(this)),
      m_versionBox(new QWidget(this)), m_running(new TovikSubtitleLabel(m_versionBox)),
      m_runningVersion(new TovikTitleLabel(m_versionBox)),
      m_install(new TovikSubtitleLabel(m_versionBox)),
      m_installVersion(new TovikTitleLabel(m_versionBox))
{
    m_chain.setFirmwareFilePresent(m_fileFound);
    auto* box = new QVBoxLayout(m_versionBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_running);
    box->addWidget(m_runningVersion);
    box->addWidget(m_install);
    box->addWidget(m_installVersion);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addSpacing(24);
    layout->addWidget(m_versionBox);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
}

ReloadControllerFirmwareStartPage::~ReloadControllerFirmwareStartPage() = default;

bool ReloadControllerFirmwareStartPage::isFirmwareImage(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool ReloadControllerFirmwareStartPage::isValid() const
{
    return m_chain.isValid(m_watcher);
}

void ReloadControllerFirmwareStartPage::retranslate()
{
    updateStatus();
    setNextButtonText(m_chain.nextButtonText(m_watcher));
}

void ReloadControllerFirmwareStartPage::updateStatus()
{
    m_chain.updateStatus(m_watcher, *m_header);
    updateVersionInfo();
}

void ReloadControllerFirmwareStartPage::updateVersionInfo()
{
    const bool online = m_watcher.isOnline();
    m_versionBox->setVisible(online);
    if (!online)
        return;
    m_running->setText(tr("%1 is running version").arg(m_watcher.displayNameWithSerial()));
    m_runningVersion->setText(SoftwareVersion::toString(m_watcher.firmwareVersion()));
    if (!m_watcher.hasMatchingFirmware()) {
        m_install->setText(tr("Reloading firmware will install"));
        m_installVersion->setText(SoftwareVersion::toString(matchingControllerFirmwareVersion));
        m_installVersion->show();
    } else {
        m_install->setText(tr("This is the correct firmware version."));
        m_installVersion->hide();
    }
}
