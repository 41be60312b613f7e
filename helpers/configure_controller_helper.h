// The helper in which the user views and changes the settings kept on one controller: network,
// user accounts and guest permissions, clock and time server, internal storage, watchdog and log
// level, after initialising its security when it was never set. Every change goes to the
// controller while the helper runs; the project is not changed. Opened by the controller's
// "Configure controller..." with the engine and the serial of the project's controller, modally
// and without a parent. Main thread only.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <QObject>
#include <QString>

#include <memory>

class NodeController;
class NodeEditor;
class NodeLoginPage;
class NodeUserEditor;
class TovikAppEngine;
class WaitForPredicatePage;

// The controller the helper configures: the node editor that follows it and holds the pending
// settings, and the one open user edit the user pages share.
class ConfigureControllerHelperModel : public QObject
{
    Q_OBJECT

public:
    explicit ConfigureControllerHelperModel(NodeController* controller);
    ~ConfigureControllerHelperModel() override;

    // Follows the controller of type 7 with that serial; an empty serial matches no node.
    void setControllerSerial(const QString& serial);
    NodeController* nodeController() const { return m_controller; }
    NodeEditor& editor() const { return *m_editor; }
    NodeUserEditor& userEditor() const { return *m_userEditor; }
    // Sends the format command to the watched controller; true when it was sent.
    bool formatStorage();

private:
    NodeController* m_controller;
    std::unique_ptr<NodeEditor> m_editor;
    std::unique_ptr<NodeUserEditor> m_userEditor;
};

class ConfigureControllerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds : HelperPageId {
        StartPage = 0,
        RebootWaitPage = 1,
        SecurityPage = 2,
        SecurityWaitPage = 3,
        LoginPage = 4,
        MenuPage = 5,
        NetworkPage = 6,
        NetworkWaitPage = 7,
        UserDatabasePage = 8,
        EditUserPage = 9,
        EditGuestUserPage = 10,
        ClockMenuPage = 11,
        SetClockPage = 12,
        ClockWaitPage = 13,
        SntpPage = 14,
        StoragePage = 15,
        AdvancedPage = 16,
    };

    ConfigureControllerHelper(TovikAppEngine& engine, const QString& serial, QWidget* parent);
    ~ConfigureControllerHelper() override;

    ConfigureControllerHelperModel& model() const { return *m_model; }

    bool start() override;
    QString finishButtonText() const override;
    void retranslate() override;

    void onNodeChanged();
    // Arm their wait page with a new predicate and show it.
    void waitForNetworkConfiguration();
    void waitForReboot();
    void verifyClockChange();

private:
    void createPages(TovikAppEngine& engine);
    // Pages 5 or 4 after the start page, or 5 and 2 for a controller without security.
    QList<HelperPageId> pagesAfterStart() const;

    std::unique_ptr<ConfigureControllerHelperModel> m_model;
    NodeLoginPage* m_loginPage = nullptr;
    WaitForPredicatePage* m_rebootWait = nullptr;
    WaitForPredicatePage* m_securityWait = nullptr;
    WaitForPredicatePage* m_networkWait = nullptr;
    WaitForPredicatePage* m_clockWait = nullptr;
};
