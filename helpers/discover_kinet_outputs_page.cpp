#include "helpers/discover_kinet_outputs_page.h"

#include "network/discovered_kinet_power_supplies.h"

#include "appengine/tovik_app_engine.h"
#include "protocols/network_interfaces.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

DiscoverKinetOutputsPage::DiscoverKinetOutputsPage(QWidget* helper, TovikAppEngine& engine)
    : HelperProgressPage(helper), m_discovered(engine.serviceAs<DiscoveredKinetPowerSupplies>(
                                      DiscoveredKinetPowerSupplies::member))
{
    work = [this](ProgressHandler& handler) { discover(handler); };
}

DiscoverKinetOutputsPage::~DiscoverKinetOutputsPage() = default;

void DiscoverKinetOutputsPage::discover(ProgressHandler& handler)
{
    if (!m_discovered)
        return;
    m_lastProgress = 0;
    const QMetaObject::Connection connection =
        connect(m_discovered, &DiscoveredKinetPowerSupplies::progress, this,
                [this, &handler](unsigned current, unsigned total) {
                    onProgress(handler, current, total);
                });
    const std::vector<std::int32_t> interfaces = NetworkInterfaces::indexes();
    const unsigned total = unsigned(interfaces.size()) * 100u;
    handler.beginStage(total);
    m_stageOpen = true;
    handler.setText(tr("Starting discovery..."));
    m_discovered->startDiscovery(interfaces);

    QPointer<DiscoverKinetOutputsPage> alive(this);
    while (alive && m_lastProgress < total && !handler.isCancelled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!alive)
        return;
    if (handler.isCancelled())
        m_discovered->cancelDiscovery();
    if (m_stageOpen) {
        handler.endStage();
        m_stageOpen = false;
    }
    disconnect(connection);
}

void DiscoverKinetOutputsPage::onProgress(ProgressHandler& handler, unsigned current,
                                          unsigned total)
{
    m_lastProgress = current;
    if (current == total) {
        if (m_stageOpen) {
            handler.endStage();
            m_stageOpen = false;
        }
    } else if (m_stageOpen) {
        handler.setValue(current);
    }
    if (current > 0) {
        const int rows = m_discovered->rowCount();
        handler.setText(rows > 0 ? tr("%n KiNET power supplies discovered.", nullptr, rows)
                                 : tr("No KiNET power supplies discovered"));
    }
    const std::int32_t interface = m_discovered->currentInterface();
    if (interface == -1) {
        handler.setDetail(QString());
        return;
    }
    QString label;
    NetworkInterfaces::displayText(interface, &label);
    handler.setDetail(label.isEmpty() ? tr("Discovering on unknown interface")
                                      : tr("Discovering on interface: %1").arg(label));
}
