#include "helpers/about_documents.h"

#include "appengine/announcement_database.h"
#include "appengine/release_notes_announcement.h"
#include "project/application_resources.h"
#include "zelkor_core/software_version.h"

#include <memory>

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements)
    : m_whatsNew(applicationResourcePath(QStringLiteral("new_features/new_features.html"))),
      m_releaseNotes(applicationResourcePath(QStringLiteral("readme.html")))
{
    retranslate();
    if (m_releaseNotes.isAvailable())
        announcements.add(std::make_unique<ReleaseNotesAnnouncement>());
}

void AboutDocuments::retranslate()
{
    m_whatsNew.setTitle(tr("What's new in %1")
                            .arg(SoftwareVersion::toDisplayString(SoftwareVersion::current(),
                                                                  QStringLiteral("M.m"))));
    m_releaseNotes.setTitle(tr("Release notes"));
}
