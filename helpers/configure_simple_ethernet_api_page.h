// The page of "Configure Simple Ethernet API...": the API's switch with the security note, then,
// while it is on, the UDP port it listens on and the feedback switch, and while that is on too,
// the feedback address and port. Commit pushes one "Configure Simple Ethernet API" with the
// values that are shown; switching the API off stores only that, so the ports and the address
// come back when it is switched on again.
#pragma once

#include "widgets/util/helper/helper_page.h"

class IPAddressEdit;
class QLabel;
class QSpinBox;
class SwitchControl;
class TovikAppEngine;
class TovikTitleLabel;

class ConfigureSimpleEthernetApiPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureSimpleEthernetApiPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureSimpleEthernetApiPage() override;

    void retranslate() override;
    void enter() override;
    // Commit waits for a whole feedback address while feedback is to be sent.
    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;

    // Pushes the shown values as one command; false when it changes nothing.
    bool commit();

    SwitchControl* enableSwitch() const { return m_enable; }
    SwitchControl* feedbackSwitch() const { return m_feedback; }
    QSpinBox* listenPortBox() const { return m_listenPort; }
    QSpinBox* feedbackPortBox() const { return m_feedbackPort; }
    IPAddressEdit* addressEdit() const { return m_address; }
    QWidget* settingsContainer() const { return m_settings; }
    QWidget* feedbackContainer() const { return m_feedbackSettings; }

private:
    TovikAppEngine& m_engine;
    TovikTitleLabel* m_title;
    QLabel* m_question;
    QLabel* m_note;
    SwitchControl* m_enable;
    QWidget* m_settings;
    QLabel* m_listenLabel;
    QSpinBox* m_listenPort;
    QLabel* m_feedbackQuestion;
    SwitchControl* m_feedback;
    QWidget* m_feedbackSettings;
    QLabel* m_addressLabel;
    IPAddressEdit* m_address;
    QLabel* m_feedbackPortLabel;
    QSpinBox* m_feedbackPort;
};
