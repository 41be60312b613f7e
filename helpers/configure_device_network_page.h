// The page that edits a controller's or remote device's network settings: DHCP or a static
// address with its subnet mask and gateway, and for a controller on this computer's network with
// matching firmware its two DNS servers. It edits the pending copy of a node editor, checks a
// static configuration before anything is sent and sends the settings when left forward; Back
// and Cancel drop the edit. The preparation module and the configure helpers own it and decide
// what follows a successful commit.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <cstdint>
#include <memory>

class FutureVariant;
class IPAddressEdit;
class IpConfigurationWidget;
class NodeEditor;
class QGridLayout;
class QLabel;
class TovikTitleLabel;

class ConfigureDeviceNetworkPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureDeviceNetworkPage(QWidget* helper, NodeEditor& editor);
    ~ConfigureDeviceNetworkPage() override;

    IpConfigurationWidget* ipConfiguration() const { return m_ipConfiguration; }
    IPAddressEdit* dnsServer1Edit() const { return m_dns1; }
    IPAddressEdit* dnsServer2Edit() const { return m_dns2; }
    QWidget* dnsContainer() const { return m_dnsContainer; }
    QLabel* warningLabel() const { return m_warning; }
    // The line that names each field holding what is not an address, and why; hidden while
    // every field the user can edit holds a whole address.
    QLabel* addressNote() const { return m_addressNote; }

    // The text of one flag of classifyIpAddress; empty for none.
    static QString errorText(std::uint8_t flag);

    void enter() override;
    // Commit is offered only once the pending settings differ from the reported ones and every
    // address field holds a whole address.
    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

protected:
    // Aligns the labels again once the forms are laid out: before the first show the IP
    // configuration widget's label column has no width yet.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Writes one edit into the pending settings; every edit clears the reported-record bit.
    template <typename Edit> void edit(Edit change);
    void onDhcpToggled(bool enabled);
    void updateNetworkWarning();
    void alignLabels();
    bool holdsWholeAddresses() const;
    void updateAddressNote();
    bool validateAndCommit();
    void focusFieldOf(std::uint8_t flag);

    NodeEditor& m_editor;
    TovikTitleLabel* m_title;
    IpConfigurationWidget* m_ipConfiguration;
    QWidget* m_dnsContainer;
    QLabel* m_dns1Label;
    QLabel* m_dns2Label;
    IPAddressEdit* m_dns1;
    IPAddressEdit* m_dns2;
    QLabel* m_addressNote;
    QLabel* m_warning;
    std::unique_ptr<FutureVariant> m_pendingMessage;
};
