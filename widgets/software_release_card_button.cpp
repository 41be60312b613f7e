#include "widgets/software_release_card_button.h"

#include "appengine/online_notification_monitor.h"

SoftwareReleaseCardButton::SoftwareReleaseCardButton(OnlineNotificationMonitor& monitor,
                                                     QWidget* parent)
    : CardButton(parent), m_monitor(monitor)
{
    setDefaultAction(monitor.action());
    cardStyle().options |= CardStyle::ShowDetailedText;
}

void SoftwareReleaseCardButton::initCardStyle(CardStyle& card) const
{
    CardButton::initCardStyle(card);
    card.title = m_monitor.title();
    card.detail = m_monitor.versionsText();
}
