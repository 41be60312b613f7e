#include "helpers/configure_device_network_page.h"

#include "network/node_editor.h"

#include "protocols/device_types.h"
#include "protocols/ipv4.h"

#include "widgets/future_variant.h"
#include "widgets/ip_configuration_widget.h"
#include "widgets/tovik_title_label.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QHostAddress>
#include <QLabel>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Set in every record a device reports; cleared by any edit on the page, so that settings
// changed here may also travel without the device's own session.
constexpr std::uint32_t networkPageReportedFlag = 0x40000;
constexpr std::uint32_t networkPageDhcpFlag = 0x1;

// The IP configuration widget's fields by their number.
constexpr int networkPageAddressField = 2;
constexpr int networkPageMaskField = 4;
constexpr int networkPageGatewayField = 5;

} // namespace

ConfigureDeviceNetworkPage::ConfigureDeviceNetworkPage(QWidget* helper, NodeEditor& editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_ipConfiguration(new IpConfigurationWidget(this)), m_dnsContainer(new QWidget(this)),
      m_dns1Label(new QLabel(m_dnsContainer)), m_dns2Label(new QLabel(m_dnsContainer)),
      m_dns1(new IPAddressEdit(m_dnsContainer)), m_dns2(new IPAddressEdit(m_dnsContainer)),
      m_addressNote(new QLabel(this)), m_warning(new QLabel(this))
{
    setObjectName(QStringLiteral("ConfigureDeviceNetworkPage"));
    m_ipConfiguration->setOptions(IpConfigurationWidget::ShowDhcp |
                                      IpConfigurationWidget::EditableSubnetMask |
                                      IpConfigurationWidget::ShowDefaultGateway,
                                  true);
    m_dns1->setObjectName(QStringLiteral("dnsServer1Edit"));
    m_dns2->setObjectName(QStringLiteral("dnsServer2Edit"));
    auto* grid = new QGridLayout(m_dnsContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_dns1Label, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_dns1, 0, 1);
    grid->addWidget(m_dns2Label, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_dns2, 1, 1);
    grid->setColumnStretch(2, 1);
    m_addressNote->setObjectName(QStringLiteral("addressNote"));
    m_addressNote->setWordWrap(true);
    m_addressNote->hide();
    m_warning->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_ipConfiguration);
    layout->addWidget(m_dnsContainer);
    layout->addWidget(m_addressNote);
    layout->addWidget(m_warning);
    layout->addStretch(1);
    setFocusProxy(m_ipConfiguration);
    setTabOrder(m_ipConfiguration, m_dns1);
    setTabOrder(m_dns1, m_dns2);

    connect(m_ipConfiguration, &IpConfigurationWidget::dhcpToggled, this,
            &ConfigureDeviceNetworkPage::onDhcpToggled);
    connect(m_ipConfiguration, &IpConfigurationWidget::ipAddressChanged, this,
            [this](const QHostAddress& address) {
                edit([&](NodeNetworkSettings& s) { s.address = address.toIPv4Address(); });
            });
    connect(m_ipConfiguration, &IpConfigurationWidget::subnetChanged, this,
            [this](const QHostAddress& mask) {
                edit([&](NodeNetworkSettings& s) { s.netmask = mask.toIPv4Address(); });
            });
    connect(m_ipConfiguration, &IpConfigurationWidget::defaultGatewayChanged, this,
            [this](const QHostAddress& gateway) {
                edit([&](NodeNetworkSettings& s) { s.gateway = gateway.toIPv4Address(); });
            });
    connect(m_dns1, &IPAddressEdit::addressEdited, this,
            [this] { edit([this](NodeNetworkSettings& s) { s.dnsServer1 = m_dns1->address(); }); });
    connect(m_dns2, &IPAddressEdit::addressEdited, this,
            [this] { edit([this](NodeNetworkSettings& s) { s.dnsServer2 = m_dns2->address(); }); });
    connect(&m_editor, &NodeWatcher::nodeKeyChanged, this,
            &ConfigureDeviceNetworkPage::updateNetworkWarning);
    // The note follows every text the fields show, and an empty section counts once its field
    // is left.
    for (IPAddressEdit* field : {m_ipConfiguration->ipAddressEditor(),
                                 m_ipConfiguration->defaultGatewayEditor(), m_dns1, m_dns2}) {
        connect(field, &QLineEdit::textChanged, this,
                &ConfigureDeviceNetworkPage::updateAddressNote);
        connect(field, &QLineEdit::editingFinished, this,
                &ConfigureDeviceNetworkPage::updateAddressNote);
    }
}

ConfigureDeviceNetworkPage::~ConfigureDeviceNetworkPage() = default;

QString ConfigureDeviceNetworkPage::errorText(std::uint8_t flag)
{
    switch (flag) {
    case Ipv4::ZeroAddress:
        return tr("The IP address is invalid.");
    case Ipv4::LoopbackAddress:
        return tr("The IP address is a loopback address.");
    case Ipv4::BadNetmask:
        return tr("The subnet mask is invalid.");
    case Ipv4::NetworkAddress:
        return tr("The IP address is a local address.");
    case Ipv4::BroadcastAddress:
        return tr("The IP address is a broadcast address.");
    case Ipv4::BadReference:
        return tr("The default gateway address is invalid.");
    default:
        return QString();
    }
}

template <typename Edit> void ConfigureDeviceNetworkPage::edit(Edit change)
{
    NodeNetworkSettings& pending = m_editor.pendingSettings();
    change(pending);
    pending.flags &= ~networkPageReportedFlag;
    emit validityChanged();
}

void ConfigureDeviceNetworkPage::onDhcpToggled(bool enabled)
{
    edit([enabled](NodeNetworkSettings& s) {
        s.flags = enabled ? (s.flags | networkPageDhcpFlag) : (s.flags & ~networkPageDhcpFlag);
    });
    m_dns1->setEnabled(!enabled);
    m_dns2->setEnabled(!enabled);
    updateAddressNote();
}

void ConfigureDeviceNetworkPage::enter()
{
    m_editor.beginEdit();
    const NodeNetworkSettings& pending = m_editor.pendingSettings();
    const bool dhcp = (pending.flags & networkPageDhcpFlag) != 0;
    m_ipConfiguration->setDhcpEnabled(dhcp);
    m_ipConfiguration->setIpAddress(QHostAddress(pending.address));
    m_ipConfiguration->setSubnet(QHostAddress(pending.netmask));
    m_ipConfiguration->setDefaultGateway(QHostAddress(pending.gateway));
    m_dns1->setAddress(pending.dnsServer1);
    m_dns2->setAddress(pending.dnsServer2);
    m_dns1->setEnabled(!dhcp);
    m_dns2->setEnabled(!dhcp);
    m_dnsContainer->setVisible(DeviceTypes::isController(m_editor.nodeKey().deviceType) &&
                               m_editor.isOnCorrectNetwork() && m_editor.hasMatchingFirmware());
    m_warning->setVisible(!m_editor.isOnCorrectNetwork());
    updateNetworkWarning();
    updateAddressNote();
    alignLabels();
}

bool ConfigureDeviceNetworkPage::isValid() const
{
    return m_editor.isModified() && holdsWholeAddresses();
}

bool ConfigureDeviceNetworkPage::holdsWholeAddresses() const
{
    if (!m_ipConfiguration->hasWholeAddresses())
        return false;
    // The DNS servers count while they are offered and editable.
    if (m_dnsContainer->isHidden())
        return true;
    for (const IPAddressEdit* server : {m_dns1, m_dns2})
        if (server->isEnabled() && !server->hasWholeAddress())
            return false;
    return true;
}

void ConfigureDeviceNetworkPage::updateAddressNote()
{
    // The fields that count for Commit, in their tab order.
    std::vector<std::pair<QString, const IPAddressEdit*>> fields = {
        {tr("The IP address"), m_ipConfiguration->ipAddressEditor()},
        {tr("The default gateway address"), m_ipConfiguration->defaultGatewayEditor()}};
    if (!m_dnsContainer->isHidden()) {
        fields.emplace_back(tr("The address of DNS server 1"), m_dns1);
        fields.emplace_back(tr("The address of DNS server 2"), m_dns2);
    }
    QStringList lines;
    for (const auto& [name, field] : fields) {
        if (!field->isEnabled())
            continue;
        const QString line = field->faultText(name);
        if (!line.isEmpty())
            lines << line;
    }
    m_addressNote->setText(lines.join(QLatin1Char('\n')));
    m_addressNote->setVisible(!lines.isEmpty());
}

bool ConfigureDeviceNetworkPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_editor.cancelEdit();
        return true;
    case HelperLeaveReason::Next:
    case HelperLeaveReason::Finish:
        return validateAndCommit();
    default:
        return false;
    }
}

bool ConfigureDeviceNetworkPage::validateAndCommit()
{
    // A field that does not hold a whole address sends nothing.
    if (!m_editor.isModified() || !holdsWholeAddresses())
        return false;
    NodeNetworkSettings& pending = m_editor.pendingSettings();
    if (pending.flags & networkPageDhcpFlag)
        return m_editor.applyEdit();
    std::uint8_t flags = 0;
    if (classifyIpAddress(pending.address, pending.netmask, pending.gateway, &flags))
        return m_editor.applyEdit();
    // The first failing test decides the text and the field.
    std::uint8_t flag = 1;
    while (flag && !(flags & flag))
        flag = std::uint8_t(flag << 1);
    m_pendingMessage =
        showMessageAsync(tr("The settings are not valid."), errorText(flag), tr("OK"));
    focusFieldOf(flag);
    // The message takes the focus while it shows; answered, it leaves it on the field to mend.
    if (m_pendingMessage)
        connect(m_pendingMessage.get(), &FutureVariant::variantReady, this, [this, flag] {
            if (isVisible())
                focusFieldOf(flag);
        });
    return false;
}

void ConfigureDeviceNetworkPage::focusFieldOf(std::uint8_t flag)
{
    if (flag == Ipv4::BadNetmask)
        m_ipConfiguration->focusField(networkPageMaskField);
    else if (flag == Ipv4::BadReference)
        m_ipConfiguration->focusField(networkPageGatewayField);
    else
        m_ipConfiguration->focusField(networkPageAddressField);
}

void ConfigureDeviceNetworkPage::updateNetworkWarning()
{
    m_warning->setText(tr("%1 is on a different network.").arg(m_editor.displayNameWithSerial()));
}

void ConfigureDeviceNetworkPage::alignLabels()
{
    m_dns1Label->setMinimumWidth(0);
    m_dns2Label->setMinimumWidth(0);
    m_ipConfiguration->setLabelColumnMinimumWidth(0);
    const int width = std::max({m_dns1Label->sizeHint().width(), m_dns2Label->sizeHint().width(),
                                m_ipConfiguration->labelColumnWidth()});
    m_dns1Label->setMinimumWidth(width);
    m_dns2Label->setMinimumWidth(width);
    m_ipConfiguration->setLabelColumnMinimumWidth(width);
}

void ConfigureDeviceNetworkPage::retranslate()
{
    m_title->setText(tr("Network settings"));
    m_dns1Label->setText(tr("DNS server 1"));
    m_dns2Label->setText(tr("DNS server 2"));
    updateNetworkWarning();
    updateAddressNote();
    setFinishButtonText(tr("Commit"));
    alignLabels();
}

void ConfigureDeviceNetworkPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    alignLabels();
}

void ConfigureDeviceNetworkPage::hideEvent(QHideEvent* event)
{
    // Dropped once the event loop turns: the page may be hidden by its window hiding its
    // children, among which the message is, and a child deleted there would be met again.
    if (m_pendingMessage)
        m_pendingMessage.release()->deleteLater();
    HelperPage::hideEvent(event);
}
