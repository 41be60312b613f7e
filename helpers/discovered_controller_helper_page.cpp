#include "helpers/discovered_controller_helper_page.h"

#include "widgets/card_button.h"
#include "widgets/util/product_constants.h"

#include "model/cloud_connection.h"

#include <QLabel>
#include <QVBoxLayout>

DiscoveredControllerHelperPage::DiscoveredControllerHelperPage(QWidget* helper,
                                                               TovikAppEngine& engine)
    : DiscoveredDeviceHelperPage(helper, engine), m_cloudContainer(new QWidget(this)),
      m_cloudLabel(new QLabel(m_cloudContainer)), m_cloudButton(new CardButton(m_cloudContainer))
{
    setDeviceTypes({controllerType});
    auto* layout = new QVBoxLayout(m_cloudContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cloudLabel);
    layout->addWidget(m_cloudButton);
    m_cloudButton->setObjectName(QStringLiteral("remoteSiteCard"));
    m_cloudButton->cardStyle().options |= CardStyle::ShowArrow | CardStyle::ShowDetailedText;
    m_cloudContainer->hide();
    insertWidget(2, m_cloudContainer);
    connect(m_cloudButton, &CardButton::clicked, this,
            &DiscoveredControllerHelperPage::cloudConfigurationRequested);
}

DiscoveredControllerHelperPage::~DiscoveredControllerHelperPage() = default;

void DiscoveredControllerHelperPage::setCloudConnection(
    std::shared_ptr<const CloudConnection> connection)
{
    m_cloud = std::move(connection);
    m_cloudContainer->setVisible(m_cloud != nullptr);
    updateCloudCard();
}

QString DiscoveredControllerHelperPage::deviceTypeName() const
{
    return ProductConstants::controllerProductName;
}

void DiscoveredControllerHelperPage::updateTitle()
{
    m_title = deviceCount() > 0 ? tr("Online %1s").arg(deviceTypeName())
                                : tr("No %1s online").arg(deviceTypeName());
    setTitle(m_title);
}

void DiscoveredControllerHelperPage::enter()
{
    updateCloudCard();
}

void DiscoveredControllerHelperPage::retranslate()
{
    DiscoveredDeviceHelperPage::retranslate();
    m_cloudLabel->setText(tr("Can't see your %1?").arg(deviceTypeName()));
    updateCloudCard();
}

void DiscoveredControllerHelperPage::updateCloudCard()
{
    CardStyle& card = m_cloudButton->cardStyle();
    if (m_cloud && !m_cloud->siteId().isEmpty()) {
        m_cloudButton->setText(tr("Configure Remote Site connection"));
        card.detail = m_cloud->siteName();
    } else {
        m_cloudButton->setText(tr("Connect to a Remote Site"));
        card.detail = tr("%1s connected to a Remote Site require you to log in before they can be "
                         "found.")
                          .arg(deviceTypeName());
    }
    m_cloudButton->updateGeometry();
    m_cloudButton->update();
}
