// The announcement of one message of the release feed. Two messages with the same title,
// subtitle and content are one announcement with one read state.
#pragma once

#include "appengine/announcement.h"
#include "appengine/release_message.h"

#include "zelkor_core/software_version.h"

#include <QCoreApplication>

class ReleaseMessageAnnouncement : public Announcement
{
    Q_DECLARE_TR_FUNCTIONS(ReleaseMessageAnnouncement)

public:
    explicit ReleaseMessageAnnouncement(
        const ReleaseMessage& message, const SoftwareVersion& running = SoftwareVersion::current());

    const QUuid& typeId() const override;
    const QByteArray& contentId() const override { return m_contentId; }
    // The message's title, or "Notification for version ..." when it has none.
    QString title() const override;
    QString subtitle() const override { return m_message.subtitle; }
    std::int64_t snoozeInterval() const override { return 0; }
    Priority priority() const override { return m_message.priority; }
    bool isSticky() const override { return m_message.sticky; }

    // The message body (HTML) for the message page.
    const QString& content() const { return m_message.content; }

private:
    ReleaseMessage m_message;
    SoftwareVersion m_running;
    QByteArray m_contentId;
};
