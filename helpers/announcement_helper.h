// The notifications helper, opened by the announcement database's "Notifications" action: an
// inbox of every announcement, newest first; opening one shows the page of its kind (the newer
// releases, the release notes, or a message of the release feed) and marks it read. Pages past
// the inbox are made on first use and kept for the life of the dialog; the back button returns
// along the pages shown.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class AnnouncementInboxPage;
class HelperDocumentPage;
class QModelIndex;
class ReleaseMessagePage;
class SoftwareReleaseDetailsPage;
class TovikAppEngine;

class AnnouncementHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds {
        InboxPageId = 0,
        ReleasesPageId = 1,
        ReleaseDetailsPageId = 2,
        ReleaseNotesPageId = 3,
        ReleaseMessagePageId = 4,
    };

    // parent may be null (the helper then covers the default parent).
    explicit AnnouncementHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~AnnouncementHelper() override;

    // Builds a helper without parent and runs it modally; the dialog's result.
    static int run(TovikAppEngine& engine);

    AnnouncementInboxPage* inboxPage() const { return m_inboxPage; }
    // Null until a message was opened.
    ReleaseMessagePage* messagePage() const { return m_messagePage; }

    // Shows the page of the row's announcement (a row of the inbox's model) and marks it read;
    // nothing for a row whose announcement is gone.
    void openAnnouncement(const QModelIndex& index);

    void retranslate() override;

private:
    void openSoftwareReleases();
    void openReleaseNotes();

    TovikAppEngine& m_engine;
    AnnouncementInboxPage* m_inboxPage;
    HelperDocumentPage* m_releaseNotesPage = nullptr;
    ReleaseMessagePage* m_messagePage = nullptr;
};
