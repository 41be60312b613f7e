// The announcement of the newer software releases that the release feed offers. Its texts follow
// the monitor; its content id covers the running version and every offered release, so another
// set of releases, or another running version, makes a new, unread announcement. Read, it is
// unread again seven days later.
#pragma once

#include "appengine/announcement.h"

#include "zelkor_core/software_version.h"

#include <vector>

class OnlineNotificationMonitor;

class SoftwareReleaseAnnouncement : public Announcement
{
public:
    // The releases are the monitor's available ones; the monitor must outlive the announcement.
    SoftwareReleaseAnnouncement(const OnlineNotificationMonitor& monitor,
                                const SoftwareVersion& running);

    const QUuid& typeId() const override;
    const QByteArray& contentId() const override { return m_contentId; }
    QString title() const override;
    QString subtitle() const override;
    std::int64_t snoozeInterval() const override { return 604800; }
    Priority priority() const override { return Normal; }
    bool isSticky() const override { return false; }

private:
    const OnlineNotificationMonitor& m_monitor;
    QByteArray m_contentId;
};
