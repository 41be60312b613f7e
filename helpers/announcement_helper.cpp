#include "helpers/announcement_helper.h"

#include "helpers/about_documents.h"
#include "helpers/about_documents_service.h"
#include "helpers/announcement_inbox_page.h"
#include "helpers/available_software_releases_page.h"
#include "helpers/helper_document_page.h"
#include "helpers/release_message_page.h"
#include "helpers/software_release_details_page.h"
#include "helpers/software_release_pages.h"

#include "appengine/announcement_database.h"
#include "appengine/announcement_model.h"
#include "appengine/release_message_announcement.h"
#include "appengine/release_notes_announcement.h"
#include "appengine/software_release_announcement.h"
#include "appengine/tovik_app_engine.h"

namespace {

const HelperNavigationMask announcementPageButtons =
    HelperNavigationMask(HelperNavigation::Back) | HelperNavigation::Finish;

} // namespace

AnnouncementHelper::AnnouncementHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine), m_inboxPage(new AnnouncementInboxPage(this, engine))
{
    m_inboxPage->setButtonMask(HelperNavigation::Finish);
    addPage(InboxPageId, m_inboxPage);
    connect(m_inboxPage, &HelperListPage::clicked, this, &AnnouncementHelper::openAnnouncement);
}

AnnouncementHelper::~AnnouncementHelper()
{
    // The release notes belong to the engine and outlive the helper: the view lets go first.
    if (m_releaseNotesPage)
        m_releaseNotesPage->clearDocument();
}

int AnnouncementHelper::run(TovikAppEngine& engine)
{
    AnnouncementHelper helper(engine, nullptr);
    return helper.exec();
}

void AnnouncementHelper::retranslate()
{
    setTitle(tr("Notifications"));
    HelperWidget::retranslate();
}

void AnnouncementHelper::openAnnouncement(const QModelIndex& index)
{
    AnnouncementDatabase& database = m_engine.announcementDatabase();
    const QVariant key = index.data(AnnouncementModel::KeyRole);
    Announcement* announcement = key.canConvert<Announcement::Key>()
                                     ? database.announcement(key.value<Announcement::Key>())
                                     : nullptr;
    if (!announcement)
        return;
    if (dynamic_cast<SoftwareReleaseAnnouncement*>(announcement)) {
        openSoftwareReleases();
    } else if (dynamic_cast<ReleaseNotesAnnouncement*>(announcement)) {
        openReleaseNotes();
    } else if (auto* message = dynamic_cast<ReleaseMessageAnnouncement*>(announcement)) {
        if (!m_messagePage) {
            m_messagePage = new ReleaseMessagePage(this);
            m_messagePage->setButtonMask(announcementPageButtons);
            addPage(ReleaseMessagePageId, m_messagePage);
        }
        m_messagePage->setAnnouncement(message);
        showPage(ReleaseMessagePageId);
    }
    database.markRead(announcement->key());
}

void AnnouncementHelper::openSoftwareReleases()
{
    if (!hasPage(ReleaseDetailsPageId)) {
        const SoftwareReleasePages pages = SoftwareReleasePages::add(
            *this, m_engine.onlineNotificationMonitor(), ReleasesPageId, ReleaseDetailsPageId);
        pages.details->setButtonMask(announcementPageButtons);
        if (pages.list)
            pages.list->setButtonMask(announcementPageButtons);
    }
    showPage(hasPage(ReleasesPageId) ? ReleasesPageId : ReleaseDetailsPageId);
}

void AnnouncementHelper::openReleaseNotes()
{
    if (!m_releaseNotesPage) {
        AboutDocuments* documents = engineAboutDocuments(m_engine);
        m_releaseNotesPage =
            new HelperDocumentPage(this, documents ? &documents->releaseNotes() : nullptr);
        m_releaseNotesPage->setButtonMask(announcementPageButtons);
        addPage(ReleaseNotesPageId, m_releaseNotesPage);
    }
    showPage(ReleaseNotesPageId);
}
