#include "appengine/release_message_announcement.h"

#include <QCryptographicHash>

ReleaseMessageAnnouncement::ReleaseMessageAnnouncement(const ReleaseMessage& message,
                                                       const SoftwareVersion& running)
    : m_message(message), m_running(running)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(message.title.toUtf8());
    digest.addData(message.subtitle.toUtf8());
    digest.addData(message.content.toUtf8());
    m_contentId = digest.result();
}

const QUuid& ReleaseMessageAnnouncement::typeId() const
{
    static const QUuid id(QStringLiteral("{1199AB43-5503-4E4F-8198-CB0CF1878D21}"));
    return id;
}

QString ReleaseMessageAnnouncement::title() const
{
    if (!m_message.title.isEmpty())
        return m_message.title;
    return tr("Notification for version %1").arg(SoftwareVersion::toString(m_running, true));
}
