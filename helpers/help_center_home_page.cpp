#include "helpers/help_center_home_page.h"

#include "helpers/help_center_actions.h"

#include "widgets/card_button.h"
#include "widgets/external_link.h"
#include "widgets/util/product_constants.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

CardButton* makeHelpCentreCard(QAction* action, QWidget* parent)
{
    auto* card = new CardButton(parent);
    card->setDefaultAction(action);
    card->cardStyle().options |= CardStyle::ShowArrow;
    return card;
}

} // namespace

HelpCenterHomePage::HelpCenterHomePage(QWidget* helper, HelpCenterActions& actions)
    : HelperPage(helper), m_browseCard(makeHelpCentreCard(actions.browseAction(), this)),
      m_walkthroughsCard(makeHelpCentreCard(actions.walkthroughsAction(), this)),
      m_contactLine(new QLabel(this)), m_contactLink(new QLabel(this))
{
    m_browseCard->setObjectName(QStringLiteral("browseDocumentationCard"));
    m_walkthroughsCard->setObjectName(QStringLiteral("walkthroughsCard"));
    m_contactLink->setTextFormat(Qt::RichText);
    m_contactLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                           Qt::LinksAccessibleByKeyboard);
    // Opened here rather than by the label, which would hand any scheme to the desktop.
    m_contactLink->setOpenExternalLinks(false);
    connect(m_contactLink, &QLabel::linkActivated, this,
            [](const QString& link) { openExternalLink(QUrl(link, QUrl::StrictMode)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browseCard);
    layout->addWidget(m_walkthroughsCard);
    layout->addStretch();
    layout->addWidget(m_contactLine);
    layout->addWidget(m_contactLink);
    setFocusProxy(m_browseCard);

    setSupportAddress(ProductConstants::supportEmailAddress);
}

void HelpCenterHomePage::setSupportAddress(const QString& address)
{
    m_supportAddress = address.trimmed();
    const QString link = contactLinkText(m_supportAddress);
    m_contactLink->setText(link);
    m_contactLine->setVisible(!link.isEmpty());
    m_contactLink->setVisible(!link.isEmpty());
}

void HelpCenterHomePage::retranslate()
{
    m_contactLine->setText(tr("Can't find what you are looking for? Contact us."));
}

QString HelpCenterHomePage::contactLinkText(const QString& address)
{
    return mailtoLinkHtml(address);
}
