#include "widgets/util/product_constants.h"

#include "widgets/external_link.h"

#include "appengine/online_notification_monitor.h"

#ifndef TESSARO_MAKER_WEB_ADDRESS
#define TESSARO_MAKER_WEB_ADDRESS ""
#endif
#ifndef TESSARO_SUPPORT_EMAIL_ADDRESS
#define TESSARO_SUPPORT_EMAIL_ADDRESS ""
#endif

namespace ProductConstants {

const QString editionProductNames[4] = {
    QStringLiteral("Solvanter Create"), QStringLiteral("Veloran Tessaro"),
    QStringLiteral("Brisol DMX Schemora"), QStringLiteral("Quarne Tolla")};
const QString organisationName = QStringLiteral("Veloran Controls");
const QString applicationName = QStringLiteral("Tessaro");
const QString productFullName = editionProductNames[1];
const QString otherProductFullName = QStringLiteral("Veloran Schemora");
const QString projectFileExtension = QStringLiteral("tsproj");
const QString controllerProductName = QStringLiteral("Tessaro Control");
const QString firmwareImageNames[4] = {QStringLiteral("muvd4.app"), QStringLiteral("muvg4.app"),
                                       QStringLiteral("gnl.app"), QStringLiteral("gnv.app")};
const QUrl makerWebAddress = QUrl(QStringLiteral(TESSARO_MAKER_WEB_ADDRESS), QUrl::StrictMode);
const QString releaseFeedPath = QStringLiteral("/tessaro_notifications.json");
const QString supportEmailAddress = QStringLiteral(TESSARO_SUPPORT_EMAIL_ADDRESS);
const QString supportWidgetAddress;

QUrl releaseFeedUrl()
{
    return OnlineNotificationMonitor::configuredFeedAddress();
}

QString supportEmailLink()
{
    return mailtoLinkHtml(supportEmailAddress);
}

} // namespace ProductConstants
