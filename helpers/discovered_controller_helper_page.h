// The device list page for controllers: only the project's controller type, titled "Online
// Tessaro Controls" or "No Tessaro Controls online", with a card below the list that leads to
// the remote-site connection while the helper has one. The new-project helper's controller page
// and the assign-controller helper build on it.
#pragma once

#include "helpers/discovered_device_helper_page.h"

#include <memory>

class CardButton;
class CloudConnection;
class QLabel;

class DiscoveredControllerHelperPage : public DiscoveredDeviceHelperPage
{
    Q_OBJECT

public:
    static constexpr std::uint8_t controllerType = 7;

    DiscoveredControllerHelperPage(QWidget* helper, TovikAppEngine& engine);
    ~DiscoveredControllerHelperPage() override;

    // Shows the remote-site card exactly while a connection is set.
    void setCloudConnection(std::shared_ptr<const CloudConnection> connection);
    const std::shared_ptr<const CloudConnection>& cloudConnection() const { return m_cloud; }

    QString deviceTypeName() const override;
    void updateTitle() override;
    void enter() override;
    void retranslate() override;

    const QString& titleText() const { return m_title; }
    QWidget* cloudContainer() const { return m_cloudContainer; }
    CardButton* cloudButton() const { return m_cloudButton; }
    QLabel* cloudLabel() const { return m_cloudLabel; }

signals:
    void cloudConfigurationRequested();

private:
    void updateCloudCard();

    std::shared_ptr<const CloudConnection> m_cloud;
    QWidget* m_cloudContainer;
    QLabel* m_cloudLabel;
    CardButton* m_cloudButton;
    QString m_title;
};
