// "Add to Remote Site": registers one of the project's controllers with the project's remote site
// and hands the controller the device key the site issued for it. The start page says whether
// the controller can be added, the name page asks for the device's name, the controller's login
// follows when needed, then the device is created on the site and its key sent straight from
// the reply to the controller; the key is never stored, shown or logged.
#pragma once

#include "widgets/util/helper/helper_info_page.h"
#include "widgets/util/helper/helper_widget.h"

#include "network/node_watcher.h"

#include <QString>

class HelperProgressPage;
class NodeController;
class NodeLoginPage;
class ProgressHandler;
class QLineEdit;
class TovikAppEngine;
class TovikCloudFacade;

class AddToCloudSiteHelperEngine
{
public:
    // The controller protocol's limit for a device key.
    static constexpr int maxDeviceKeyBytes = 1040;

    AddToCloudSiteHelperEngine(NodeController* nodeController, TovikCloudFacade* facade);

    // Creates the device on the site and sends its key to the watched controller; the outcome
    // is left in errorMessage (empty after success). A cancel of the progress ends the wait for
    // the site at once and aborts its request.
    void addDeviceToCloud(ProgressHandler& progress);
    static constexpr int cancelPollMilliseconds = 50;
    // The site name of the facade's connection; empty without one.
    QString siteName() const;
    bool isConnectedToSite() const;

    NodeController* nodeController;
    TovikCloudFacade* facade;
    NodeWatcher nodeWatcher;
    QString deviceName;
    QString errorMessage;
};

class AddToCloudSiteStartPage : public HelperInfoPage
{
    Q_OBJECT
public:
    AddToCloudSiteStartPage(QWidget* helper, AddToCloudSiteHelperEngine& engine);
    ~AddToCloudSiteStartPage() override;

    bool isValid() const override;
    void retranslate() override;
    // The reason the controller cannot be added; empty when it can.
    QString descriptionText() const;

private:
    AddToCloudSiteHelperEngine& m_engine;
};

class AddToCloudSiteDeviceNamePage : public HelperInfoPage
{
    Q_OBJECT
public:
    AddToCloudSiteDeviceNamePage(QWidget* helper, AddToCloudSiteHelperEngine& engine);
    ~AddToCloudSiteDeviceNamePage() override;

    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    QLineEdit* nameEdit() const { return m_edit; }

private:
    AddToCloudSiteHelperEngine& m_engine;
    QLineEdit* m_edit;
};

class AddToCloudSiteHelper : public HelperWidget
{
    Q_OBJECT
public:
    enum Page : HelperPageId {
        StartPage = 0,
        DeviceNamePage = 1,
        LoginPage = 2,
        ProgressPage = 3,
        ResultPage = 4
    };

    AddToCloudSiteHelper(TovikAppEngine& engine, const NodeKey& key, QWidget* parent);
    ~AddToCloudSiteHelper() override;

    void retranslate() override;

    AddToCloudSiteHelperEngine& helperEngine() { return m_engine; }
    AddToCloudSiteStartPage* startPage() const { return m_startPage; }
    AddToCloudSiteDeviceNamePage* deviceNamePage() const { return m_namePage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    HelperProgressPage* progressPage() const { return m_progressPage; }
    HelperInfoPage* resultPage() const { return m_resultPage; }
    const QString& resultTitle() const { return m_resultTitle; }

private:
    void createPages(NodeController* nodes);
    void updateResult();

    AddToCloudSiteHelperEngine m_engine;
    AddToCloudSiteStartPage* m_startPage = nullptr;
    AddToCloudSiteDeviceNamePage* m_namePage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    HelperProgressPage* m_progressPage = nullptr;
    HelperInfoPage* m_resultPage = nullptr;
    QString m_resultTitle;
};
