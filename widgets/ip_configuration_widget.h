// The form for a device's IPv4 configuration: DHCP or a static address with its subnet (as a
// routing prefix and as a mask) and default gateway. The owner sets the values without signals,
// chooses the rows shown, and hears of each user edit through one signal per value. Used by the
// controller and remote-device network settings pages and the KiNET output editors.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QHostAddress>
#include <QMetaType>
#include <QWidget>

#include <memory>

// The signals carry addresses, also through queued connections and signal spies.
Q_DECLARE_METATYPE(QHostAddress)

class IPAddressEdit;
class ShowMoreComboBox;

class IpConfigurationWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Option {
        ShowDhcp = 1,
        ShowPrefix = 2,
        EditableSubnetMask = 4,
        ShowDefaultGateway = 8,
        GatewayEmptyWhenZero = 16
    };

    explicit IpConfigurationWidget(QWidget* parent = nullptr);
    ~IpConfigurationWidget() override;

    // Sets or clears the option bits.
    void setOptions(int options, bool on);

    // The setters store a changed value and show it; none emits a signal.
    void setDhcpEnabled(bool enabled);
    void setIpAddress(const QHostAddress& address);
    void setSubnet(const QHostAddress& netmask);
    void setDefaultGateway(const QHostAddress& address);

    // Whether every address the user can edit here is a whole address (with DHCP, nothing is
    // edited); owners keep their OK disabled while it is not. The address signals also report
    // its changes.
    bool hasWholeAddresses() const;
    // The editors of the address and the default gateway, for owners that say why a field is
    // refused.
    IPAddressEdit* ipAddressEditor() const;
    IPAddressEdit* defaultGatewayEditor() const;

    // The label column's width, and its minimum, to line the labels up with neighbouring forms.
    int labelColumnWidth() const;
    void setLabelColumnMinimumWidth(int width);

    // Focuses field 0 "dhcpEdit", 1 "staticEdit", 2 "ipAddressEdit", 3 "cidrPrefixEdit",
    // 4 "subnetMaskEdit" or 5 "defaultGatewayEdit"; any other number does nothing.
    void focusField(int field);

    void retranslate() override;

signals:
    void dhcpToggled(bool dhcpEnabled);
    void ipAddressChanged(const QHostAddress& address);
    void subnetChanged(const QHostAddress& netmask);
    void defaultGatewayChanged(const QHostAddress& address);

private:
    struct Form;

    void buildForm();
    void setTexts();
    void updateDhcpState();
    // Selects the prefix's row in both combo boxes (none for 255, an unset or broken mask) and
    // shows the mask as text; no signal.
    void updateSubnetEditors(int prefix);
    void setAddressEditor(IPAddressEdit* editor, const QHostAddress& address);
    void onRadioToggled();
    void onPrefixChosen(const ShowMoreComboBox* comboBox);

    int m_options = 0;
    bool m_dhcpEnabled = false;
    QHostAddress m_ipAddress;
    QHostAddress m_subnet;
    QHostAddress m_defaultGateway;
    std::unique_ptr<Form> m_form;
};
