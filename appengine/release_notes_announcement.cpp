#include "appengine/release_notes_announcement.h"

#include <QCryptographicHash>

ReleaseNotesAnnouncement::ReleaseNotesAnnouncement(const SoftwareVersion& running)
    : m_running(running), m_contentId(QCryptographicHash::hash(
                              SoftwareVersion::toByteArray(running), QCryptographicHash::Sha1))
{
}

const QUuid& ReleaseNotesAnnouncement::typeId() const
{
    static const QUuid id(QStringLiteral("{9A4C5DDA-FF1C-4047-9522-BB5874A085C3}"));
    return id;
}

QString ReleaseNotesAnnouncement::title() const
{
    return tr("Release notes");
}

QString ReleaseNotesAnnouncement::subtitle() const
{
    return tr("See the changelog for %1").arg(SoftwareVersion::toString(m_running));
}
