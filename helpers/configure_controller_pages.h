// The pages of the configure-controller helper that show a controller's state and edit its
// settings other than users and network: the start page, the settings menu, the clock menu, the
// time-server page, the storage page and the advanced page (watchdog and log level). They read
// the controller through the helper's node editor; the time-server and advanced pages edit its
// pending settings and send them when they are left with Finish.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_menu_page.h"
#include "widgets/util/helper/helper_page.h"

#include <array>

class CardButton;
class ConfigureControllerHelperModel;
class IPAddressEdit;
class InformationPopupButton;
class NodeEditor;
class NodeWatcher;
class QComboBox;
class QLabel;
class QTimer;
class SwitchControl;
class TovikHeaderLabel;
class TovikTitleLabel;

// The readiness chain of the helper; valid while the controller is on the local network.
class ConfigureControllerStartPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerStartPage(QWidget* helper, NodeEditor& editor);
    ~ConfigureControllerStartPage() override;

    bool isValid() const override;
    void retranslate() override;
    TovikHeaderLabel* header() const { return m_header; }

private:
    NodeEditor& m_editor;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
};

// The settings menu: Network, Users, Clock, Storage and Advanced cards with their details.
class ConfigureControllerMenuPage : public HelperPage
{
    Q_OBJECT

public:
    enum Card { NetworkCard, UsersCard, ClockCard, StorageCard, AdvancedCard };

    ConfigureControllerMenuPage(QWidget* helper, ConfigureControllerHelperModel& model);
    ~ConfigureControllerMenuPage() override;

    void retranslate() override;
    void enter() override;
    void updateTexts();

    CardButton* card(Card which) const { return m_cards[std::size_t(which)]; }
    QLabel* warningLabel() const { return m_warning; }
    // A card's detail line as drawn; empty while hidden.
    static QString detailText(const CardButton* card);

    // "Automatic" for DHCP, else the address, "/" and the netmask's prefix length.
    static QString networkDetail(std::uint32_t flags, std::uint32_t address, std::uint32_t netmask);

signals:
    void activated(HelperPageId id);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isAvailable() const;
    void updateClock();

    NodeEditor& m_editor;
    TovikTitleLabel* m_title;
    QLabel* m_warning;
    std::array<CardButton*, 5> m_cards{};
    QTimer* m_clockTimer;
};

// The clock menu: set the time and date, or configure SNTP.
class ConfigureControllerClockPage : public HelperMenuPage
{
    Q_OBJECT

public:
    ConfigureControllerClockPage(QWidget* helper, ConfigureControllerHelperModel& model);
    ~ConfigureControllerClockPage() override;

    void retranslate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateClock();
    void updateSntp();

    NodeEditor& m_editor;
    QTimer* m_clockTimer;
};

// Whether the controller takes its clock from a time server, which, and how often.
class ConfigureControllerSntpPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerSntpPage(QWidget* helper, NodeEditor& editor);
    ~ConfigureControllerSntpPage() override;

    bool isValid() const override;
    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    SwitchControl* switchControl() const { return m_switch; }
    IPAddressEdit* serverEdit() const { return m_server; }
    QComboBox* intervalBox() const { return m_interval; }
    // The line under the server's address that says why it is not an address; hidden while it
    // is one.
    QLabel* serverNote() const { return m_serverNote; }

private:
    void setDetailsVisible(bool visible);
    void updateServerNote();

    NodeEditor& m_editor;
    TovikTitleLabel* m_title;
    QLabel* m_question;
    SwitchControl* m_switch;
    QLabel* m_serverLabel;
    IPAddressEdit* m_server;
    QLabel* m_serverNote;
    QLabel* m_intervalLabel;
    QComboBox* m_interval;
};

// The internal storage's state and capacity, and the Format card.
class ConfigureControllerStoragePage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerStoragePage(QWidget* helper, ConfigureControllerHelperModel& model);
    ~ConfigureControllerStoragePage() override;

    void retranslate() override;

    QLabel* statusLabel() const { return m_status; }
    InformationPopupButton* statusInformation() const { return m_information; }
    QLabel* capacityLabel() const { return m_capacity; }
    CardButton* formatCard() const { return m_format; }
    QWidget* statusRow() const { return m_statusRow; }

signals:
    void formatStarted();

private:
    void updateState();
    void updateTexts();
    void onFormatClicked();

    ConfigureControllerHelperModel& m_model;
    NodeEditor& m_editor;
    TovikTitleLabel* m_title;
    QWidget* m_statusRow;
    QLabel* m_status;
    InformationPopupButton* m_information;
    QLabel* m_capacity;
    CardButton* m_format;
};

// The hardware watchdog and the log level.
class ConfigureControllerAdvancedPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerAdvancedPage(QWidget* helper, NodeEditor& editor);
    ~ConfigureControllerAdvancedPage() override;

    bool isValid() const override;
    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    SwitchControl* watchdogSwitch() const { return m_switch; }
    QComboBox* logLevelBox() const { return m_logLevel; }

private:
    NodeEditor& m_editor;
    TovikTitleLabel* m_title;
    QLabel* m_question;
    InformationPopupButton* m_watchdogInformation;
    SwitchControl* m_switch;
    QLabel* m_logLevelLabel;
    InformationPopupButton* m_logLevelInformation;
    QComboBox* m_logLevel;
};
