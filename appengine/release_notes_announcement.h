// The announcement of the running version's release notes, added once per run by the holder of
// the about documents when the release-notes file exists. A new version is a new announcement.
#pragma once

#include "appengine/announcement.h"

#include "zelkor_core/software_version.h"

#include <QCoreApplication>

class ReleaseNotesAnnouncement : public Announcement
{
    Q_DECLARE_TR_FUNCTIONS(ReleaseNotesAnnouncement)

public:
    explicit ReleaseNotesAnnouncement(const SoftwareVersion& running = SoftwareVersion::current());

    const QUuid& typeId() const override;
    const QByteArray& contentId() const override { return m_contentId; }
    QString title() const override;
    QString subtitle() const override;
    std::int64_t snoozeInterval() const override { return 0; }
    Priority priority() const override { return Normal; }
    bool isSticky() const override { return false; }

private:
    SoftwareVersion m_running;
    QByteArray m_contentId;
};
