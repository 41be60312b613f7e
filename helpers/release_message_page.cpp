#include "helpers/release_message_page.h"

#include "helpers/helper_rich_text_view.h"

#include "appengine/feed_text_document.h"
#include "appengine/release_message_announcement.h"

#include <QTextBrowser>

ReleaseMessagePage::ReleaseMessagePage(QWidget* helper)
    : HelperDocumentPage(helper, this), m_document(new FeedTextDocument(QString(), this))
{
    QTextBrowser* browser = view()->widget();
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setSearchPaths({});
    browser->setDocument(m_document);
    connect(browser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& link) { FeedTextDocument::openLink(link); });
}

ReleaseMessagePage::~ReleaseMessagePage()
{
    // The view lets go of the document before it goes.
    clearDocument();
}

void ReleaseMessagePage::setAnnouncement(ReleaseMessageAnnouncement* announcement)
{
    if (announcement == m_announcement)
        return;
    m_announcement = announcement;
    if (m_announcement)
        m_document->setHtml(m_announcement->content());
    else
        m_document->clear();
    retranslate();
}

QString ReleaseMessagePage::title() const
{
    return m_announcement ? m_announcement->title() : QString();
}

QString ReleaseMessagePage::description() const
{
    return m_announcement ? m_announcement->subtitle() : QString();
}

QTextDocument* ReleaseMessagePage::document()
{
    return m_document;
}

bool ReleaseMessagePage::isAvailable() const
{
    return m_announcement != nullptr;
}

void ReleaseMessagePage::load(QTextDocument*) {}
