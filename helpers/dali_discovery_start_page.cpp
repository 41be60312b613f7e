#include "helpers/dali_discovery_start_page.h"

#include "helpers/abstract_dali_discovery_device_interface.h"

#include "appengine/dali_controller.h"
#include "network/node_watcher.h"
#include "project/flavour_definition.h"
#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

DaliDiscoveryStartPage::DaliDiscoveryStartPage(QWidget* helper,
                                               AbstractDaliDiscoveryDeviceInterface* device,
                                               const FlavourDefinition* flavour)
    : HelperPage(helper), m_device(device), m_flavour(flavour), m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(m_device, &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
    if (NodeWatcher* watcher = m_device->nodeWatcher())
        connect(watcher, &NodeWatcher::nodeChanged, this, [this] {
            updateStatus();
            emit validityChanged();
        });
}

bool DaliDiscoveryStartPage::isValid() const
{
    const NodeWatcher* watcher = m_device->nodeWatcher();
    return watcher && watcher->isLocal() && watcher->isUsable() && watcher->isOnCorrectNetwork() &&
           watcher->hasMatchingFirmware() && !watcher->isRunningTestPattern() &&
           !watcher->isTransferring() &&
           // A controller that waits only for the login lets Discover lead to the login page.
           (m_device->isDeviceReady() ||
            (!m_device->isAuthenticated() &&
             m_device->controllerState() == int(DaliControllerOnlineState::NotAuthenticated)));
}

void DaliDiscoveryStartPage::retranslate()
{
    updateStatus();
    setNextButtonText(tr("Discover"));
}

void DaliDiscoveryStartPage::updateStatus()
{
    m_header->setTitle(isValid() ? tr("DALI discovery is ready to start.")
                                 : tr("DALI discovery cannot be started."));
    m_header->setDescription(description());
}

QString DaliDiscoveryStartPage::description() const
{
    const NodeWatcher* watcher = m_device->nodeWatcher();
    if (!watcher || watcher->nodeKey().serial.isEmpty())
        return tr("There is no %1 assigned to the project.")
            .arg(watcher ? watcher->typeDisplayName() : QString());
    const QString name = watcher->displayNameWithSerial();
    if (!watcher->isOnline())
        return tr("%1 is not online.").arg(name);
    if (!watcher->isLocal())
        return tr("DALI discovery is not supported via cloud.");
    if (!watcher->isUsable())
        return tr("The security settings of %1 need to be initialised before it can be used.")
            .arg(name);
    if (!watcher->isOnCorrectNetwork())
        return tr("%1 is on the wrong network.").arg(name);
    if (!watcher->hasMatchingFirmware())
        return tr("%1 is running a different firmware version.").arg(name);
    if (watcher->isRunningTestPattern()) {
        const QString run =
            m_flavour ? m_flavour->rotaryDialProperties().runPositionLabel() : QString();
        return tr("%1 is running a test pattern.\nTurn the rotary dial to %2 to continue.")
            .arg(name, run);
    }
    if (watcher->isTransferring())
        return tr("%1 is currently performing a file transfer.").arg(name);
    if (m_device->controllerState() == int(DaliControllerOnlineState::InterfaceUnavailable))
        return tr("%1 is not joined to %2.").arg(m_device->interfaceName(), name);
    return tr("Press Discover to start.");
}
