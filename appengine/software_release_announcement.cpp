#include "appengine/software_release_announcement.h"

#include "appengine/online_notification_monitor.h"

#include <QCryptographicHash>

#include <algorithm>

SoftwareReleaseAnnouncement::SoftwareReleaseAnnouncement(const OnlineNotificationMonitor& monitor,
                                                         const SoftwareVersion& running)
    : m_monitor(monitor)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(SoftwareVersion::toByteArray(running));
    std::vector<SoftwareVersion> ascending = monitor.availableReleases();
    std::sort(ascending.begin(), ascending.end());
    for (const SoftwareVersion& release : ascending)
        digest.addData(SoftwareVersion::toByteArray(release));
    m_contentId = digest.result();
}

const QUuid& SoftwareReleaseAnnouncement::typeId() const
{
    static const QUuid id(QStringLiteral("{B0DF43F3-197B-4879-BC64-8EB365D535D0}"));
    return id;
}

QString SoftwareReleaseAnnouncement::title() const
{
    return m_monitor.title();
}

QString SoftwareReleaseAnnouncement::subtitle() const
{
    return m_monitor.versionsText();
}
