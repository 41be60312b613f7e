#include "widgets/ip_configuration_widget.h"

#include "protocols/ipv4.h"
#include "zelkor_widgets/input/ip_address_edit.h"
#include "zelkor_widgets/input/show_more_combo_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <initializer_list>
#include <iterator>

namespace {

// The prefix that marks an unset or non-contiguous mask: no row is selected.
constexpr int noSubnetPrefix = 255;

// /8, /16 and /24 are listed before "More...".
bool isCommonSubnetPrefixRow(const QModelIndex& index)
{
    const uint prefix = index.data(Qt::UserRole).toUInt();
    return prefix == 8 || prefix == 16 || prefix == 24;
}

// Rows for the prefixes 1 to 31, each carrying its prefix under Qt::UserRole.
QStandardItemModel* createSubnetPrefixModel(QObject* parent, bool dottedMask)
{
    auto* model = new QStandardItemModel(parent);
    for (int prefix = 1; prefix <= 31; ++prefix) {
        auto* item = new QStandardItem(dottedMask ? ipv4ToString(Ipv4::netmaskFromPrefix(prefix))
                                                  : QString::number(prefix));
        item->setData(uint(prefix), Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

int rowOfSubnetPrefix(const QComboBox* comboBox, int prefix)
{
    for (int row = 0; row < comboBox->count(); ++row) {
        if (comboBox->itemData(row, Qt::UserRole).toUInt() == uint(prefix))
            return row;
    }
    return -1;
}

} // namespace

struct IpConfigurationWidget::Form
{
    QGridLayout* gridLayout = nullptr;
    QRadioButton* dhcpEdit = nullptr;
    QRadioButton* staticEdit = nullptr;
    QLabel* ipAddressLabel = nullptr;
    IPAddressEdit* ipAddressEdit = nullptr;
    QLabel* slashLabel = nullptr;
    ShowMoreComboBox* cidrPrefixEdit = nullptr;
    QLabel* subnetMaskLabel = nullptr;
    QStackedWidget* subnetStackedWidget = nullptr;
    ShowMoreComboBox* subnetMaskEdit = nullptr;
    QLabel* subnetMaskDisplay = nullptr;
    QLabel* defaultGatewayLabel = nullptr;
    IPAddressEdit* defaultGatewayEdit = nullptr;
};

IpConfigurationWidget::IpConfigurationWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_form(std::make_unique<Form>())
{
    qRegisterMetaType<QHostAddress>();
    buildForm();
    setTexts();
    Form& f = *m_form;

    f.cidrPrefixEdit->setModel(createSubnetPrefixModel(this, false));
    f.subnetMaskEdit->setModel(createSubnetPrefixModel(this, true));
    f.cidrPrefixEdit->setPredicate(&isCommonSubnetPrefixRow);
    f.subnetMaskEdit->setPredicate(&isCommonSubnetPrefixRow);
    // The subnet is unset: no prefix row, rather than the first row a new model selects.
    updateSubnetEditors(noSubnetPrefix);

    setOptions(ShowDhcp | ShowPrefix | EditableSubnetMask | ShowDefaultGateway, true);
    updateDhcpState();

    connect(f.dhcpEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::onRadioToggled);
    connect(f.staticEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::onRadioToggled);
    connect(f.ipAddressEdit, &IPAddressEdit::addressEdited, this, [this] {
        m_ipAddress = QHostAddress(m_form->ipAddressEdit->address());
        emit ipAddressChanged(m_ipAddress);
    });
    for (ShowMoreComboBox* comboBox : {f.cidrPrefixEdit, f.subnetMaskEdit}) {
        connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, comboBox] { onPrefixChosen(comboBox); });
    }
    connect(f.defaultGatewayEdit, &IPAddressEdit::addressEdited, this, [this] {
        m_defaultGateway = QHostAddress(m_form->defaultGatewayEdit->address());
        emit defaultGatewayChanged(m_defaultGateway);
    });

    setFocusProxy(f.dhcpEdit);
    setTabOrder(f.dhcpEdit, f.staticEdit);
    setTabOrder(f.staticEdit, f.ipAddressEdit);
    setTabOrder(f.ipAddressEdit, f.cidrPrefixEdit);
    setTabOrder(f.cidrPrefixEdit, f.subnetMaskEdit);
    setTabOrder(f.subnetMaskEdit, f.defaultGatewayEdit);
}

IpConfigurationWidget::~IpConfigurationWidget() = default;

void IpConfigurationWidget::buildForm()
{
    Form& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IpConfigurationWidget"));
    resize(331, 140);

    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    const auto label = [this, &named](const char* name) {
        auto* result = new QLabel(this);
        named(result, name);
        result->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        return result;
    };

    f.gridLayout = new QGridLayout(this);
    f.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    f.gridLayout->setContentsMargins(0, 0, 0, 0);

    f.dhcpEdit = new QRadioButton(this);
    named(f.dhcpEdit, "dhcpEdit");
    f.dhcpEdit->setChecked(true);
    f.gridLayout->addWidget(f.dhcpEdit, 0, 0, 1, 4);
    f.staticEdit = new QRadioButton(this);
    named(f.staticEdit, "staticEdit");
    f.gridLayout->addWidget(f.staticEdit, 1, 0, 1, 4);

    f.ipAddressLabel = label("ipAddressLabel");
    f.gridLayout->addWidget(f.ipAddressLabel, 2, 0);
    f.ipAddressEdit = new IPAddressEdit(this);
    named(f.ipAddressEdit, "ipAddressEdit");
    f.ipAddressEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.gridLayout->addWidget(f.ipAddressEdit, 2, 1);
    auto* prefixLayout = new QHBoxLayout();
    prefixLayout->setObjectName(QStringLiteral("horizontalLayout_13"));
    f.slashLabel = new QLabel(this);
    named(f.slashLabel, "slashLabel");
    f.slashLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    prefixLayout->addWidget(f.slashLabel);
    f.cidrPrefixEdit = new ShowMoreComboBox(this);
    named(f.cidrPrefixEdit, "cidrPrefixEdit");
    f.cidrPrefixEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    f.cidrPrefixEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    prefixLayout->addWidget(f.cidrPrefixEdit);
    f.gridLayout->addLayout(prefixLayout, 2, 2);
    f.gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2,
                          3);

    f.subnetMaskLabel = label("subnetMaskLabel");
    f.gridLayout->addWidget(f.subnetMaskLabel, 3, 0);
    f.subnetStackedWidget = new QStackedWidget(this);
    named(f.subnetStackedWidget, "subnetStackedWidget");
    f.subnetStackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.subnetMaskEdit = new ShowMoreComboBox(f.subnetStackedWidget);
    named(f.subnetMaskEdit, "subnetMaskEdit");
    f.subnetStackedWidget->addWidget(f.subnetMaskEdit);
    f.subnetMaskDisplay = new QLabel(f.subnetStackedWidget);
    named(f.subnetMaskDisplay, "subnetMaskDisplay");
    f.subnetMaskDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    f.subnetStackedWidget->addWidget(f.subnetMaskDisplay);
    f.subnetStackedWidget->setCurrentIndex(1);
    f.gridLayout->addWidget(f.subnetStackedWidget, 3, 1);

    f.defaultGatewayLabel = label("defaultGatewayLabel");
    f.gridLayout->addWidget(f.defaultGatewayLabel, 4, 0);
    f.defaultGatewayEdit = new IPAddressEdit(this);
    named(f.defaultGatewayEdit, "defaultGatewayEdit");
    f.gridLayout->addWidget(f.defaultGatewayEdit, 4, 1);
}

void IpConfigurationWidget::setTexts()
{
    Form& f = *m_form;
    setWindowTitle(tr("Form"));
    f.dhcpEdit->setText(tr("Use DHCP to obtain IP address"));
    f.staticEdit->setText(tr("Use static IP address"));
    f.ipAddressLabel->setText(tr("IP address"));
    f.slashLabel->setText(tr("/"));
    f.subnetMaskLabel->setText(tr("Subnet mask"));
    f.defaultGatewayLabel->setText(tr("Default gateway"));
}

void IpConfigurationWidget::retranslate()
{
    // The mask text shows the stored subnet, not a translated text: it is left as it is.
    setTexts();
    m_form->cidrPrefixEdit->setToolTip(tr("Routing prefix"));
}

void IpConfigurationWidget::setOptions(int options, bool on)
{
    Form& f = *m_form;
    const int old = m_options;
    m_options = on ? (old | options) : (old & ~options);
    const int changed = old ^ m_options;

    if (changed & ShowDhcp) {
        const bool shown = (m_options & ShowDhcp) != 0;
        f.dhcpEdit->setVisible(shown);
        f.staticEdit->setVisible(shown);
        if (shown) {
            setFocusProxy(f.dhcpEdit);
        } else {
            m_dhcpEnabled = false;
            updateDhcpState();
            setFocusProxy(f.ipAddressEdit);
        }
    }
    if (changed & ShowPrefix) {
        const bool shown = (m_options & ShowPrefix) != 0;
        f.slashLabel->setVisible(shown);
        f.cidrPrefixEdit->setVisible(shown);
    }
    if (changed & (ShowPrefix | EditableSubnetMask)) {
        const bool editable = (m_options & EditableSubnetMask) || !(m_options & ShowPrefix);
        f.subnetStackedWidget->setCurrentWidget(editable ? static_cast<QWidget*>(f.subnetMaskEdit)
                                                         : f.subnetMaskDisplay);
    }
    if (changed & ShowDefaultGateway) {
        const bool shown = (m_options & ShowDefaultGateway) != 0;
        f.defaultGatewayLabel->setVisible(shown);
        f.defaultGatewayEdit->setVisible(shown);
    }
    if (changed & GatewayEmptyWhenZero)
        f.defaultGatewayEdit->setFlag(IPAddressEdit::EmptyWhenZero,
                                      (m_options & GatewayEmptyWhenZero) != 0);
}

void IpConfigurationWidget::setDhcpEnabled(bool enabled)
{
    if (enabled == m_dhcpEnabled)
        return;
    m_dhcpEnabled = enabled;
    updateDhcpState();
}

void IpConfigurationWidget::setIpAddress(const QHostAddress& address)
{
    if (address == m_ipAddress)
        return;
    m_ipAddress = address;
    setAddressEditor(m_form->ipAddressEdit, address);
}

void IpConfigurationWidget::setDefaultGateway(const QHostAddress& address)
{
    if (address == m_defaultGateway)
        return;
    m_defaultGateway = address;
    setAddressEditor(m_form->defaultGatewayEdit, address);
}

void IpConfigurationWidget::setAddressEditor(IPAddressEdit* editor, const QHostAddress& address)
{
    const QSignalBlocker blocker(editor);
    if (address.isNull()) {
        editor->setAddress(0);
        editor->setEnabled(false);
    } else {
        editor->setAddress(address.toIPv4Address());
        editor->setEnabled(!m_dhcpEnabled);
    }
}

void IpConfigurationWidget::setSubnet(const QHostAddress& netmask)
{
    if (netmask == m_subnet)
        return;
    m_subnet = netmask;
    // A mask that is no IPv4 address counts as unset.
    const int prefix = netmask.protocol() == QAbstractSocket::IPv4Protocol
                           ? Ipv4::prefixLength(netmask.toIPv4Address())
                           : noSubnetPrefix;
    updateSubnetEditors(prefix);
    const bool enabled = !m_dhcpEnabled && prefix != noSubnetPrefix;
    m_form->cidrPrefixEdit->setEnabled(enabled);
    m_form->subnetMaskEdit->setEnabled(enabled);
}

void IpConfigurationWidget::updateSubnetEditors(int prefix)
{
    Form& f = *m_form;
    const QSignalBlocker prefixBlocker(f.cidrPrefixEdit);
    const QSignalBlocker maskBlocker(f.subnetMaskEdit);
    if (prefix == noSubnetPrefix) {
        f.cidrPrefixEdit->setCurrentIndex(-1);
        f.subnetMaskEdit->setCurrentIndex(-1);
        f.subnetMaskDisplay->setText(QStringLiteral("-"));
        return;
    }
    f.cidrPrefixEdit->setCurrentIndex(rowOfSubnetPrefix(f.cidrPrefixEdit, prefix));
    f.subnetMaskEdit->setCurrentIndex(rowOfSubnetPrefix(f.subnetMaskEdit, prefix));
    f.subnetMaskDisplay->setText(ipv4ToString(m_subnet.toIPv4Address()));
}

void IpConfigurationWidget::updateDhcpState()
{
    Form& f = *m_form;
    {
        const QSignalBlocker dhcpBlocker(f.dhcpEdit);
        const QSignalBlocker staticBlocker(f.staticEdit);
        (m_dhcpEnabled ? f.dhcpEdit : f.staticEdit)->setChecked(true);
    }
    const bool enabled = !m_dhcpEnabled;
    for (QWidget* editor :
         std::initializer_list<QWidget*>{f.ipAddressEdit, f.cidrPrefixEdit, f.subnetMaskDisplay,
                                         f.subnetMaskEdit, f.defaultGatewayEdit})
        editor->setEnabled(enabled);
}

void IpConfigurationWidget::onRadioToggled()
{
    const bool dhcp = m_form->dhcpEdit->isChecked();
    if (dhcp == m_dhcpEnabled)
        return;
    m_dhcpEnabled = dhcp;
    updateDhcpState();
    emit dhcpToggled(m_dhcpEnabled);
    if (!m_dhcpEnabled)
        m_form->ipAddressEdit->setFocus(Qt::OtherFocusReason);
}

void IpConfigurationWidget::onPrefixChosen(const ShowMoreComboBox* comboBox)
{
    const int row = comboBox->currentIndex();
    const int prefix = row < 0 ? 31 : int(comboBox->itemData(row, Qt::UserRole).toUInt());
    m_subnet = QHostAddress(Ipv4::netmaskFromPrefix(prefix));
    updateSubnetEditors(prefix);
    emit subnetChanged(m_subnet);
}

int IpConfigurationWidget::labelColumnWidth() const
{
    return m_form->gridLayout->cellRect(2, 0).width();
}

void IpConfigurationWidget::setLabelColumnMinimumWidth(int width)
{
    m_form->gridLayout->setColumnMinimumWidth(0, width);
}

bool IpConfigurationWidget::hasWholeAddresses() const
{
    if (m_dhcpEnabled)
        return true;
    const auto whole = [](const IPAddressEdit* editor) {
        return !editor->isEnabled() || editor->hasWholeAddress();
    };
    return whole(m_form->ipAddressEdit) &&
           (!(m_options & ShowDefaultGateway) || whole(m_form->defaultGatewayEdit));
}

IPAddressEdit* IpConfigurationWidget::ipAddressEditor() const
{
    return m_form->ipAddressEdit;
}

IPAddressEdit* IpConfigurationWidget::defaultGatewayEditor() const
{
    return m_form->defaultGatewayEdit;
}

void IpConfigurationWidget::focusField(int field)
{
    const Form& f = *m_form;
    QWidget* const fields[] = {f.dhcpEdit,       f.staticEdit,     f.ipAddressEdit,
                               f.cidrPrefixEdit, f.subnetMaskEdit, f.defaultGatewayEdit};
    if (field < 0 || field >= int(std::size(fields)))
        return;
    fields[field]->setFocus(Qt::OtherFocusReason);
}
